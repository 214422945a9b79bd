#pragma once
// Rooms for the warrior foes, built in the whole main scene from level files the tests write: a
// floor along row 12 (its top at y 115.5) with walls at both ends, extra solids and one-way
// platforms, the foes placed as "enemy" objects; the player parked where a test wants it, and hits
// handed to a foe as its hurtbox hands them. Every loot roll takes the drop group's last entry, so
// that each drop leaves a loot object to count.
#include <gtest/gtest.h>

#include <string>

#include "core/gl.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "physics_combat/carcass_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/loot_logic.h"
#include "physics_combat/projectile_logic.h"
#include "tests/app/placed_scene.h"
#include "tests/support/sfx_record.h"

namespace warriortest {

using apptest::Live;
using apptest::Only;

// Pixels of a tile.
inline std::string Px(float tiles) { return std::to_string(static_cast<int>(tiles * 16)); }
// A solid box of tiles (column, row from the top, width, height).
inline std::string Box(float col, float row, float w, float h) {
  return leveltest::Obj("x=\"" + Px(col) + "\" y=\"" + Px(row) + "\" width=\"" + Px(w) + "\" height=\"" +
                        Px(h) + "\"");
}
// A one-way platform along the top of a row, from column `from` to column `to`.
inline std::string OneWay(int from, int to, int row) {
  return "  <object id=\"900\" x=\"" + Px(from) + "\" y=\"" + Px(row) + "\">\n   <polyline points=\"0,0 " +
         Px(to - from) + ",0\"/>\n  </object>\n";
}
// A foe of one tile at the cell (standing on the floor from row 11 it is at y 116.4 or so).
inline std::string Foe(const std::string& settings, float col, float row = 10) {
  return leveltest::Obj("name=\"enemy\" type=\"" + settings + "\" x=\"" + Px(col) + "\" y=\"" + Px(row) +
                        "\" width=\"16\" height=\"16\"");
}
// An AI zone with its message over the cells.
inline std::string Zone(const std::string& message, float col, float row, float w, float h) {
  return leveltest::Obj("name=\"AIZ\" type=\"" + message + "\" x=\"" + Px(col) + "\" y=\"" + Px(row) +
                        "\" width=\"" + Px(w) + "\" height=\"" + Px(h) + "\"");
}

class WarriorRoomTest : public apptest::PlacedSceneTest {
 protected:
  static constexpr int kWidth = 60, kHeight = 16;
  static constexpr float kFloorRow = 12;

  void SetUp() override {
    PlacedSceneTest::SetUp();
    ItemGenerator::luck_multiplier = 0;
  }
  void TearDown() override {
    ItemGenerator::luck_multiplier = 1;
    PlacedSceneTest::TearDown();
  }

  // Opens the room: the floor (columns `floor_from` to the end), walls at both ends, the extra
  // solids (and one-way platforms, which the level reads among the solids) and the objects.
  bool OpenRoom(const std::string& objects, const std::string& solids = "", float floor_from = 0,
                const std::string& room = "warriors") {
    const std::string walls = Box(0, 0, 1, kFloorRow) + Box(kWidth - 1, 0, 1, kFloorRow);
    Write(room, leveltest::MapXml(
                    kWidth, kHeight,
                    leveltest::Objects("solid_collisions",
                                       Box(floor_from, kFloorRow, kWidth - floor_from, 4) + walls + solids) +
                        leveltest::Objects("objects_main", objects)));
    SendPlayerAway();
    const bool opened = Open(room);
    SendPlayerAway();
    return opened;
  }
  void ParkPlayer(eng::Vec3 at) { QM2::vizu_script->GetTransform()->SetPosition(at); }
  void SendPlayerAway() { ParkPlayer({-40, 60, 0}); }
  // The player a distance in front of (or behind) a foe at its height plus dy.
  template <class Foe>
  void PlayerFrom(Foe* foe, float dx, float dy = 0) {
    const eng::Vec3 at = foe->transform().position();
    ParkPlayer({at.x + dx, at.y + dy, 0});
  }

  // The hit a hurtbox hands its owner: the damage after defence and the knock-back.
  static Hurtbox_AttackResult Hit(int damage, eng::Vec2 knock_back = {3, 2}) {
    Hurtbox_AttackResult r;
    r.atk_status = Hitbox_ATK_STATUS::HURT_RECEIVED;
    r.atk_effect1 = Hitbox_ATK_EFFECT::PHYSICAL;
    r.collided_layer_mask = GL::mask_HITBOX;
    r.final_damage_transferred = damage;
    r.knock_back = knock_back;
    return r;
  }

  void Steps(int n) { Frames(n, 0.02f); }
  template <class F>
  bool StepUntil(F done, int max_steps) {
    for (int i = 0; i < max_steps && !done(); ++i) Steps(1);
    return done();
  }

  static int Carcasses() { return static_cast<int>(Live<CarcassLogic>().size()); }
  static int Loot() { return static_cast<int>(Live<LootLogic>().size()); }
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
  static int LiveProjectiles(ProjectileLogic::PROJECTILE_TYPE kind) {
    int n = 0;
    for (ProjectileLogic* p : Live<ProjectileLogic>()) n += p->projectile_type == kind;
    return n;
  }
};

}  // namespace warriortest
