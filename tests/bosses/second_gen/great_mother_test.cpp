// The final computer in its arena "demo_great_mother": set-up, the dormant strike, the boot-up, the
// shield and its breaks with the eye out, the attack cycle, the shock patterns and thrusts, the borg
// summoning, the dismissal, the machinery, the storm, the saws, the rampages, the hecks, the death and
// the refused messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "bosses/second_gen/computer_arena/shock_panel_logic.h"
#include "bosses/second_gen/great_mother_logic.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/pool.h"
#include "engine/render/renderer.h"
#include "foes/machines/robot_flyer_logic.h"
#include "level/level_build_logic.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"
#include "script/director_logic.h"
#include "tests/app/placed_scene.h"
#include "tests/support/sfx_record.h"
#include "tests/support/hit_received.h"
#include "world/spawner_logic.h"

namespace greatmothertest {
namespace {

using GM = GreatMotherLogic;
using S = GM::STATE;
using PS = ShockPanelLogic::STATE;
using EFFECT = Hitbox_ATK_EFFECT;
using PT = ProjectileLogic::PROJECTILE_TYPE;
using DS = RobotFlyerLogic::DRONE_STATE;

// Drives the boss through a real placed scene in fixed steps of 0.02 s and checks what can be seen
// from outside: its state, shield and health points, spawners, panels, sounds and projectiles.
// Arena() comes first in each test because it opens the scene and fills `boss`; Shortcut() or a
// direct _GoToState() then reaches the attack under test without playing the opening. Time is
// measured by counting steps, so an expected length in seconds is divided by 0.02 and given a
// small tolerance. Step() also keeps the projectile log, which would miss shots if a test advanced
// frames by another route.
class GreatMotherTest : public apptest::PlacedSceneTest {
 protected:
  static constexpr eng::Vec3 kDoor{39, 91, 0};
  bool Arena() {
    // A test may call Arena() twice to get a fresh boss, so the codes recorded by the first fight
    // are wiped before the scene opens again.
    QM2::save_file->ClearObjectCodes(false);
    builder->SetDoorEndId(9000);
    if (!Open("demo_great_mother")) return false;
    PlayerAt(kDoor);
    // The command is a toggle: sent while god mode is already on, as on a second Arena() call, it
    // would switch the protection off, hence the query first.
    if (!QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_GOD_MODE))
      QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
    boss = leveltest::Only<GM>();
    return boss != nullptr;
  }
  static void PlayerAt(eng::Vec3 p) { QM2::vizu_script->GetTransform()->SetPosition(p); }
  // One fixed step; the projectiles that appeared on it are added to `shots` with the step number.
  void Step() {
    Frames(1, 0.02f);
    ++step_;
    // The live set is compared with that of the step before, so a pooled projectile that was gone
    // for at least one step and is fired again counts as a new shot.
    std::set<eng::Object*> now;
    for (eng::Object* o : eng::engine().pools().Live(QM2::item_gen->projectile_template)) now.insert(o);
    for (eng::Object* o : now)
      if (!seen_.contains(o)) {
        ProjectileLogic* p = o->GetComponent<ProjectileLogic>();
        shots.push_back({step_, p, p->projectile_type, p->transform().localScale().x});
      }
    seen_ = std::move(now);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  // The state is tested before each step, so a boss already in `state` costs no step. On reaching
  // `limit` the answer is false unless the last step brought the state.
  bool StepUntil(S state, int limit) {
    for (int i = 0; i < limit && boss->_state != state; ++i) Step();
    return boss->_state == state;
  }
  // Steps while the boss stays in `state`; answers how many.
  int StepsIn(S state, int limit) {
    // The step on which the boss leaves the state is counted too. A boss that never leaves gives
    // `limit`, so callers pass a limit well above the time they expect.
    int n = 0;
    while (boss->_state == state && n < limit) {
      Step();
      ++n;
    }
    return n;
  }
  static Hurtbox_AttackResult Hit(int limb, int damage = 5, EFFECT e1 = EFFECT::PHYSICAL) {
    return qmtest::HitReceived(damage, e1, {}, limb);
  }
  // Counts since the last ClearSfxPlays(), leaving out sounds marked common, so tests clear the
  // record just before the action they listen for.
  static int Plays(const std::string& name) {
    const auto& plays = qmtest::SfxPlays();
    return static_cast<int>(std::count_if(
        plays.begin(), plays.end(), [&](const qmtest::SfxPlay& p) { return !p.common && p.name == name; }));
  }
  static int LiveOf(const char* template_name) {
    return static_cast<int>(eng::engine().pools().Live(template_name).size());
  }
  std::vector<int> ShotSteps(PT kind) const {
    // Steps come out in ascending order, since Step() appends as it goes; two shots of one kind on
    // the same step give the same number twice.
    std::vector<int> out;
    for (const Shot& s : shots)
      if (s.kind == kind) out.push_back(s.step);
    return out;
  }
  ShockPanelLogic* Panel(int i) const { return boss->shock_panels.at(static_cast<size_t>(i)); }
  // Spawners are numbered from 1 as in their object names, while panels are indexed from 0.
  static SpawnerLogic* Spawner(int n) {
    eng::Transform* t = BossFrame::NamedObject("spawner" + std::to_string(n));
    return t ? t->object()->GetComponent<SpawnerLogic>() : nullptr;
  }
  // Into the fight without the opening.
  void Shortcut() {
    boss->InformStringEvent("battle_shortcut");
    Step();
  }

  GM* boss = nullptr;
  struct Shot {
    int step;
    ProjectileLogic* p;
    PT kind;        // as it was fired (a pooled projectile is reused)
    float scale_x;  // its facing as fired
  };
  std::vector<Shot> shots;
  // Runs on through the whole test and is not reset with `shots`, so shot steps mean something
  // only as differences or against a step_ value saved earlier.
  int step_ = 0;

 private:
  // Holds only the previous step's live projectiles. It stays filled when a test clears `shots`,
  // which keeps shots still in flight from being logged again.
  std::set<eng::Object*> seen_;
};

TEST_F(GreatMotherTest, TheSetUpPlacesTwelvePanelsAndParksTheEyeAboveTheSocket) {
  ASSERT_TRUE(Arena()) << AllErrors();
  EXPECT_EQ(boss->_state, S::PREBATTLE_WAIT);
  ASSERT_EQ(boss->shock_panels.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(Panel(i)->my_index, i);
    // Panels stand 3 units apart starting 5 from the boss: index 0 at local x 5, index 11 at 3 *
    // 11 + 5 = 38.
    EXPECT_FLOAT_EQ(Panel(i)->transform().localPosition().x, 3.f * static_cast<float>(i) + 5);
    // The boss faces left: the row runs toward -x.
    EXPECT_FLOAT_EQ(Panel(i)->Position().x, boss->transform().position().x - 3.f * static_cast<float>(i) - 5);
  }
  ASSERT_NE(boss->moving_eye, nullptr);
  EXPECT_TRUE(boss->moving_eye->IsMotherEye());
  EXPECT_EQ(boss->moving_eye->_drone_state, DS::MOTHER_WAIT);
  EXPECT_FLOAT_EQ(boss->moving_eye->transform().position().y, boss->eye_graphic->transform().position().y + 100);
  EXPECT_EQ(boss->skull_saw_hitbox->attack_stats.damage_amount, 18);  // the "q1_mother_blade" row
  EXPECT_EQ(boss->skull_saw_hitbox->attack_stats.atk_effect1, EFFECT::SLASH);
  EXPECT_EQ(boss->_hp, 600);
  EXPECT_EQ(boss->_shield_hp, 55);
  EXPECT_EQ(boss->_gun_tip->object()->name(), "Muzzle");
  EXPECT_EQ(boss->skull_graphic->transform().parent(), boss->skull_pivot);
}

TEST_F(GreatMotherTest, ARowOfFewerThanTenPanelsFailsAtSetUpNamingTheCount) {
  ASSERT_TRUE(Arena()) << AllErrors();
  GM* bare = E().pools().Spawn<GM>(GM::kTemplate, {20, 100, 0});
  ASSERT_NE(bare, nullptr);
  // Indices run from 0 to 11, so taking 9, 10 and 11 away leaves nine, one short of the ten
  // required. The inner loop walks a copy of the child list because detaching a child alters the
  // original.
  for (const char* name : {"ShockPanel9", "ShockPanel10", "ShockPanel11"})  // three panels leave the row
    for (eng::Transform* child : std::vector<eng::Transform*>(bare->transform().children()))
      if (child->object()->name() == name) child->SetParent(nullptr, true);
  try {
    bare->Initialize(false, "", "");
    FAIL() << "a row of nine panels was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Culprit: 9"), std::string::npos) << e.what();
  }
}

