#pragma once
// Rooms for the ground and ambush foes, built in the whole main scene: a level file the test writes
// (a floor, walls, water and zones as the level tool writes them, the foes placed as "enemy"
// objects), the player parked where a test wants it, and hits delivered by borrowed hitboxes of the
// player's team, so that damage, defence and poise go through the hurtbox as in play.
#include <gtest/gtest.h>

#include <string>

#include "core/db.h"
#include "core/gl.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/physics/collider2d.h"
#include "physics_combat/item_generator.h"
#include "tests/app/placed_scene.h"

namespace groundfoes {

using apptest::Enemy;
using leveltest::Live;
using leveltest::Obj;
using leveltest::Objects;
using leveltest::Only;

// Pixels of a tile.
inline std::string Px(float tiles) { return std::to_string(static_cast<int>(tiles * 16)); }

// A box of tiles (column, row from the top, width, height) as a level object with its settings.
inline std::string Box(float col, float row, float w, float h, const std::string& settings = "") {
  return Obj("x=\"" + Px(col) + "\" y=\"" + Px(row) + "\" width=\"" + Px(w) + "\" height=\"" + Px(h) + "\"" +
             (settings.empty() ? "" : " type=\"" + settings + "\""));
}
// A named level object (an "enemy", "water", "AIZ", ...) of tiles.
inline std::string Named(const std::string& name, float col, float row, float w, float h,
                         const std::string& settings) {
  return Obj("name=\"" + name + "\" type=\"" + settings + "\" x=\"" + Px(col) + "\" y=\"" + Px(row) +
             "\" width=\"" + Px(w) + "\" height=\"" + Px(h) + "\"");
}
// A foe of one tile at the cell (it stands at (col, 127 - row) in the world).
inline std::string Foe(std::string settings, float col, float row) {
  while (!settings.empty() && settings.back() == ';') settings.pop_back();  // no empty last entry
  return Named("enemy", col, row, 1, 1, settings);
}

// World y of the top of a row (rows count down from the top of the map).
inline float RowTop(float row) { return 127.5f - row; }

class GroundFoeTest : public apptest::PlacedSceneTest {
 protected:
  static constexpr int kWidth = 60, kHeight = 16;
  // The floor's top row.
  static constexpr float kFloorRow = 12;

  void TearDown() override {
    for (const std::string& k : added_attacks_) DB::AT_map.erase(k);
    apptest::PlacedSceneTest::TearDown();
  }

  // Opens a room of a floor along row 12 (its top at y 115.5; its settings such as "profile=SAND")
  // and walls at both ends, with the extra solid pieces, objects and an optional script pack
  // ("0-a" ... properties).
  bool OpenRoom(const std::string& room, const std::string& objects, const std::string& solids = "",
                const std::string& pack = "", const std::string& floor_settings = "") {
    std::string meta;
    if (!pack.empty())
      meta = Objects("meta",
                     "  <object name=\"GIS_PACK\" x=\"0\" y=\"0\" width=\"16\" "
                     "height=\"16\">\n   <properties>\n" +
                         pack + "   </properties>\n  </object>\n");
    const std::string walls = Box(0, 0, 1, kFloorRow) + Box(kWidth - 1, 0, 1, kFloorRow);
    Write(room, leveltest::MapXml(kWidth, kHeight,
                                  meta +
                                      Objects("solid_collisions",
                                              Box(0, kFloorRow, kWidth, 4, floor_settings) + walls + solids) +
                                      Objects("objects_main", objects)));
    return Open(room);
  }

  // The player stood still at a world point (no input reaches it in the tests).
  void ParkPlayer(eng::Vec3 at) {
    eng::Transform* t = QM2::vizu_script->GetTransform();
    t->SetPosition(at);
  }
  // The player far away, out of every sight box.
  void SendPlayerAway() { ParkPlayer({-40, 60, 0}); }
  // A stand-in for the player's body in sight boxes: a box on the player layer.
  eng::Object* Body(eng::Vec3 at, eng::Vec2 size) {
    eng::Object* o = E().CreateObject("stand-in");
    o->SetLayer(GL::num_layer_PLAYER);
    o->AddComponent<eng::BoxCollider2D>()->SetSize(size);
    o->transform().SetPosition(at);
    return o;
  }

  // A hit of the player's team on whatever hurtbox lies at the point: `damage` before the target's
  // defence, knock-back of `force` along `angle` degrees (divided by the target's poise).
  void HitAt(eng::Vec3 at, int damage, float force = 0, float angle = 90,
             Hitbox_ATK_CLASS cls = Hitbox_ATK_CLASS::DISJOINT) {
    Hitbox_AttackStat a;
    a.atk_class = cls;
    a.damage_amount = damage;
    a.max_damage_limit = 9999;
    a.knock_back_force = force;
    a.knock_back_angle = angle;
    a.atk_effect1 = Hitbox_ATK_EFFECT::PHYSICAL;
    a.hitbox_material = Hitbox_HITBOX_MATERIAL::VIZU_METAL_WPN;
    QM2::item_gen->BorrowHitbox(0.05f, true, at, {0.6f, 0.6f}, a, nullptr, Hitbox_TEAM_ORIENTATION::FRIENDLY,
                                0);
  }
  template <class Foe>
  void Hit(Foe* foe, int damage, float force = 0, float angle = 90,
           Hitbox_ATK_CLASS cls = Hitbox_ATK_CLASS::DISJOINT) {
    HitAt(foe->transform().position(), damage, force, angle, cls);
    Steps(2);  // the hitbox meets the hurtbox in the next physics step
  }

  // Fixed steps of 0.02 s, one a frame.
  void Steps(int n) { Frames(n, 0.02f); }
  // Steps until the condition holds (at most max_steps); true when it did.
  template <class F>
  bool StepUntil(F done, int max_steps) {
    for (int i = 0; i < max_steps && !done(); ++i) Steps(1);
    return done();
  }
  void Seconds(float s) { Steps(static_cast<int>(s / 0.02f + 0.5f)); }

  int Money() const { return QM2::save_file->GetInt(static_cast<int>(SaveFile::SAVE_ENUMS::MONEY)); }

  std::vector<std::string> added_attacks_;
};

}  // namespace groundfoes
