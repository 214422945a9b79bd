// GL constants backed by the engine's tables, sorting layers and the rotating sort texts.
#include <array>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "core/gl.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"

namespace {

// Cache indexed by the slot constants. Its 128 entries are a capacity, and an entry that no line
// below fills reads as 0.
std::array<int, 128> g_table{};
bool g_table_ready = false;

// Mask of the layers named, each looked up again by its name.
int MaskOf(const eng::Tables& t, std::initializer_list<const char*> names) {
  // The masks are OR-ed, so the order of the names and any repeats make no difference. Two layers
  // with masks 256 and 1024 give 1280.
  int mask = 0;
  for (const char* n : names) mask |= GL::M_LayerNumToMask(t.NameToLayer(n));
  return mask;
}

}  // namespace

// Fills the whole table on the first call and then answers from it. The engine's tables must hold
// their final layers by then, because later changes to them are not picked up. The slot is not
// range-checked, so it must be one of the declared constants.
int GL::_TableValue(int slot) {
  // A slot list that outgrows the array fails to compile instead of writing past its end.
  static_assert(kSlotCount <= static_cast<int>(std::tuple_size_v<decltype(g_table)>));
  if (!g_table_ready) {
    // Class initialisation, in declared order: animator ids, sorting-layer ids, layer numbers, masks.
    const eng::Tables& t = eng::engine().tables();
    auto& v = g_table;
    v[kAnimState] = eng::Animator::StringToHash("anim_state");
    v[kAnim] = eng::Animator::StringToHash("anim");

    v[kSortBackParallax] = t.SortingLayerNameToID("back_parallax");
    v[kSortBgTiles] = t.SortingLayerNameToID("bg_tiles");
    v[kSortGameObjects] = t.SortingLayerNameToID("game_objects");
    v[kSortFgTiles] = t.SortingLayerNameToID("fg_tiles");
    v[kSortFgEffects] = t.SortingLayerNameToID("fg_effects");
    v[kSortFrontParallax] = t.SortingLayerNameToID("front_parallax");
    v[kSortUiElements] = t.SortingLayerNameToID("ui_elements");
    v[kSortText] = t.SortingLayerNameToID("text");

    // These are layer numbers, to be compared with an object's layer(). Casts and overlap queries
    // take the masks further down instead.
    v[kLayerDEFAULT] = t.NameToLayer("Default");
    v[kLayerWATER] = t.NameToLayer("Water");
    v[kLayerIGNORE] = t.NameToLayer("Ignore Raycast");
    v[kLayerGROUND] = t.NameToLayer("Ground");
    v[kLayerONEWAYPLATFORM] = t.NameToLayer("OneWayPlatform");
    v[kLayerLIFTABLE] = t.NameToLayer("Liftable");
    v[kLayerLADDER] = t.NameToLayer("Ladder");
    v[kLayerPLAYER] = t.NameToLayer("Player");
    v[kLayerENEMY] = t.NameToLayer("Enemy");
    v[kLayerLISTENERS] = t.NameToLayer("Listeners");
    v[kLayerNPC] = t.NameToLayer("NPC");
    v[kLayerHITBOX] = t.NameToLayer("Hitbox");
    v[kLayerHURTBOX] = t.NameToLayer("Hurtbox");
    v[kLayerDEAD] = t.NameToLayer("Dead");
    v[kLayerDEADRESTED] = t.NameToLayer("DeadRested");
    v[kLayerAIZone] = t.NameToLayer("AI_Zone");
    v[kLayerSongField] = t.NameToLayer("SongField");
    v[kLayerPICKUP] = t.NameToLayer("Pickup");
    v[kLayerLOOT] = t.NameToLayer("Loot");
    v[kLayerINTERACTIVE] = t.NameToLayer("Interactive");
    v[kLayerINTERACTER] = t.NameToLayer("Interacter");
    v[kLayerCUSTOMPARTICLE] = t.NameToLayer("CustomParticle");
    v[kLayerSEPARATE_GUI] = t.NameToLayer("SeparateGui");
    v[kLayerLIT_OBJECT] = t.NameToLayer("LitObject");
    v[kLayerFISHLURE] = t.NameToLayer("FishLure");

    // A new mask needs its own slot constant and its own line here; without the line it reads as
    // 0, which matches no layer.
    v[kMaskLOOT] = MaskOf(t, {"Loot"});
    v[kMaskPICKUP] = MaskOf(t, {"Pickup"});
    v[kMaskLADDER] = MaskOf(t, {"Ladder"});
    v[kMaskIGNORE] = MaskOf(t, {"Ignore Raycast"});
    v[kMaskLIFTABLE] = MaskOf(t, {"Liftable"});
    v[kMaskPLAYER] = MaskOf(t, {"Player"});
    v[kMaskENEMY] = MaskOf(t, {"Enemy"});
    v[kMaskENEMY_N_LISTENERS] = MaskOf(t, {"Enemy", "Listeners"});
    v[kMaskHURTBOX] = MaskOf(t, {"Hurtbox"});
    v[kMaskHITBOX] = MaskOf(t, {"Hitbox"});
    v[kMaskOWP] = MaskOf(t, {"OneWayPlatform"});
    v[kMaskGROUND] = MaskOf(t, {"Ground"});
    v[kMaskINTERACTIVE] = MaskOf(t, {"Interactive"});
    v[kMaskLIT_OBJECT] = MaskOf(t, {"LitObject"});
    v[kMaskAIZone] = MaskOf(t, {"AI_Zone"});
    v[kMaskAIZone_GROUND] = MaskOf(t, {"AI_Zone", "Ground"});
    v[kMaskSongField] = MaskOf(t, {"SongField"});
    v[kMaskPLAYER_ENEMY] = MaskOf(t, {"Player", "Enemy"});
    v[kMaskNPC_INTERACTIVE] = MaskOf(t, {"Interactive", "NPC"});
    v[kMaskNPC] = MaskOf(t, {"NPC"});
    v[kMaskLIFTABLE_OWP] = MaskOf(t, {"OneWayPlatform", "Liftable"});
    v[kMaskLIFTABLE_ENEMY] = MaskOf(t, {"Enemy", "Liftable"});
    v[kMaskDEAD_DEADRESTED] = MaskOf(t, {"Dead", "DeadRested"});
    v[kMaskHURTBOX_LIFTABLE] = MaskOf(t, {"Hurtbox", "Liftable"});
    v[kMaskPLAYER_LIFTABLE] = MaskOf(t, {"Player", "Liftable"});
    v[kMaskGROUND_OWP] = MaskOf(t, {"Ground", "OneWayPlatform"});
    v[kMaskGROUND_PLAYER] = MaskOf(t, {"Ground", "Player"});
    v[kMaskGROUND_ENEMY] = MaskOf(t, {"Ground", "Enemy"});
    v[kMaskGROUND_LIFTABLE] = MaskOf(t, {"Ground", "Liftable"});
    v[kMaskFISH_LURE] = MaskOf(t, {"FishLure"});
    v[kMaskCUSTOMPARTICLE] = MaskOf(t, {"CustomParticle"});
    v[kMaskPLAYER_ENEMY_LIFTABLE] = MaskOf(t, {"Player", "Liftable", "Enemy"});
    v[kMaskPLAYER_GROUND_LIFTABLE] = MaskOf(t, {"Player", "Liftable", "Ground"});
    // Holds the same value as kMaskPLAYER_GROUND_LIFTABLE above, since only the order of the names
    // differs.
    v[kMaskGROUND_LIFTABLE_PLAYER] = MaskOf(t, {"Ground", "Liftable", "Player"});
    v[kMaskGROUND_LIFTABLE_ENEMY] = MaskOf(t, {"Ground", "Liftable", "Enemy"});
    v[kMaskGROUND_LIFTABLE_OWP] = MaskOf(t, {"Ground", "Liftable", "OneWayPlatform"});
    v[kMaskPLAYER_LIFT_ENEMY_HITBOX] = MaskOf(t, {"Player", "Liftable", "Enemy", "Hitbox"});
    v[kMaskGROUND_LIFTABLE_OWP_ENEMY] = MaskOf(t, {"Ground", "Liftable", "OneWayPlatform", "Enemy"});
    v[kMaskGROUND_LIFTABLE_OWP_PLAYER] = MaskOf(t, {"Ground", "Liftable", "OneWayPlatform", "Player"});
    v[kMaskGROUND_LIFTABLE_PLAYER_ENEMY] = MaskOf(t, {"Ground", "Liftable", "Enemy", "Player"});
    v[kMaskGRO_LIF_OWP_INTERACTIVE] = MaskOf(t, {"Ground", "Liftable", "OneWayPlatform", "Interactive"});
    // The same four layers as kMaskGROUND_LIFTABLE_OWP_ENEMY, under a slot of its own, so a change
    // to one does not carry over to the other.
    v[kMaskVIZU_MINE] = MaskOf(t, {"Ground", "Liftable", "OneWayPlatform", "Enemy"});
    v[kMaskWATER] = MaskOf(t, {"Water"});
    // Set last, so that a lookup that throws leaves the table marked as unfilled and the next call
    // starts again.
    g_table_ready = true;
  }
  return g_table[static_cast<size_t>(slot)];
}

