// The first computer in its arena "demo_super_comp": the early start, the shield's cycles and the
// skull, a collapse in the middle of attacks, the shock patterns, the platform patterns, the close
// guard, the bomb storm, the dismissal, the death and a row too short to fight with.
#include "engine/audio/audio.h"
#include "level/level_build_logic.h"
#include "tests/bosses/first_gen/super_comp_room.h"
#include "tests/support/damage_numbers.h"
#include "tests/support/hit_received.h"

namespace supercomptest {
namespace {

using S = SuperCompLogic::STATE;
using H = SuperCompLogic::HEAD_ANIM;
using PS = ShockPanelLogic::STATE;
using EFFECT = Hitbox_ATK_EFFECT;

class SuperCompTest : public SuperCompRoom {
 protected:
  static Hurtbox_AttackResult Hit(int limb, int damage = 5, EFFECT e1 = EFFECT::PHYSICAL,
                                  eng::Vec2 knock = {}) {
    return qmtest::HitReceived(damage, e1, knock, limb);
  }
  void Start() {
    boss->InformStringEvent("start_battle");
    Step();
  }
  bool StepUntil(S state, int limit) {
    for (int i = 0; i < limit && boss->_state != state; ++i) Step();
    return boss->_state == state;
  }
  // The panels with an order pending.
  std::vector<int> Ordered() const {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(boss->shock_panels.size()); ++i)
      if (Panel(i)->_state == PS::BUILD_TO_SHOCK) out.push_back(i);
    return out;
  }
  static bool Playing(LoopingAudioHandle& h) {
    LoopingAudioLogic* l = h.get();
    return l && l->_audio_src && l->_audio_src->isPlaying();
  }
  static int LiveOf(const char* template_name) {
    return static_cast<int>(eng::engine().pools().Live(template_name).size());
  }
};

TEST_F(SuperCompTest, HitsBeforeTheFightOnlyStartItEarlyAndOnlyOnceAllowed) {
  ASSERT_TRUE(Arena()) << AllErrors();
  QM2::level_builder->_GIS_PAK_instruction_map[3] = "";  // the slot-3 scene would send "start_battle"
  Steps(5);
  EXPECT_FALSE(boss->ReceiveAttackResult(Hit(1)));
  EXPECT_FALSE(boss->_started_fight);
  EXPECT_EQ(boss->_shield_hp, 40);
  boss->InformStringEvent("boss_interrupt");
  boss->ReceiveAttackResult(Hit(1));  // the early start, no damage
  EXPECT_TRUE(boss->_started_fight);
  EXPECT_EQ(boss->_shield_hp, 40);
  EXPECT_EQ(BossFrame::NamedObject("super_comp_scene_trigger")->position(), (eng::Vec3{0, 0, 0}));
  boss->ReceiveAttackResult(Hit(1));
  EXPECT_EQ(boss->_shield_hp, 39);
  EXPECT_FALSE(boss->HealthBar(1).Held());
  EXPECT_EQ(boss->_state, S::PREBATTLE_WAIT);
  // The room's own slot 3 starts the fight.
  ASSERT_TRUE(Arena()) << AllErrors();
  boss->InformStringEvent("boss_interrupt");
  boss->ReceiveAttackResult(Hit(1));
  EXPECT_EQ(boss->_state, S::BOOTING_UP);
  EXPECT_TRUE(boss->HealthBar(0).Held());
  EXPECT_TRUE(QM2::save_file->OC_Exists("fighting_MOTHER_COMPUTER"));
}

TEST_F(SuperCompTest, TheShieldTakesFortyHitsTwiceThenTwentyAndIgnoresHitsWhileDown) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Start();
  Hurtbox_AttackResult wind = Hit(1, 5, EFFECT::WIND_PUSH);
  wind.atk_effect2 = EFFECT::WIND_PUSH;  // wind in both effect slots: a wind-only attack
  boss->ReceiveAttackResult(wind);
  EXPECT_EQ(boss->_shield_hp, 40);
  for (int cycle = 0; cycle < 3; ++cycle) {
    const int needed = cycle < 2 ? 40 : 20;
    int hits = 0;
    while (boss->_state != S::SHIELDS_DOWN_1 && hits < 50) {
      boss->ReceiveAttackResult(Hit(1));
      ++hits;
    }
    EXPECT_EQ(hits, needed) << "cycle " << cycle;
    const int hp = boss->_shield_hp;
    qmtest::ClearSfxPlays();
    boss->ReceiveAttackResult(Hit(1));
    EXPECT_EQ(boss->_shield_hp, hp);
    EXPECT_EQ(Plays("comp_shield_hit"), 1);
    ASSERT_TRUE(StepUntil(S::SHIELDS_DOWN_2, 110));
    boss->ReceiveAttackResult(Hit(1));
    EXPECT_EQ(boss->_shield_hp, hp);
    boss->_shield_hp = boss->_max_shield_hp - 1;  // the refill's last point comes 4.35 s in
    ASSERT_TRUE(StepUntil(S::RECOVERY, 230));
    ASSERT_TRUE(StepUntil(S::ATK_SHOCK_PANELS, 210) || boss->_state != S::RECOVERY);
  }
  // The cycle went on where it left off: shock panels, then summoning, then the storm.
  EXPECT_EQ(boss->_attack_order_index, 3);
}

