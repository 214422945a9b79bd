#pragma once
// GL: the game's global constants and its static helper families, by prefix:
//   M_ maths, C_ conversions, casts, colours and collision fixes, E_ environment senses,
//   EQ_ easing equations, P_ parsing, D_ debug drawing.
// GL has no instances. Its definitions are spread over several files: gl_constants.cpp (constants,
// sorting layers, sort orders), gl_math.cpp (maths, conversions, easing), gl_debug.cpp (debug
// drawing and printing); further families add their own gl_*.cpp and declare themselves in the
// marked sections at the end of the class.
//
// Layer numbers, masks, sorting-layer ids and animator ids come from the engine's tables. They are
// set once, in their declared order, on the first read of any of them (the class initialisation),
// and read as plain ints: `GL::mask_GROUND | GL::mask_ENEMY`, `obj->SetLayer(GL::num_layer_DEAD)`.
// Where a template needs the int type itself, write `int(GL::mask_GROUND)`.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/direction.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace eng {
class SpriteRenderer;
class Object;
class Transform;
class Collider2D;
class BoxCollider2D;
class CircleCollider2D;
class Rigidbody2D;
}
struct Hurtbox_AttackResult;  // core/attack_records.h (`Hurtbox::AttackResult`)

class GL {
 public:
  GL() = delete;

  // An int looked up in the engine's tables at the class initialisation (first read).
  struct TableInt {
    int slot;
    operator int() const { return GL::_TableValue(slot); }  // NOLINT: reads as an int on purpose
  };

 private:
  // Slots of the table-backed constants, in the order the class initialisation sets them.
  enum Slot : int {
    kAnimState,
    kAnim,
    kSortBackParallax,
    kSortBgTiles,
    kSortGameObjects,
    kSortFgTiles,
    kSortFgEffects,
    kSortFrontParallax,
    kSortUiElements,
    kSortText,
    kLayerDEFAULT,
    kLayerWATER,
    kLayerIGNORE,
    kLayerGROUND,
    kLayerONEWAYPLATFORM,
    kLayerLIFTABLE,
    kLayerLADDER,
    kLayerPLAYER,
    kLayerENEMY,
    kLayerLISTENERS,
    kLayerNPC,
    kLayerHITBOX,
    kLayerHURTBOX,
    kLayerDEAD,
    kLayerDEADRESTED,
    kLayerAIZone,
    kLayerSongField,
    kLayerPICKUP,
    kLayerLOOT,
    kLayerINTERACTIVE,
    kLayerINTERACTER,
    kLayerCUSTOMPARTICLE,
    kLayerSEPARATE_GUI,
    kLayerLIT_OBJECT,
    kLayerFISHLURE,
    kMaskLOOT,
    kMaskPICKUP,
    kMaskLADDER,
    kMaskIGNORE,
    kMaskLIFTABLE,
    kMaskPLAYER,
    kMaskENEMY,
    kMaskENEMY_N_LISTENERS,
    kMaskHURTBOX,
    kMaskHITBOX,
    kMaskOWP,
    kMaskGROUND,
    kMaskINTERACTIVE,
    kMaskLIT_OBJECT,
    kMaskAIZone,
    kMaskAIZone_GROUND,
    kMaskSongField,
    kMaskPLAYER_ENEMY,
    kMaskNPC_INTERACTIVE,
    kMaskNPC,
    kMaskLIFTABLE_OWP,
    kMaskLIFTABLE_ENEMY,
    kMaskDEAD_DEADRESTED,
    kMaskHURTBOX_LIFTABLE,
    kMaskPLAYER_LIFTABLE,
    kMaskGROUND_OWP,
    kMaskGROUND_PLAYER,
    kMaskGROUND_ENEMY,
    kMaskGROUND_LIFTABLE,
    kMaskFISH_LURE,
    kMaskCUSTOMPARTICLE,
    kMaskPLAYER_ENEMY_LIFTABLE,
    kMaskPLAYER_GROUND_LIFTABLE,
    kMaskGROUND_LIFTABLE_PLAYER,
    kMaskGROUND_LIFTABLE_ENEMY,
    kMaskGROUND_LIFTABLE_OWP,
    kMaskPLAYER_LIFT_ENEMY_HITBOX,
    kMaskGROUND_LIFTABLE_OWP_ENEMY,
    kMaskGROUND_LIFTABLE_OWP_PLAYER,
    kMaskGROUND_LIFTABLE_PLAYER_ENEMY,
    kMaskGRO_LIF_OWP_INTERACTIVE,
    kMaskVIZU_MINE,
    kMaskWATER,
    kSlotCount
  };
  static int _TableValue(int slot);

 public:
  // =====================================================================================
  // Global constants
  // =====================================================================================

