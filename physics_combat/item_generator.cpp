// The spawn hub: pools, the ring of numbers, notes, hitboxes, projectiles, carcasses, loot, drops,
// coins, world-map encounters, health bars and clean-up. Explosions are in
// item_generator_explosions.cpp, the hub's object templates in item_generator_content.cpp.
#include "physics_combat/item_generator.h"

#include <stdexcept>
#include <string>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/forget_hooks.h"
#include "engine/core/numtext.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "physics_combat/carcass_logic.h"
#include "physics_combat/combat_services.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/item_generator_content.h"
#include "physics_combat/loot_logic.h"
#include "physics_combat/pickup_logic.h"
#include "physics_combat/projectile_logic.h"

namespace {

// Asks the engine on every call, so the hub keeps no reference of its own to the pools.
eng::Pools& Pools() { return eng::engine().pools(); }

}  // namespace

void ItemGenerator::Awake() {
  // Published first, so code that runs while the templates and pools are made can already find the
  // hub.
  QM2::item_gen = this;
  // Has to come before the _CreatePool calls: _CreatePool silently skips a name that has no
  // template yet, which would leave that kind without a pool.
  RegisterSpawnHubContent(eng::engine());
  RegisterSpawnKeywords();
  RegisterSymbolKeyword();
  _CreatePool(loot_template, 10);
  _CreatePool(pickup_template, 30);
  _CreatePool(enemy_health_bar_template, 2);
  _CreatePool(projectile_template, 10);
  _CreatePool(carcass_template, 8);
  _CreatePool(world_map_foe_template, 10);
  _CreatePool(borrowed_hitbox_template, 0);
  // The loop variable is a reference to the array slot, so the assignment at the end fills the
  // ring. The template builds its root inactive, hence the SetActive. These objects are children
  // of the hub and belong to no pool, so CleanAllObjects leaves them alone;
  // RemoveAllDisplayNumbersAndSymbols hides them.
  for (DamageNumberLogic*& number : _damage_numbers_array) {
    eng::Object* o = eng::engine().templates().Instantiate(damage_number_template, &transform());
    o->SetActive(true);
    number = o->GetComponent<DamageNumberLogic>();
  }
  SetEnabled(false);
}

void ItemGenerator::_CreatePool(const std::string& template_name, int amount) {
  // The world-map foe and health bar templates come with the foes and the HUD; without them those
  // two spawns fail when first asked for.
  if (eng::engine().templates().Has(template_name)) Pools().CreatePool(template_name, amount);
}

// ---- checked table reads ----

std::shared_ptr<const eng::Sprite> ItemGenerator::SpriteAt(const SpriteLib::Sprites& set, int index,
                                                           std::string_view set_name) {
  // The negative test stands before the cast to size_t, which would turn -1 into a huge number. An
  // index equal to set.size() is refused too, so an empty set refuses every index.
  if (index < 0 || static_cast<size_t>(index) >= set.size())
    throw std::out_of_range("Sprite index is outside SpriteLib." + std::string(set_name) +
                            ". Culprit: " + std::to_string(index));
  return set[static_cast<size_t>(index)];
}

// Hands out a reference into the table, not a copy, so it is valid only while DB::ITEM_DEFS keeps
// its elements in place.
const ItemGridLogic_ItemOrToolDef& ItemGenerator::ItemDefAt(int item_id) {
  if (item_id < 0 || static_cast<size_t>(item_id) >= DB::ITEM_DEFS.size())
    throw std::out_of_range("Item id is outside DB.ITEM_DEFS. Culprit: " + std::to_string(item_id));
  return DB::ITEM_DEFS[static_cast<size_t>(item_id)];
}

// ---- numbers and symbols ----

DamageNumberLogic* ItemGenerator::_NextNumber() {
  // The index starts at -1, so the first call yields slot 0, and slot 9 is followed by slot 0. The
  // eleventh request takes over the first object even if that one is still showing. The 10 must
  // stay equal to the size of _damage_numbers_array.
  _damage_num_index = (_damage_num_index + 1) % 10;
  return _damage_numbers_array[static_cast<size_t>(_damage_num_index)];
}

// The returned object is on loan: the tenth request after this one reuses it, so adjust it at once
// and don't keep the pointer.
DamageNumberLogic* ItemGenerator::DisplayNumber(eng::Vec3 position_or_offset, int num_to_display,
                                                DISPLAY_STYLE style, eng::Transform* target_to_follow) {
  DamageNumberLogic* number = _NextNumber();
  number->DisplayNumber(position_or_offset, num_to_display, style, target_to_follow);
  return number;
}

