#pragma once
// Toad boss tests: the arena room "demo_toad" from the data folder, built in the whole main scene, the
// player moved where a test needs it and hits handed to the toad as its hurtboxes hand them.
#include <gtest/gtest.h>

#include <string>

#include "bosses/first_gen/q1_boss_toad_logic.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/render/renderer.h"
#include "physics_combat/damage_number_logic.h"
#include "tests/app/placed_scene.h"
#include "tests/support/sfx_record.h"
#include "tests/support/hit_received.h"

namespace bosstest {

using apptest::Live;
using apptest::Only;
using S = Q1BossToadLogic::BOSS_TOAD_STATE;
using EFFECT = Hitbox_ATK_EFFECT;

// The arena: floor top at y 77.5, walls inside x 31 to 81, the field from x 31.4 to 79.6; the toad
// sleeps at x 60; the hero arrives at x 50 (within the sleeper's sight).
class ToadRoomTest : public apptest::PlacedSceneTest {
 protected:
  static constexpr eng::Vec3 kOutside{20, 78, 0};  // beyond the left wall, out of the field
  void SetUp() override {
    PlacedSceneTest::SetUp();
    QM2::save_file->ClearObjectCodes(false);
    builder->SetDoorEndId(0);  // the arrival door is static: a test before may have chosen one
  }
  // Opens the arena with the hero placed at `player` (away from the sleeper by default).
  bool Arena(eng::Vec3 player = kOutside) {
    PlayerAt(player);
    const bool opened = Open("demo_toad");
    PlayerAt(player);
    // The hero cannot be beaten here: a game over would take the room away mid-test.
    if (!QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_GOD_MODE))
      QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
    toad = Only<Q1BossToadLogic>();
    return opened && toad;
  }
  void PlayerAt(eng::Vec3 p) { QM2::vizu_script->GetTransform()->SetPosition(p); }
  void Steps(int n) { Frames(n, 0.02f); }
  // Steps until the toad enters the state (at most `limit` steps); true when it did.
  bool StepUntil(S state, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (toad->_state == state) return true;
      Steps(1);
    }
    return toad->_state == state;
  }
  static Hurtbox_AttackResult Hit(int damage, int limb, EFFECT effect = EFFECT::PHYSICAL) {
    return qmtest::HitReceived(damage, effect, {}, limb);
  }
  static bool Flag(const std::string& code) { return QM2::save_file->OC_Exists(code); }
  // Floating numbers and symbols on screen.
  static int ShownNumbers() {
    int n = 0;
    for (DamageNumberLogic* d : Live<DamageNumberLogic>()) n += d->_left_sprite && d->_left_sprite->enabled();
    return n;
  }

  Q1BossToadLogic* toad = nullptr;
};

}  // namespace bosstest
