// The wendigo: hits that count and the ones that do not (the gray zero, the red 1, a second hit in
// the defeating step), hiding when no opening is free, a camp spot found too close, pacing into
// walls, chasms and steps, the ally alert, and the messages of bad words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "foes/creatures/wendigo_logic.h"
#include "physics_combat/damage_number_logic.h"
#include "tests/foes/creatures/ground_foes_fixture.h"

namespace groundfoes {
namespace {

using WS = WendigoLogic::WENDIGO_STATE;

class WendigoTest : public GroundFoeTest {
 protected:
  // The wendigo at column 20, row 9 (it drops onto the floor at y 115.5).
  WendigoLogic* OpenWithWendigo(const std::string& settings, const std::string& solids = "", float col = 20) {
    EXPECT_TRUE(OpenRoom("corridor", Foe("type=q1_wendigo;" + settings, col, 9), solids)) << AllErrors();
    WendigoLogic* w = Only<WendigoLogic>();
    SendPlayerAway();
    Steps(30);
    return w;
  }
  // The picture of the newest floating number or symbol.
  static std::string NewestNumberPicture() {
    DamageNumberLogic* newest = nullptr;
    for (DamageNumberLogic* d : Live<DamageNumberLogic>())
      if (d->_left_sprite->enabled() && (!newest || d->_time_left > newest->_time_left)) newest = d;
    return newest && newest->_left_sprite->sprite() ? newest->_left_sprite->sprite()->name : "";
  }
};

TEST_F(WendigoTest, OnlyHitsOfSevenCountAndTheThirteenthDefeatsItOnceWithARedOne) {
  WendigoLogic* w = OpenWithWendigo("initial_behavior=sentry");
  ASSERT_NE(w, nullptr);
  Hit(w, 6);
  EXPECT_EQ(w->hp, 13);
  EXPECT_EQ(NewestNumberPicture(), "hud_sprites/5");  // the zero
  for (int i = 0; i < 12; ++i) Hit(w, 7);
  EXPECT_EQ(w->hp, 1);
  EXPECT_EQ(NewestNumberPicture(), "hud_sprites/5");
  const std::string code = w->_object_code;
  // Two hits of the same step: the first defeats it, the second changes nothing.
  HitAt(w->transform().position(), 30);
  HitAt(w->transform().position(), 30);
  Steps(2);
  EXPECT_EQ(w->hp, 0);
  EXPECT_EQ(w->_state, WS::DEFEATED);
  EXPECT_EQ(NewestNumberPicture(), "hud_sprites/6");  // the 1
  EXPECT_TRUE(QM2::save_file->OC_Exists(code));
  const float timer = w->_wait_time;
  Hit(w, 30);  // later hits neither restart its defeat nor show a number
  EXPECT_EQ(w->_state, WS::DEFEATED);
  EXPECT_GT(w->_wait_time, timer);
  // It staggers for a second, vanishes and is gone.
  ASSERT_TRUE(StepUntil([&] { return w->IsRecycled(); }, 200));
}

TEST_F(WendigoTest, WithNoOpeningBesideThePlayerItStaysHiddenAndRetriesEachSecond) {
  // The player between two pillars that fill both near openings.
  const std::string pillars = Box(37, 6, 2, 6) + Box(41, 6, 2, 6);
  WendigoLogic* w = OpenWithWendigo("", pillars);
  ASSERT_NE(w, nullptr);
  ParkPlayer({40, 116.5f, 0});
  w->_GoToState(WS::AGGRO_IDLE_INVISIBLE, 0);
  Steps(1);
  EXPECT_NEAR(w->transform().position().x, 0.f, 1e-4f);
  EXPECT_NEAR(w->transform().position().y, 0.f, 0.05f);
  w->_GoToState(WS::ATK_NEAR_WARP_IN, 0);
  // Each second it looks and, finding no opening, takes the second off its timer again.
  float highest = 0;
  for (int step = 0; step < 150; ++step) {
    Steps(1);
    highest = std::max(highest, w->_wait_time);
    ASSERT_EQ(w->_state, WS::ATK_NEAR_WARP_IN) << step;
  }
  EXPECT_GT(highest, 0.95f);
  EXPECT_LT(highest, 1.03f);
  EXPECT_FLOAT_EQ(w->transform().position().x, 0.f);
  EXPECT_FALSE(w->_left_side_free || w->_right_side_free);
  EXPECT_EQ(w->_sprite->color().a, 0.f);
  // The far openings are free: the far reappearance lands it 8 beside the player.
  w->_GoToState(WS::ATK_FAR_WARP_IN, 0);
  Seconds(1.02f);
  EXPECT_EQ(w->_state, WS::ATK_FAR_WARP_SLASH);
  EXPECT_NEAR(std::fabs(w->transform().position().x - 40), 8.f, 0.05f);
}

TEST_F(WendigoTest, ACampSpotFoundTooCloseIsSkippedFromThenOn) {
  struct Case {
    std::string spots;
    bool strikes_at_second;
  };
  for (const Case& c : {Case{"tmx(30/10)", false}, Case{"tmx(30/10),tmx(45/10)", true}}) {
    WendigoLogic* w = OpenWithWendigo("instruction=" + c.spots);
    ASSERT_NE(w, nullptr);
    ParkPlayer({30, 117, 0});  // on the first spot
    w->_GoToState(WS::ATK_CAMP_1, 0);
    Steps(4);
    EXPECT_EQ(w->_misc_count, 0) << c.spots;  // the first spot is remembered
    EXPECT_EQ(w->_state, WS::ATK_CAMP_1);
    // Two units from the first spot: close enough to strike, but that spot is skipped now.
    ParkPlayer({32, 117, 0});
    Steps(4);
    EXPECT_EQ(w->_state, WS::ATK_CAMP_1) << c.spots;
    // Beside the second spot (when there is one) it strikes from there.
    ParkPlayer({47, 117, 0});
    Steps(4);
    EXPECT_EQ(w->_state == WS::ATK_CAMP_2, c.strikes_at_second) << c.spots;
    if (c.strikes_at_second) {
      EXPECT_FLOAT_EQ(w->transform().position().x, 45.f);
    }
  }
}

TEST_F(WendigoTest, PacingIntoAWallOrOverAChasmStopsItForTwoSecondsThenItWalksBack) {
  struct Case {
    const char* what;
    std::string solids;
    bool toward_right;
  };
  // A wall at columns 26 and 27; a chasm: the floor cut at columns 12 to 15 (a pit below).
  const Case cases[] = {{"wall", Box(26, 4, 2, 8), true}, {"chasm", "", false}};
  for (const Case& c : cases) {
    const std::string face = c.toward_right ? "face_right;" : "";
    if (std::string(c.what) == "chasm") {
      std::string objects = Foe("type=q1_wendigo;" + face, 20, 9);
      Write("pit", leveltest::MapXml(
                       kWidth, kHeight,
                       Objects("solid_collisions", Box(0, kFloorRow, 12, 4) + Box(16, kFloorRow, 44, 4) +
                                                       Box(0, 0, 1, kFloorRow)) +
                           Objects("objects_main", objects)));
      ASSERT_TRUE(Open("pit")) << AllErrors();
      SendPlayerAway();
      Steps(30);
    } else {
      ASSERT_TRUE(OpenRoom("corridor", Foe("type=q1_wendigo;" + face, 20, 9), c.solids)) << AllErrors();
      SendPlayerAway();
      Steps(30);
    }
    WendigoLogic* w = Only<WendigoLogic>();
    ASSERT_NE(w, nullptr);
    w->_GoToState(WS::PACE_FORWARD, 0);
    ASSERT_TRUE(StepUntil([&] { return w->_state == WS::IDLE; }, 150)) << c.what;
    EXPECT_TRUE(w->_turn_around) << c.what;
    EXPECT_EQ(w->FacesRight(), c.toward_right) << c.what;
    const float stop_x = w->transform().position().x;
    EXPECT_NEAR(stop_x, c.toward_right ? 25.f : 16.f, 1.1f) << c.what;
    Seconds(1.9f);
    EXPECT_EQ(w->_state, WS::IDLE);
    Seconds(0.2f);
    EXPECT_EQ(w->_state, WS::PACE_FORWARD);
    EXPECT_EQ(w->FacesRight(), !c.toward_right);
    Steps(10);
    EXPECT_EQ(w->transform().position().x < stop_x, c.toward_right) << c.what;
  }
}

TEST_F(WendigoTest, PacingIntoAOneBlockStepItHopsUpOntoIt) {
  WendigoLogic* w = OpenWithWendigo("face_right", Box(24, 11, 6, 1));
  ASSERT_NE(w, nullptr);
  w->_GoToState(WS::PACE_FORWARD, 0);
  ASSERT_TRUE(StepUntil([&] { return w->_state == WS::JUMP_FORWARD; }, 150));
  ASSERT_TRUE(StepUntil([&] { return w->_state == WS::IDLE; }, 150));
  EXPECT_GT(w->transform().position().x, 23.5f);
  EXPECT_NEAR(w->transform().position().y, 117.1f + 1, 0.1f);  // one block higher
}

TEST_F(WendigoTest, TheAllyAlertWakesItOnlyWhileItIsCalm) {
  WendigoLogic* w = OpenWithWendigo("initial_behavior=sentry");
  ASSERT_NE(w, nullptr);
  w->InformEvent(912);
  EXPECT_EQ(w->_state, WS::ALERTED);
  EXPECT_TRUE(w->_aggroed);
  Steps(10);
  const float timer = w->_wait_time;
  w->InformEvent(911);
  EXPECT_FLOAT_EQ(w->_wait_time, timer);  // aggroed: nothing
  w->hp = 0;
  w->_aggroed = false;
  w->InformEvent(911);  // defeated: nothing
  EXPECT_FLOAT_EQ(w->_wait_time, timer);
}

TEST_F(WendigoTest, AnOffMapZoneTakesItOutOfTheRoomWithoutARecord) {
  // An "off_map" zone over columns 40 to 43 and another zone's message beside it.
  const std::string zones = Named("AIZ", 40, 8, 4, 4, "off_map") + Named("AIZ", 30, 8, 4, 4, "avoid");
  ASSERT_TRUE(OpenRoom("corridor", zones + Foe("type=q1_wendigo", 20, 9))) << AllErrors();
  WendigoLogic* w = Only<WendigoLogic>();
  ASSERT_NE(w, nullptr);
  SendPlayerAway();
  Steps(5);
  const std::string code = w->_object_code;
  w->transform().SetPosition({31.5f, 117.1f, 0});
  Steps(3);
  EXPECT_FALSE(w->IsRecycled());
  w->transform().SetPosition({41.5f, 117.1f, 0});
  Steps(3);
  EXPECT_TRUE(w->IsRecycled());
  EXPECT_FALSE(QM2::save_file->OC_Exists(code));
}

TEST_F(WendigoTest, UnknownWordsFailWithTheWordAtTheEnd) {
  WendigoLogic* w = OpenWithWendigo("");
  ASSERT_NE(w, nullptr);
  for (const char* word : {"dance", "about_to_be_devoured"}) {
    try {
      w->InformStringEvent(word);
      ADD_FAILURE() << word;
    } catch (const std::exception& e) {
      const std::string m = e.what();
      EXPECT_EQ(m.substr(m.size() - std::string(word).size()), word);
    }
  }
  OpenRoom("corridor", Foe("type=q1_wendigo;initial_behavior=", 20, 9));
  EXPECT_NE(AllErrors().find(WendigoLogic::kUnknownBehavior), std::string::npos) << AllErrors();
}

}  // namespace
}  // namespace groundfoes