  // ---- counters (the only fields that change) ----
  static inline int _wait_frame_count = 0;    // C_GetWaitFrame
  static inline int _sort_order_40s = 40;     // M_CreateSortOrder_Objects40s
  static inline int _sort_order_30s = 30;     // M_CreateSortOrder_Objects30s
  static inline int _sort_order_40_60s = 40;  // M_CreateSortOrder_AnyLayer
  static inline int _sort_order_60s = 60;     // M_CreateSortOrder_AnyLayer60s

  // ---- animator parameter ids of the integer parameters "anim_state" and "anim" ----
  static constexpr TableInt anim_state{kAnimState};
  static constexpr TableInt anim{kAnim};

  // ---- vectors ----
  static constexpr eng::Vec3 flipped_x{-1, 1, 1};
  static constexpr eng::Vec3 flipped_y{1, -1, 1};
  static constexpr eng::Vec2 vector2_down{0, -1};
  static constexpr eng::Vec3 POLY_VECTOR_SCALE{1, -1, 1};

  // ---- colour texts ----
  static inline const std::string white_color = "ffffff";
  static inline const std::string black_color = "000000";
  static inline const std::string red_color = "ff0000";
  static inline const std::string cyan_color = "00ffff";
  static inline const std::string blue_color = "3535ff";
  static inline const std::string yellow_color = "ffff00";
  static inline const std::string green_color = "00c861";
  static inline const std::string orange_color = "f7941d";
  static inline const std::string purple_color = "662d91";
  static inline const std::string pink_color = "f49ac1";

  // ---- colours (C_HexToColor of a hex text with alpha byte 255) ----
  static const eng::Color color_smoke;      // "cfcaab" (defined below the class)
  static const eng::Color color_orange;     // "f7941d"
  static const eng::Color color_UI_blue;    // "59789E"
  static const eng::Color color_UI_yellow;  // "d37118"

  // ---- sorting-layer ids ----
  static constexpr TableInt sort_layer_back_parallax{kSortBackParallax};
  static constexpr TableInt sort_layer_bg_tiles{kSortBgTiles};
  static constexpr TableInt sort_layer_game_objects{kSortGameObjects};
  static constexpr TableInt sort_layer_fg_tiles{kSortFgTiles};
  static constexpr TableInt sort_layer_fg_effects{kSortFgEffects};
  static constexpr TableInt sort_layer_front_parallax{kSortFrontParallax};
  static constexpr TableInt sort_layer_ui_elements{kSortUiElements};
  static constexpr TableInt sort_layer_text{kSortText};
  // The eight sorting-layer names, back to front.
  static constexpr std::array<std::string_view, 8> sort_layer_names{
      "back_parallax", "bg_tiles",       "game_objects", "fg_tiles",
      "fg_effects",    "front_parallax", "ui_elements",  "text"};

  // ---- tags ----
  static inline const std::string tag_enemy_wall = "enemy_wall";
  static inline const std::string tag_enemy_pass = "enemy_passable";
  static inline const std::string tag_enemy_ghost = "enemy_ghost";
  static inline const std::string tag_player = "Player";
  static inline const std::string tag_player_injured = "player_injured";
  static inline const std::string tag_ignore = "ignore";
  static inline const std::string tag_PASS = "PASS";
  static inline const std::string tag_untagged = "Untagged";
  static inline const std::string tag_door = "door";
  static inline const std::string tag_npc = "npc";
  static inline const std::string tag_loot = "loot";
  static inline const std::string tag_seed = "seed";
  static inline const std::string tag_wheel = "water_wheel";
  static inline const std::string tag_dont_shoot = "dont_shoot";
  static inline const std::string tag_vizu_mine = "vizu_mine";
  static inline const std::string tag_sticky_trap = "sticky_trap";
  static inline const std::string tag_interest_pt = "interest_pt";
  static inline const std::string tag_save_pt = "save_pt";
  static inline const std::string tag_pipe_A_type = "pipe_A";
  static inline const std::string tag_pipe_UP_type = "pipe_UP";
  static inline const std::string tag_fish = "fish";
  static inline const std::string tag_trigger = "trigger";
  static inline const std::string tag_special_bucket = "spec_b";
  static inline const std::string tag_dandy_puff = "spec_d";
  // The ignore list the player hands to C_PlatboxWillNotCollide when testing room overhead.
  static inline const std::array<std::string, 2> overhead_collisions_to_ignore{"enemy_passable",
                                                                               "enemy_ghost"};

  static constexpr float level_transition_time = 0.3f;  // seconds