TEST_F(GreatMotherTest, TheDormantMachineReactsToOneStrikeOnlyAfterAllowChoice) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Steps(3);
  qmtest::ClearSfxPlays();
  // Struck before "allow_choice", the machine stays silent. The same strike afterwards sounds once
  // and starts the director, and a third adds nothing, so the reaction is used up by one hit.
  boss->ReceiveAttackResult(Hit(1));
  EXPECT_EQ(Plays("comp_shield_hit"), 0);
  boss->InformStringEvent("allow_choice");
  boss->ReceiveAttackResult(Hit(1));
  EXPECT_EQ(Plays("comp_shield_hit"), 1);
  EXPECT_TRUE(QM2::director->is_directing);
  boss->ReceiveAttackResult(Hit(1));
  EXPECT_EQ(Plays("comp_shield_hit"), 1);
  // The strikes cost no shield point and do not start the fight; that is left to the messages.
  EXPECT_EQ(boss->_shield_hp, 55);
  EXPECT_EQ(boss->_state, S::PREBATTLE_WAIT);
}

TEST_F(GreatMotherTest, TheBootUpIgnoresHitsShowsTheBarsAndEndsInTheBulletHeck) {
  ASSERT_TRUE(Arena()) << AllErrors();
  boss->InformStringEvent("start_battle");
  ASSERT_EQ(boss->_state, S::BOOTING_UP);
  boss->ReceiveAttackResult(Hit(1));
  EXPECT_EQ(boss->_shield_hp, 55);
  EXPECT_FALSE(boss->HealthBar(0).Held());
  // The waits add up to 9.5 s, or 475 steps, plus the first step: 476. Five waits that each run
  // one step over still give 481, inside the tolerance of 6.
  const int steps = StepsIn(S::BOOTING_UP, 1000);
  // 0.5 + 2 + 3 + 2 + 2 s after the first step, each wait passed by one step.
  EXPECT_NEAR(steps, 1 + (0.5f + 2 + 3 + 2 + 2) / 0.02f, 6);
  EXPECT_EQ(boss->_state, S::ATK_BULLET_HECK);
  EXPECT_TRUE(boss->HealthBar(0).Held());
  EXPECT_TRUE(boss->HealthBar(1).Held());
  // The index names the entry to be taken next: the bullet heck was entry 0, so 1 is now waiting.
  EXPECT_EQ(boss->_attack_order_index, 1);
  EXPECT_FALSE(QM2::save_file->OC_Exists("fighting_GREAT_MOTHER"));
}