// Finds the name's position in sort_layer_names and returns the entry at the same position in ids.
// The two lists must keep the same order and length, so a new sorting layer has to be added to
// both. An unknown name throws.
int GL::ConvertSortLayerNameToID(std::string_view sort_layer_name) {
  // A constexpr array cannot hold ids that the engine hands out at run time. It holds TableInt
  // entries, and the chosen one turns into its int when it is returned.
  static constexpr std::array<TableInt, 8> ids{
      sort_layer_back_parallax, sort_layer_bg_tiles,       sort_layer_game_objects, sort_layer_fg_tiles,
      sort_layer_fg_effects,    sort_layer_front_parallax, sort_layer_ui_elements,  sort_layer_text};
  for (size_t i = 0; i < sort_layer_names.size(); ++i)
    if (sort_layer_names[i] == sort_layer_name) return ids[i];
  throw std::invalid_argument("ConvertSortLayerNameToID received an unsupported 'sort_layer_name': " +
                              std::string(sort_layer_name));
}

// A known name returns silently and any other throws. The comparison is exact, so case and stray
// spaces matter.
void GL::D_CheckSortLayerName(std::string_view sort_layer_name) {
  for (std::string_view n : sort_layer_names)
    if (n == sort_layer_name) return;
  throw std::invalid_argument(
      "Use case of 'sort_layer_name' specified an invalid sort_layer_name. Culprit: " +
      std::string(sort_layer_name));
}