  // ---- layer numbers (engine layer table by name; -1 for a name the table lacks) ----
  static constexpr TableInt num_layer_DEFAULT{kLayerDEFAULT};
  static constexpr TableInt num_layer_WATER{kLayerWATER};
  static constexpr TableInt num_layer_IGNORE{kLayerIGNORE};
  static constexpr TableInt num_layer_GROUND{kLayerGROUND};
  static constexpr TableInt num_layer_ONEWAYPLATFORM{kLayerONEWAYPLATFORM};
  static constexpr TableInt num_layer_LIFTABLE{kLayerLIFTABLE};
  static constexpr TableInt num_layer_LADDER{kLayerLADDER};
  static constexpr TableInt num_layer_PLAYER{kLayerPLAYER};
  static constexpr TableInt num_layer_ENEMY{kLayerENEMY};
  static constexpr TableInt num_layer_LISTENERS{kLayerLISTENERS};
  static constexpr TableInt num_layer_NPC{kLayerNPC};
  static constexpr TableInt num_layer_HITBOX{kLayerHITBOX};
  static constexpr TableInt num_layer_HURTBOX{kLayerHURTBOX};
  static constexpr TableInt num_layer_DEAD{kLayerDEAD};
  static constexpr TableInt num_layer_DEADRESTED{kLayerDEADRESTED};
  static constexpr TableInt num_layer_AIZone{kLayerAIZone};
  static constexpr TableInt num_layer_SongField{kLayerSongField};
  static constexpr TableInt num_layer_PICKUP{kLayerPICKUP};
  static constexpr TableInt num_layer_LOOT{kLayerLOOT};
  static constexpr TableInt num_layer_INTERACTIVE{kLayerINTERACTIVE};
  static constexpr TableInt num_layer_INTERACTER{kLayerINTERACTER};
  static constexpr TableInt num_layer_CUSTOMPARTICLE{kLayerCUSTOMPARTICLE};
  static constexpr TableInt num_layer_SEPARATE_GUI{kLayerSEPARATE_GUI};
  static constexpr TableInt num_layer_LIT_OBJECT{kLayerLIT_OBJECT};
  static constexpr TableInt num_layer_FISHLURE{kLayerFISHLURE};

  // ---- layer masks (layer n at bit n & 31) ----
  static constexpr TableInt mask_LOOT{kMaskLOOT};
  static constexpr TableInt mask_PICKUP{kMaskPICKUP};
  static constexpr TableInt mask_LADDER{kMaskLADDER};
  static constexpr TableInt mask_IGNORE{kMaskIGNORE};
  static constexpr TableInt mask_LIFTABLE{kMaskLIFTABLE};
  static constexpr TableInt mask_PLAYER{kMaskPLAYER};
  static constexpr TableInt mask_ENEMY{kMaskENEMY};
  static constexpr TableInt mask_ENEMY_N_LISTENERS{kMaskENEMY_N_LISTENERS};
  static constexpr TableInt mask_HURTBOX{kMaskHURTBOX};
  static constexpr TableInt mask_HITBOX{kMaskHITBOX};
  static constexpr TableInt mask_OWP{kMaskOWP};
  static constexpr TableInt mask_GROUND{kMaskGROUND};
  static constexpr TableInt mask_INTERACTIVE{kMaskINTERACTIVE};
  static constexpr TableInt mask_LIT_OBJECT{kMaskLIT_OBJECT};
  static constexpr TableInt mask_AIZone{kMaskAIZone};
  static constexpr TableInt mask_AIZone_GROUND{kMaskAIZone_GROUND};
  static constexpr TableInt mask_SongField{kMaskSongField};
  static constexpr TableInt mask_PLAYER_ENEMY{kMaskPLAYER_ENEMY};
  static constexpr TableInt mask_NPC_INTERACTIVE{kMaskNPC_INTERACTIVE};
  static constexpr TableInt mask_NPC{kMaskNPC};
  static constexpr TableInt mask_LIFTABLE_OWP{kMaskLIFTABLE_OWP};
  static constexpr TableInt mask_LIFTABLE_ENEMY{kMaskLIFTABLE_ENEMY};
  static constexpr TableInt mask_DEAD_DEADRESTED{kMaskDEAD_DEADRESTED};
  static constexpr TableInt mask_HURTBOX_LIFTABLE{kMaskHURTBOX_LIFTABLE};
  static constexpr TableInt mask_PLAYER_LIFTABLE{kMaskPLAYER_LIFTABLE};
  static constexpr TableInt mask_GROUND_OWP{kMaskGROUND_OWP};
  static constexpr TableInt mask_GROUND_PLAYER{kMaskGROUND_PLAYER};
  static constexpr TableInt mask_GROUND_ENEMY{kMaskGROUND_ENEMY};
  static constexpr TableInt mask_GROUND_LIFTABLE{kMaskGROUND_LIFTABLE};
  static constexpr TableInt mask_FISH_LURE{kMaskFISH_LURE};
  static constexpr TableInt mask_CUSTOMPARTICLE{kMaskCUSTOMPARTICLE};
  static constexpr TableInt mask_PLAYER_ENEMY_LIFTABLE{kMaskPLAYER_ENEMY_LIFTABLE};
  static constexpr TableInt mask_PLAYER_GROUND_LIFTABLE{kMaskPLAYER_GROUND_LIFTABLE};
  static constexpr TableInt mask_GROUND_LIFTABLE_PLAYER{kMaskGROUND_LIFTABLE_PLAYER};
  static constexpr TableInt mask_GROUND_LIFTABLE_ENEMY{kMaskGROUND_LIFTABLE_ENEMY};
  static constexpr TableInt mask_GROUND_LIFTABLE_OWP{kMaskGROUND_LIFTABLE_OWP};
  static constexpr TableInt mask_PLAYER_LIFT_ENEMY_HITBOX{kMaskPLAYER_LIFT_ENEMY_HITBOX};
  static constexpr TableInt mask_GROUND_LIFTABLE_OWP_ENEMY{kMaskGROUND_LIFTABLE_OWP_ENEMY};
  static constexpr TableInt mask_GROUND_LIFTABLE_OWP_PLAYER{kMaskGROUND_LIFTABLE_OWP_PLAYER};
  static constexpr TableInt mask_GROUND_LIFTABLE_PLAYER_ENEMY{kMaskGROUND_LIFTABLE_PLAYER_ENEMY};
  static constexpr TableInt mask_GRO_LIF_OWP_INTERACTIVE{kMaskGRO_LIF_OWP_INTERACTIVE};
  static constexpr TableInt mask_VIZU_MINE{kMaskVIZU_MINE};
  static constexpr TableInt mask_WATER{kMaskWATER};

