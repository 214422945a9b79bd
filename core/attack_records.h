#pragma once
// The two plain value records every attack and every hit carries, with their enumerations.
//
// The types are defined here at namespace scope and re-exported inside the owning classes, so
// game code names them `Hitbox::AttackStat`, `Hitbox::ATK_EFFECT`, `Hurtbox::AttackResult`,
// `Hurtbox::HURTBOX_MATERIAL` …:
//   class Hitbox  { using AttackStat = Hitbox_AttackStat; using ATK_EFFECT = Hitbox_ATK_EFFECT; … };
//   class Hurtbox { using AttackResult = Hurtbox_AttackResult;
//                   using HURTBOX_MATERIAL = Hurtbox_HURTBOX_MATERIAL; };
// Both records are copied whenever they are stored or passed: never hold one by pointer.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

class Hurtbox;

// ---- enumerations (values count from 0 in declaration order) ----

enum class Hitbox_TEAM_ORIENTATION : int { FRIENDLY, ENEMY, NEUTRAL };
inline constexpr std::array<std::string_view, 3> Hitbox_TEAM_ORIENTATION_names{"FRIENDLY", "ENEMY",
                                                                               "NEUTRAL"};

enum class Hitbox_ATK_CLASS : int {
  DISJOINT,  // a weapon or effect apart from the body
  BODY,      // contact damage of a body
  PROJECTILE,
};
inline constexpr std::array<std::string_view, 3> Hitbox_ATK_CLASS_names{"DISJOINT", "BODY", "PROJECTILE"};

enum class Hitbox_ATK_STATUS : int {
  NONE,
  HURT_RECEIVED,
  HURT_ABSORBED,
  PROJ_CONTINUE,
  PROJ_END,
  PROJ_ABSORBED,
  PROJ_REFLECTED,
  ATK_SUCCESS,
  ATK_REBOUND,
};
inline constexpr std::array<std::string_view, 9> Hitbox_ATK_STATUS_names{
    "NONE",          "HURT_RECEIVED",  "HURT_ABSORBED", "PROJ_CONTINUE", "PROJ_END",
    "PROJ_ABSORBED", "PROJ_REFLECTED", "ATK_SUCCESS",   "ATK_REBOUND"};

enum class Hitbox_ATK_EFFECT : int {
  NONE,
  PHYSICAL,
  ELECTRIC,
  BOMB,
  SLASH,
  FLAME,
  LIGHT,
  TUG,
  IGNORE_DEF,
  WIND_PUSH,
  COMBOES,
  BOX_DESTROYER,
  BOSS_MOVE,
  SUPER_EFFECTIVE,
};
inline constexpr std::array<std::string_view, 14> Hitbox_ATK_EFFECT_names{
    "NONE", "PHYSICAL",   "ELECTRIC",  "BOMB",    "SLASH",         "FLAME",     "LIGHT",
    "TUG",  "IGNORE_DEF", "WIND_PUSH", "COMBOES", "BOX_DESTROYER", "BOSS_MOVE", "SUPER_EFFECTIVE"};

enum class Hitbox_HITBOX_MATERIAL : int {
  NONE,
  VIZU_METAL_WPN,
  ELECTRIC_JOLT,
  BOMB_BLAST,
  CUT_STAB,
  WIND_PUSH,
  THROWN_SOLID_2,
  Q1_ENEMY,
  Q1_BAT,
  Q1_ROCK,
  Q1_STAB,
  Q1_BOMB,
  THROWN_SOLID_1,
};
inline constexpr std::array<std::string_view, 13> Hitbox_HITBOX_MATERIAL_names{
    "NONE",      "VIZU_METAL_WPN", "ELECTRIC_JOLT", "BOMB_BLAST", "CUT_STAB",
    "WIND_PUSH", "THROWN_SOLID_2", "Q1_ENEMY",      "Q1_BAT",     "Q1_ROCK",
    "Q1_STAB",   "Q1_BOMB",        "THROWN_SOLID_1"};

