#pragma once
// Creature foe tests: rooms built in the whole main scene from level files the tests write, with
// foes placed as level data places them, the player moved where a test needs it and hits handed to
// a foe as its hurtbox hands them. Every loot roll takes the drop group's last entry, so that each
// drop leaves a loot object to count.
#include <gtest/gtest.h>

#include <string>

#include "core/save_file.h"
#include "foes/creatures/slime_logic.h"
#include "foes/creatures/varmint_logic.h"
#include "physics_combat/carcass_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/loot_logic.h"
#include "physics_combat/projectile_logic.h"
#include "tests/app/placed_scene.h"
#include "tests/support/sfx_record.h"

namespace creaturetest {

using apptest::Live;
using apptest::Only;
using EFFECT = Hitbox_ATK_EFFECT;

// Rooms are 60 by 8 tiles: world x is the column, world y 127 − the row; the floor fills rows 6
// and 7 (its top at y 121.5), so a foe in row 5 stands at y 122.
class CreatureRoomTest : public apptest::PlacedSceneTest {
 protected:
  void SetUp() override {
    PlacedSceneTest::SetUp();
    ItemGenerator::luck_multiplier = 0;
  }
  void TearDown() override {
    ItemGenerator::luck_multiplier = 1;
    PlacedSceneTest::TearDown();
  }

  // A level "enemy" object in a tile cell.
  static std::string Foe(const std::string& settings, int col, int row) {
    return apptest::Enemy(settings, col * 16, row * 16);
  }
  // A pool of water over the cells from (col, row), 4 tiles wide.
  static std::string Water(int col, int row, int rows) {
    return leveltest::Obj("name=\"water\" type=\"type=Q1_CLEAR_WATER\" x=\"" + std::to_string(col * 16) +
                          "\" y=\"" + std::to_string(row * 16) + "\" width=\"64\" height=\"" +
                          std::to_string(rows * 16) + "\"");
  }
  // A one-way platform along the top of a row, from column `from` to column `to`.
  static std::string OneWay(int from, int to, int row) {
    return "  <object id=\"900\" x=\"" + std::to_string(from * 16) + "\" y=\"" + std::to_string(row * 16) +
           "\">\n   <polyline points=\"0,0 " + std::to_string((to - from) * 16) + ",0\"/>\n  </object>\n";
  }
  // Builds and opens the room: the floor, any further colliders, then the objects.
  bool Room(const std::string& objects, const std::string& colliders = "") {
    const std::string floor = leveltest::Obj("x=\"0\" y=\"96\" width=\"960\" height=\"32\"") + colliders;
    Write("creatures", leveltest::MapXml(60, 8,
                                         leveltest::Objects("solid_collisions", floor) +
                                             leveltest::Objects("objects_main", objects)));
    PlayerAt({55, 122});  // far from the foes while the room builds
    const bool opened = Open("creatures");
    PlayerAt({55, 122});
    return opened;
  }
  void PlayerAt(eng::Vec3 p) { QM2::vizu_script->GetTransform()->SetPosition(p); }
  // Fixed steps of 0.02 s, one a frame.
  void Steps(int n) { Frames(n, 0.02f); }

  // The hit a hurtbox hands its owner: the damage after defence, the effect, the knock-back.
  static Hurtbox_AttackResult Hit(int damage, EFFECT effect = EFFECT::PHYSICAL,
                                  eng::Vec2 knock_back = {3, 2}) {
    Hurtbox_AttackResult r;
    r.atk_status = Hitbox_ATK_STATUS::HURT_RECEIVED;
    r.atk_effect1 = effect;
    r.collided_layer_mask = GL::mask_HITBOX;
    r.final_damage_transferred = damage;
    r.knock_back = knock_back;
    return r;
  }

  static int Carcasses() { return static_cast<int>(Live<CarcassLogic>().size()); }
  static int Loot() { return static_cast<int>(Live<LootLogic>().size()); }
  // The common sound slot plays recorded since the last ClearSfxPlays.
  static int CommonPlays(int slot) {
    int n = 0;
    for (const qmtest::SfxPlay& p : qmtest::SfxPlays()) n += p.common && p.slot == slot;
    return n;
  }
  static int UncommonPlays(const std::string& name) {
    int n = 0;
    for (const qmtest::SfxPlay& p : qmtest::SfxPlays()) n += !p.common && p.name == name;
    return n;
  }
  static std::vector<VarmintLogic*> Varmints(VarmintLogic::VARMINT_TYPE type) {
    std::vector<VarmintLogic*> out;
    for (VarmintLogic* v : Live<VarmintLogic>())
      if (v->_type == type) out.push_back(v);
    return out;
  }
};

}  // namespace creaturetest
