// The phalanx in its arena "demo_phalanx": the wait, the boot-up and the attack cycle with its
// beam-mill rules, the ammo bag, the bullet-wing levels, the gravity well's throw and the defeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "bosses/second_gen/phalanx_logic.h"
#include "core/db.h"
#include "core/projectile_services.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/screen_covers_logic.h"
#include "engine/core/engine.h"
#include "foes/creatures/varmint_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"
#include "tests/app/placed_scene.h"
#include "tests/support/sfx_record.h"
#include "tests/support/hit_received.h"

namespace phalanxtest {
namespace {

using apptest::Live;
using apptest::Only;
using S = PhalanxLogic::STATE;

class PhalanxTest : public apptest::PlacedSceneTest {
 protected:
  bool Arena() {
    QM2::save_file->ClearObjectCodes(false);
    builder->SetDoorEndId(9000);
    if (!Open("demo_phalanx")) return false;
    if (!QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_GOD_MODE))
      QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
    // Past the trigger by the door (it would start the battle again when the well draws the player).
    QM2::vizu_script->GetTransform()->SetPosition({30, 75, 0});
    p = Only<PhalanxLogic>();
    return p != nullptr;
  }
  void Steps(int n) { Frames(n, 0.02f); }
  static Hurtbox_AttackResult Hit(int damage, float knock = 0) {
    return qmtest::HitReceived(damage, Hitbox_ATK_EFFECT::NONE, {knock, 0});
  }
  PhalanxLogic* p = nullptr;
};

TEST_F(PhalanxTest, ItWaitsUnhurtableWithItsPointsThenBootsUpIntoBreadAndButterWithTheNestDropNext) {
  ASSERT_TRUE(Arena()) << AllErrors();
  EXPECT_EQ(p->platform_index, 60);
  EXPECT_EQ(p->travel_data[0].size(), 4u);
  EXPECT_EQ(p->travel_data[3].size(), 3u);
  Steps(30);
  EXPECT_EQ(p->_state, S::PREBATTLE_WAIT);
  EXPECT_FALSE(p->_hurtable);
  EXPECT_FALSE(p->_bar_shown);
  EXPECT_EQ(p->_bullet_spawn_vert_dist, 36);
  EXPECT_EQ(p->_bullet_spawn_hort_dist, 80);

  p->InformStringEvent("start_battle");
  ASSERT_EQ(p->_state, S::BOOTING_UP);
  int steps = 0;
  bool hurtable_before_last_bomb = false;
  while (p->_state == S::BOOTING_UP && steps < 3000) {
    if (p->_state_phase < 40 && p->_state_phase != 39 && p->_hurtable) hurtable_before_last_bomb = true;
    Steps(1);
    ++steps;
  }
  EXPECT_FALSE(hurtable_before_last_bomb);
  EXPECT_EQ(p->_state, S::ATK_BREAD_N_BUTTER);
  EXPECT_EQ(p->_ATK_ORDER_INDEX, 1);
  EXPECT_TRUE(p->_USE_NEST);
  EXPECT_TRUE(p->_bar_shown);  // the cues not reached at the hand-over ran then
  EXPECT_TRUE(p->_hurtable);
  // Each bombardment dropped every point once: the shuffled table still holds 0 to 16.
  std::set<int> seen(p->_bombard_randomize_array.begin(), p->_bombard_randomize_array.end());
  EXPECT_EQ(seen.size(), 17u);
}

TEST_F(PhalanxTest, BeamMillEntriesRunOncePerStageAndASkippedEntryPassesOnInTheSameStep) {
  ASSERT_TRUE(Arena()) << AllErrors();
  p->_ATK_ORDER_INDEX = 1;
  p->_ChooseNextAttack();  // entry 2: the first ATK_BEAM_MILL_100 always runs
  EXPECT_EQ(p->_state, S::ATK_BEAM_MILL_100);
  Steps(1);
  EXPECT_EQ(p->_PREV_BEAM_MILL_STAGE, p->_CURR_STAGE_CONFIG);
  p->_ATK_ORDER_INDEX = 1;
  p->_ChooseNextAttack();  // the same stage: on to the gravity well at once
  EXPECT_EQ(p->_state, S::ATK_GRAVITY_WELL);
  EXPECT_EQ(p->_ATK_ORDER_INDEX, 3);
  EXPECT_EQ(p->_state_phase, 0);
  p->_beam_33_ON = false;
  p->_ChooseNextAttack();  // entry 4 skipped: entry 5
  EXPECT_EQ(p->_state, S::ATK_BREAD_N_BUTTER);
  p->_beam_33_ON = true;
  p->_ATK_ORDER_INDEX = 3;
  p->_ChooseNextAttack();
  EXPECT_EQ(p->_state, S::ATK_BEAM_MILL_33);
  // The dive drops alternate.
  p->_USE_NEST = true;
  p->_StateGoTo(S::ATK_DIVE_DROP);
  EXPECT_TRUE(p->_InState(&PhalanxLogic::_STATE_AttackNestDrop));
  p->_StateGoTo(S::ATK_DIVE_DROP);
  EXPECT_TRUE(p->_InState(&PhalanxLogic::_STATE_AttackBombardment));
}

TEST_F(PhalanxTest, TheAmmoBagGrowsAsHealthFallsAndTheClipShrinks) {
  ASSERT_TRUE(Arena()) << AllErrors();
  struct Case {
    int hp;
    std::set<int> kinds;
    int clip;
  };
  for (const Case& c : {Case{3500, {0}, 3}, Case{3100, {0, 1}, 3}, Case{2500, {0, 1, 2}, 3},
                        Case{2100, {0, 1, 2, 3, 4}, 3}, Case{1050, {0, 1, 2, 3, 4}, 2},
                        Case{525, {0, 1, 2, 3, 4}, 1}}) {
    p->_hp = c.hp;
    p->_curr_beak_proj_type = 0;
    p->_ReplenishBreadNButterAmmo();
    EXPECT_EQ(std::set<int>(p->_ammo_type_list.begin(), p->_ammo_type_list.end()), c.kinds) << c.hp;
    EXPECT_EQ(p->_CURR_MAX_AMMO, c.clip) << c.hp;
    if (c.kinds.size() > 1) {
      EXPECT_NE(p->_ammo_type_list.front(), 0) << c.hp;
    }
  }
  // A drawn drone kind is skipped with 3 roars or fewer left.
  p->_hp = 2000;
  p->_ammo_type_list = {4, 2};
  p->_leftover_ammo = 1;
  p->_bread_attacks_left = 3;
  p->_DepleteAmmo(false);
  EXPECT_EQ(p->_curr_beak_proj_type, 2);
  EXPECT_EQ(p->_leftover_ammo, p->_CURR_MAX_AMMO);
}

TEST_F(PhalanxTest, BulletWingLevelsFollowHealthAndTheOneSidedPatternAlternates) {
  ASSERT_TRUE(Arena()) << AllErrors();
  std::vector<int> levels;
  for (int i = 0; i < 4; ++i) {
    p->_SetBulletWingsDifficultyLevel();
    levels.push_back(p->_bullet_wings_difficulty_level);
  }
  EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, 2}));
  p->_hp = 2000;
  std::vector<bool> sides;
  for (int i = 0; i < 3; ++i) {
    p->_SetBulletWingsDifficultyLevel();
    EXPECT_EQ(p->_bullet_wings_difficulty_level, 3);
    sides.push_back(p->_bullets_all_go_right);
  }
  EXPECT_EQ(sides, (std::vector<bool>{true, false, true}));
  for (auto [hp, level] : {std::pair{1500, 4}, {1000, 5}}) {
    p->_hp = hp;
    p->_SetBulletWingsDifficultyLevel();
    EXPECT_EQ(p->_bullet_wings_difficulty_level, level);
  }
}