TEST_F(GreatMotherTest, TheShortcutSkipsTheOpeningAndClearsTheScene) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Shortcut();
  EXPECT_EQ(boss->_state, S::ATK_BULLET_HECK);
  EXPECT_TRUE(boss->HealthBar(1).Held());
  for (const char* name : {"trigger1", "trigger2", "trigger3", "trigger_shortcut", "great_mother_npc",
                           "great_mother_fake"})
    EXPECT_FALSE(BossFrame::NamedObject(name)->object()->activeInHierarchy()) << name;
}

TEST_F(GreatMotherTest, ShieldsTakeFiftyFiveHitsTwiceThenTwentyEightAndWindNeverTouchesThem) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Shortcut();
  // Both effects of the hit are made wind, so that no second effect of another kind could cost the
  // shield a point.
  Hurtbox_AttackResult wind = Hit(1, 5, EFFECT::WIND_PUSH);
  wind.atk_effect2 = EFFECT::WIND_PUSH;
  boss->ReceiveAttackResult(wind);
  EXPECT_EQ(boss->_shield_hp, 55);
  // Each hit takes one shield point whatever its damage, here 5, so the number of hits equals the
  // points the shield held. The cap of 60 ends the loop if a break never comes.
  for (int cycle = 0; cycle < 3; ++cycle) {
    boss->_GoToState(S::ATK_SHOCK_PANELS);
    int hits = 0;
    while (boss->_state != S::SHIELDS_DOWN_1 && hits < 60) {
      boss->ReceiveAttackResult(Hit(1));
      ++hits;
    }
    EXPECT_EQ(hits, cycle < 2 ? 55 : 28) << "cycle " << cycle;
    // What is left at the break is remembered, because hits on the same limb during both
    // shield-down states must leave it alone, though the first still makes the shield sound.
    const int left = boss->_shield_hp;
    qmtest::ClearSfxPlays();
    boss->ReceiveAttackResult(Hit(1));
    EXPECT_EQ(boss->_shield_hp, left);
    EXPECT_EQ(Plays("comp_shield_hit"), 1);
    ASSERT_TRUE(StepUntil(S::SHIELDS_DOWN_2, 110));
    boss->ReceiveAttackResult(Hit(1));
    EXPECT_EQ(boss->_shield_hp, left);
    // One point below the maximum leaves a single point to regain, which spares the test the full
    // regeneration.
    boss->_shield_hp = boss->_max_shield_hp - 1;
    ASSERT_TRUE(StepUntil(S::RECOVERY, 260));
    // Only the first round is followed by the borgs, as the cycle moves on with each recovery. The
    // second half of the condition accepts whichever attack comes in later rounds.
    ASSERT_TRUE(StepUntil(S::ATK_SUMMON_BORGS, 210) || boss->_state != S::RECOVERY);
    boss->_GoToState(S::ATK_SHOCK_PANELS);
    for (ShockPanelLogic* p : boss->shock_panels) p->Reset();
  }
}

TEST_F(GreatMotherTest, TheCycleRunsElevenAttacksWithThePanelsTwiceAndStartsAgainWithTheBulletHeck) {
  ASSERT_TRUE(Arena()) << AllErrors();
  const std::vector<S> expected{S::ATK_BULLET_HECK,      S::ATK_SUMMON_BORGS,     S::ATK_SHOCK_PANELS,
                                S::ATK_LAUNCH_SAWS,      S::ATK_RAMPAGE_STRAIGHT, S::ATK_MISSILE_HECK,
                                S::ATK_SUMMON_MACHINERY, S::ATK_FLOOR_DENIAL,     S::ATK_SHOCK_PANELS,
                                S::ATK_BOMB_STORM,       S::ATK_RAMPAGE_DIAGONAL, S::ATK_BULLET_HECK};
  // No step is run between choices: the state is set inside _ChooseNextAttack(). The eleven
  // entries have indices 0 to 10, and the twelfth choice wraps to entry 0.
  for (size_t i = 0; i < expected.size(); ++i) {
    boss->_ChooseNextAttack();
    EXPECT_EQ(boss->_state, expected[i]) << "entry " << i;
  }
  // A shield break keeps the cycle's place: the recovery goes on with the next entry.
  boss->_GoToState(S::RECOVERY);
  // The wrapped choice above took entry 0, so entry 1, the borgs, is due after the recovery.
  ASSERT_TRUE(StepUntil(S::ATK_SUMMON_BORGS, 220));
}

