#pragma once
// The hero in the practice room "hero_moves" (data/Levels): a plateau ending in a long 60 degree
// slope, a ledge with a crate, a crate on the floor and one on a low shelf at head height, a narrow
// valley of two steep slopes and a long run of flat floor. Places the hero, finds the named crates,
// and drives the left stick through a pad.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/qm2.h"
#include "effects/sound_generator.h"
#include "engine/input/input.h"
#include "physics_combat/liftable_mover.h"
#include "physics_combat/mover2.h"
#include "script/director_logic.h"
#include "tests/player/hero_fixture.h"
#include "tests/support/sfx_record.h"

namespace qmtest {

class HeroMovesTest : public HeroTest {
 protected:
  // Heights and places of the practice room.
  static constexpr float kFloorY = 99.5f;      // top of the floor
  static constexpr float kStandY = 100.22f;    // the hero's centre standing on it
  static constexpr float kPlateauY = 115.5f;   // top of the plateau (x 3.5 to 11.5)
  static constexpr float kSlopeTopX = 11.5f;   // the 60 degree slope runs down to (20.74, 99.5)
  static constexpr float kLedgeY = 103.5f;     // top of the ledge (x 35.5 to 43.5)
  static constexpr float kValleyX = 55.23f;    // bottom of the valley
  static constexpr float kRunX = 60.f;         // the flat run starts here ...
  static constexpr float kRightWallX = 97.5f;  // ... and ends at the right wall

  HeroMovesTest() { room_on_set_up = "hero_moves"; }

  void SetUp() override {
    HeroTest::SetUp();
    if (HasFatalFailure()) return;
    Dev().ConnectPad(0, "Test Pad", "030000004c050000");
    Stats().max_stamina = Stats().stamina = 200.f;
    Step(2);
  }

  // Puts the hero at (x, y), standing (DEFAULT) and facing that way, and lets it land; true when it
  // stands in DEFAULT on ground within `max` frames.
  bool PlaceAt(float x, float y, bool face_right = true, int max = 120) {
    hero->transform().SetPosition({x, y, 0.f});
    hero->velocity = {0.f, 0.f};
    hero->momentum = {0.f, 0.f};
    hero->_fall_time = 0.f;
    hero->_Face(face_right);
    hero->_GoToState(VS::DEFAULT, 0.f);
    Step(1);
    return StepUntil([&] { return State() == VS::DEFAULT && Grounded(); }, max);
  }
  bool Grounded() const { return hero->_mover2->collision_info.below; }
  bool FacingRight() const { return hero->transform().localScale().x > 0.f; }

  // The left stick of the pad (x right, y up), held until changed.
  void Stick(float x, float y = 0.f) {
    Dev().PadAxis(0, eng::GamepadAxis::LeftX, x);
    Dev().PadAxis(0, eng::GamepadAxis::LeftY, y);
  }

  eng::Transform* Named(const std::string& name) { return QM2::director->name_transform_map.at(name); }
  LiftableMover& Lifter() { return *hero->_liftable_mover; }

  // The sounds played from here on (the audio service keeps its latest plays).
  void ClearSfx() { qmtest::ClearSfxPlays(); }
  const qmtest::SfxPlay* LastSfx(int slot) const {
    const auto& plays = qmtest::SfxPlays();
    for (auto it = plays.rbegin(); it != plays.rend(); ++it)
      if (it->common && it->slot == slot) return &*it;
    return nullptr;
  }
  int SfxCount(int slot) const {
    int n = 0;
    for (const auto& p : qmtest::SfxPlays()) n += p.common && p.slot == slot;
    return n;
  }
};

}  // namespace qmtest