TEST_F(SuperCompTest, TheSkullTakesBombsDoubleWithTheRedNumber) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Start();
  boss->_GoToState(S::SHIELDS_DOWN_2);
  boss->ReceiveAttackResult(Hit(0, 12, EFFECT::BOMB, {11, 0}));
  EXPECT_EQ(boss->_hp, 450 - 24);
  EXPECT_EQ(qmtest::LastShownNumber(), 24);
  boss->ReceiveAttackResult(Hit(0, 7));
  EXPECT_EQ(boss->_hp, 450 - 31);
  EXPECT_EQ(qmtest::LastShownNumber(), 7);
  EXPECT_TRUE(computer_arena::LongShake(Hit(0, 1, EFFECT::PHYSICAL, {11, 0})));
  EXPECT_FALSE(computer_arena::LongShake(Hit(0, 1, EFFECT::PHYSICAL, {7.7f, 7.7f})));
  eng::Vec3 v{};
  EXPECT_EQ(boss->ReceiveGalesJump(nullptr, v), VIZU_JUMP_RXN::NOTHING);
}

TEST_F(SuperCompTest, ACollapseStopsTheHumsRestoresThePlatformsAndCancelsTheSeriesButNotTheWarnings) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Start();
  boss->_GoToState(S::ATK_FLOOR_DENIAL);
  Steps(120);
  EXPECT_EQ(QM2::level_builder->_last_puzzle_messages[3], PUZZLE_MSG::FLIP_OFF);
  boss->_GoToState(S::SHIELDS_DOWN_1);
  for (int id = 1; id <= 8; ++id)
    EXPECT_EQ(QM2::level_builder->_last_puzzle_messages[id], PUZZLE_MSG::FLIP_ON);
  EXPECT_FALSE(Playing(boss->_electric_looping_audio));
  boss->_GoToState(S::ATK_BOMB_STORM);
  Steps(5);
  ASSERT_TRUE(Playing(boss->_fan_looping_audio));
  boss->_GoToState(S::SHIELDS_DOWN_1);
  EXPECT_FALSE(Playing(boss->_fan_looping_audio));
  // A shock pattern under way: the orders stop, the warnings still sound, the thrust stays short.
  boss->_GoToState(S::ATK_SHOCK_PANELS);
  qmtest::ClearSfxPlays();
  Steps(10);
  boss->_GoToState(S::SHIELDS_DOWN_1);
  EXPECT_TRUE(Ordered().empty());
  Steps(250);  // past the last warning (4.2 s after the order) and the thrust's 1.975 s
  EXPECT_EQ(Plays("shock_panel_charge"), 8 + 1);  // eight warnings and the collapse's own charge sound
  EXPECT_NE(boss->_head._goal_head_rotation, 7.22f);
  EXPECT_TRUE(borrowed.empty());
}