TEST_F(GreatMotherTest, ShockPatternsRunOnAcrossAttacksAndTheSecondAttackStartsAtPatternThree) {
  ASSERT_TRUE(Arena()) << AllErrors();
  boss->_attack_order_index = 2;
  boss->_ChooseNextAttack();
  ASSERT_EQ(boss->_state, S::ATK_SHOCK_PANELS);
  EXPECT_EQ(boss->_destruct_seq_index, 0);
  // The sweep to the right: every panel, 0.35 s apart.
  EXPECT_EQ(std::count_if(boss->shock_panels.begin(), boss->shock_panels.end(),
                          [](ShockPanelLogic* p) { return p->_state == PS::BUILD_TO_SHOCK; }),
            12);
  const int steps = StepsIn(S::ATK_SHOCK_PANELS, 2000);
  // 6.4 + 4.75 + 6 = 17.15 s, about 857 steps. The index goes from 0 to 2 meanwhile: one attack
  // plays three patterns, which is why the next attack opens with pattern 3.
  EXPECT_NEAR(steps, (6.4f + 4.75f + 6) / 0.02f, 4);
  EXPECT_EQ(boss->_destruct_seq_index, 2);
  boss->_GoToState(S::ATK_SHOCK_PANELS);
  EXPECT_EQ(boss->_destruct_seq_index, 3);
  // Patterns 3 and 4 leave one gap in each third of the row.
  for (int third = 0; third < 4; ++third) {
    int ordered = 0;
    for (int i = 3 * third; i < 3 * third + 3; ++i) ordered += Panel(i)->_state == PS::BUILD_TO_SHOCK;
    EXPECT_EQ(ordered, 2) << "third " << third;
  }
}

TEST_F(GreatMotherTest, PatternOnesLateThrustFiresAfterTheFirstSeriesButNoPendingThrustSurvivesABreak) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Shortcut();
  // Entering the attack moves the index on before using it, so 0 here makes pattern 1 the one that
  // plays.
  boss->_destruct_seq_index = 0;
  boss->_GoToState(S::ATK_SHOCK_PANELS);
  ASSERT_EQ(boss->_destruct_seq_index, 1);
  Steps(150);  // 3 s: the first series ended on the neutral pose
  EXPECT_FLOAT_EQ(boss->_head._goal_head_rotation, 0);
  Steps(37);  // 3.74 s
  EXPECT_FLOAT_EQ(boss->_head._goal_head_rotation, 7.22f);
  // A thrust pending at a shield break never comes.
  boss->_GoToState(S::ATK_SHOCK_PANELS);
  Steps(10);
  boss->_GoToState(S::SHIELDS_DOWN_1);
  // The goal is looked at on each of 100 steps, 2 s in all, because a thrust could come and go
  // between two distant samples.
  for (int i = 0; i < 100; ++i) {
    Step();
    ASSERT_NE(boss->_head._goal_head_rotation, 7.22f) << "step " << i;
  }
}

TEST_F(GreatMotherTest, TheExposedSkullRegainsItsShieldSoonerForDamageAndTheEyeFliesOutAndHome) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Shortcut();
  boss->_GoToState(S::SHIELDS_DOWN_1);
  ASSERT_TRUE(StepUntil(S::SHIELDS_DOWN_2, 110));
  boss->_shield_hp = 0;
  RobotFlyerLogic* eye = boss->moving_eye;
  // 99 steps are 1.98 s, just short of the eye's launch at 2 s; the next two bring 2.02 s, and
  // fifty more 3.02 s, just past the spawners' cue.
  Steps(99);
  EXPECT_EQ(eye->_drone_state, DS::MOTHER_WAIT);
  Steps(2);  // past 2 s
  EXPECT_NE(eye->_drone_state, DS::MOTHER_WAIT);
  EXPECT_LT(eye->transform().position().y, 110);
  Steps(50);  // past 3 s: the two beam spawners
  EXPECT_EQ(Spawner(1)->_spawn_type, SpawnerLogic::SPAWNED_THING::Q1_BEAM_DRONE);
  EXPECT_EQ(Spawner(3)->_spawn_type, SpawnerLogic::SPAWNED_THING::Q1_BEAM_DRONE);
  EXPECT_EQ(Spawner(2)->_spawn_type, SpawnerLogic::SPAWNED_THING::NOTHING);
  // A skull hit of 10 brings the regeneration 0.1 s on; the eye's report counts alike.
  const float before = boss->_state_DURATION;
  boss->ReceiveAttackResult(Hit(0, 10));
  EXPECT_NEAR(boss->_state_DURATION - before, 0.1f, 1e-4f);
  boss->InformStringEvent("dmg-20");
  EXPECT_NEAR(boss->_state_DURATION - before, 0.3f, 1e-4f);
  EXPECT_EQ(boss->_hp, 600 - 30);
  // At 52 points the eye is sent home even while it is being fought; the recovery does not wait.
  boss->_shield_hp = 51;
  // 1.2 s is enough for exactly one point here, 51 to 52, the value at which the eye is called
  // back.
  Steps(60);
  EXPECT_EQ(boss->_shield_hp, 52);
  EXPECT_EQ(boss->_state_phase, 5);
  EXPECT_EQ(eye->_drone_state, DS::MOTHER_EYE_RETURN);
  boss->_shield_hp = 54;
  // Puts the clock one step short of the last point, 54 to 55, so the single step below fills the
  // shield and ends the state.
  boss->_state_DURATION = 0.43f;
  Step();
  EXPECT_EQ(boss->_state, S::RECOVERY);
}