// Takes its object from the same ring as DisplayNumber, so numbers and symbols push each other
// out.
DamageNumberLogic* ItemGenerator::DisplaySymbol(eng::Vec3 position_of_offset, SYMBOL symbol,
                                                DISPLAY_STYLE style, eng::Transform* target_to_follow) {
  DamageNumberLogic* number = _NextNumber();
  number->DisplaySymbol(position_of_offset, symbol, style, target_to_follow);
  return number;
}

// Leaves the ring index where it is, so the next request continues after the slot used last.
void ItemGenerator::RemoveAllDisplayNumbersAndSymbols() {
  for (DamageNumberLogic* number : _damage_numbers_array) number->_Enable(false);
}

void ItemGenerator::EmitMusicalNote(eng::Vec3 emit_position, char musical_note, float vol, float pan,
                                    float pitch, bool whistle_it, bool is_zozezozoz, bool is_music_box) {
  eng::Random& r = eng::engine().random();
  // Separate statements fix which draw feeds which argument below; inside one argument list C++
  // leaves the order of the two calls open.
  float r1 = r.Value();
  float r2 = r.Value();
  // For draws between 0 and 1 the arguments span 70 to 110 and 8 to 12; two draws of 0.5 give 90
  // and 10.
  eng::Vec2 v = GL::M_AngleToVector2(70.f + 40.f * r1, 8.f + 4.f * r2);
  struct Note {
    char letter;
    const char* whistled;
    const char* music_box;
    int slot, zozezozoz_slot;
    SYMBOL symbol;
  };
  static constexpr Note kNotes[] = {
      {'U', "whistling_a", "music_box_a", 234, 84, SYMBOL::MUSIC_NOTE_A},
      {'R', "whistling_bb", "music_box_bb", 232, 82, SYMBOL::MUSIC_NOTE_B},
      {'N', "whistling_c", "music_box_c", 230, 80, SYMBOL::MUSIC_NOTE_C},
      {'L', "whistling_e", "music_box_e", 231, 81, SYMBOL::MUSIC_NOTE_E},
      {'D', "whistling_f", "music_box_f", 233, 83, SYMBOL::MUSIC_NOTE_F},
  };
  const Note* note = nullptr;
  // The letters in the table are distinct, so running on after a match can't replace it. The
  // comparison is case-sensitive: 'u' finds nothing.
  for (const Note& n : kNotes)
    if (n.letter == musical_note) note = &n;
  if (!note) return;
  if (QM2::sound_g) {
    // Whistling wins when both flags are set. is_zozezozoz picks the sound only in the last
    // branch, but it enlarges the symbol in all three.
    if (whistle_it)
      QM2::sound_g->PlayUncommonSfx(note->whistled, emit_position, vol, pan, pitch, 0.f);
    else if (is_music_box)
      QM2::sound_g->PlayUncommonSfx(note->music_box, emit_position, vol, pan, pitch, 0.f);
    else
      QM2::sound_g->PlayCommonSfx(is_zozezozoz ? note->zozezozoz_slot : note->slot, emit_position, vol, pan,
                                  pitch, 0.f);
  }
  // Runs without a sound generator too: the note is then silent but still floats up.
  DisplaySymbol(emit_position, note->symbol, DISPLAY_STYLE::HOVER, nullptr)
      ->MOD_SetGoalScaleSize(is_zozezozoz ? 1.25f : 1.f)
      ->MOD_SetNewVelocity({v.x, v.y, 0});
}

// ---- hitboxes and projectiles ----

Hitbox* ItemGenerator::BorrowHitbox(float hitbox_duration, bool use_box_collider, eng::Vec3 position,
                                    eng::Vec2 size, const Hitbox_AttackStat& attack_stats,
                                    eng::Transform* logic_holder, Hitbox_TEAM_ORIENTATION team_orientation,
                                    float angle) {
  // Both collider shapes take their measure from size; CreateExplosion, for one, asks for a circle
  // and passes its radius in both components.
  Hitbox* h = Pools().Spawn<Hitbox>(borrowed_hitbox_template, position);
  h->SetBorrowedHitboxProperties(hitbox_duration, use_box_collider, size, attack_stats, logic_holder,
                                 team_orientation, angle);
  return h;
}

Hitbox* ItemGenerator::BorrowHitboxUsingRef(eng::BoxCollider2D* box_to_copy, float hitbox_duration,
                                            const Hitbox_AttackStat& attack_stats,
                                            eng::Transform* logic_holder,
                                            Hitbox_TEAM_ORIENTATION team_orientation) {
  // The bounds centre takes in the collider's offset, which the transform's position would miss.
  // The extent comes from size() and not from the bounds, because the bounds of a turned box are
  // larger than the box; the turn is passed separately as the angle. box_to_copy must not be null.
  eng::Vec2 c = box_to_copy->bounds().center();
  return BorrowHitbox(hitbox_duration, true, {c.x, c.y, 0}, box_to_copy->size(), attack_stats, logic_holder,
                      team_orientation, box_to_copy->transform().eulerAngles().z);
}

