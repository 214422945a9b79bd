// The first computer in its arena "demo_super_comp": the early start, the shield's cycles and the
// skull, a collapse in the middle of attacks, the shock patterns, the platform patterns, the close
// guard, the bomb storm, the summoned machinery, both saw routines, the head's step, the dismissal,
// the death and a row too short to fight with.
#include <cmath>
#include <functional>
#include <map>

#include "core/gl.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "foes/machines/robot_flyer_logic.h"
#include "foes/machines/turret_gun_logic.h"
#include "level/level_build_logic.h"
#include "player/vizu_interacter.h"
#include "player/vizu_logic_one.h"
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

// The shield reaches down to half a tile above the floor under the machine: the hero's swing from
// the floor strikes it wherever he stands under it, one point a swing.
TEST_F(SuperCompTest, ASwingFromTheFloorUnderTheMachineStrikesTheShield) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Start();
  auto* hero = dynamic_cast<VizuLogicOne*>(QM2::vizu_script);
  ASSERT_NE(hero, nullptr);
  for (float x : {77.f, 78.5f, 80.f}) {
    SCOPED_TRACE(x);
    PlayerAt({x, 91, 0});
    hero->transform().SetLocalScale({1, 1, 1});  // facing the machine
    Steps(20);
    ASSERT_TRUE(QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::ON_GROUND));
    const int before = boss->_shield_hp;
    QM2::vizu_interacter->stats.stamina = QM2::vizu_interacter->stats.max_stamina;
    hero->_GoToState(VizuLogicOne::VIZU_STATE::ATK_ONE, 0.f);
    Steps(40);
    EXPECT_EQ(boss->_shield_hp, before - 1);
  }
}

// The skull's hurtbox rides on the head: the broken shield's pose drops it by 0.6 and shifts it
// 0.3 toward the arena, so that its lower edge comes well under the top of the air swing of a hero
// jumping from the floor (94.46 to 94.66 while the swing is out); at rest it starts at 94.5, above
// nearly all of that swing.
TEST_F(SuperCompTest, TheExposedSkullDropsWithTheHeadWithinAJumpingSwingsReach) {
  ASSERT_TRUE(Arena()) << AllErrors();
  auto* box = boss->skull_hurtbox->gameObject()->GetComponent<eng::BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  const eng::Bounds2D rest = box->bounds();
  EXPECT_NEAR(rest.min.y, 94.5f, 0.1f);  // the head tilts a little at rest
  Start();
  boss->_GoToState(S::SHIELDS_DOWN_1);
  ASSERT_TRUE(StepUntil(S::SHIELDS_DOWN_2, 110));
  EXPECT_EQ(boss->skull_hurtbox->gameObject()->layer(), GL::num_layer_HURTBOX);
  Steps(100);  // the pose comes 1.25 s in and settles at its 0.4 a step
  ASSERT_EQ(boss->_state, S::SHIELDS_DOWN_2);
  const eng::Bounds2D down = box->bounds();
  EXPECT_NEAR(down.min.y, rest.min.y - 0.6f, 0.1f);
  EXPECT_NEAR(down.min.x, rest.min.x - 0.3f, 0.1f);  // the boss faces -x
  EXPECT_LT(down.min.y, 94.46f - 0.25f);
  // A hit there reaches the boss's hit points.
  boss->ReceiveAttackResult(Hit(0, 23, EFFECT::TUG));
  EXPECT_EQ(boss->_hp, 450 - 23);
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

// The summoned machinery: four bit bots from the gate, one turret in the upper slots and one in the
// lower, each at its moment; the bots stay out the 25 s and the next attack's entry dismisses them.
TEST_F(SuperCompTest, TheSummonSendsFourBotsAndTwoTurretsAndTheNextAttackDismissesThem) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Start();
  boss->_attack_order_index = 1;
  boss->_ChooseNextAttack();
  ASSERT_EQ(boss->_state, S::ATK_SUMMON_MACHINERY);
  const eng::Vec3 gate = BossFrame::MapPoint("tmx(46/22)");
  std::vector<eng::Vec3> upper, lower;
  for (const char* t : {"tmx(51/26.5)", "tmx(57/26.5)", "tmx(63/26.5)", "tmx(69/26.5)"})
    upper.push_back(BossFrame::MapPoint(t));
  for (const char* t : {"tmx(54/36.5)", "tmx(60/36.5)", "tmx(66/36.5)", "tmx(72/36.5)"})
    lower.push_back(BossFrame::MapPoint(t));
  auto in = [](const std::vector<eng::Vec3>& slots, eng::Vec3 p) {
    return std::any_of(slots.begin(), slots.end(), [&](eng::Vec3 s) { return std::fabs(s.x - p.x) < 0.01f && std::fabs(s.y - p.y) < 0.01f; });
  };
  std::set<eng::Object*> seen;
  std::vector<int> bots_at, turrets_at;
  int upper_turrets = 0, lower_turrets = 0, out_at_the_end = 0;
  int s = 1;
  for (; boss->_state == S::ATK_SUMMON_MACHINERY && s < 2000; ++s) {
    out_at_the_end = SuperCompLogic::_CountBots();
    Step();
    for (auto* bot : leveltest::Live<RobotFlyerLogic>())
      if (seen.insert(bot->gameObject()).second) {
        bots_at.push_back(s);
        EXPECT_EQ(bot->_type, RobotFlyerLogic::ENEMY_TYPE::Q1_BIT_BOT);
        EXPECT_LT((bot->transform().position() - gate).Length(), 1.5f) << s;
      }
    for (auto* turret : leveltest::Live<TurretGunLogic>())
      if (seen.insert(turret->gameObject()).second) {
        turrets_at.push_back(s);
        const eng::Vec3 p = turret->transform().position();
        upper_turrets += in(upper, p);
        lower_turrets += in(lower, p);
      }
  }
  // Past 1 s, then past 1.5 s to the first pair, then past 0.75 s apart (steps of 0.02 s).
  EXPECT_EQ(bots_at, (std::vector<int>{127, 165, 203, 241}));
  EXPECT_EQ(turrets_at, (std::vector<int>{127, 165}));
  EXPECT_EQ(upper_turrets, 1);
  EXPECT_EQ(lower_turrets, 1);
  EXPECT_EQ(out_at_the_end, 6);
  EXPECT_NEAR(s * 0.02f, 1 + 1.5f + 0.75f * 3 + 2 + 25, 0.2f);
  EXPECT_EQ(boss->_state, S::ATK_BOMB_STORM);
  EXPECT_EQ(Plays("turret_off"), 1);
}