TEST_F(GreatMotherTest, TheEyesDamageCanKillAndTheEyeIsReplacedWhereItFlies) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Shortcut();
  boss->_GoToState(S::SHIELDS_DOWN_1);
  ASSERT_TRUE(StepUntil(S::SHIELDS_DOWN_2, 110));
  // 2.2 s, past the launch at 2 s, so the eye is away from its parking place when the boss dies.
  Steps(110);
  RobotFlyerLogic* eye = boss->moving_eye;
  ASSERT_NE(eye->_drone_state, DS::MOTHER_WAIT);
  // Noted before the killing report, since the flying eye is switched off in the same call and
  // "dead_eye" has to appear at this x.
  const eng::Vec3 where = eye->transform().position();
  // The report of 9 takes the health to exactly 0, and the death begins inside the message call,
  // with no step needed.
  boss->_hp = 9;
  boss->InformStringEvent("dmg-9");
  EXPECT_EQ(boss->_state, S::DEATH_1);
  EXPECT_TRUE(boss->defeated);
  EXPECT_FALSE(boss->HealthBar(0).Held());
  EXPECT_FALSE(boss->HealthBar(1).Held());
  EXPECT_FALSE(eye->gameObject()->activeInHierarchy());
  EXPECT_FLOAT_EQ(BossFrame::NamedObject("dead_eye")->position().x, where.x);
  // Nothing lands during the death.
  boss->ReceiveAttackResult(Hit(0, 50));
  boss->ReceiveAttackResult(Hit(1, 50));
  EXPECT_EQ(boss->_hp, 0);
  // The death: 3 + 5 + 3 s, the hero placed and knocked out, the defeat script, the boss recycled.
  int steps = 0;
  // Returning to the pool marks the end of the death. 11 s are 550 steps, so the cap of 700 is met
  // only if the sequence hangs.
  while (!E().pools().IsRecycled(boss->gameObject()) && steps < 700) {
    Step();
    ++steps;
  }
  EXPECT_NEAR(steps, (3 + 5 + 3) / 0.02f, 8);
  // Arena() left the hero at x 39, so 69 shows that the death sequence moved him.
  EXPECT_FLOAT_EQ(QM2::vizu_script->GetTransform()->position().x, 69);
  EXPECT_FALSE(QM2::save_file->OC_Exists("fighting_GREAT_MOTHER"));
}

TEST_F(GreatMotherTest, BorgsComeTwoAboveHalfHealthThreeBelowAndTheSummoningEndsOnTheNinthShieldHit) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Shortcut();
  // Reads the kind last set on each spawner, not the borgs alive, so borgs already destroyed still
  // count. It also means the second half of the test needs a newly opened arena.
  auto summoned = [] {
    int n = 0;
    for (int s = 1; s <= 4; ++s) n += Spawner(s)->_spawn_type == SpawnerLogic::SPAWNED_THING::Q1_BORG;
    return n;
  };
  boss->_attack_order_index = 0;  // the summoning is followed by the bullet heck
  boss->_GoToState(S::ATK_SUMMON_BORGS);
  EXPECT_EQ(Panel(1)->_state, PS::BUILD_TO_FLOOR_DENIAL);
  EXPECT_EQ(Panel(3)->_state, PS::IDLE);
  for (int i = 0; i < 400 && boss->_state_phase < 8; ++i) Step();
  ASSERT_GE(boss->_state_phase, 8);
  EXPECT_EQ(summoned(), 2);
  EXPECT_EQ(Spawner(4)->_spawn_type, SpawnerLogic::SPAWNED_THING::Q1_BORG);
  EXPECT_EQ(Spawner(1)->_spawn_type, SpawnerLogic::SPAWNED_THING::Q1_BORG);
  // A touched panel is switched off; only during the summoning.
  boss->InformStringEvent("floor_denied,1");
  EXPECT_EQ(Panel(1)->_state, PS::IDLE);
  // Eight shield hits are borne, the ninth ends the attack at once.
  for (int i = 0; i < 8; ++i) boss->ReceiveAttackResult(Hit(1));
  Step();
  // The number of living borgs is printed on failure because the summoning also ends when none is
  // left, which would look like a miscounted hit.
  ASSERT_EQ(boss->_state, S::ATK_SUMMON_BORGS) << LiveOf("EnemyBorg") << " borgs";
  boss->ReceiveAttackResult(Hit(1));
  Step();
  EXPECT_NE(boss->_state, S::ATK_SUMMON_BORGS);
  EXPECT_EQ(Panel(2)->_state, PS::IDLE);
  // Below half health a third borg comes from spawner 2 or 3.
  ASSERT_TRUE(Arena()) << AllErrors();
  Shortcut();
  // 300 is exactly half of 600 and three borgs are expected, so the boundary itself belongs to the
  // larger summoning.
  boss->_hp = 300;
  boss->_attack_order_index = 0;
  boss->_GoToState(S::ATK_SUMMON_BORGS);
  for (int i = 0; i < 400 && boss->_state_phase < 8; ++i) Step();
  EXPECT_EQ(summoned(), 3);
  // With no borg alive the summoning ends within 12 steps.
  E().pools().RecycleAll("EnemyBorg");
  const int steps = StepsIn(S::ATK_SUMMON_BORGS, 100);
  EXPECT_LE(steps, 13);
}