  // ---- layers, sorting layers and sort texts ----
  // 1 shifted left by (layer_number & 31).
  static int M_LayerNumToMask(int layer_number) {
    return static_cast<int>(1u << (static_cast<unsigned>(layer_number) & 31u));
  }
  // The sorting-layer id field of the named layer; any other name (letter case counts) throws
  // "ConvertSortLayerNameToID received an unsupported 'sort_layer_name': " + name.
  static int ConvertSortLayerNameToID(std::string_view sort_layer_name);
  // Nothing for one of the eight names; any other throws
  // "Use case of 'sort_layer_name' specified an invalid sort_layer_name. Culprit: " + name.
  static void D_CheckSortLayerName(std::string_view sort_layer_name);
  // Applies a sort text "layer,order": the sorting layer is set first, then the order is parsed
  // (a text without a comma or with a non-integer order throws, keeping the layer already set).
  static void ResolveSpriteRenderOrder(eng::SpriteRenderer* sprite, std::string_view sort_format);
  // Rotating sort texts: "game_objects,40".."47", "game_objects,30".."38", layer + ",40".."60",
  // layer + ",60".."67"; each maker advances its own counter, shared by every caller.
  static std::string M_CreateSortOrder_Objects40s();
  static std::string M_CreateSortOrder_Objects30s();
  static std::string M_CreateSortOrder_AnyLayer(std::string_view layer_name);
  static std::string M_CreateSortOrder_AnyLayer60s(std::string_view layer_name);

  // =====================================================================================
  // Maths, angles, conversions and easing
  // =====================================================================================
  // Angles are degrees from +x toward +y.
  static constexpr float kDeg2Rad = 0.017453292f;
  static constexpr float kRad2Deg = 57.29578f;

  // ---- angles and directions ----
  // 0 for (0, 0); on the axes 90/270 and 0/180 exactly; otherwise atan2 in degrees, in (-180, 180).
  static float M_Vector2ToAngle(eng::Vec2 vec);
  // Direction of `degrees` scaled so that |x| + |y| = coefficient (not a unit vector).
  static eng::Vec2 M_AngleToVector2(float degrees, float coefficient);
  // (cos a, sin a) * magnitude.
  static eng::Vec2 C_GetVector2FromAngle(float angle_in_degrees, float magnitude);
  static eng::Vec2 M_GetPointOnCircle(eng::Vec3 circle_origin, float radius, float angle_desired);
  // 90 < angle < 270, both bounds excluded.
  static bool IsLeft(float angleInDegrees) { return angleInDegrees > 90.f && angleInDegrees < 270.f; }
  // Sector index 0..n-1, sector 0 centred on 0 degrees, a boundary angle in the lower sector.
  // Zero (or negative) sectors give 0.
  static int M_AngleToQuadrant(float angle, int num_quadrants);
  static float M_PositiveFloatMod(float value, float max_value);
  // Mirrors left for right; result in [0, 360).
  static float M_MirrorAngle_X_axis(float angle);
  // Mirrors up for down; result in (0, 360].
  static float M_MirrorAngle_X_axis2(float angle);