// Splits a text such as "game_objects,42" into the sorting layer game_objects and the order 42.
void GL::ResolveSpriteRenderOrder(eng::SpriteRenderer* sprite, std::string_view sort_format) {
  size_t comma = sort_format.find(',');
  // The layer is set before the text is fully checked. When the comma is missing or the number
  // does not parse, the exception leaves the sprite with the new layer and its old order.
  sprite->SetSortingLayerName(std::string(sort_format.substr(0, comma)));
  if (comma == std::string_view::npos)
    throw eng::FormatError("A sort text needs a sorting layer, a comma and an order. Culprit: " +
                           std::string(sort_format));
  std::string_view rest = sort_format.substr(comma + 1);
  // Anything after a second comma is dropped, so "text,5,x" gives order 5.
  rest = rest.substr(0, rest.find(','));
  sprite->SetSortingOrder(eng::ParseInt(rest));
}

namespace {
// Reads the counter as N, then advances it, wrapping from past `top` to `bottom`.
int NextSortOrder(int& counter, int top, int bottom) {
  // top itself is still handed out. With top 47 and bottom 40 the sequence runs 40 to 47 and then
  // returns to 40.
  int n = counter;
  ++counter;
  if (counter > top) counter = bottom;
  return n;
}
}  // namespace

// Yields a text that ResolveSpriteRenderOrder can read. The cycle has eight orders, so the ninth
// object shares its order with the first.
std::string GL::M_CreateSortOrder_Objects40s() {
  return "game_objects," + std::to_string(NextSortOrder(_sort_order_40s, 47, 40));
}

// This cycle ends at 38, giving nine orders from 30.
std::string GL::M_CreateSortOrder_Objects30s() {
  return "game_objects," + std::to_string(NextSortOrder(_sort_order_30s, 38, 30));
}

// One counter serves all layer names, so calls for different layers draw from the same run of 40
// to 60 and a single layer may see gaps.
std::string GL::M_CreateSortOrder_AnyLayer(std::string_view layer_name) {
  return std::string(layer_name) + "," + std::to_string(NextSortOrder(_sort_order_40_60s, 60, 40));
}

// Uses a counter separate from M_CreateSortOrder_AnyLayer. Order 60 belongs to both ranges, so the
// two can meet there on the same layer.
std::string GL::M_CreateSortOrder_AnyLayer60s(std::string_view layer_name) {
  return std::string(layer_name) + "," + std::to_string(NextSortOrder(_sort_order_60s, 67, 60));
}