ProjectileLogic* ItemGenerator::SummonProjectile(eng::Vec3 summon_location) {
  return Pools().Spawn<ProjectileLogic>(projectile_template, summon_location);
}

// ---- carcasses, loot and coins ----

CarcassLogic* ItemGenerator::CreateCarcass(int carcass_profile, eng::Vec3 summmon_location,
                                           eng::Vec2 initial_velocity, bool set_carcass_facing_directly,
                                           bool carcass_faces_right,
                                           std::optional<std::string> loot_drop_string,
                                           std::optional<std::string> carcass_color) {
  CarcassLogic* c = Pools().Spawn<CarcassLogic>(carcass_template, summmon_location);
  c->SetProfile(carcass_profile, initial_velocity, set_carcass_facing_directly, carcass_faces_right,
                std::move(loot_drop_string), std::move(carcass_color));
  return c;
}

LootLogic* ItemGenerator::SpawnLoot(int item_id, int quantity, eng::Vec3 position,
                                    std::optional<std::string> collected_GIS, eng::Vec2 initial_velocity,
                                    bool shiny, bool partial, bool loot_faces_right, bool loaded_with_level,
                                    float angle, float gravity, std::optional<std::string> sort_string,
                                    bool use_all_bright) {
  LootLogic* loot = Pools().Spawn<LootLogic>(loot_template, position);
  // Clears whatever rotation the pooled object came with before SetAttributes receives the angle
  // for this use.
  loot->transform().SetEulerAngles({0, 0, 0});
  loot->SetAttributes(item_id, quantity, std::move(collected_GIS), initial_velocity, shiny, partial,
                      loot_faces_right, loaded_with_level, angle, gravity, std::move(sort_string),
                      use_all_bright);
  return loot;
}

void ItemGenerator::DropLoot(eng::Vec3 spawn_position, std::string_view loot_drop_group,
                             bool loot_faces_right) {
  const std::string& text = TableAt(DB::DROP_map, loot_drop_group);
  // One roll serves the whole walk; a roll for each entry would change the odds of the later ones.
  const float roll = eng::engine().random().Value();
  std::optional<std::string> chosen;
  size_t start = 0;
  // The test is <= so that an empty text, or the end after a trailing ';', still counts as an
  // entry. Such an entry has no '#' and throws if the walk gets that far.
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    std::string_view entry(text.data() + start, end - start);
    size_t hash = entry.find('#');
    if (hash == std::string_view::npos)
      throw std::invalid_argument("A drop entry needs a threshold and '#'. Culprit: " + std::string(entry));
    float threshold = eng::ParseFloat(entry.substr(0, hash));
    // The walk ends at the first threshold below the scaled roll, so thresholds should fall from
    // entry to entry. With "0.5#A;0.2#B" and a multiplier of 1, a roll of 0.7 gives nothing, 0.3
    // gives A, and 0.1 passes both and gives B.
    if (roll * luck_multiplier > threshold) break;
    chosen = std::string(entry.substr(hash + 1));
    // After the last entry end is text.size(), so start becomes size + 1 and the loop stops.
    start = end + 1;
  }
  if (!chosen) return;
  if (!loot_faces_right) *chosen += ",flipped";
  if (QM2::services.gis_process_instructions) QM2::services.gis_process_instructions(*chosen, spawn_position);
}

void ItemGenerator::SpawnPickups(PICKUP_CLASS /*pickup_effect*/, int amount, eng::Vec3 spawn_position,
                                 bool use_plat_coin) {
  if (amount <= 0) return;
  int n25 = 0, n5 = 0, n3 = 0, n1 = 0;
  // Each pass takes at most one coin of each value, which mixes the sizes instead of using the
  // fewest coins. An amount of 12 goes 5, 3, 1 in the first pass and 3 in the second: one 5, two
  // 3s and one 1.
  while (amount > 0) {
    if (use_plat_coin && amount >= 25) {
      ++n25;
      amount -= 25;
    }
    if (amount >= 5) {
      ++n5;
      amount -= 5;
    }
    if (amount >= 3) {
      ++n3;
      amount -= 3;
    }
    if (amount >= 1) {
      ++n1;
      amount -= 1;
    }
  }
  // A lone small coin gets no spread. Coins of 25 aren't counted: 30 with use_plat_coin gives a 25
  // with spread 10 and a 5 with spread 0.
  const float spread = n5 + n3 + n1 == 1 ? 0.f : 10.f;
  // Passed by reference through all four calls, so every coin of this drop gets its own order,
  // from 80 upwards, with the 25s lowest.
  int sort_order = 80;
  _SpawnCoins(PICKUP_TYPE::Q1_25_rai, n25, spawn_position, 10.f, sort_order);
  _SpawnCoins(PICKUP_TYPE::Q1_5_rai, n5, spawn_position, spread, sort_order);
  _SpawnCoins(PICKUP_TYPE::Q1_3_rai, n3, spawn_position, spread, sort_order);
  _SpawnCoins(PICKUP_TYPE::Q1_1_rai, n1, spawn_position, spread, sort_order);
}

