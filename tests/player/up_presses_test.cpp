// One press of up is one up press, whichever key gives it: W (the move axis), the up arrow (the
// d-pad) or a pad's d-pad that also moves its stick, tapped for one to three frames or held for a
// second, at a door, paralyzed, tied up, at a ladder and in the options menu. A short W still
// counts (it opens the door), and holding a key does not repeat it: the door opens and the hero
// stays, a hold is shaken once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/save_file.h"
#include "tests/player/water_fixture.h"
#include "world/funnel_start.h"

namespace qmtest {
namespace {

using eng::Key;

class UpPressesTest : public WaterRoomTest {  // demo_room_04: the ladder
 protected:
  enum class By { W, UpArrow, PadDpadAndStick };
  struct Push {
    By by;
    int frames;  // frames that start with it down
  };
  static std::string Name(const Push& p) {
    const char* by[] = {"W", "the up arrow", "a pad's d-pad with its stick"};
    return std::string(by[static_cast<int>(p.by)]) + " for " + std::to_string(p.frames) + " frames";
  }
  void Down(By by, bool down) {
    if (by == By::PadDpadAndStick) {
      Dev().PadButton(0, eng::GamepadButton::DpadUp, down);
      Dev().PadAxis(0, eng::GamepadAxis::LeftY, down ? 1.f : 0.f);
    } else if (down) {
      Hold(by == By::W ? Key::W : Key::UpArrow);
    } else {
      Release(by == By::W ? Key::W : Key::UpArrow);
    }
  }
  // The push, then 20 frames after it is let go; `seen` answers after every frame how many up
  // presses that frame gave the state under test. The sum.
  int Count(const Push& p, const std::function<int()>& seen) {
    int presses = 0;
    Down(p.by, true);
    for (int f = 0; f < p.frames + 20; ++f) {
      if (f == p.frames) Down(p.by, false);
      Step();
      presses += seen();
    }
    return presses;
  }
  // A frame's press of a hold: the shake-off adds `bump` to the state timer beside the frame time.
  std::function<int()> ShakeOffs(float bump) {
    auto last = std::make_shared<float>(hero->_wait_time);
    return [this, last, bump] {
      const float gain = hero->_wait_time - *last - eng::time().deltaTime;
      *last = hero->_wait_time;
      return gain > bump / 2 ? 1 : 0;
    };
  }
  // A frame whose value differs from the last frame's.
  template <class F>
  static std::function<int()> Changes(F value) {
    auto last = std::make_shared<decltype(value())>(value());
    return [value, last] {
      const auto now = value();
      const bool changed = now != *last;
      *last = now;
      return changed ? 1 : 0;
    };
  }

  const std::vector<Push> taps{{By::W, 1},
                               {By::W, 2},
                               {By::W, 3},
                               {By::UpArrow, 1},
                               {By::UpArrow, 2},
                               {By::UpArrow, 3},
                               {By::PadDpadAndStick, 2}};
  const std::vector<Push> holds{{By::W, 60}, {By::UpArrow, 60}, {By::PadDpadAndStick, 60}};
};

TEST_F(UpPressesTest, EveryPressOfUpIsOneUpPressInEveryStateThatReadsUp) {
  Dev().ConnectPad(0, "Test Pad", "030000004c050000");
  Step();
  std::vector<Push> pushes = taps;
  pushes.insert(pushes.end(), holds.begin(), holds.end());

  for (const Push& p : pushes) {
    SCOPED_TRACE(Name(p));
    {
      SCOPED_TRACE("paralyzed");
      hero->_GoToState(VS::PARALYZED, -5.f);
      Step();
      EXPECT_EQ(Count(p, ShakeOffs(0.1f)), 1);
    }
    {
      SCOPED_TRACE("tied up");
      hero->_GoToState(VS::TIED_UP, -5.f);
      Step();
      EXPECT_EQ(Count(p, ShakeOffs(0.125f)), 1);
    }
    hero->_GoToState(VS::DEFAULT, 0.f);
    {
      SCOPED_TRACE("at the foot of the ladder: on it");
      StandOnFloor(kLadderX);
      ASSERT_EQ(State(), VS::DEFAULT);
      bool climbed = false;
      Count(p, [&] {
        climbed = climbed || State() == VS::ON_LADDER;
        return 0;
      });
      EXPECT_TRUE(climbed);
      hero->_GoToState(VS::DEFAULT, 0.f);
    }
  }

  // The options menu steps its cursor once for each tap (a held key's repeat is the menu's own).
  QM2::save_file->guideSeqProgress = 4;  // past the lessons: P opens it
  Step(65);
  Tap(Key::P);
  Step(2);
  ASSERT_TRUE(QM2::game_paused);
  for (const Push& p : taps) {
    SCOPED_TRACE(Name(p) + " in the options menu");
    EXPECT_EQ(Count(p, Changes([this] { return QM2::director->_curr_options_index; })), 1);
  }
  Tap(Key::P);
  Step(2);

  // At the door back to the crossroads, shut: the first up opens it, a second would take the hero
  // through.
  for (const Push& p : pushes) {
    SCOPED_TRACE(Name(p) + " at a door");
    ASSERT_TRUE(StepUntil([] { return !QM2::level_load_in_progress; }));  // no way out still under way
    ASSERT_TRUE(OpenRoom("demo_objects")) << AllErrors();
    ASSERT_NE(probe->_up_interact_object, nullptr);
    auto* door = probe->_up_interact_object->GetComponent<FunnelStart>();
    ASSERT_NE(door, nullptr);
    door->_is_open = false;  // opened by an earlier row (the save keeps it open)
    hero->_prev_door_action_time = -100.f;
    EXPECT_EQ(Count(p, Changes([this] { return hero->_prev_door_action_time; })), 1);
    EXPECT_TRUE(door->_is_open);
    EXPECT_EQ(LevelBuildLogic::level_name, "demo_objects");
  }
}

}  // namespace
}  // namespace qmtest