TEST_F(PhalanxTest, TheKillRecordsTheVictoryRunsTheCountdownAndEndsInThePool) {
  ASSERT_TRUE(Arena()) << AllErrors();
  p->InformStringEvent("start_battle_debug");
  EXPECT_EQ(p->_state, S::ATK_GRAVITY_WELL);
  EXPECT_FALSE(p->ReceiveAttackResult(Hit(100, 20)));
  EXPECT_EQ(p->_hp, 3400);
  EXPECT_TRUE(p->ReceiveAttackResult(Hit(3400)));
  EXPECT_EQ(p->_state, S::DEFEAT);
  EXPECT_TRUE(p->ReceiveAttackResult(Hit(10)));  // before the first step: nothing repeated
  Steps(1);
  EXPECT_FALSE(p->_hurtable);
  EXPECT_TRUE(QM2::save_file->OC_Exists("phalanx_praise"));
  EXPECT_FALSE(QM2::save_file->OC_Exists("fighting_PHALANX"));
  Steps(80);  // past 1.5 s: the bar leaves
  EXPECT_FALSE(p->_bar_shown);
  qmtest::ClearSfxPlays();
  int blast_step = 0;
  for (int i = 0; i < 1200 && p->_state_phase < 30; ++i, ++blast_step) Steps(1);
  EXPECT_GE(p->_state_phase, 30);
  EXPECT_NEAR(blast_step * 0.02f, 1 + 13, 0.3f);  // a second's wait, then thirteen charges
  std::vector<float> pitches;
  for (const qmtest::SfxPlay& s : qmtest::SfxPlays())
    if (!s.common && s.name == "shock_panel_charge") pitches.push_back(s.pitch);
  ASSERT_EQ(pitches.size(), 13u);
  for (int i = 0; i < 13; ++i) EXPECT_NEAR(pitches[i], 0.4f + 0.033333f * (17 - i), 1e-3f) << i;
  Steps(1200);
  EXPECT_TRUE(p->IsRecycled());
}

