// The man-eater plant: catching and spitting the player (item 107's short chew, the mash that
// shortens the chew, the hair reset at the spit, the 2.5 s before a new catch), what each variant
// catches and swallows, a defeat while chewing, the friendly plant's feeding script, its tentacles'
// limits, and its set-up words.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/gl.h"
#include "core/i_control_adapter.h"
#include "foes/creatures/crawler_logic.h"
#include "port/virtual_controller.h"
#include "port/virtual_stick.h"
#include "script/director_logic.h"
#include "tests/foes/creatures/plants_fixture.h"
#include "tests/support/sfx_record.h"

namespace plantstest {
namespace {

using PS = ManEaterLogic::PLANT_STATE;
using ST = ManEaterLogic::SWALLOW_TYPE;

// Shared steps for the plant's tests. A test opens a plant, feeds it the player, then steps the
// game and watches the plant's state; a step is 0.02 s of game time, so counts of steps stand for
// fixed times.
class ManEaterTest : public PlantTest {
 protected:
  // This flag belongs to the player's script, not to the plant, so it tells when the player is
  // really let go, which comes after the plant has entered SPIT.
  static bool Devoured() { return QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_COMBO_DEVOURED); }
  // The player stepped onto a hidden plant: it is caught and chewed.
  void FeedPlayer(ManEaterLogic* plant) {
    // A plant set up with no spit yet keeps the player out for the first 2.5 s of game time.
    while (eng::time().time < 2.6f) Steps(1);
    // 0.3 above the plant's origin is where a plant still under the sand catches; the revealed one
    // is offered its catch at 1.8. A failed ASSERT here leaves only this helper, and the calling
    // test goes on.
    const eng::Vec3 at = plant->transform().position();
    ParkPlayer({at.x, at.y + 0.3f, 0});
    ASSERT_TRUE(StepUntil([&] { return plant->_state == PS::CHEWING_TO_SPIT; }, 60));
    ASSERT_TRUE(plant->PlayerInMouth());
  }
  static void OwnItem107() { QM2::save_file->AddItemToolOrStatusIdToInventory(107, 1, true); }
  static int CommonPlays(int slot) {
    int n = 0;
    // The bool adds 1 for a matching play and 0 otherwise. The record runs on until it is cleared,
    // so a test that counts must call ClearSfxPlays first.
    for (const qmtest::SfxPlay& p : qmtest::SfxPlays()) n += p.common && p.slot == slot;
    return n;
  }
  // A value put into stickInput stays until it is overwritten, so a test releases the stick by
  // writing zeros itself.
  static VirtualStick* LeftStick() { return QM2::director->control->vc->GetStick(Stick::Left); }
};

TEST_F(ManEaterTest, WithItem107ThePlayerIsSpatOutAFifthOfASecondAfterChewingStartsAndIsSafeFor2Point5s) {
  ManEaterLogic* plant = OpenPlant("");
  ASSERT_NE(plant, nullptr) << AllErrors();
  EXPECT_EQ(plant->_state, PS::WAITING_BENEATH_SAND);
  OwnItem107();
  FeedPlayer(plant);
  EXPECT_TRUE(Devoured());
  int steps = 0;
  // The cap of 300 ends the loop if the plant never stops chewing; the check of the count below
  // then fails instead of the test hanging.
  while (plant->_state == PS::CHEWING_TO_SPIT && steps < 300) {
    Steps(1);
    ++steps;
  }
  EXPECT_NEAR(steps, 10, 1);  // 0.2 s of chewing
  EXPECT_EQ(plant->_state, PS::SPIT);
  ASSERT_TRUE(StepUntil([&] { return !Devoured(); }, 120));
  const float spat_at = eng::time().time;
  EXPECT_FALSE(plant->PlayerInMouth());
  // The plant stamps its spit time in the same step that frees the player, so the 2.5 s run from
  // the release and not from the start of SPIT.
  EXPECT_FLOAT_EQ(plant->_prev_time_spit_player, spat_at);
  // Back in the revealed scan's box it is not caught again until 2.5 s have passed.
  ASSERT_TRUE(StepUntil([&] { return plant->_state == PS::IDLE_REVEALED; }, 120));
  const eng::Vec3 at = plant->transform().position();
  bool caught_early = false;
  // Stopping at 2.4 s leaves five steps of margin before the limit; the wait that follows allows
  // 20 steps, or 0.4 s, which carries the clock past 2.5 s.
  while (eng::time().time - spat_at < 2.4f) {
    ParkPlayer({at.x, at.y + 1.8f, 0});
    Steps(1);
    caught_early |= plant->_state != PS::IDLE_REVEALED;
  }
  EXPECT_FALSE(caught_early);
  ASSERT_TRUE(StepUntil(
      [&] {
        ParkPlayer({at.x, at.y + 1.8f, 0});
        return plant->_state == PS::CHOMP_FROM_REVEALED;
      },
      20));
  EXPECT_GE(eng::time().time - spat_at, 2.5f);
}

TEST_F(ManEaterTest, TenFreshUpPushesShortenTheChewByTwoAndAHalfSecondsWhileHoldingUpCountsOnce) {
  ManEaterLogic* plant = OpenPlant("");
  ASSERT_NE(plant, nullptr) << AllErrors();
  FeedPlayer(plant);
  // _wait_time counts up while the plant chews. A push adds 0.25 to it, which brings the end of
  // the chew nearer without changing its length.
  const float before = plant->_wait_time;
  LeftStick()->stickInput = {0, 100};  // held up for five frames: one push
  Steps(5);
  // Five steps give 0.1 and the single push 0.25, so 0.35 in all; counting the held stick in each
  // step would give 1.35.
  EXPECT_NEAR(plant->_wait_time - before, 5 * 0.02f + 0.25f, 1e-3f);
  LeftStick()->stickInput = {};
  Steps(1);
  // Read only after a step with the stick at rest, so that the first push of the loop counts as a
  // fresh one.
  const float start = plant->_wait_time;
  for (int i = 0; i < 10; ++i) {
    LeftStick()->stickInput = {0, 100};
    Steps(1);
    LeftStick()->stickInput = {};
    Steps(1);
  }
  // Each round takes two steps, one pushed and one released: 20 steps give 0.4 and ten pushes 2.5,
  // together 2.9.
  EXPECT_NEAR(plant->_wait_time - start, 20 * 0.02f + 2.5f, 1e-3f);
  // A push sideways or down is no mash.
  const float side = plant->_wait_time;
  LeftStick()->stickInput = {100, 0};
  Steps(1);
  LeftStick()->stickInput = {0, -100};
  Steps(1);
  LeftStick()->stickInput = {};
  EXPECT_NEAR(plant->_wait_time - side, 2 * 0.02f, 1e-3f);
}

TEST_F(ManEaterTest, WithoutPinkHairTheHairIsResetOnceWhenThePlayerIsSpatOut) {
  struct Case {
    int hair;  // 0 pink, 3 red
    int resets;
  };
  for (const Case& c : {Case{3, 1}, Case{0, 0}}) {
    ManEaterLogic* plant = OpenPlant("");
    ASSERT_NE(plant, nullptr) << AllErrors();
    // The colour has to be set before the catch, because the plant has already noted by the time
    // it chews whether there is hair to reset.
    QM2::save_file->GeneralInt(SaveFile::SAVE_ENUMS::HAIR_COLOR) = c.hair;
    qmtest::ClearSfxPlays();
    FeedPlayer(plant);
    EXPECT_EQ(plant->_gales_hair_changed, c.resets == 1);
    ASSERT_TRUE(StepUntil([&] { return plant->_state == PS::SPIT; }, 300));
    EXPECT_EQ(CommonPlays(157), 0);  // nothing before the spit
    ASSERT_TRUE(StepUntil([&] { return !Devoured(); }, 120));
    // Another 1.2 s after the release, so that a second reset sound would show up in the count.
    Steps(60);
    EXPECT_EQ(CommonPlays(157), c.resets) << c.hair;
    EXPECT_EQ(QM2::save_file->GeneralInt(SaveFile::SAVE_ENUMS::HAIR_COLOR), 0) << c.hair;
    EXPECT_FALSE(plant->_gales_hair_changed);
  }
}

TEST_F(ManEaterTest, OnlyMutantAndFriendlyPlantsCatchCrawlersAndASwallowedFoeHealsTenUpToTheMaximum) {
  for (const std::string variant : {"", "initial_behavior=mutant"}) {
    ManEaterLogic* plant = OpenPlant(variant);
    ASSERT_NE(plant, nullptr) << AllErrors();
    const eng::Vec3 at = plant->transform().position();
    EventRecorder* bug = StandIn(GL::num_layer_CUSTOMPARTICLE, {at.x, at.y + 0.3f, 0});
    // 0.4 s covers the catch and the pull that ends 0.2 s later, while the mutant plant is still
    // chewing afterwards.
    Steps(20);
    if (variant.empty()) {
      EXPECT_EQ(plant->_state, PS::WAITING_BENEATH_SAND);
      EXPECT_TRUE(bug->heard.empty());
      bug->gameObject()->SetActive(false);
      continue;
    }
    EXPECT_EQ(plant->hp, 100);
    // Lowered during the chew, before the meal heals. Ten more would make 105, so ending at 100
    // shows the cap at work.
    plant->hp = 95;
    ASSERT_EQ(plant->_swallowed_type, ST::ENEMY);
    ASSERT_EQ(bug->heard.size(), 2u);
    EXPECT_EQ(bug->heard[0], "about_to_be_devoured");
    EXPECT_EQ(bug->heard[1], "devoured");  // once pulled in, 0.2 s later
    ASSERT_TRUE(StepUntil([&] { return plant->_state == PS::SWALLOWING; }, 200));
    ASSERT_TRUE(StepUntil([&] { return plant->_swallowed_type == ST::NOTHING; }, 80));
    EXPECT_EQ(plant->hp, 100);
  }
}

TEST_F(ManEaterTest, AMutantPlantDevoursACrawlerBugThatWandersOverIt) {
  ManEaterLogic* plant = OpenPlant("initial_behavior=mutant",
                                   groundfoes::Foe("type=q1_crawlie;instruction=FOOD;dir=DOWN", 20, 11));
  ASSERT_NE(plant, nullptr) << AllErrors();
  CrawlerLogic* bug = groundfoes::Only<CrawlerLogic>();
  ASSERT_NE(bug, nullptr) << AllErrors();
  ASSERT_TRUE(StepUntil([&] { return plant->_swallowed_type == ST::ENEMY; }, 100));
  // The plant marks its mouth as full at the catch, but the bug stays alive until it has been
  // pulled in.
  EXPECT_FALSE(bug->IsRecycled());
  ASSERT_TRUE(StepUntil([&] { return bug->IsRecycled(); }, 30));
  ASSERT_TRUE(StepUntil([&] { return plant->_state == PS::SWALLOWING; }, 200));
}

TEST_F(ManEaterTest, APlantKilledWhileChewingAnswersTrueAndDiesWhenItNextAsksForARevealedState) {
  ManEaterLogic* plant = OpenPlant("");
  ASSERT_NE(plant, nullptr) << AllErrors();
  const eng::Vec3 at = plant->transform().position();
  StandIn(GL::num_layer_ENEMY, {at.x, at.y + 0.3f, 0});
  ASSERT_TRUE(StepUntil([&] { return plant->_state == PS::CHEWING_TO_SWALLOW; }, 80));
  // 60 is more than the regular plant's 50 hp. The answer is true at once, yet the state and the
  // saved code stay as they are until the meal is over.
  EXPECT_TRUE(plant->ReceiveAttackResult(Struck(60)));
  EXPECT_EQ(plant->_state, PS::CHEWING_TO_SWALLOW);
  EXPECT_FALSE(QM2::save_file->OC_Exists(plant->_object_code));
  ASSERT_TRUE(StepUntil(
      [&] { return plant->_state != PS::CHEWING_TO_SWALLOW && plant->_state != PS::SWALLOWING; }, 300));
  EXPECT_EQ(plant->_state, PS::DYING);
  EXPECT_TRUE(QM2::save_file->OC_Exists(plant->_object_code));
  // Dying takes about 3 s: at 2.9 s the plant is still there, and ten steps later, at 3.1 s, it is
  // gone.
  Seconds(2.9f);
  EXPECT_FALSE(plant->IsRecycled());
  Steps(10);
  EXPECT_TRUE(plant->IsRecycled());
}

TEST_F(ManEaterTest, AFriendlyPlantWritesNoCodeAndRunsItsScriptOnEveryFoeItSwallows) {
  ManEaterLogic* plant = OpenPlant("initial_behavior=friendly;defeated_GIS=VAR_ADD,fed,1");
  ASSERT_NE(plant, nullptr) << AllErrors();
  const eng::Vec3 at = plant->transform().position();
  for (int meal = 1; meal <= 2; ++meal) {
    StandIn(GL::num_layer_ENEMY, {at.x, at.y + (meal == 1 ? 0.3f : 1.8f), 0});
    // SWALLOWING must be awaited first: at the second meal the plant is already in IDLE_REVEALED,
    // so waiting for that state alone would succeed before anything was eaten.
    ASSERT_TRUE(StepUntil([&] { return plant->_state == PS::SWALLOWING; }, 300)) << meal;
    ASSERT_TRUE(StepUntil([&] { return plant->_state == PS::IDLE_REVEALED; }, 300)) << meal;
    EXPECT_EQ(QM2::director->var_int_map["fed"], meal);
  }
  // Struck with an empty mouth, the plant starts dying within the call. The script counts meals
  // only, so the defeat leaves "fed" at 2.
  EXPECT_TRUE(plant->ReceiveAttackResult(Struck(60)));
  EXPECT_EQ(plant->_state, PS::DYING);
  EXPECT_FALSE(QM2::save_file->OC_Exists(plant->_object_code));
  EXPECT_EQ(QM2::director->var_int_map["fed"], 2);
}

TEST_F(ManEaterTest, NoTentacleRisesOutsideTheReachBoxWithFourStandingOrWithinFiveSecondsOfTheLast) {
  ManEaterLogic* plant = OpenPlant("initial_behavior=exposed");
  ASSERT_NE(plant, nullptr) << AllErrors();
  const eng::Vec3 at = plant->transform().position();
  // The default box begins 6 to the left of the plant; on the right, 7 lies beyond its reach and 4
  // within it.
  const eng::Vec3 outside{at.x + 7, at.y, 0};
  const eng::Vec3 inside{at.x + 4, at.y, 0};
  // Parks the player anew before each step, so that the position holds for the whole time. The
  // step count is cut to a whole number.
  auto hold = [&](eng::Vec3 p, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
      ParkPlayer(p);
      Steps(1);
    }
  };
  // 6 s is longer than the 5 s between tentacles, so only the player's position can be what keeps
  // them down.
  hold(outside, 6);
  EXPECT_EQ(LiveTentacles(), 0);
  // Inside: the first comes at the next attempt, the second not within 5 s of it.
  ASSERT_TRUE(StepUntil(
      [&] {
        ParkPlayer(inside);
        return LiveTentacles() == 1;
      },
      200));
  EXPECT_FLOAT_EQ(plant->_time_since_tendril_spawned, 0);
  hold(inside, 4.9f);
  EXPECT_EQ(LiveTentacles(), 1);
  // Four standing inside the box: none more.
  for (int i = 0; i < 3; ++i) SpawnTentacle({at.x - 5 + i, at.y + 1, 0});
  // Far beyond the 5 s pause, which leaves the limit of four as the only thing holding back a
  // fifth.
  plant->_time_since_tendril_spawned = 100;
  // The plant's own tentacle and the three placed at 5, 4 and 3 to its left make four.
  EXPECT_EQ(plant->_CountTendrils(false), 4);
  hold(inside, 3);
  EXPECT_EQ(plant->_CountTendrils(false), 4);
  // A catch of the player tells every tentacle in the box to retreat.
  plant->_CountTendrils(true);
  for (TentacleLogic* t : groundfoes::Live<TentacleLogic>())
    EXPECT_EQ(t->_state, TentacleLogic::TENDRIL_STATE::RETRACTING);
}