TEST_F(SuperCompTest, ShockPatternsRunAcrossVisitsWithTheirSparedPanels) {
  ASSERT_TRUE(Arena()) << AllErrors();
  auto pattern = [this] {
    for (ShockPanelLogic* p : boss->shock_panels) p->Reset();
    boss->_InstructPanelsShock();
    return Ordered();
  };
  EXPECT_EQ(pattern(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));  // sweep: 8 spared
  EXPECT_EQ(boss->_wait_time, -7);
  EXPECT_EQ(pattern().size(), 9u);                                   // alternate
  EXPECT_EQ(pattern(), (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8}));  // converge: 4 spared
  for (int visit = 0; visit < 2; ++visit) {  // random, random: one spared in each third
    const std::vector<int> r = pattern();
    ASSERT_EQ(r.size(), 6u);
    for (int third = 0; third < 3; ++third)
      EXPECT_EQ(std::count_if(r.begin(), r.end(), [&](int i) { return i / 3 == third; }), 2);
    EXPECT_EQ(boss->_wait_time, -3);
  }
  EXPECT_EQ(boss->_destruct_seq_index, 4);
  EXPECT_EQ(pattern().size(), 8u);  // the sweep again
  // A whole visit plays three patterns and moves on (7 + 5 + 4.5 s the first time).
  ASSERT_TRUE(Arena()) << AllErrors();
  Start();
  boss->_ChooseNextAttack();
  ASSERT_EQ(boss->_state, S::ATK_SHOCK_PANELS);
  int steps = 0;
  while (boss->_state == S::ATK_SHOCK_PANELS && steps < 1000) {
    Step();
    ++steps;
  }
  EXPECT_EQ(boss->_state, S::ATK_SUMMON_MACHINERY);
  EXPECT_NEAR(steps, (7 + 5 + 4.5f) / 0.02f, 3);
}

TEST_F(SuperCompTest, PlatformPatternsComeInTurnAndMoveInGroups) {
  ASSERT_TRUE(Arena()) << AllErrors();
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    boss->_SetOwpFlipPattern();
    seen.push_back(boss->_owp.pattern);
  }
  EXPECT_EQ(seen[0], "57,6,7,6,5,2,6,78");
  EXPECT_EQ(seen[3], "57,1234,57,23,16,23,47,8");
  EXPECT_EQ(seen[4], seen[0]);
  // Through a denial: group 0 at once, group 1 at 1.25 s beside it, group 0 off a second later.
  ASSERT_TRUE(Arena()) << AllErrors();
  Start();
  boss->_GoToState(S::ATK_FLOOR_DENIAL);
  auto msg = [](int id) { return QM2::level_builder->_last_puzzle_messages[id]; };
  EXPECT_EQ(boss->_state_DURATION, 2.25f * 8 + 3);
  Step();
  EXPECT_EQ(msg(5), PUZZLE_MSG::FLIP_ON);
  EXPECT_EQ(msg(7), PUZZLE_MSG::FLIP_ON);
  EXPECT_EQ(msg(6), PUZZLE_MSG::FLIP_OFF);
  Steps(63);
  EXPECT_EQ(msg(6), PUZZLE_MSG::FLIP_ON);
  EXPECT_EQ(msg(5), PUZZLE_MSG::FLIP_ON);
  Steps(51);
  EXPECT_EQ(msg(5), PUZZLE_MSG::FLIP_OFF);
  // A step past the last group does nothing.
  computer_arena::PlatformSequence seq;
  seq.Start("1,2");
  seq.index = 1;
  seq.Toggle({});
  EXPECT_TRUE(seq.advance);
  EXPECT_EQ(seq.index, 2);
}

TEST_F(SuperCompTest, TheCloseGuardFiresPanelZeroAtMostOncePer181Steps) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Start();
  boss->_GoToState(S::ATK_FLOOR_DENIAL);
  std::vector<int> fired;
  for (int s = 1; s <= 400; ++s) {
    const eng::Vec3 b = boss->transform().position();
    PlayerAt({b.x - 4, b.y - 4, 0});
    const bool before = Panel(0)->_state == PS::BUILD_TO_SHOCK && Panel(0)->_wait_time < -1.2f;
    Step();
    if (!before && Panel(0)->_state == PS::BUILD_TO_SHOCK && Panel(0)->_wait_time < -1.2f) fired.push_back(s);
  }
  ASSERT_GE(fired.size(), 2u);
  EXPECT_EQ(fired[0], 1);
  EXPECT_EQ(fired[1] - fired[0], 181);
}

