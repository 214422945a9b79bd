// Hit switches in built rooms: flip switches in step on one id, bus messages advancing one step, the
// strike filters (light-only, defended, hit window, one change), the used-up start of one-message
// switches, the TIME switch's countdown and ticks, and the set-up errors.
#include <string>

#include "engine/render/animator.h"
#include "tests/world/puzzles/puzzle_room_support.h"
#include "world/hit_switch_logic.h"

namespace puzzletest {
namespace {

class HitSwitchTest : public PuzzleRoomTest {
 protected:
  std::vector<HitSwitchLogic*> Switches() { return Live<HitSwitchLogic>("PuzzleHitSwitch"); }
  // A strike as an attack delivers it (each a new attack, so the hurtbox's same-attack guard passes).
  void Strike(HitSwitchLogic* s, int damage = 1, Hitbox_ATK_EFFECT e1 = Hitbox_ATK_EFFECT::NONE,
              Hitbox_ATK_EFFECT e2 = Hitbox_ATK_EFFECT::NONE) {
    Hitbox_AttackStat a;
    a.damage_amount = damage;
    a.atk_effect1 = e1;
    a.atk_effect2 = e2;
    a.activation_ID = ++attack_id_;
    s->_hurtbox->DoDamageToHurtbox(a, s->transform().position());
  }
  int attack_id_ = 100;
};

TEST_F(HitSwitchTest, FlipSwitchesOnOneIdStayInStepAndBusMessagesAdvanceOneStep) {
  Build("flips", Puzzle(3, 6, "type=p_hitswitch;profile=1;puzzle_id=2") +
                     Puzzle(6, 6, "type=p_hitswitch;profile=1;puzzle_id=2"));
  std::vector<HitSwitchLogic*> s = Switches();
  ASSERT_EQ(s.size(), 2u);
  BusListener& bus = Listen(2);
  for (HitSwitchLogic* h : s) {
    EXPECT_EQ(h->CurrentMessage(), PUZZLE_MSG::FLIP_ON);
    EXPECT_TRUE(Shows(h->_sprite, 10));
  }
  // The struck one sends FLIP_OFF; the other follows; the struck one ignores its own broadcast.
  Strike(s[0]);
  EXPECT_EQ(bus.got, std::vector<PUZZLE_MSG>{PUZZLE_MSG::FLIP_OFF});
  for (HitSwitchLogic* h : s) {
    EXPECT_EQ(h->CurrentMessage(), PUZZLE_MSG::FLIP_OFF);
    EXPECT_TRUE(Shows(h->_sprite, 11));
  }
  // The message already shown changes nothing; any other, even ACTIVATE, advances one step.
  LevelBuildLogic::BroadcastPuzzleMsg(2, PUZZLE_MSG::FLIP_OFF);
  for (HitSwitchLogic* h : s) EXPECT_EQ(h->CurrentMessage(), PUZZLE_MSG::FLIP_OFF);
  LevelBuildLogic::BroadcastPuzzleMsg(2, PUZZLE_MSG::ACTIVATE);
  for (HitSwitchLogic* h : s) EXPECT_EQ(h->CurrentMessage(), PUZZLE_MSG::FLIP_ON);
  LevelBuildLogic::BroadcastPuzzleMsg(2, PUZZLE_MSG::SHUT_OFF);
  for (HitSwitchLogic* h : s) EXPECT_EQ(h->CurrentMessage(), PUZZLE_MSG::FLIP_OFF);
}

TEST_F(HitSwitchTest, StrikesInsideTheWindowAreIgnoredAndDoNotRestartIt) {
  const struct {
    const char* instruction;
    int ignored_after, accepted_after;  // fixed steps after the first strike
  } cases[] = {{"", 4, 6}, {"big_hit_window", 24, 26}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.instruction);
    std::string settings = "type=p_hitswitch;profile=1;puzzle_id=4";
    if (*c.instruction) settings += std::string(";instruction=") + c.instruction;
    Build(std::string("window_") + c.instruction, Puzzle(3, 6, settings));
    HitSwitchLogic* s = One<HitSwitchLogic>("PuzzleHitSwitch");
    ASSERT_NE(s, nullptr);
    BusListener& bus = Listen(4);
    Steps(30);  // the pooled switch keeps its last strike time from the previous room
    Strike(s);
    Steps(c.ignored_after);
    Strike(s);
    EXPECT_EQ(bus.got.size(), 1u);
    // Counted from the first strike, not from the ignored one.
    Steps(c.accepted_after - c.ignored_after);
    Strike(s);
    EXPECT_EQ(bus.got, (std::vector<PUZZLE_MSG>{PUZZLE_MSG::FLIP_OFF, PUZZLE_MSG::FLIP_ON}));
  }
}

TEST_F(HitSwitchTest, LightOnlyAndWeakStrikesOnADefendedSwitchAreIgnored) {
  Build("defended", Puzzle(3, 6, "type=p_hitswitch;profile=-9;puzzle_id=5;instruction=defended") +
                        Puzzle(6, 6, "type=p_hitswitch;profile=-9;puzzle_id=6"));
  HitSwitchLogic* defended = nullptr;
  HitSwitchLogic* plain = nullptr;
  for (HitSwitchLogic* h : Switches()) (h->_defended ? defended : plain) = h;
  ASSERT_TRUE(defended && plain);
  BusListener& d = Listen(5);
  BusListener& p = Listen(6);
  Steps(10);
  // Only a pure push transfers no damage.
  const Hitbox_ATK_EFFECT push = Hitbox_ATK_EFFECT::WIND_PUSH;
  Strike(defended, 0, push, push);
  Strike(plain, 1, Hitbox_ATK_EFFECT::LIGHT, Hitbox_ATK_EFFECT::LIGHT);
  EXPECT_TRUE(d.got.empty());
  EXPECT_TRUE(p.got.empty());
  Strike(defended, 1);
  Strike(plain, 0, push, push);  // a push strikes a switch that is not defended
  Steps(10);
  Strike(defended, 0, push, push);             // the defended one still ignores it
  Strike(plain, 1, Hitbox_ATK_EFFECT::LIGHT);  // one light slot is a strike
  EXPECT_EQ(d.got, std::vector<PUZZLE_MSG>{PUZZLE_MSG::ACTIVATE});
  EXPECT_EQ(p.got, (std::vector<PUZZLE_MSG>{PUZZLE_MSG::ACTIVATE, PUZZLE_MSG::ACTIVATE}));
}

TEST_F(HitSwitchTest, OneShotSwitchesSetOnStartUsedUpExceptProfileZero) {
  Build("once", Puzzle(3, 6, "type=p_hitswitch;profile=-1;puzzle_id=7;trigger_once;initial_state=1") +
                    Puzzle(6, 6, "type=p_hitswitch;profile=0;puzzle_id=8;trigger_once;initial_state=1"));
  HitSwitchLogic* grey = nullptr;
  HitSwitchLogic* zero = nullptr;
  for (HitSwitchLogic* h : Switches()) (h->_profile == -1 ? grey : zero) = h;
  ASSERT_TRUE(grey && zero);
  EXPECT_EQ(grey->_sprite->color(), GL::C_HexToColor("898989", 255));
  EXPECT_EQ(zero->_sprite->color(), eng::Color::White());
  BusListener& g = Listen(7);
  BusListener& z = Listen(8);
  Steps(10);
  for (int i = 0; i < 2; ++i) {
    Strike(grey);
    Strike(zero);
    Steps(10);
  }
  EXPECT_TRUE(g.got.empty());
  EXPECT_EQ(z.got, std::vector<PUZZLE_MSG>{PUZZLE_MSG::ACTIVATE});  // once only
}

TEST_F(HitSwitchTest, ATimeSwitchTicksFasterAndTurnsItselfOffAfterItsDuration) {
  Build("timer", Puzzle(3, 6, "type=p_hitswitch;profile=-3;puzzle_id=9;spd=4") +
                     Puzzle(6, 6,
                            "type=p_hitswitch;profile=-3;spd=2;GIS=FLIP_ON:puzzle,id$10,msg$FLIP_ON"
                            "@FLIP_OFF:puzzle,id$10,msg$FLIP_OFF"));
  HitSwitchLogic* timer = nullptr;
  HitSwitchLogic* mapped = nullptr;
  for (HitSwitchLogic* h : Switches()) (h->_puzzle_id == 9 ? timer : mapped) = h;
  ASSERT_TRUE(timer && mapped);
  EXPECT_EQ(timer->CurrentMessage(), PUZZLE_MSG::FLIP_OFF);
  BusListener& bus = Listen(9);
  Steps(10);
  qmtest::ClearSfxPlays();
  Strike(timer);
  EXPECT_EQ(bus.got, std::vector<PUZZLE_MSG>{PUZZLE_MSG::FLIP_ON});
  EXPECT_FLOAT_EQ(timer->_current_time, 4.f);
  // The first 2 s tick every 19 steps; nothing cranks before the last second.
  Steps(100);
  EXPECT_EQ(CommonPlays(HitSwitchLogic::kSfxTick) + CommonPlays(HitSwitchLogic::kSfxTock), 5);
  Steps(49);
  EXPECT_EQ(Plays("time_switch_crank"), 0);
  EXPECT_EQ(bus.got.size(), 1u);
  const int ticks_at_3s = CommonPlays(HitSwitchLogic::kSfxTick) + CommonPlays(HitSwitchLogic::kSfxTock);
  int steps = 149;
  while (bus.got.size() == 1 && steps < 260) {
    Steps(1);
    ++steps;
  }
  EXPECT_NEAR(steps, 200, 1);  // about 4 s after the strike
  EXPECT_EQ(bus.got, (std::vector<PUZZLE_MSG>{PUZZLE_MSG::FLIP_ON, PUZZLE_MSG::FLIP_OFF}));
  EXPECT_EQ(timer->CurrentMessage(), PUZZLE_MSG::FLIP_OFF);
  EXPECT_EQ(Plays("time_switch_crank"), 1);
  // Under 3 s left the ticks come faster than every 19 steps: more than 50 / 19 in the last second.
  EXPECT_GT(CommonPlays(HitSwitchLogic::kSfxTick) + CommonPlays(HitSwitchLogic::kSfxTock) - ticks_at_3s, 3);
  Steps(100);  // stopped: no further ticks or messages
  EXPECT_EQ(bus.got.size(), 2u);

  // A switch with only a map (no id on the bus) runs its map's FLIP_OFF entry at the time-out.
  Strike(mapped);
  EXPECT_EQ(Last(10), PUZZLE_MSG::FLIP_ON);
  Steps(102);
  EXPECT_EQ(Last(10), PUZZLE_MSG::FLIP_OFF);
  EXPECT_EQ(bus.got.size(), 2u);
}

TEST_F(HitSwitchTest, BadSettingsFailWithTheirMessages) {
  const struct {
    const char* settings;
    const char* message;
  } cases[] = {
      {"type=p_hitswitch;profile=1;puzzle_id=1;instruction=sturdy",
       "Unrecognized instruction given to hitswitch! Culprit: sturdy"},
      {"type=p_hitswitch;profile=-3;puzzle_id=1;trigger_once",
       "Does not make sense for a TIME switch to have 'trigger_once' attribute!"},
      {"type=p_hitswitch;profile=1", "Hitswitch requires one value to be provided for 'puzzle_id' or 'GIS'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    EXPECT_NE(BuildError("bad_switch", Puzzle(3, 6, c.settings)).find(c.message), std::string::npos);
  }
}

}  // namespace
}  // namespace puzzletest