// Each entry of the cycle, run from its state entry, hands over to the next entry in its own time
// (the bread and butter by its roars, the others by their phases), facing no fault on the way.
TEST_F(PhalanxTest, EveryAttackRunsToItsHandOverToTheNextEntry) {
  ASSERT_TRUE(Arena()) << AllErrors();
  p->InformStringEvent("start_battle_debug");
  struct Case {
    int index;  // the entry in the cycle
    S state;
    float longest;  // seconds
  };
  for (const Case& c : {Case{0, S::ATK_DIVE_DROP, 40}, Case{0, S::ATK_DIVE_DROP, 40},
                        Case{1, S::ATK_BREAD_N_BUTTER, 60}, Case{2, S::ATK_BEAM_MILL_100, 45},
                        Case{3, S::ATK_GRAVITY_WELL, 20}, Case{6, S::ATK_BULLET_WINGS, 60}}) {
    p->_ATK_ORDER_INDEX = c.index;
    p->_PREV_BEAM_MILL_STAGE = -100;
    p->_StateGoTo(c.state);
    ASSERT_EQ(p->_state, c.state);
    int steps = 0;
    const int limit = static_cast<int>(c.longest / 0.02f);
    while (p->_state == c.state && p->_ATK_ORDER_INDEX == c.index && steps < limit) {
      Steps(1);
      ++steps;
    }
    EXPECT_LT(steps, limit) << static_cast<int>(c.state);
    // After the well the beam mill of entry 4 runs only with its 33 % roll, else entry 5 follows.
    const int next = c.state == S::ATK_GRAVITY_WELL && !p->_beam_33_ON ? 5 : (c.index + 1) % 7;
    EXPECT_EQ(p->_ATK_ORDER_INDEX, next) << static_cast<int>(c.state);
    EXPECT_EQ(AllErrors(), "");
  }
}