void ItemGenerator::_SpawnCoins(PICKUP_TYPE type, int count, eng::Vec3 position, float spread,
                                int& sort_order) {
  for (int i = 0; i < count; ++i) {
    PickupLogic* coin = Pools().Spawn<PickupLogic>(pickup_template, position);
    coin->transform().SetEulerAngles({0, 0, 0});
    coin->SetPickup(type, GL::M_PickupStyleVec2(spread, 11.f), sort_order++);
  }
}

// ---- world-map encounters and health bars ----

IWorldMapFoe* ItemGenerator::SummonWorldMapFoe() {
  eng::Transform* vizu = VizuPositionHelper::GetVizuTransform(this);
  // The place is tested before anything is spawned, so a blocked try costs no pooled foe. Without
  // a player transform the tries are made around the origin.
  for (int attempt = 0; attempt < 4; ++attempt) {
    eng::Vec3 p = GL::M_GetLocationWithDevi(vizu ? vizu->position() : eng::Vec3{}, {5, 5});
    // Tests a square of 0.7 by 0.7 units centred on the candidate point.
    if (eng::Physics2D::OverlapArea({p.x - 0.35f, p.y - 0.35f}, {p.x + 0.35f, p.y + 0.35f}, GL::mask_GROUND))
      continue;
    eng::Object* o = Pools().Spawn(world_map_foe_template, {0, 0, 0});
    IWorldMapFoe* foe = o->GetComponent<IWorldMapFoe>();
    foe->JustSummoned(p);
    return foe;
  }
  return nullptr;
}

// Unlike SummonWorldMapFoe it takes the location as given, with no test for ground and no retry.
IWorldMapFoe* ItemGenerator::GIS_SummonWorldMapFoe(bool is_chaser, eng::Vec3 location) {
  eng::Object* o = Pools().Spawn(world_map_foe_template, location);
  IWorldMapFoe* foe = o->GetComponent<IWorldMapFoe>();
  foe->TriggerSummoned(is_chaser, location);
  return foe;
}

IEnemyHealthHud* ItemGenerator::GetEnemyHealthBar(int slot_position, const std::string& health_bar_color,
                                                  float start_health_percentage, bool extra_juicy_entrance,
                                                  bool use_qm1_hud) {
  // Spawned at the origin; the slot handed to SetUp is the only placement the hub gives it.
  eng::Object* o = Pools().Spawn(enemy_health_bar_template, {0, 0, 0});
  IEnemyHealthHud* bar = o->GetComponent<IEnemyHealthHud>();
  bar->SetUp(slot_position, health_bar_color, start_health_percentage, extra_juicy_entrance, use_qm1_hud);
  return bar;
}

// ---- clean-up ----

void ItemGenerator::CleanAllObjects() {
  // Pointers spare copying the names. The HasPool test is needed because _CreatePool may have
  // skipped the foe and health bar pools.
  for (const std::string* t :
       {&loot_template, &pickup_template, &projectile_template, &borrowed_hitbox_template, &carcass_template,
        &world_map_foe_template, &enemy_health_bar_template})
    if (Pools().HasPool(*t)) Pools().RecycleAll(*t);
}

void ItemGenerator::CleanUpProjectilesAndPickups() {
  // Goes further than CleanAllObjects, which recycles: here the pools themselves are replaced, so
  // don't hold projectile or coin pointers across this call. The new sizes repeat those in Awake
  // and should change together with them.
  if (Pools().HasPool(projectile_template)) Pools().DestroyPool(projectile_template);
  if (Pools().HasPool(pickup_template)) Pools().DestroyPool(pickup_template);
  Pools().CreatePool(projectile_template, 10);
  Pools().CreatePool(pickup_template, 30);
}

namespace {
// A luck multiplier a run set is that run's.
void ForgetLootLuck() {
  // The multiplier is static and outlives any one hub, so making a new hub would not reset it.
  ItemGenerator::luck_multiplier = 1.f;
}
// Initialising this constant is what registers the hook, during static initialisation; its value
// is never read, hence maybe_unused.
[[maybe_unused]] const bool kLootLuckForgotten = eng::AddForgetHook(&ForgetLootLuck);
}  // namespace