  // ---- vectors ----
  static eng::Vec2 M_Vec3ToVec2(eng::Vec3 vec3) { return {vec3.x, vec3.y}; }
  static eng::Vec3 M_Vec2ToVec3(eng::Vec2 vec2) { return {vec2.x, vec2.y, 0.f}; }
  // The vector divided by |x| + |y|; zero when that sum is 0.
  static eng::Vec2 M_Vector2MakeSum1(eng::Vec2 vector_to_resum);
  // (x, y) divided by |x| + |y| (z dropped); zero when the sum is 0.
  static eng::Vec2 M_Vector3MakeSum1(eng::Vec3 vector_to_resum);
  // curr + (desired - curr) * percent_change, unclamped.
  static eng::Vec2 M_Vec2VelocityChange(eng::Vec2 curr_velocity, eng::Vec2 desired_velocity,
                                        float percent_change);
  static bool M_InRange(float focal_point, float allowed_range, float point_in_question) {
    return focal_point - allowed_range <= point_in_question &&
           point_in_question <= focal_point + allowed_range;
  }

  // ---- random offsets (the engine's uniform [0, 1] source, drawn x before y, r before g before b) ----
  static float M_RandomPitch(float base_value, float allowed_deviation);
  static eng::Vec3 M_GetLocationWithDevi(eng::Vec3 location, eng::Vec2 deviation);
  static eng::Vec2 M_GetRandomVec2(float radius, bool normalize_it);
  static eng::Vec3 M_GetRandomVec3(float radius, bool normalize_it);
  static eng::Vec2 M_PickupStyleVec2(float max_vx, float max_vy);
  static eng::Color C_GetNearbyColor(eng::Color color, float variance, float alpha_val);

  // ---- motion and easing ----
  // Launch velocity that reaches the target after distance / speed seconds under `gravity` (signed,
  // negative for down). Start and target in one place (or a speed of 0) give the zero vector.
  static eng::Vec2 M_CalculateProjectileArcVelocity(eng::Vec3 projectile_start_pos, eng::Vec3 target_position,
                                                    float spd_in_tiles_per_sec, float gravity);
  // t elapsed, b start value, c total change, d duration; t is not clamped.
  static float EQ_EaseOutQuad(float t, float b, float c, float d);
  static float EQ_EaseInQuad(float t, float b, float c, float d);
  static float EQ_EaseInOutQuad(float t, float b, float c, float d);
  static float EQ_EaseInOutCubic(float t, float b, float c, float d);
  static float EQ_EaseInOutCirc(float t, float b, float c, float d);
  // sin(pi * curr_time / duration).
  static float EQ_SineBackAndForth(float curr_time, float duration);

  // ---- texts and conversions ----
  // Characters 0-1, 2-3, 4-5 as hexadecimal bytes (either case) for r, g, b; alpha from
  // alpha_byte; each channel byte / 255. Throws std::invalid_argument for a text shorter than six
  // characters or a pair that is not hexadecimal; characters after the sixth are ignored.
  static constexpr eng::Color C_HexToColor(std::string_view hex, uint8_t alpha_byte) {
    if (hex.size() < 6)
      throw std::invalid_argument("C_HexToColor needs six hexadecimal digits. Culprit: " + std::string(hex));
    auto nib = [&](char ch) -> int {
      if (ch >= '0' && ch <= '9') return ch - '0';
      if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
      if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
      throw std::invalid_argument("C_HexToColor received a text that is not hexadecimal. Culprit: " +
                                  std::string(hex));
    };
    auto byte = [&](size_t i) { return static_cast<float>(nib(hex[i]) * 16 + nib(hex[i + 1])) / 255.f; };
    float r = byte(0), g = byte(2), b = byte(4);
    return eng::Color(r, g, b, static_cast<float>(alpha_byte) / 255.f);
  }
  // "x1,y1 x2,y2 …" (points split at single spaces) into points divided by division_base.
  // Throws eng::FormatError for a point without a comma or a coordinate that is not a number.
  static std::vector<eng::Vec2> P_ParsePolyLine(std::string_view points_string, float division_base);
  // 1, 2, …, 9, 0, 1, … from start-up.
  static int C_GetWaitFrame();
  // Each element in decimal followed by ", ", in the set's enumeration order.
  template <class IntSet>
  static std::string C_GetHashSetStringInt(const IntSet& x) {
    std::string out;
    for (const auto& v : x) out += std::to_string(v) + ", ";
    return out;
  }
  // Each element followed by ", ", in enumeration order.
  template <class TextSet>
  static std::string C_GetHashSetStringString(const TextSet& x) {
    std::string out;
    for (const auto& v : x) {
      out += v;
      out += ", ";
    }
    return out;
  }
  // Every character is '0'..'9' (true for an empty text).
  static bool M_IsDigitsOnly(std::string_view subject);
  // Two upper-case hexadecimal digits per byte, no separators.
  static std::string ByteArrayToString(const std::vector<uint8_t>& ba);
  // '1' for a set bit and '0' for a clear one, in index order.
  static std::string BitArrayToString(const std::vector<bool>& ba);
  // The `length` elements from `start_index`; throws std::out_of_range when the range leaves the
  // array or length is negative.
  template <class T>
  static std::vector<T> SubArray(const std::vector<T>& data, int start_index, int length) {
    if (start_index < 0 || length < 0 ||
        static_cast<size_t>(start_index) + static_cast<size_t>(length) > data.size())
      throw std::out_of_range("SubArray range is outside the source array");
    return std::vector<T>(data.begin() + start_index, data.begin() + start_index + length);
  }

