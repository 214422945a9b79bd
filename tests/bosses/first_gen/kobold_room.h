#pragma once
// Kobold fight tests: the arena "demo_kobold_boss" (or the auto-pilot hall "demo_kobold_ship") from
// the data folder, built in the whole main scene; the hero placed where a test needs it (away from
// the arrival trigger, so the fight starts when a test says so) and unbeatable, and hits handed to
// boss and ship as their hurtboxes hand them.
#include <gtest/gtest.h>

#include <string>

#include "bosses/first_gen/q1_boss_kobold_logic.h"
#include "bosses/first_gen/q1_kobold_ship_logic.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "script/gis_interpreter.h"
#include "tests/app/placed_scene.h"
#include "tests/support/sfx_record.h"
#include "tests/support/hit_received.h"

namespace bosstest {

using apptest::Live;
using apptest::Only;
using KS = Q1BossKoboldLogic::STATE;
using SS = Q1KoboldShipLogic::STATE;
using EFFECT = Hitbox_ATK_EFFECT;

// The arena: floor top at y 60.5, walls inside x 50 to 77, the niche behind the gate from x 46 to 49;
// the boss waits at x 70.5 facing left, the ship above at (59, 78).
class KoboldRoomTest : public apptest::PlacedSceneTest {
 protected:
  static constexpr eng::Vec3 kMiddle{63.5f, 61.3f, 0};
  void SetUp() override {
    PlacedSceneTest::SetUp();
    QM2::save_file->ClearObjectCodes(false);
    QM2::save_file->MarkBool(QM2::save_file->TranslateSaveIndex(Q1BossKoboldLogic::kDefeatedFlag), false);
    builder->SetDoorEndId(0);
  }
  bool Arena(const std::string& room = "demo_kobold_boss", eng::Vec3 player = kMiddle) {
    PlayerAt(player);
    const bool opened = Open(room);
    PlayerAt(player);
    if (!QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_GOD_MODE))
      QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
    boss = Only<Q1BossKoboldLogic>();
    ship = Only<Q1KoboldShipLogic>();
    return opened && ship;
  }
  void PlayerAt(eng::Vec3 p) { QM2::vizu_script->GetTransform()->SetPosition(p); }
  void Steps(int n) { Frames(n, 0.02f); }
  template <class F>
  bool StepUntil(F done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) Steps(1);
    return done();
  }
  static void Say(const std::string& script) { GisInterpreter::GIS_ProcessInstructions(script, {0, 0, 0}); }
  static Hurtbox_AttackResult Hit(int damage, eng::Vec2 knock_back = {3, 2}, EFFECT effect = EFFECT::PHYSICAL) {
    return qmtest::HitReceived(damage, effect, knock_back, damage);
  }
  static bool Hittable(Hurtbox* h) { return h && h->gameObject()->layer() == GL::num_layer_HURTBOX; }
  static bool Defeated() {
    return QM2::save_file->GetBool(QM2::save_file->TranslateSaveIndex(Q1BossKoboldLogic::kDefeatedFlag));
  }

  Q1BossKoboldLogic* boss = nullptr;
  Q1KoboldShipLogic* ship = nullptr;
};

}  // namespace bosstest
