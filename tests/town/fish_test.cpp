// Fish: set-up, the lure (noticed, hovered about, bitten), scares, the fight's pull and the catch.
#include <gtest/gtest.h>

#include <cmath>

#include "core/gl.h"
#include "core/save_file.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/town/town_fixture.h"
#include "town/fish_logic.h"
#include "town/fish_lure_logic.h"
#include "town/fishing_game_logic.h"
#include "town/town_content.h"

namespace qmtest {
namespace {

using S = FishLogic::STATE;
using LS = FishLureLogic::LURE_STATE;

// Plays fish against a lure, the reel game and a save file in one deep pool, following each fish
// by its state. A fish comes from the pool of objects through Fish, and CastLure gives it
// something to notice. A bite then sets the lure to REELING_FISH and starts the reel game, whose
// end leads to the catch states and the save file. The other tests call Scare or _ReelFish
// directly, or move the fish, and watch how it reacts.
class FishTest : public TownTest {
 protected:
  void SetUp() override {
    TownTest::SetUp();
    RegisterTownContent(E(), kinds_);
    // The global points at a member of this fixture, so TearDown has to clear it before the
    // fixture is gone.
    QM2::save_file = &save_;
    // A deep pool: its surface at y = 5.
    eng::Object* water = E().CreateObject("Water");
    water->SetLayer(GL::num_layer_WATER);
    auto* box = water->AddComponent<eng::BoxCollider2D>();
    box->SetIsTrigger(true);
    // Centred at (0, -15), the box spans x from -40 to 40 and y from -35 to 5.
    box->SetSize({80, 40});
    water->transform().SetPosition({0, -15, 0});
    game_ = E().CreateObject("FishingGame")->AddComponent<FishingGameLogic>();
    lure_ = E().templates().Instantiate(FishLureLogic::kTemplate)->GetComponent<FishLureLogic>();
    angler_->transform().SetPosition({-6, 6, 0});
    Steps(1);
  }
  void TearDown() override {
    QM2::save_file = nullptr;
    TownTest::TearDown();
  }
  // The save code is built from the type, so a caught FISH_S is looked up as "code_FISH_S". The
  // extra text carries options such as "decorative" or "no_bites", and an unknown type or
  // behaviour throws from Initialize.
  FishLogic* Fish(const std::string& type, eng::Vec3 at, const std::string& extra = "",
                  const std::string& behaviour = "WANDER", bool face_right = true) {
    eng::Object* o = E().pools().Spawn(FishLogic::kTemplate, at);
    auto* f = o->GetComponent<FishLogic>();
    f->Initialize(type, behaviour, face_right, "", "code_" + type, "", extra, false);
    return f;
  }
  // A lure resting in the water (free) at the point.
  void CastLure(eng::Vec3 at) {
    lure_->transform().SetPosition(at);
    // The lure takes one step with a dynamic body to enter the water, and is frozen only after
    // that. The angler's two statuses are set by hand, since here they don't follow from the
    // lure's state.
    lure_->GoToState(LS::IN_AIR);
    lure_->_rb->SetVelocity({0, 0});
    Steps(1);
    lure_->_rb->SetIsKinematic(true);  // keep it where it is
    angler_->on.insert(VIZU_QUERY_STATUS::LURE_IS_FREE);
    angler_->on.insert(VIZU_QUERY_STATUS::IS_FISHING);
  }
  EnemyKinds kinds_;
  SaveFile save_;
  FishingGameLogic* game_ = nullptr;
  FishLureLogic* lure_ = nullptr;
};

TEST_F(FishTest, SetUpGivesTheKindsValuesAndAlternatesTheFollowOffset) {
  // The flag is static and outlives a test, so it is reset to make the alternation predictable:
  // the first fish flips it and gets the y offset, the second flips it back and gets the x offset.
  FishLogic::WATER_ROTATION_OFFSET = 0;
  FishLogic* a = Fish("FISH_S", {0, 0, 0});
  FishLogic* b = Fish("SHARK", {3, 0, 0}, "", "", false);
  EXPECT_FLOAT_EQ(a->_follow_lure_offset_x, 0);  // the flag flips first
  EXPECT_FLOAT_EQ(a->_follow_lure_offset_y, 0.3f);
  EXPECT_FLOAT_EQ(b->_follow_lure_offset_x, 0.3f);
  EXPECT_FLOAT_EQ(b->_follow_lure_offset_y, 0);
  EXPECT_FLOAT_EQ(a->_fish_stamina, 210);
  EXPECT_EQ(a->_section_width, FishingGameLogic::SECTION_WIDTH::DEGREES_45);
  EXPECT_FLOAT_EQ(b->_fish_stamina, 605);
  EXPECT_FLOAT_EQ(b->_reversal_chance, 0.33f);
  EXPECT_FLOAT_EQ(b->_top_speed, 3);
  EXPECT_EQ(b->_movement_behavior, FishLogic::MOVEMENT_BEHAVIOR::WANDER);  // no behaviour given
  EXPECT_FALSE(b->FacesRight());
  EXPECT_FLOAT_EQ(b->_mouth_transform->localPosition().x, 1.3f);
  EXPECT_EQ(a->object()->layer(), int(GL::num_layer_DEADRESTED));
  EXPECT_EQ(a->state, S::INITALIZING);
  // The starting counter varies from fish to fish, so only its range, 0 to 9, is checked.
  EXPECT_GE(a->_misc_counter, 0);
  EXPECT_LE(a->_misc_counter, 9);
  EXPECT_FLOAT_EQ(a->_water_limit, 0);  // looked up at the first state change
  Steps(6);
  EXPECT_EQ(a->state, S::IDLE);
  EXPECT_FLOAT_EQ(a->_water_limit, 5);
  FishLogic* deco = Fish("SUN", {0, -3, 0}, "decorative");
  // A decorative fish has its limit at once, without a step: -0.5, which is 2.5 above its spawn
  // height of -3 and well below the surface at 5.
  EXPECT_FLOAT_EQ(deco->_water_limit, -0.5f);
  EXPECT_THROW(Fish("CARP", {0, 0, 0}), std::invalid_argument);
  EXPECT_THROW(Fish("FISH_M", {0, 0, 0}, "", "ROAM"), std::invalid_argument);
}

TEST_F(FishTest, ADecorativeFishHoversForEverAndANoBiteFishNeverNotices) {
  FishLogic* deco = Fish("FISH_M", {0, 0, 0}, "decorative");
  FishLogic* shy = Fish("FISH_M", {0, -8, 0}, "no_bites");
  CastLure({1.2f, 0, 0});
  eng::Object* lure2 = E().templates().Instantiate(FishLureLogic::kTemplate);
  // Each fish has a lure 1.2 units to its right, so the shy one does not stay uninterested for
  // want of a lure nearby.
  lure2->transform().SetPosition({1.2f, -8, 0});
  lure2->GetComponent<FishLureLogic>()->GoToState(LS::IN_AIR);
  lure2->GetComponent<eng::Rigidbody2D>()->SetIsKinematic(true);
  bool noticed = false;
  for (int i = 0; i < 500; ++i) {  // 10 s
    Steps(1);
    // Once set, the flag stays set, so from the first notice on each step also checks that the
    // fish has not left INTERESTED.
    noticed = noticed || deco->state == S::INTERESTED;
    if (noticed) {
      EXPECT_EQ(deco->state, S::INTERESTED);
    }
    EXPECT_NE(shy->state, S::INTERESTED);
  }
  EXPECT_TRUE(noticed);
  EXPECT_LT(eng::Vec2::Distance(deco->Position(), {1.2f, 0}), 2.f);
  // A bite would have changed this state to REELING_FISH.
  EXPECT_EQ(lure_->_curr_state, LS::JUST_HIT_WATER);  // never bitten
}

TEST_F(FishTest, ABiteStartsTheFightAndACaughtFishFliesToThePlayerAndIsCounted) {
  // The count starts at its ceiling, so this catch must leave it unchanged.
  save_.GeneralInt(SaveFile::SAVE_ENUMS::FISH_CAUGHT) = 9999;
  FishLogic* fish = Fish("FISH_S", {0, 0, 0});
  CastLure({1.2f, 0, 0});
  // Waits at most 8 s for the bite and stops on the step that brings it, before the fight can go
  // on.
  for (int i = 0; i < 400 && fish->state != S::FIGHTING; ++i) Steps(1);
  ASSERT_EQ(fish->state, S::FIGHTING);
  EXPECT_EQ(lure_->_curr_state, LS::REELING_FISH);
  EXPECT_TRUE(game_->is_running);
  EXPECT_FLOAT_EQ(game_->_curr_fish_stamina, 210);
  // The player wins the reel game.
  angler_->on.insert(VIZU_QUERY_STATUS::IS_FISHING_FIGHTING);
  // A successful reeling query takes one point, so a single one now wins the fight.
  game_->_curr_fish_stamina = 1;
  control_.stick_tracked = true;
  for (int i = 0; i < 20 && fish->state == S::FIGHTING; ++i) {
    // The section can move between steps, so stick and arrow are aimed at it afresh each time.
    control_.stick_angle = game_->SectionAngle();
    game_->arrow_transform->SetLocalEulerAngles({0, 0, game_->SectionAngle()});
    Steps(1);
  }
  ASSERT_EQ(fish->state, S::CAUGHT_1);
  EXPECT_EQ(angler_->Count(VIZU_CMD::CAUGHT_FISH), 1);
  EXPECT_EQ(lure_->_curr_state, LS::FISH_CAUGHT);
  // 101 steps are 2.02 s, just enough to see the first catch state end.
  Steps(101);
  ASSERT_EQ(fish->state, S::CAUGHT_2);
  EXPECT_EQ(fish->object()->layer(), int(GL::num_layer_IGNORE));
  // The arc lands beside the player (1.625 to the side it faces) in 1.5 s.
  Steps(75);
  ASSERT_EQ(fish->state, S::CAUGHT_3);
  // The player stands at x = -6, so the landing point is -6 + 1.625 = -4.375.
  EXPECT_NEAR(fish->Position().x, -6 + 1.625f, 1e-3);
  EXPECT_NEAR(fish->Position().y, 6, 1e-3);
  Steps(51);
  EXPECT_TRUE(E().pools().IsRecycled(fish->object()));
  EXPECT_EQ(save_.GeneralInt(SaveFile::SAVE_ENUMS::FISH_CAUGHT), 9999);  // the count stops there
  // The catch is still recorded under its code although the count is full.
  EXPECT_TRUE(save_.POC_Exists("code_FISH_S"));
}

TEST_F(FishTest, AStaticFishIgnoresScaresAndSwimsHome) {
  FishLogic* fish = Fish("FISH_M", {0, 0, 0}, "", "STATIC");
  Steps(6);
  fish->Scare({-1, 0});
  EXPECT_EQ(fish->state, S::IDLE);
  fish->transform().SetPosition({0.2f, 0, 0});  // within 0.25: idles on
  Steps(200);
  EXPECT_EQ(fish->state, S::IDLE);
  // Two units is beyond the 0.25 tolerance, so the fish has to swim back within the 8 s of the
  // loop.
  fish->transform().SetPosition({2, 0, 0});
  bool went_home = false;
  for (int i = 0; i < 400; ++i) {
    Steps(1);
    // GO_HOME is over again before the loop ends, so it is noted as it passes.
    went_home = went_home || fish->state == S::GO_HOME;
  }
  EXPECT_TRUE(went_home);
  EXPECT_EQ(fish->state, S::IDLE);
  EXPECT_EQ(fish->Position(), (eng::Vec2{0, 0}));
}

TEST_F(FishTest, AFleeingFishIgnoresASecondScare) {
  FishLogic* fish = Fish("FISH_M", {0, 0, 0});
  Steps(6);
  fish->Scare({-1, 0});
  EXPECT_EQ(fish->state, S::SCARE);
  // The scare has a negative x and the fish heads the other way, to x = 5.
  EXPECT_NEAR(fish->_destination.x, 5, 1e-4);
  EXPECT_EQ(fish->_misc_counter, -1200);
  Steps(10);
  const eng::Vec3 goal = fish->_destination;
  // This scare comes from the opposite side; if it were heeded, the destination would change.
  fish->Scare({5, 0});
  EXPECT_EQ(fish->_destination, goal);
  EXPECT_EQ(fish->state, S::SCARE);
  // 220 steps are 4.4 s, a little more than the longest flight, and the loop ends as soon as the
  // fish calms down.
  for (int i = 0; i < 220 && fish->state == S::SCARE; ++i) Steps(1);
  EXPECT_EQ(fish->state, S::IDLE);  // 4 s at most
  fish->Scare({5, 0});
  EXPECT_EQ(fish->state, S::SCARE);
}

TEST_F(FishTest, BeyondThirtyFiveUnitsOnlyThePullMovesTheFish) {
  FishLogic* fish = Fish("FISH_M", {0, 0, 0});
  Steps(6);
  // The rod is 36 units away, just past the limit of 35. The fish's own velocity points away from
  // it, so any swimming would show as a move to the left and down.
  fish->_fish_rod_origin = {36, 0, 0};
  fish->_velocity = {-10, -5};
  fish->_ReelFish(false, false);
  EXPECT_EQ(fish->Position(), (eng::Vec2{0, 0}));
  fish->_ReelFish(true, false);  // the pull grows by 0.5 a step, toward the rod
  // One step of pull is 0.5 × 0.02 = 0.01 to the right; the fish's own velocity would have given
  // -0.2.
  EXPECT_NEAR(fish->Position().x, 0.5f * 0.02f, 1e-5);
  EXPECT_NEAR(fish->Position().y, 0, 1e-5);
}

}  // namespace
}  // namespace qmtest