TEST_F(GreatMotherTest, FloorDeniedActsOnlyDuringTheSummoning) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Shortcut();
  boss->_attack_order_index = 0;
  boss->_GoToState(S::ATK_FLOOR_DENIAL);
  EXPECT_EQ(Panel(3)->_state, PS::BUILD_TO_FLOOR_DENIAL);
  // The same message switches a panel off during the borg summoning; here the panel must go on
  // building although the index is valid.
  boss->InformStringEvent("floor_denied,3");
  EXPECT_EQ(Panel(3)->_state, PS::BUILD_TO_FLOOR_DENIAL);
  // The denial's platforms: all off, the first group on.
  EXPECT_EQ(LevelBuildLogic::_last_puzzle_messages[6], PUZZLE_MSG::FLIP_ON);
  EXPECT_EQ(LevelBuildLogic::_last_puzzle_messages[0], PUZZLE_MSG::FLIP_OFF);
  // 21 s are 1050 steps. When they are over all ten platform groups have been switched on again,
  // including those turned off at the start.
  const int steps = StepsIn(S::ATK_FLOOR_DENIAL, 2000);
  EXPECT_NEAR(steps, 21 / 0.02f, 3);
  for (int id = 0; id <= 9; ++id) EXPECT_EQ(LevelBuildLogic::_last_puzzle_messages[id], PUZZLE_MSG::FLIP_ON);
}

TEST_F(GreatMotherTest, MalformedNumbersInMessagesAreRefusedAndChangeNothing) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Shortcut();
  // The summoning is the state in which "floor_denied" has an effect, so an unchanged panel 1
  // really shows a refusal.
  boss->_GoToState(S::ATK_SUMMON_BORGS);
  for (const char* bad : {"dmg-x", "dmg--5", "dmg-", "dmg-5x", "floor_denied,12", "floor_denied,-1",
                          "floor_denied,x", "floor_denied", "floor_denied,"}) {
    // Without clearing, an old refusal could pass for a new one: "dmg-" is found inside the text
    // left by "dmg--5", and "floor_denied" inside "floor_denied,x".
    boss->last_refusal.clear();
    boss->InformStringEvent(bad);
    EXPECT_NE(boss->last_refusal.find(bad), std::string::npos) << bad;
  }
  EXPECT_EQ(boss->_hp, 600);
  EXPECT_EQ(Panel(1)->_state, PS::BUILD_TO_FLOOR_DENIAL);
  // A well-formed report straight after the bad ones still works: 600 - 7 = 593.
  boss->InformStringEvent("dmg-7");
  EXPECT_EQ(boss->_hp, 593);
}

TEST_F(GreatMotherTest, TheDismissalSparesTheLoneEyeButAlwaysSendsTheBorgsAway) {
  ASSERT_TRUE(Arena()) << AllErrors();
  ASSERT_EQ(GM::_CountBots(), 1);  // the parked eye
  // With a borg present there is something to dismiss besides the eye, so the test can tell
  // sparing the eye from doing nothing.
  QM2::level_builder->CreateObjectAtRuntime(LevelBuildLogic_RUNTIME_OBJ::Q1_BORG, {60, 92, 0});
  Steps(2);
  ASSERT_EQ(LiveOf("EnemyBorg"), 1);
  qmtest::ClearSfxPlays();
  boss->_DesummonBots(true, true);
  EXPECT_EQ(Plays("turret_off"), 1);
  EXPECT_EQ(boss->moving_eye->_drone_state, DS::MOTHER_WAIT);
  EXPECT_TRUE(boss->moving_eye->gameObject()->activeInHierarchy());
  // The borg need not vanish on the call itself; it is given 6 s to leave.
  Steps(300);
  EXPECT_EQ(LiveOf("EnemyBorg"), 0);
}