// The well holds the player from the swallow to the spit, moves the arena to its next stage and
// throws downward; the grunts and drones go at the swallow.
TEST_F(PhalanxTest, TheGravityWellSwallowsSpitsDownwardAndAdvancesTheStage) {
  ASSERT_TRUE(Arena()) << AllErrors();
  p->InformStringEvent("start_battle_debug");
  p->_ATK_ORDER_INDEX = 3;
  p->_shields_to_summon = 3;
  p->_SummonShieldDrone();
  Steps(20);
  EXPECT_EQ(p->NumVarmints(true), 3);
  const int stage = p->_CURR_STAGE_CONFIG;
  int steps = 0;
  while (p->_state_phase < 10 && steps++ < 1000) Steps(1);
  ASSERT_EQ(p->_state_phase, 10);
  EXPECT_TRUE(QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_COMBO_DEVOURED));
  for (eng::Object* o : BossFrame::LiveObjects(VarmintLogic::kTemplate))
    EXPECT_TRUE(o->GetComponent<VarmintLogic>()->_InState(&VarmintLogic::_STATE_DroneSwitchingOff));
  while (p->_state_phase < 20 && steps++ < 2000) Steps(1);
  EXPECT_EQ(p->_CURR_STAGE_CONFIG, (stage + 1) % 4);
  EXPECT_EQ(p->_curr_travel_list, p->_CURR_STAGE_CONFIG);
  EXPECT_GE(DB::t_temp_attack_stat.knock_back_angle, 255);
  EXPECT_LT(DB::t_temp_attack_stat.knock_back_angle, 285);
  Steps(2);
  EXPECT_FALSE(QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_COMBO_DEVOURED));
}

// Wing bullets come in from the frame's edges: a side takes all 37 heights, corners included; the
// bottom edge takes 80 places, without the right corner.
TEST_F(PhalanxTest, FeatherBulletsSpawnOnTheFrameEdges) {
  ASSERT_TRUE(Arena()) << AllErrors();
  const auto spawns = [this](int level) {
    std::set<std::pair<int, int>> at;  // in eighths of a unit
    for (int i = 0; i < 1500; ++i) {
      p->_misc_counter = 99;  // a bullet on every call
      p->_ShootFireFeather(level);
      std::vector<ProjectileLogic*> live = Live<ProjectileLogic>();
      for (ProjectileLogic* b : live) {
        const eng::Vec3 q = b->transform().position();
        at.insert({static_cast<int>(std::lround(q.x * 8)), static_cast<int>(std::lround(q.y * 8))});
      }
      for (ProjectileLogic* b : live) b->gameObject()->SetActive(false);
    }
    return at;
  };
  p->_bullets_all_go_right = false;  // level 3: the left edge
  const auto left = spawns(3);
  EXPECT_EQ(left.size(), 37u);
  EXPECT_TRUE(left.count({8 * 8, 75 * 8}) && left.count({8 * 8, 111 * 8}));
  for (auto [x, y] : left) EXPECT_EQ(x, 64);
  const auto bottom = spawns(1);
  EXPECT_EQ(bottom.size(), 80u);
  EXPECT_TRUE(bottom.count({8 * 8, 75 * 8}));
  EXPECT_FALSE(bottom.count({88 * 8, 75 * 8}));
}