enum class Hurtbox_HURTBOX_MATERIAL : int {
  NONE,
  HIDE,
  TOUGH_HIDE,
  WEAK_HIDE,
  ROCK,
  WEAK_ROCK,
  DIRT,
  WOOD,
  METALLIC,
  CLOUD,
  CRYSTAL,
  GLASS,
  BONE,
  LIFT_WOOD_S,
  LIFT_WOOD_L,
  LIFT_METAL_S,
  LIFT_METAL_L,
  LIFT_METAL_H,
  LIFT_METAL_W,
  LIFT_CERAMIC_S,
  LIFT_CERAMIC_L,
};
inline constexpr std::array<std::string_view, 21> Hurtbox_HURTBOX_MATERIAL_names{
    "NONE",         "HIDE",           "TOUGH_HIDE",    "WEAK_HIDE",    "ROCK",         "WEAK_ROCK",
    "DIRT",         "WOOD",           "METALLIC",      "CLOUD",        "CRYSTAL",      "GLASS",
    "BONE",         "LIFT_WOOD_S",    "LIFT_WOOD_L",   "LIFT_METAL_S", "LIFT_METAL_L", "LIFT_METAL_H",
    "LIFT_METAL_W", "LIFT_CERAMIC_S", "LIFT_CERAMIC_L"};

enum class Hitbox_PROJ_RXN_TO_GROUND : int { NO_RXN_PASS_THRU, EXTINGUISH, REFLECT };
inline constexpr std::array<std::string_view, 3> Hitbox_PROJ_RXN_TO_GROUND_names{"NO_RXN_PASS_THRU",
                                                                                 "EXTINGUISH", "REFLECT"};

enum class Hitbox_COLLIDE_PT_CALC_MODE : int { DEFAULT, HURTBOX, HITBOX, HITBOX_OFFSET_B };
inline constexpr std::array<std::string_view, 4> Hitbox_COLLIDE_PT_CALC_MODE_names{
    "DEFAULT", "HURTBOX", "HITBOX", "HITBOX_OFFSET_B"};