TEST_F(GreatMotherTest, MachineryBringsFourBotsAndFourTurretsOneInEachSlotRangeAndEndsFourSecondsAfterThreeAreLeft) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Shortcut();
  boss->_GoToState(S::ATK_SUMMON_MACHINERY);
  for (int i = 0; i < 400 && boss->_state_phase < 6; ++i) Step();
  ASSERT_EQ(boss->_state_phase, 6);
  EXPECT_EQ(GM::_CountBots(), 9);  // four bit bots, four turrets and the eye
  // Slots are upper left, upper right, lower left and lower right. Height 95 parts the rows, and
  // the rows part left from right at different places, x 60 above and x 63 below.
  std::vector<int> ranges(4, 0);
  for (eng::Object* t : eng::engine().pools().Live("EnemyTurret")) {
    const eng::Vec3 p = t->transform().position();
    const bool up = p.y > 95;
    const bool left = up ? p.x < 60 : p.x < 63;
    ++ranges[(up ? 0 : 2) + (left ? 0 : 1)];
  }
  EXPECT_EQ(ranges, (std::vector<int>{1, 1, 1, 1}));
  Steps(101);  // into the watch
  ASSERT_EQ(boss->_state_phase, 8);
  boss->_DesummonBots(true, false);
  // The dismissed machines go over time, so the four-second measurement starts only on the step
  // where the count has come down to three.
  for (int i = 0; i < 1000 && GM::_CountBots() > 3; ++i) Step();
  ASSERT_LE(GM::_CountBots(), 3);
  const int steps = StepsIn(S::ATK_SUMMON_MACHINERY, 400);
  EXPECT_NEAR(steps, 4 / 0.02f, 8);
}

TEST_F(GreatMotherTest, TheStormBlowsFromTheStartAndTheFifthStormStartsAgainWithSpawnerOne) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Shortcut();
  boss->_GoToState(S::ATK_BOMB_STORM);
  Step();
  EXPECT_FLOAT_EQ(boss->last_wind, 5);  // full while the clock is still negative
  Steps(49);
  EXPECT_NEAR(boss->last_wind, 2.5f, 0.15f);
  // The 50 steps already run belong to the storm: 18.5 s are 925 steps, leaving about 875 to count
  // here.
  const int steps = StepsIn(S::ATK_BOMB_STORM, 1200);
  EXPECT_NEAR(50 + steps, 18.5f / 0.02f, 3);
  EXPECT_EQ(boss->_mine_spawn_index, 3);
  for (int s = 1; s <= 4; ++s)
    EXPECT_EQ(Spawner(s)->_spawn_type, SpawnerLogic::SPAWNED_THING::Q1_FLYING_MINE) << s;  // 1, 2, 3, 4
  // Four storms use 16 of the 20 places; the fifth opens with spawner 1.
  ASSERT_TRUE(Arena()) << AllErrors();
  Shortcut();
  // The index moves on before it is used. Storms take places 0-3, 4-7, 8-11 and 12-15, so from 15
  // the next mine takes place 16, which must be spawner 1 again.
  boss->_mine_spawn_index = 15;
  boss->_GoToState(S::ATK_BOMB_STORM);
  // Stops as soon as phase 2 is reached, after the first mine and before the second, so the other
  // three spawners must still be untouched.
  for (int i = 0; i < 400 && boss->_state_phase < 2; ++i) Step();
  EXPECT_EQ(Spawner(1)->_spawn_type, SpawnerLogic::SPAWNED_THING::Q1_FLYING_MINE);
  for (int s = 2; s <= 4; ++s) EXPECT_EQ(Spawner(s)->_spawn_type, SpawnerLogic::SPAWNED_THING::NOTHING) << s;
}

TEST_F(GreatMotherTest, SawVolleysComeOnTheirStepsWithOneFreeLane) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Shortcut();
  auto flyers = [] { return static_cast<int>(eng::engine().pools().Live("EnemyRobotFlyer").size()); };
  for (int routine = 1; routine <= 2; ++routine) {
    boss->_GoToState(S::ATK_LAUNCH_SAWS);
    // Both routines run under the same state value, so the state function is set by hand to fix
    // which one is tested.
    boss->StateFn = routine == 1 ? &GM::_STATE_LaunchingSawBlades : &GM::_STATE_LaunchingSawBlades2;
    const int base = flyers();
    std::vector<int> launches;
    for (int step = 1; step <= 200; ++step) {
      const int before = flyers();
      Step();
      // A volley shows as a rise in the number of flyers from one step to the next; its step is
      // counted from the start of the routine.
      if (flyers() > before) launches.push_back(step);
      if (routine == 1 && flyers() > before) {
        EXPECT_EQ(flyers() - before, 2) << "step " << step;
      }
    }
    ASSERT_GE(launches.size(), 2u);
    // Step 103 is 2.06 s and step 121 is 2.42 s. The following volleys come 43 steps (0.86 s) or
    // 23 steps (0.46 s) later.
    EXPECT_EQ(launches[0], routine == 1 ? 103 : 121);
    EXPECT_EQ(launches[1] - launches[0], routine == 1 ? 43 : 23);
    EXPECT_GT(flyers(), base);
    E().pools().RecycleAll("EnemyRobotFlyer");
    // The recycling takes in all live flyers of that template, so the boss must not keep a pointer
    // to an eye that may be back in the pool.
    boss->moving_eye = nullptr;
  }
}