// The saws: the first routine throws two of the three lanes every 61 steps after the launch pose, the
// second one lane, then another every 31 steps; both end 11.5 s in (the first back to the boot-up).
TEST_F(SuperCompTest, TheTwoSawRoutinesLaunchTheirLanesInTheirRhythm) {
  struct Case {
    const char* name;
    SuperCompLogic::StateRoutine routine;
    size_t per_volley;
    int first, gap;
    S after;
  };
  const Case cases[] = {
      {"two lanes a volley", &SuperCompLogic::_STATE_Saws1, 2, 121, 61, S::BOOTING_UP},
      {"one lane at a time", &SuperCompLogic::_STATE_Saws2, 1, 121, 31, S::ATK_SHOCK_PANELS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Arena()) << AllErrors();
    Start();
    boss->_attack_order_index = 4;
    boss->_ChooseNextAttack();
    ASSERT_EQ(boss->_state, S::ATK_LAUNCH_SAWS);
    boss->StateFn = c.routine;
    std::set<eng::Object*> before;  // a saw gone is recycled and may come back in a later volley
    std::map<int, std::set<float>> volleys;  // step: the heights of the lanes thrown
    std::set<float> lanes_y;
    for (const char* t : {"tmx(75.5/29.5)", "tmx(75.5/32.5)", "tmx(75.5/35.5)"}) lanes_y.insert(BossFrame::MapPoint(t).y);
    int s = 1;
    for (; boss->_state == S::ATK_LAUNCH_SAWS && s < 1000; ++s) {
      Step();
      std::set<eng::Object*> now;
      for (auto* saw : leveltest::Live<RobotFlyerLogic>()) {
        now.insert(saw->gameObject());
        if (before.contains(saw->gameObject())) continue;
        EXPECT_EQ(saw->_type, RobotFlyerLogic::ENEMY_TYPE::Q1_SAW_BOT);
        ASSERT_FALSE(saw->_rail.empty());
        volleys[s].insert(saw->_rail[0].at.y);
      }
      before = std::move(now);
    }
    EXPECT_NEAR(s * 0.02f, 11.5f, 0.05f);
    EXPECT_EQ(boss->_state, c.after);
    ASSERT_FALSE(volleys.empty());
    EXPECT_EQ(volleys.begin()->first, c.first);
    int expect_at = c.first;
    for (const auto& [at, lanes] : volleys) {
      EXPECT_EQ(at, expect_at);
      EXPECT_EQ(lanes.size(), c.per_volley) << at;
      for (float y : lanes) EXPECT_TRUE(lanes_y.contains(y)) << y;
      expect_at = at + c.gap;
    }
    EXPECT_EQ(static_cast<int>(volleys.size()), (575 - c.first) / c.gap + 1);
  }
}