TEST_F(ManEaterTest, ItsStartWordsAndInstructionsSetItUpAndAnUnknownEventThrows) {
  struct Case {
    std::string settings;
    PS state;
    int hp;
    int defense;
    bool vines;
  };
  // A mutant has more hp and defense than the others; a friendly plant grows no vines even without
  // the no_vines word.
  for (const Case& c :
       {Case{"", PS::WAITING_BENEATH_SAND, 50, 3, true},
        Case{"initial_behavior=exposed", PS::IDLE_REVEALED, 50, 3, true},
        Case{"initial_behavior=sensitive;instruction=no_vines", PS::IDLE_REVEALED, 50, 3, false},
        Case{"initial_behavior=mutant", PS::WAITING_BENEATH_SAND, 100, 5, true},
        Case{"initial_behavior=friendly", PS::WAITING_BENEATH_SAND, 50, 3, false}}) {
    ManEaterLogic* plant = OpenPlant(c.settings);
    ASSERT_NE(plant, nullptr) << c.settings << AllErrors();
    EXPECT_EQ(plant->_state, c.state) << c.settings;
    EXPECT_EQ(plant->hp, c.hp) << c.settings;
    EXPECT_EQ(plant->multi_var, c.hp) << c.settings;
    EXPECT_EQ(plant->_hurtbox->defense, c.defense) << c.settings;
    EXPECT_EQ(plant->_can_spawn_vines, c.vines) << c.settings;
    EXPECT_TRUE(plant->_hurtbox->IMMUNE_TAG_contains("cacti_bomb"));
    EXPECT_TRUE(plant->_hurtbox->IMMUNE_TAG_contains("cacti_dart"));
    // Without corners in the instruction, the reach box is laid out around the plant's own
    // position.
    if (c.settings.empty()) {
      const eng::Vec3 at = plant->transform().position();
      EXPECT_FLOAT_EQ(plant->_reach_top_lt.x, at.x - 6);
      EXPECT_FLOAT_EQ(plant->_reach_bottom_rt.y, at.y - 4);
    }
  }
  // Two tmx points replace the default box with fixed corners in the room, top left first,
  // whatever the plant's position.
  ManEaterLogic* plant = OpenPlant("initial_behavior=exposed;instruction=tmx(10/100),tmx(30/120)");
  ASSERT_NE(plant, nullptr) << AllErrors();
  EXPECT_FLOAT_EQ(plant->_reach_top_lt.x, 10);
  EXPECT_FLOAT_EQ(plant->_reach_bottom_rt.x, 30);
  // Caught by hand because the message itself is compared; FAIL ends the test if nothing is
  // thrown.
  try {
    plant->InformStringEvent("dance");
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Unrecognized String Event for ManEater!!");
  }
  // Struck while idle and revealed for more than a second it spits a cactus bomb.
  Seconds(1.1f);
  // False means that the plant survived the blow: 50 hp less 5 leaves the 45 checked below.
  EXPECT_FALSE(plant->ReceiveAttackResult(Struck(5)));
  EXPECT_EQ(plant->_state, PS::SPIT_PROJECTILES);
  EXPECT_EQ(plant->hp, 45);
}

}  // namespace
}  // namespace plantstest