// ---- names of enumeration values ----
// EnumName gives the value's name ("" for a number outside the enumeration); EnumFromName finds a
// value by its exact name (letter case counts) and answers false when no value has that name.
#define QM_ATTACK_ENUM_NAMES(E)                                      \
  inline std::string_view EnumName(E v) {                            \
    auto i = static_cast<size_t>(static_cast<int>(v));               \
    return i < E##_names.size() ? E##_names[i] : std::string_view{}; \
  }                                                                  \
  inline bool EnumFromName(std::string_view name, E* out) {          \
    for (size_t i = 0; i < E##_names.size(); ++i)                    \
      if (E##_names[i] == name) {                                    \
        *out = static_cast<E>(static_cast<int>(i));                  \
        return true;                                                 \
      }                                                              \
    return false;                                                    \
  }
QM_ATTACK_ENUM_NAMES(Hitbox_TEAM_ORIENTATION)
QM_ATTACK_ENUM_NAMES(Hitbox_ATK_CLASS)
QM_ATTACK_ENUM_NAMES(Hitbox_ATK_STATUS)
QM_ATTACK_ENUM_NAMES(Hitbox_ATK_EFFECT)
QM_ATTACK_ENUM_NAMES(Hitbox_HITBOX_MATERIAL)
QM_ATTACK_ENUM_NAMES(Hurtbox_HURTBOX_MATERIAL)
QM_ATTACK_ENUM_NAMES(Hitbox_PROJ_RXN_TO_GROUND)
QM_ATTACK_ENUM_NAMES(Hitbox_COLLIDE_PT_CALC_MODE)
#undef QM_ATTACK_ENUM_NAMES

// ---- the record of one attack (`Hitbox::AttackStat`) ----
struct Hitbox_AttackStat {
  Hitbox_ATK_STATUS atk_status = Hitbox_ATK_STATUS::NONE;  // the attack table leaves it NONE
  Hitbox_ATK_CLASS atk_class = Hitbox_ATK_CLASS::DISJOINT;
  Hitbox_ATK_EFFECT atk_effect1 = Hitbox_ATK_EFFECT::NONE;
  Hitbox_ATK_EFFECT atk_effect2 = Hitbox_ATK_EFFECT::NONE;
  std::optional<std::string> side_effects;  // keyword "," number, for the receiver; null = none
  Hitbox_HITBOX_MATERIAL hitbox_material = Hitbox_HITBOX_MATERIAL::NONE;
  Hitbox_PROJ_RXN_TO_GROUND proj_rxn_to_ground = Hitbox_PROJ_RXN_TO_GROUND::NO_RXN_PASS_THRU;
  Hitbox_COLLIDE_PT_CALC_MODE collide_calc_mode = Hitbox_COLLIDE_PT_CALC_MODE::DEFAULT;
  int damage_amount = 0;
  int max_damage_limit = 0;  // damage budget of one activation (the table writes 9999 for an empty cell)
  bool multi_directional_knock = false;
  float knock_back_angle = 0;           // degrees
  float knock_back_angle_variance = 0;  // degrees; carried, not read by hit resolution
  float knock_back_force = 0;
  float extra_priority = 0;
  bool reflectable = false;
  bool absorbable = false;
  std::optional<std::string> atk_immune_tag;
  std::optional<std::string> color;  // six-digit hex colour for impact particles
  int activation_ID = 0;

  // Knockback velocity: along the direction from the attacking hitbox to `my_position` when
  // multi_directional_knock is set, else along knock_back_angle; its length is knock_back_force.
  eng::Vec2 GetKnockback(eng::Vec3 attacking_hitbox_pos, eng::Vec3 my_position) const;
  // Either effect slot holds the effect.
  bool HasAttackEffect(Hitbox_ATK_EFFECT effect) const {
    return atk_effect1 == effect || atk_effect2 == effect;
  }
  // Both effect slots hold the effect.
  bool IsExclusivelyThisAtkEffect(Hitbox_ATK_EFFECT effect) const {
    return atk_effect1 == effect && atk_effect2 == effect;
  }
  // One debugging line: the attack name ("no name atk" for none) and the stat's main fields.
  std::string GetPrettyPrint(const std::optional<std::string>& atk_name) const;

  bool operator==(const Hitbox_AttackStat&) const = default;
};

// ---- the outcome of one contact (`Hurtbox::AttackResult`) ----
struct Hurtbox_AttackResult {
  Hitbox_ATK_STATUS atk_status = Hitbox_ATK_STATUS::NONE;
  Hitbox_ATK_CLASS atk_class = Hitbox_ATK_CLASS::DISJOINT;  // target's copy only
  Hitbox_ATK_EFFECT atk_effect1 = Hitbox_ATK_EFFECT::NONE;
  Hitbox_ATK_EFFECT atk_effect2 = Hitbox_ATK_EFFECT::NONE;
  std::optional<std::string> side_effects;  // target's copy only
  int collided_layer_mask = 0;
  int final_damage_transferred = 0;
  int dmg_to_limb = 0;
  eng::Vec2 knock_back{};  // target's copy only
  std::optional<std::string> atk_immune_tag;
  Hurtbox* damaged_party = nullptr;  // the hurtbox that was hit (a reference, not owned)

  bool HasAttackEffect(Hitbox_ATK_EFFECT effect) const {
    return atk_effect1 == effect || atk_effect2 == effect;
  }
  bool IsExclusivelyThisAtkEffect(Hitbox_ATK_EFFECT effect) const {
    return atk_effect1 == effect && atk_effect2 == effect;
  }

  bool operator==(const Hurtbox_AttackResult&) const = default;
};
