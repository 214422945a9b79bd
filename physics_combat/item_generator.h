#pragma once
// ItemGenerator: the spawn hub (QM2::item_gen). Every part of the game creates its short-lived
// combat objects here without owning their pools: borrowed hitboxes for one-off attacks,
// projectiles, carcasses, loot items, currency coins, world-map encounters and enemy health bars.
// It rolls loot drops against the drop table, splits money amounts into coins, plays musical notes
// with a floating note, makes the sixteen kinds of explosion and shows floating numbers and symbols
// from a ring of ten number objects made once. A spawned object is configured by exactly one
// set-up call right after it leaves its pool and goes back by its own code or by CleanAllObjects,
// which the level builder runs on every room build.
//
// Pools (made in advance): loot 10, coins 30, health bars 2, projectiles 10, carcasses 8,
// world-map foes 10, borrowed hitboxes none; every pool grows when it runs dry.
#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/attack_records.h"
#include "core/game_enums.h"
#include "core/item_grid_defs.h"
#include "core/sprite_lib.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "physics_combat/damage_number_logic.h"
#include "script/gis_interpreter.h"

class Hitbox;
class LootLogic;
class CarcassLogic;
class ProjectileLogic;
class PickupLogic;
class IWorldMapFoe;
class IEnemyHealthHud;

namespace eng {
class BoxCollider2D;
struct Sprite;
}  // namespace eng

class ItemGenerator : public eng::Component {
 public:
  // The sixteen explosion kinds, values from 0.
  enum class COMPLEX_THING : int {
    Q1_BOMB,
    Q1_REMOTE_BOMB,
    Q1_MOTH_BOMB,
    Q1_JAVELIN_EXPLOSION,
    Q1_KOBOLD_MISSILE,
    Q1_KOBOLD_MISSILE_2,
    Q1_VIZU_MISSILE,
    Q1_CUTSCENE_BOMB,
    Q1_SHRAPNEL_BOMB_1,
    Q1_SHRAPNEL_BOMB_2,
    Q1_PHALANX_BOMB,
    Q1_PHALANX_BOMB_2,
    Q1_BUG_BOMB_1,
    Q1_BUG_BOMB_2,
    Q1_MOTHER_EXPLOSION,
    PHALANX_CLUSTER_BOMB,
  };
  static constexpr std::array<std::string_view, 16> COMPLEX_THING_names{"Q1_BOMB",
                                                                        "Q1_REMOTE_BOMB",
                                                                        "Q1_MOTH_BOMB",
                                                                        "Q1_JAVELIN_EXPLOSION",
                                                                        "Q1_KOBOLD_MISSILE",
                                                                        "Q1_KOBOLD_MISSILE_2",
                                                                        "Q1_VIZU_MISSILE",
                                                                        "Q1_CUTSCENE_BOMB",
                                                                        "Q1_SHRAPNEL_BOMB_1",
                                                                        "Q1_SHRAPNEL_BOMB_2",
                                                                        "Q1_PHALANX_BOMB",
                                                                        "Q1_PHALANX_BOMB_2",
                                                                        "Q1_BUG_BOMB_1",
                                                                        "Q1_BUG_BOMB_2",
                                                                        "Q1_MOTHER_EXPLOSION",
                                                                        "PHALANX_CLUSTER_BOMB"};
  using DISPLAY_STYLE = DamageNumberLogic::DISPLAY_STYLE;
  using SYMBOL = DamageNumberLogic::SYMBOL;
  using PICKUP_CLASS = PickupLogic_PICKUP_CLASS;
  using PICKUP_TYPE = PickupLogic_PICKUP_TYPE;

  // ---- fields, in order: the object templates (by template name), then the number ring ----
  std::string loot_template = "Loot";
  std::string pickup_template = "Pickup";
  std::string projectile_template = "Projectile";
  std::string borrowed_hitbox_template = "BorrowedHitbox";
  std::string carcass_template = "Carcass";
  std::string world_map_foe_template = "WorldMapFoe";
  std::string enemy_health_bar_template = "EnemyHealthBar";
  std::string damage_number_template = "DamageNumber";
  std::array<DamageNumberLogic*, 10> _damage_numbers_array{};
  int _damage_num_index = -1;  // the number object used last
  // Multiplies every drop roll; nothing in the game changes it.
  static inline float luck_multiplier = 1.f;

  // Registers as QM2::item_gen (registering its own templates when missing), creates the pools in
  // order, makes the ten number objects and switches its per-frame processing off.
  void Awake() override;

  // ---- numbers and symbols (the ring of ten) ----
  DamageNumberLogic* DisplayNumber(eng::Vec3 position_or_offset, int num_to_display, DISPLAY_STYLE style,
                                   eng::Transform* target_to_follow);
  DamageNumberLogic* DisplaySymbol(eng::Vec3 position_of_offset, SYMBOL symbol, DISPLAY_STYLE style,
                                   eng::Transform* target_to_follow);
  void RemoveAllDisplayNumbersAndSymbols();
  // Plays note "U", "R", "N", "L" or "D" (whistled, music box or instrument) and floats its symbol up;
  // any other letter only draws the two randoms.
  void EmitMusicalNote(eng::Vec3 emit_position, char musical_note, float vol, float pan, float pitch,
                       bool whistle_it, bool is_zozezozoz, bool is_music_box);