  // =====================================================================================
  // Debug drawing and printing
  // =====================================================================================
  // Colours are six-digit hex texts (std::nullopt for the default); an invalid text throws as in
  // C_HexToColor. Lines go to `debug_line_sink` when one is set (nothing is drawn otherwise).
  using DebugLineSink = std::function<void(eng::Vec2 from, eng::Vec2 to, eng::Color color, float duration)>;
  static inline DebugLineSink debug_line_sink;
  // A cross through the point (cyan by default).
  static void D_DrawPoint(eng::Vec2 point, float duration, float line_length,
                          std::optional<std::string_view> color = std::nullopt);
  // The rectangle with opposite corners A and B (white by default).
  static void D_DrawRect(eng::Vec2 ptA, eng::Vec2 ptB, std::optional<std::string_view> color = std::nullopt,
                         float time = 0.f);
  // The rectangle centred on origin with that size (white by default).
  static void D_DrawRect2(eng::Vec2 origin, eng::Vec2 size,
                          std::optional<std::string_view> color = std::nullopt, float time = 0.f);
  // Each value + ", ", a line break after every entries_per_row values (0: none).
  static std::string D_PrintIntArrayToString(const std::vector<int>& data_array, int entries_per_row);
  // Layer names of the set bits, bit 0 to 31, joined by ", "; "" for 0.
  static std::string D_PrintMaskToString(int masks);
  static void D_PrintAttackResult(const Hurtbox_AttackResult& attack_result);

  // =====================================================================================
  // Ray casts and simple movers (C_CastMultiRays and siblings)  -- gl_casts.cpp
  // =====================================================================================
  // A fan: ray i (0 .. n-1) is a line cast from P_i = A + (B - A) i / (n - 1) to P_i + scan, so the
  // scan vector gives direction and length. A fan of one ray casts from A. Sets hold each element
  // once (hits compare by value) in the order found, and are new on every call.
  using HitSet = std::vector<eng::RaycastHit2D>;
  using ObjectSet = std::vector<eng::Object*>;
  using ColliderSet = std::vector<eng::Collider2D*>;

  // The first hit of the fan, ray by ray; an empty hit when no ray hits or num_rays is below 1.
  static eng::RaycastHit2D C_CastMultiRays(eng::Vec2 start_point, eng::Vec2 end_point, eng::Vec2 scan_direction,
                                           int layer_mask, int num_rays);
  // The objects hit: every hit of every ray with super_thorough, else each ray's first hit.
  static ObjectSet C_CastMultiRaysAll(eng::Vec2 start_point, eng::Vec2 end_point, eng::Vec2 scan_direction,
                                      int layer_mask, int num_rays, bool super_thorough);
  // C_CastMultiRaysAll (first hits) from one bounds corner to another; a corner is
  // (min.x if left else max.x, max.y if top else min.y).
  static ObjectSet C_CastRaysAllByBounds(const eng::Bounds2D& bounds, bool start_left, bool start_top, bool end_left,
                                         bool end_top, eng::Vec2 scan_direction, int layer_mask, int num_rays);
  // The hits: every hit of every ray with do_complete_scan, else each ray's first hit. The colour
  // is accepted and not used.
  static HitSet C_CastMultiRaysAllHits(eng::Vec2 start_point, eng::Vec2 end_point, eng::Vec2 scan_direction,
                                       int layer_mask, int num_rays, std::string_view color, bool do_complete_scan);
  // A fan whose rays start on the circle (the collider object's position and the circle's radius)
  // at angles from angle_start to angle_end; the first hit or an empty hit.
  static eng::RaycastHit2D C_CastMultiRaysCircle(eng::CircleCollider2D* cc, float angle_start, float angle_end,
                                                 eng::Vec2 scan_direction, int layer_mask, int num_rays);
  // The same fan, each ray's first hit gathered.
  static HitSet C_CastMultiRaysCircleAll(eng::CircleCollider2D* cc, float angle_start, float angle_end,
                                         eng::Vec2 scan_direction, int layer_mask, int num_rays);
  // Line casts on see_mask from the origin to points from sight_top to sight_bottom; the first hit
  // whose object's layer is in interest_mask.
  static eng::RaycastHit2D DEL_ConeSight(eng::Vec2 sight_origin, eng::Vec2 sight_top, eng::Vec2 sight_bottom,
                                         int see_mask, int interest_mask, int num_rays);
  // One line cast from a bottom corner of the box by scan_range (drawn green for one frame).
  static eng::RaycastHit2D DEL_FootRayCasts(eng::BoxCollider2D* subject, bool left_corner, int layer_mask,
                                            eng::Vec2 scan_range);