// The head's step, case by case from a pose: the eye spins 20 degrees a step in the death pose, the
// eye is left to the routine in the second shield-down phase, the fans open (63) in the storm and
// close (62) after it, and the idle motion fades to nothing after the movements are cancelled.
TEST_F(SuperCompTest, TheHeadsStepFollowsItsPose) {
  auto eye_z = [this] { return boss->_head.eye->localEulerAngles().z; };
  auto fans = [] {
    std::vector<int> out;
    for (int i = 0; i < 4; ++i) {
      eng::Transform* fan = BossFrame::NamedObject("fan" + std::to_string(i));
      eng::Animator* a = fan ? fan->object()->GetComponentInChildren<eng::Animator>(true) : nullptr;
      out.push_back(a ? a->GetInteger("anim") : -1);
    }
    return out;
  };
  struct Case {
    const char* name;
    std::function<void()> set_up;
    int steps;
    std::function<void()> check;
  };
  float before = 0;
  const Case cases[] = {
      {"the death pose spins the eye 20 degrees a step",
       [&] {
         boss->_AnimateMajorSkull(H::DEATH_POSE);
         boss->_head.eye->SetLocalEulerAngles({0, 0, 10});
         before = eye_z();
       },
       5,
       [&] {
         EXPECT_TRUE(boss->_head._eyes_spinning);
         EXPECT_NEAR(std::fmod(eye_z() - before + 720, 360), 100, 0.01f);
       }},
      {"the second shield-down phase leaves the eye alone",
       [&] {
         boss->_AnimateMajorSkull(H::DEATH_POSE);
         boss->_GoToState(S::SHIELDS_DOWN_2);
         boss->_head.eye->SetLocalEulerAngles({0, 0, 33});
       },
       30,  // 0.6 s, before the phase's own sway from 1.25 s
       [&] { EXPECT_NEAR(eye_z(), 33, 0.01f); }},
      {"the storm opens the fans",
       [&] {
         boss->_attack_order_index = 2;
         boss->_ChooseNextAttack();
       },
       5, [&] { EXPECT_EQ(fans(), (std::vector<int>{63, 63, 63, 63})); }},
      {"the storm's end closes them and cancels the idle motion",
       [&] {
         boss->_attack_order_index = 2;
         boss->_ChooseNextAttack();
       },
       16 * 50 - 2,
       [&] {
         EXPECT_EQ(fans(), (std::vector<int>{62, 62, 62, 62}));
         EXPECT_EQ(boss->_head._goal_minor_mulplier, 0);
       }},
      {"the idle motion fades by 5% a step after the cancel",
       [&] {
         boss->_AnimateMajorSkull(H::NEUTRAL);
         for (int i = 0; i < 100; ++i) boss->_head.Step(0.02f, true);
         before = boss->_head._minor_multiplier;
         boss->_AnimateMajorSkull(H::CANCEL_MINOR_MOVEMENTS);
       },
       60,
       [&] {
         EXPECT_GT(before, 0.9f);
         EXPECT_NEAR(boss->_head._minor_multiplier, before * std::pow(0.95f, 60), 0.01f);
         EXPECT_LT(std::fabs(boss->_head.skull->localPosition().y), 0.1f * 0.05f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Arena()) << AllErrors();
    Start();
    ASSERT_NE(boss->_head.eye, nullptr);
    ASSERT_NE(boss->_head.skull, nullptr);
    c.set_up();
    Steps(c.steps);
    c.check();
  }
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