// The jewel glows when its colour changes, not when the same colour is asked for again; strong hits
// shake it, except in the boot-up and the beam mill.
TEST_F(PhalanxTest, TheJewelGlowsOncePerColourAndShakesOnlyOutsideTheBootUpAndTheBeamMill) {
  ASSERT_TRUE(Arena()) << AllErrors();
  using J = PhalanxLogic::JEWEL_ANIM;
  p->_AnimateJewel(J::GREEN);
  Steps(10);  // 0.2 s: the swell's height
  EXPECT_NEAR(p->_sprite_jewel_halo->color().a, 155 / 255.f, 0.03f);
  Steps(20);  // the glow over, faint
  EXPECT_NEAR(p->_sprite_jewel_halo->color().a, 50 / 255.f, 0.03f);
  p->_AnimateJewel(J::GREEN);
  Steps(10);
  EXPECT_NEAR(p->_sprite_jewel_halo->color().a, 50 / 255.f, 0.03f);  // no second glow
  p->_AnimateJewel(J::BLUE);
  Steps(10);
  EXPECT_NEAR(p->_sprite_jewel_halo->color().a, 155 / 255.f, 0.03f);

  const eng::Vec3 rest = p->jewel_transform->localPosition();
  const auto shaken = [&](S state) {
    p->_StateGoTo(state);
    p->ReceiveAttackResult(Hit(1, 20));
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
      Steps(1);
      const eng::Vec3 at = p->jewel_transform->localPosition();
      moved = moved || std::fabs(at.x - rest.x) + std::fabs(at.y - rest.y) > 1e-4f;
    }
    Steps(20);
    return moved;
  };
  EXPECT_FALSE(shaken(S::BOOTING_UP));
  p->_PREV_BEAM_MILL_STAGE = -100;
  EXPECT_FALSE(shaken(S::ATK_BEAM_MILL_100));
  EXPECT_TRUE(shaken(S::ATK_BREAD_N_BUTTER));
}

// The beam cross hurts from its firing to the end of its second spin (11.425 s and 10.625 s); a
// defeat in the middle switches it off and shrinks it away within a second.
TEST_F(PhalanxTest, TheBeamsHurtFromFiringToTheSecondSpinsEndAndADefeatPutsThemOut) {
  ASSERT_TRUE(Arena()) << AllErrors();
  p->InformStringEvent("start_battle_debug");
  p->_ATK_ORDER_INDEX = 1;
  p->_ChooseNextAttack();
  ASSERT_EQ(p->_state, S::ATK_BEAM_MILL_100);
  const auto live = [this] { return p->_beam_mill1_hitbox->gameObject()->activeSelf(); };
  int live_steps = 0, wrong = 0;
  for (int i = 0; i < 2500 && p->_state == S::ATK_BEAM_MILL_100; ++i) {
    Steps(1);
    const bool spinning = p->_state_phase >= 20 && p->_state_phase <= 31;
    live_steps += live();
    wrong += live() != spinning && p->_state == S::ATK_BEAM_MILL_100;
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_NEAR(live_steps * 0.02f, 11.425f + 10.625f, 0.1f);
  EXPECT_NE(p->_state, S::ATK_BEAM_MILL_100);  // handed over after its rest

  p->_PREV_BEAM_MILL_STAGE = -100;
  p->_ATK_ORDER_INDEX = 1;
  p->_ChooseNextAttack();
  while (p->_state_phase < 20) Steps(1);
  Steps(100);
  ASSERT_TRUE(live());
  p->ReceiveAttackResult(Hit(5000));
  Steps(1);
  EXPECT_FALSE(live());
  Steps(55);
  EXPECT_LT(p->beam_mills_transform->localScale().x, 0.01f);
}

// The beam cross's firing flashes the whole screen red; a player who switched flashing off is
// spared that flash (the hall's hazes still fill).
TEST_F(PhalanxTest, WithFlashingOffTheBeamsFireWithoutTheRedScreenFlash) {
  ASSERT_TRUE(Arena()) << AllErrors();
  auto* covers = dynamic_cast<ScreenCoversLogic*>(QM2::screen_covers);
  ASSERT_NE(covers, nullptr);
  p->InformStringEvent("start_battle_debug");
  for (const bool off : {true, false}) {
    SCOPED_TRACE(off ? "flashing off" : "flashing on");
    QM2::save_file->flashing_disabled = off;
    p->_PREV_BEAM_MILL_STAGE = -100;
    p->_ATK_ORDER_INDEX = 1;
    p->_ChooseNextAttack();
    ASSERT_EQ(p->_state, S::ATK_BEAM_MILL_100);
    while (p->_state_phase < 20) Steps(1);
    float strongest = 0.f;
    for (int i = 0; i < 100; ++i) {
      Steps(1);
      strongest = std::max(strongest, covers->HazeColor().a);
    }
    if (off)
      EXPECT_EQ(strongest, 0.f);
    else
      EXPECT_GT(strongest, 0.9f);
    EXPECT_GT(p->_sprite_haze2->color().a, 0.9f);
    while (p->_state == S::ATK_BEAM_MILL_100) Steps(1);
  }
  QM2::save_file->flashing_disabled = false;
}

TEST_F(PhalanxTest, AnEmptyTravelListFailsNamingItsStage) {
  ASSERT_TRUE(Arena()) << AllErrors();
  p->travel_data[0].clear();
  try {
    p->_GetNextTravelLocation();
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("stage 0"), std::string::npos) << e.what();
  }
}