  // A corner of the collider's world bounds moved inward by the buffers.
  static eng::Vec2 C_GetBoxCorner(eng::BoxCollider2D* bc, bool right, bool top, float edge_buf_x, float edge_buf_y);
  // Free distances along (direction.x, 0) and (0, direction.y), each distance_to_scan when nothing
  // is hit.
  static eng::Vec2 C_ScanXY_ForSurface(eng::Vec3 position, eng::Vec2 direction, int mask, float distance_to_scan);
  // The given collider and every collider of the mask resting on or stacked above it (breadth first,
  // at most search_limit colliders examined).
  static ColliderSet C_RecursiveBoxGrab(eng::Collider2D* elevators_collider, eng::Vec2 direction_magnitude,
                                        int layer_mask, float skinwidth, int search_limit);

  // Kinematic move of the body to p + (goal - p) damper in x and y.
  static void C_ElasticMoveToPos(eng::Rigidbody2D* rb, eng::Vec3 goal_pos, float damper);
  // The same on the (local) position; z becomes 0.
  static void C_ElasticMoveTransform(eng::Transform* mover_transform, eng::Vec3 goal_pos, float damper,
                                     bool change_local_position);
  // One step toward the goal at tiles_per_sec_spd, the direction normalised by |x| + |y| (diagonals
  // are slower); snaps onto the goal when it is nearer than the step. Returns the distance moved.
  static float C_MoveTowards(eng::Transform* mover_transform, eng::Vec3 goal_pos, float tiles_per_sec_spd);
  // Moves x and y each by at most spd_per_frame toward the goal, z to 0; returns |dx| + |dy| before.
  static float C_MoveTransform_DEPRECed(eng::Transform* mover_transform, eng::Vec3 goal_pos, float spd_per_frame);

  // =====================================================================================
  // Environment senses (E_)  -- gl_senses.cpp
  // =====================================================================================
  // Sight boxes extend from the eye in the direction (centred on it for LEFT_N_RIGHT and NONE).
  static eng::Collider2D* E_SightBox(eng::Vec3 eye, eng::Vec2 size_of_sightbox, DIRECTION dir, int interest_mask);
  static std::vector<eng::Collider2D*> E_SightBoxAll(eng::Vec3 eye, eng::Vec2 size_of_sightbox, DIRECTION dir,
                                                     int interest_mask);
  // A line cast from position_1 to position_2 hits the mask.
  static bool E_ObstacleBlockingSight(eng::Vec2 position_1, eng::Vec2 position_2, int mask_obstacles);
  // InformEvent(message) to every foe and listener in the box centred on the origin.
  static void E_AlertNearbyAllies(int message_to_send, eng::Vec3 origin_of_alert, eng::Vec2 alert_box_size);
  static bool E_VizuIsAbove(eng::BoxCollider2D* enemys_box_collider, int num_rays);
  // Corner bits (1 top-left, 2 top-right, 4 bottom-left, 8 bottom-right) of the quarter-size box
  // that lie inside a collider of the mask.
  static int E_CornersResideInMaskCheck(const eng::Bounds2D& bounds, eng::Vec2 offset, int layer_mask,
                                        float skin_width);
  // Pushes every body of the mask in the area: raycast movers by OutsideForceMove, rigid bodies by
  // 1.5 times the movement added to their velocity.
  static void E_MassMoveObjects(eng::Vec2 affected_area_ptA, eng::Vec2 affected_area_ptB, int affected_mask,
                                eng::Vec2 movement);