TEST_F(GreatMotherTest, RampagesTakeAWindUpHitThenNoneAndDropRocksEveryNineStepsToTheEnd) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Shortcut();
  for (S rampage : {S::ATK_RAMPAGE_STRAIGHT, S::ATK_RAMPAGE_DIAGONAL}) {
    shots.clear();
    boss->_GoToState(rampage);
    boss->ReceiveAttackResult(Hit(1));
    EXPECT_EQ(boss->_shield_hp, 54);
    // 2.02 s take the boss past the wind-up; the second hit then has to leave the shield at the 54
    // of the first.
    Steps(101);
    boss->ReceiveAttackResult(Hit(1));
    EXPECT_EQ(boss->_shield_hp, 54);
    bool saw_on = false, saw_off_before_spin_down = false;
    // The two rampages have different numbers of phases, so the spin-down is phase 8 in the
    // straight one and 15 in the diagonal one.
    const int spin_down = rampage == S::ATK_RAMPAGE_STRAIGHT ? 8 : 15;
    int settle_rock = 0;
    for (int i = 0; i < 3000 && boss->_state == rampage; ++i) {
      Step();
      saw_on = saw_on || boss->skull_saw_hitbox->gameObject()->activeSelf();
      // Looks only at the very end of the spin-down wait. A saw counts as off either when its
      // object is inactive or when its deactivation time has run out.
      if (boss->_state_phase == spin_down && boss->_wait_time < 0.03f)
        saw_off_before_spin_down = !boss->skull_saw_hitbox->gameObject()->activeSelf() ||
                                   boss->skull_saw_hitbox->_time_til_deactivation <= 0;
      // A rock whose step equals step_ fell on this very step, which shows that rocks go on
      // falling in the phase after the spin-down.
      if (boss->_state_phase == spin_down + 1 && !ShotSteps(PT::Q1_FELL_ROCK_4).empty() &&
          ShotSteps(PT::Q1_FELL_ROCK_4).back() == step_)
        ++settle_rock;
    }
    EXPECT_NE(boss->_state, rampage);
    EXPECT_TRUE(saw_on);
    EXPECT_TRUE(saw_off_before_spin_down);
    EXPECT_GE(settle_rock, 1);
    const std::vector<int> rocks = ShotSteps(PT::Q1_FELL_ROCK_4);
    ASSERT_GT(rocks.size(), 20u);
    // Every 9 steps; the spin-up's last step ends before the rock count, once.
    int tens = 0;
    // A gap of 0 would fail as well, so no two rocks may fall on one step. The single gap of 10 is
    // allowed only among the first seven.
    for (size_t k = 1; k < rocks.size(); ++k) {
      const int gap = rocks[k] - rocks[k - 1];
      EXPECT_TRUE(gap == 9 || (gap == 10 && k < 8)) << "rock " << k << " gap " << gap;
      tens += gap == 10;
    }
    EXPECT_EQ(tens, 1);
    EXPECT_EQ(boss->skull_pivot->localPosition().x, 0);
    EXPECT_FALSE(boss->skull_saw_hitbox->gameObject()->activeSelf() &&
                 boss->skull_saw_hitbox->_time_til_deactivation > 0);
    // Gives back the point lost in the wind-up, so the second rampage also starts from 55 and its
    // first hit again leaves 54.
    boss->_shield_hp = 55;
  }
}

TEST_F(GreatMotherTest, HecksFireOnTheSixthAndThirtiethStepsAndAMissileAimedLeftFacesLeft) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Shortcut();
  PlayerAt({50, 91, 0});
  for (S heck : {S::ATK_BULLET_HECK, S::ATK_MISSILE_HECK}) {
    shots.clear();
    boss->_GoToState(heck);
    for (int i = 0; i < 400 && boss->_state_phase < 2; ++i) Step();
    ASSERT_EQ(boss->_state_phase, 2);
    // Firing steps are counted from the entry into phase 2, not from the start of the attack,
    // whose lead-in is not measured here.
    const int firing_start = step_;
    float goal = boss->_head._goal_head_rotation;
    for (int i = 0; i < 60; ++i) {
      Step();
      // Each step's goal is compared with that of the step before: the head may turn by at most
      // 0.5 per step, and the small addition absorbs float rounding.
      EXPECT_LE(std::abs(boss->_head._goal_head_rotation - goal), 0.5f + 1e-4f);
      goal = boss->_head._goal_head_rotation;
    }
    const PT kind = heck == S::ATK_BULLET_HECK ? PT::Q1_MOTHER_BULLET : PT::Q1_MOTHER_MISSILE;
    const std::vector<int> fired = ShotSteps(kind);
    ASSERT_FALSE(fired.empty());
    EXPECT_EQ(fired[0] - firing_start, heck == S::ATK_BULLET_HECK ? 6 : 30);
    if (heck == S::ATK_MISSILE_HECK) {
      for (const Shot& s : shots)
        if (s.kind == kind) {
          EXPECT_LT(s.scale_x, 0);  // faces left, toward the hero
        }
    } else {
      // One bullet each sixth step: 6, 12 and so on to 60 make ten in the 60 steps watched.
      EXPECT_EQ(fired.size(), 10u);
    }
    const int steps = StepsIn(heck, 1000);
    // 9 + 0.5 + 1 = 10.5 s are 525 steps from the start of firing. 60 of them ran in the loop
    // above, so about 465 remain.
    EXPECT_NEAR(steps + 60, (9 + 0.5f + 1) / 0.02f, 4);
  }
}

}  // namespace
}  // namespace greatmothertest