  // ---- hitboxes and projectiles ----
  // A pooled hitbox, active at once, that goes back to its pool when its time runs out.
  Hitbox* BorrowHitbox(float hitbox_duration, bool use_box_collider, eng::Vec3 position, eng::Vec2 size,
                       const Hitbox_AttackStat& attack_stats, eng::Transform* logic_holder,
                       Hitbox_TEAM_ORIENTATION team_orientation, float angle);
  // A box hitbox over box_to_copy's world-bounds centre, of its own box size, turned by its z angle.
  Hitbox* BorrowHitboxUsingRef(eng::BoxCollider2D* box_to_copy, float hitbox_duration,
                               const Hitbox_AttackStat& attack_stats, eng::Transform* logic_holder,
                               Hitbox_TEAM_ORIENTATION team_orientation);
  // An unconfigured projectile at the location; the caller sets its type and movement.
  ProjectileLogic* SummonProjectile(eng::Vec3 summon_location);

  // ---- carcasses, loot and coins ----
  CarcassLogic* CreateCarcass(int carcass_profile, eng::Vec3 summmon_location, eng::Vec2 initial_velocity,
                              bool set_carcass_facing_directly, bool carcass_faces_right,
                              std::optional<std::string> loot_drop_string,
                              std::optional<std::string> carcass_color);
  LootLogic* SpawnLoot(int item_id, int quantity, eng::Vec3 position,
                       std::optional<std::string> collected_GIS, eng::Vec2 initial_velocity, bool shiny,
                       bool partial, bool loot_faces_right, bool loaded_with_level, float angle,
                       float gravity, std::optional<std::string> sort_string, bool use_all_bright);
  // Rolls the group's drop text once and runs the last entry whose threshold the roll met (",flipped"
  // appended when the loot faces left). A group the table lacks throws the table's missing-key error;
  // an entry without "#" or with a threshold that is no number throws when the walk reaches it.
  void DropLoot(eng::Vec3 spawn_position, std::string_view loot_drop_group, bool loot_faces_right);
  // Splits the amount into coins of 25 (use_plat_coin), 5, 3 and 1 and spawns them.
  void SpawnPickups(PICKUP_CLASS pickup_effect, int amount, eng::Vec3 spawn_position, bool use_plat_coin);

  // ---- world-map encounters and health bars ----
  // A random encounter within 5 units of the player on a free square; null after four blocked tries.
  IWorldMapFoe* SummonWorldMapFoe();
  IWorldMapFoe* GIS_SummonWorldMapFoe(bool is_chaser, eng::Vec3 location);
  IEnemyHealthHud* GetEnemyHealthBar(int slot_position, const std::string& health_bar_color,
                                     float start_health_percentage, bool extra_juicy_entrance,
                                     bool use_qm1_hud);

  // ---- explosions (item_generator_explosions.cpp) ----
  // A kind outside 0..15 does nothing. An attack key the table lacks throws after the graphics.
  void CreateExplosion(COMPLEX_THING complex_thing, eng::Vec3 position, bool graphics_only);

  // ---- script keywords (item_generator_gis.cpp) ----
  // Adds display_symbol (a floating symbol at a position, item_generator_symbol_gis.cpp) once.
  static void RegisterSymbolKeyword();
  // Adds SPAWN_loot, SPAWN_pickup and SPAWN_explosion to the script run's table (once).
  static void RegisterSpawnKeywords();
  // SPAWN_tumbleweed, SPAWN_rock, SPAWN_rock2, HIT, SPAWN_world_foe and SPAWN_world_foe_chaser
  // (RegisterSpawnKeywords adds them).
  static void RegisterRuntimeSpawnKeywords();
  // "SPAWN_loot,<item id>[,amt$n][,shiny][,partial][,pos$v][,velocity$v][,flipped][,loot_GIS_PACK$n |
  // loot_GIS_MARK_SI$id]": both inner scripts throw "GIS 'SPAWN_loot' command cannot contain two inner
  // GIS commands!", another key "GIS 'SPAWN_loot' command was given invalid input string : " + key.
  static bool _GIS_HandleSpawnLoot(const GisInterpreter::Call& call);
  // "SPAWN_pickup,<PICKUP_CLASS>,<amount>[,pos$v][,use_plat_coin]"; other keys are skipped.
  static bool _GIS_HandleSpawnPickup(const GisInterpreter::Call& call);
  // "SPAWN_explosion,<COMPLEX_THING>,<position>" (graphics_only false).
  static bool _GIS_HandleSpawnExplosion(const GisInterpreter::Call& call);

  // ---- clean-up ----
  // Loot, coins, projectiles, borrowed hitboxes, carcasses, world-map foes, health bars, in that order.
  void CleanAllObjects();
  // Destroys the projectile and coin pools and makes them anew (10 and 30).
  void CleanUpProjectilesAndPickups();

  // ---- checked table reads (shared by the hub's objects) ----
  // The picture at `index` of a sprite set; throws std::out_of_range naming the set and the index.
  static std::shared_ptr<const eng::Sprite> SpriteAt(const SpriteLib::Sprites& set, int index,
                                                     std::string_view set_name);
  // DB::ITEM_DEFS[item_id]; throws std::out_of_range naming the id.
  static const ItemGridLogic_ItemOrToolDef& ItemDefAt(int item_id);
  // A table entry by key; a missing key throws the tables' missing-key error.
  template <class Map>
  static const typename Map::mapped_type& TableAt(const Map& table, std::string_view key) {
    auto it = table.find(std::string(key));
    if (it == table.end())
      throw std::out_of_range("The given key '" + std::string(key) + "' was not present in the dictionary.");
    return it->second;
  }

 private:
  // Advances the ring: the number object after the one used last.
  DamageNumberLogic* _NextNumber();
  void _CreatePool(const std::string& template_name, int amount);
  void _SpawnCoins(PICKUP_TYPE type, int count, eng::Vec3 position, float spread, int& sort_order);
  void _ExplosionFragments(COMPLEX_THING kind, eng::Vec3 position);
};