int Plays(const char* name) {
  int n = 0;
  for (const qmtest::SfxPlay& s : qmtest::SfxPlays()) n += !s.common && s.name == name;
  return n;
}

// Strong hits out of the boot-up screech with a chance of 0.33, never twice within 1.5 s; weak hits
// never do.
TEST_F(PhalanxTest, StrongHitsScreechAtAThirdsChanceAndNeverTwiceWithinOneAndAHalfSeconds) {
  ASSERT_TRUE(Arena()) << AllErrors();
  p->InformStringEvent("start_battle_debug");
  p->_StateGoTo(S::ATK_BREAD_N_BUTTER);
  qmtest::ClearSfxPlays();
  for (int i = 0; i < 100; ++i) {
    p->_pain_screech_timer = -100;
    p->ReceiveAttackResult(Hit(0, 14));
  }
  EXPECT_EQ(Plays("phalanx_screech"), 0);
  // Always past the wait: a third of 600 strong hits screech.
  int screeches = 0;
  for (int i = 0; i < 600; ++i) {
    qmtest::ClearSfxPlays();
    p->_pain_screech_timer = -100;
    p->ReceiveAttackResult(Hit(0, 20));
    screeches += Plays("phalanx_screech");
  }
  EXPECT_GT(screeches, 160);
  EXPECT_LT(screeches, 240);
  // A strong hit on every step for 30 s: the screeches stand more than 1.5 s apart.
  std::vector<int> at;
  for (int i = 0; i < 1500; ++i) {
    qmtest::ClearSfxPlays();
    p->_StateGoTo(S::ATK_BREAD_N_BUTTER);  // keeps the attack's own roars and screeches away
    p->ReceiveAttackResult(Hit(0, 20));
    if (Plays("phalanx_screech") > 0) at.push_back(i);
    Steps(1);
  }
  ASSERT_GE(at.size(), 15u);
  for (size_t i = 1; i < at.size(); ++i) EXPECT_GT((at[i] - at[i - 1]) * 0.02f, 1.5f - 1e-4f) << i;
}

// The jewel's change of colour chimes only once the health bar is up.
TEST_F(PhalanxTest, NoJewelSoundPlaysBeforeTheBarExists) {
  ASSERT_TRUE(Arena()) << AllErrors();
  using J = PhalanxLogic::JEWEL_ANIM;
  qmtest::ClearSfxPlays();
  ASSERT_FALSE(p->_bar_shown);
  p->_AnimateJewel(J::GREEN);
  p->_AnimateJewel(J::BLUE);
  Steps(5);
  EXPECT_EQ(Plays("phalanx_jewel"), 0);
  p->InformStringEvent("start_battle_debug");
  ASSERT_TRUE(p->_bar_shown);
  qmtest::ClearSfxPlays();
  p->_AnimateJewel(J::GREEN);
  p->_AnimateJewel(J::GREEN);
  Steps(5);
  EXPECT_EQ(Plays("phalanx_jewel"), 1);
}