TEST_F(SuperCompTest, AFullStormBlowsFromTheStartAndSpawnsThreeMines) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Start();
  boss->_attack_order_index = 2;
  boss->_ChooseNextAttack();
  ASSERT_EQ(boss->_state, S::ATK_BOMB_STORM);
  std::vector<int> mines_at;
  int before = LiveOf("EnemyMine");
  for (int s = 1; boss->_state == S::ATK_BOMB_STORM && s < 900; ++s) {
    Step();
    if (s < 25) {
      EXPECT_EQ(boss->last_wind, 5) << s;  // the timer still at or below 0
    }
    if (s == 35) {
      EXPECT_NEAR(boss->last_wind, 5 * 0.2f, 0.01f);
    }
    const int live = LiveOf("EnemyMine");
    if (live > before) mines_at.push_back(s);
    before = live;
  }
  ASSERT_EQ(mines_at.size(), 3u);
  EXPECT_NEAR(mines_at[0] * 0.02f, 3.5f, 0.03f);
  EXPECT_NEAR(mines_at[1] * 0.02f, 4.5f, 0.03f);
  EXPECT_NEAR(mines_at[2] * 0.02f, 5.5f, 0.03f);
  EXPECT_EQ(boss->_state, S::ATK_FLOOR_DENIAL);
}

TEST_F(SuperCompTest, TheDismissalLeavesSawsFlyingButStillSounds) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Start();
  qmtest::ClearSfxPlays();
  boss->_DesummonBots();
  EXPECT_EQ(Plays("turret_off"), 0);  // nothing out
  boss->_LaunchSaw(1);
  EXPECT_EQ(SuperCompLogic::_CountBots(), 1);
  boss->_DesummonBots();
  EXPECT_EQ(Plays("turret_off"), 1);
  Step();
  EXPECT_EQ(SuperCompLogic::_CountBots(), 1);
}

TEST_F(SuperCompTest, TheDeathLaysThePlayerDownRunsTheScriptAndRecyclesTheBoss) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Start();
  EXPECT_TRUE(QM2::save_file->OC_Exists("VUDE_BOSS_SAYING"));
  boss->_master_defeated_GIS = "global_uncommon_sfx,target_jingle";
  boss->_GoToState(S::SHIELDS_DOWN_2);
  boss->ReceiveAttackResult(Hit(0, 500));
  EXPECT_EQ(boss->_state, S::DEATH_1);
  EXPECT_FALSE(QM2::save_file->OC_Exists("VUDE_BOSS_SAYING"));
  EXPECT_FALSE(QM2::save_file->OC_Exists("fighting_MOTHER_COMPUTER"));
  qmtest::ClearSfxPlays();
  bool laid_down = false;
  int steps = 0;
  for (; steps < 700 && !boss->IsRecycled(); ++steps) {
    Step();
    if (!laid_down && boss->_state_phase == 6) {
      laid_down = true;
      const eng::Vec3 p = QM2::vizu_script->GetTransform()->position();
      EXPECT_NEAR(p.x, 69, 0.01f);
      EXPECT_NEAR(p.y, 91.25f, 0.3f);
    }
  }
  EXPECT_TRUE(laid_down);
  EXPECT_TRUE(boss->IsRecycled());
  EXPECT_NEAR(steps * 0.02f, 11, 0.2f);  // the sequence's 11 s
  EXPECT_EQ(Plays("target_jingle"), 1);  // the defeat script ran
}

TEST_F(SuperCompTest, ARowOfThreePanelsFailsAtSetUp) {
  ASSERT_TRUE(Arena()) << AllErrors();
  std::vector<eng::Object*> extra;
  for (size_t i = 3; i < boss->shock_panels.size(); ++i) extra.push_back(boss->shock_panels[i]->gameObject());
  for (eng::Object* o : extra) E().Destroy(o);
  Frames(1);
  try {
    boss->Initialize(false, "", "");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Culprit: 3"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace supercomptest