  // The start point of the downward ray that finds the nearest ground under the body.
  static eng::Vec2 M_FootstepFinder(const eng::Bounds2D& bc, int num_rays, float scan_distance, float skin_width);
  // Plays the step sound of the ground under the foot (slot 40 water, 30 + the ground object's z,
  // 30 otherwise); returns the slot, or -1 when nothing was played.
  static int E_PlayFootstepSfx(eng::Vec2 foot_location, float volume, float pitch, float pan, bool use_global_audio,
                               int global_audio_index, bool mute_if_enemy_present, float scan_distance);
  // Game time since the current room finished loading.
  static float SecsSinceLevelLoaded();

  // The water surface below the point (the zero vector when there is none). When
  // water_color_string is given, it receives the splash colour of the water body found.
  static eng::Vec3 E_FindWaterSurface(eng::Vec3 client_pos, float client_height, std::string* water_color_string);
  // (water top - object bottom) / object height, capped at 1.
  static float C_GetWaterSubmersionPercent(const eng::Bounds2D& object_bounds, const eng::Bounds2D& water_bounds);
  // A splash of intensity 0 to 4 (another intensity throws
  // "Requested Unsupported Water Splash intensity: " + n).
  static bool E_GenerateWaterSplash(eng::Vec3 position, int water_splash_intensity, bool no_splash_if_water_absent,
                                    int common_sfx_to_play, float vol, float pan, DIRECTION water_splash_dir);
  // A splash sized by the body's height (intensity 0, 1 or 2); slot 0 plays no sound.
  static bool E_GenerateWaterSplashViaBounds(eng::Vec3 position, const eng::Bounds2D& bounds,
                                             bool no_splash_if_water_absent, int common_sfx_to_play, float vol,
                                             float pan);
  // Scares each fish within the radius when scare_chance > a fresh random value.
  static void E_ScareFish(eng::Vec2 location, float radius, float scare_chance);

  // Walkable-distance estimates (ray hops and downward steps).
  static float E_GetAvailableDistance(eng::BoxCollider2D* platbox, DIRECTION direction, int collision_mask,
                                      float angle_limit, int num_scan_attempts, float jump_height);
  static float E_GetAvailableDistance2(eng::BoxCollider2D* platbox, DIRECTION direction, int collision_mask,
                                       float jump_height, float distance_to_check, float scan_step_dx,
                                       float angle_limit);

  // =====================================================================================
  // Body-box fitting (C_PlatboxWillNotCollide, C_UnstickPlatbox …)  -- gl_boxfit.cpp
  // =====================================================================================
  // Grows or shrinks the box toward the target size and offset as far as free room allows (with
  // grow_all_at_once, not at all until the whole height fits), moving the object so that the box
  // covers the room found.
  static void C_SetHitbox(eng::BoxCollider2D* bc, eng::Vec2 size, eng::Vec2 offset, int mask_up, int mask_down,
                          int mask_sides, float down_owp_allowance, float x_skinwidth, float y_skinwidth,
                          bool grow_all_at_once);
  // Growth (up, down) toward the target height; no downward room over a one-way platform nearer
  // than the allowance.
  static eng::Vec2 _CalculateGrowthInY(eng::BoxCollider2D* bc, eng::Vec2 size, int collision_mask_up,
                                       int collision_mask_down, float owp_allowance, float y_skinwidth);
  // Growth (left, right) toward the target width.
  static eng::Vec2 _CalculateGrowthInX(eng::BoxCollider2D* bc, eng::Vec2 size, int collision_mask, float x_skinwidth);
  static void _GrowBoxCollider(eng::BoxCollider2D* bc, float up_growth, float down_growth, float left_growth,
                               float right_growth, eng::Vec2 offset);
  // Moves the body to the first free spot of rings of probes around it (the object's position goes
  // on the free centre, z 0); stays when none of the 192 probes is free.
  static void C_UnstickPlatbox(eng::Collider2D* platbox, int wall_layer);
  // A box of that size and offset at the position overlaps nothing of the mask but colliders whose
  // tag is in the list (an empty list ignores nothing).
  static bool C_PlatboxWillNotCollide(eng::Vec3 position, eng::Vec2 size, eng::Vec2 offset, int mask_to_check,
                                      float skin_width, std::span<const std::string> tags_to_ignore = {});
};

inline constexpr eng::Color GL::color_smoke = GL::C_HexToColor("cfcaab", 255);
inline constexpr eng::Color GL::color_orange = GL::C_HexToColor("f7941d", 255);
inline constexpr eng::Color GL::color_UI_blue = GL::C_HexToColor("59789E", 255);
inline constexpr eng::Color GL::color_UI_yellow = GL::C_HexToColor("d37118", 255);