// A player held in the well when the bird falls is spat out 2.5 s after the kill.
TEST_F(PhalanxTest, APlayerHeldInTheWellAtTheKillIsSpatOutTwoAndAHalfSecondsLater) {
  ASSERT_TRUE(Arena()) << AllErrors();
  p->InformStringEvent("start_battle_debug");
  int steps = 0;
  while (p->_state_phase < 10 && steps++ < 1000) Steps(1);
  ASSERT_TRUE(QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_COMBO_DEVOURED));
  EXPECT_TRUE(p->ReceiveAttackResult(Hit(p->_hp)));
  ASSERT_EQ(p->_state, S::DEFEAT);
  int held = 0;
  while (QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_COMBO_DEVOURED) && held < 500) {
    Steps(1);
    ++held;
  }
  // 1.5 s and 1 s waits each end on the step after, and the defeat's first step sets them up.
  EXPECT_NEAR(held * 0.02f, 2.5f, 0.07f);
  EXPECT_GT(held * 0.02f, 2.5f);
}

// The spit fades the swelled well out and puts it back to its resting size; the fight leaves no
// objects or tweens behind, so the next stage starts with what the last one had.
TEST_F(PhalanxTest, AfterTheSpitTheWellIsClearAndSmallAndNothingPilesUp) {
  ASSERT_TRUE(Arena()) << AllErrors();
  p->InformStringEvent("start_battle_debug");
  Steps(5);
  const size_t objects_before = eng::engine().ObjectCount();
  p->_ATK_ORDER_INDEX = 3;
  p->_StateGoTo(S::ATK_GRAVITY_WELL);
  int steps = 0;
  while (p->_state_phase < 30 && steps++ < 2000) Steps(1);
  ASSERT_EQ(p->_state_phase, 30);
  EXPECT_EQ(p->_sprite_grav_circle->color().a, 0);
  EXPECT_LE(p->circle_effect_transform->localScale().x, 1);
  EXPECT_LE(p->circle_effect_transform->localScale().y, 1);
  Steps(200);  // the lingering particles and the platforms' moves run out
  EXPECT_LE(eng::engine().ObjectCount(), objects_before + 20);
  EXPECT_LT(eng::engine().tweens().ActiveCount(), 20);
  EXPECT_EQ(AllErrors(), "");
}

// The boss goes with its engine: a nest that bursts in a later engine's room, with no phalanx
// there, asks no boss how many small foes are out, and all four aviads come out.
TEST_F(PhalanxTest, ANestBurstingInALaterEngineReachesNoBossOfTheLastOne) {
  ASSERT_TRUE(Arena()) << AllErrors();
  ASSERT_EQ(ProjectileServices::phalanx, p);
  p = nullptr;
  engine_ = &eng::Engine::Reset(eng::EngineSettings{qmtest::DataDir(), persistent_dir_, 0.02f, 12345, false});
  E().resources().SetDataDir(scratch_);
  EXPECT_EQ(ProjectileServices::phalanx, nullptr);
  ASSERT_TRUE(qmtest::StartMainScene(E()));
  builder = QM2::level_builder;
  ASSERT_TRUE(Open("road_01")) << AllErrors();
  const size_t aviads_before = Live<VarmintLogic>().size();
  ProjectileLogic* nest =
      QM2::item_gen->SummonProjectile({20, 20, 0})
          ->SetProjectileType(ProjectileLogic::PROJECTILE_TYPE::PHALANX_NEST, nullptr)
          ->SetMovement(ProjectileLogic::PROJECTILE_MOVE::STRAIGHT, {0, -5}, 0.f, 0.f, 0.f, false, 0.f, 0.f);
  Hurtbox_AttackResult landed;
  landed.atk_status = Hitbox_ATK_STATUS::PROJ_END;
  landed.collided_layer_mask = GL::mask_GROUND;
  nest->InformAttackResult(landed);
  EXPECT_EQ(Live<VarmintLogic>().size() - aviads_before, 4u);
  EXPECT_EQ(AllErrors(), "");
}

}  // namespace
}  // namespace phalanxtest
