// Camera configurations, zoom levels and the zoom button.
#include <cfloat>

#include "core/save_file.h"
#include "tests/effects/camera/camera_fixture.h"

namespace {

using qmtest::CameraFixture;

// Exercises CameraLogic's configurations and zoom levels, and the icon that shows them. Config
// stores a room's size and zoom rules under an id, and SwitchCameraConfig then puts that id in
// force, so the tests call them in that order. The switch's last three arguments ask for a glide,
// mark a room load and force a zoom level, with -1 leaving the level to the camera. Frames or
// fixed steps then let tweens, glides and the icon catch up before the checks. Level 0 is the
// closest view.
TEST_F(CameraFixture, TheConfigurationInForceIsKeptWithItsZoomUnlessTheRoomLoads) {
  Config(0, 100, 60, 3);
  cam->SwitchCameraConfig(0, 0, true, 0);
  cam->ForceZoom(3, 1.f, -1.f);  // a zoom tween runs
  ASSERT_TRUE(cam->in_zoom_transition);
  cam->SwitchCameraConfig(0, 1, false, 2);
  EXPECT_TRUE(cam->in_zoom_transition);  // nothing at all changed
  EXPECT_EQ(cam->_zoom_config_index, 3);
  EXPECT_FALSE(cam->_resolving_camera_movement);
  Frames(15);
  const float mid_zoom = cam->CurrentZoomFactor();
  // With the room-load flag set, even the configuration already in force is applied again, taking
  // level 2 and its factor of 2.25 at once.
  cam->SwitchCameraConfig(0, 0, true, 2);
  EXPECT_FALSE(cam->in_zoom_transition);  // the tween was cancelled
  EXPECT_FLOAT_EQ(cam->CurrentZoomFactor(), 2.25f);
  Frames(5);
  EXPECT_FLOAT_EQ(cam->CurrentZoomFactor(), 2.25f);
  EXPECT_NE(mid_zoom, 2.25f);
}

TEST_F(CameraFixture, UsableLevelsComeFromTheRoomSizeTheAllowanceAndTheFollowedAxes) {
  struct Case {
    float w, h, allowance, no_zoom, follow;
    int usable, index;
  } cases[] = {
      {40, 18, 3, -1, 0, 2, 1},   // widths allow 3 levels, heights 2; zooming rooms open at level 1
      {100, 60, 2, -1, 0, 3, 1},  // allowance 2: levels 0 to 2
      {100, 60, 2, 2, 0, 3, 1},   // a fixed level 2 still gives way to the opening level 1
      {100, 60, 0, -1, 0, 1, 0},  // no allowance: one level, the closest
      {10, 5, 3, -1, 0, 1, 1},    // smaller than every level: still one
      {10, 5, 2, -1, 2, 3, 1},    // following x only: allowance + 1 whatever the size
      {10, 5, 1, -1, 1, 2, 1},    // a fixed point likewise
  };
  // On the 16:9 view a level shows 80 / factor by 45 / factor units. In the 40 x 18 room, factors
  // 4.2, 2.8125 and 2.25 give widths of 19.05, 28.44 and 35.56, which all fit, but heights of
  // 10.71, 16 and 20, of which two fit, so two levels are usable.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " allowance " +
                 std::to_string(c.allowance));
    Config(1, c.w, c.h, c.allowance, c.no_zoom, c.follow);
    // The cases all reuse id 1, so the room-load flag is needed: without it a switch to the
    // configuration in force changes nothing.
    cam->SwitchCameraConfig(1, 0, true, -1);
    EXPECT_EQ(cam->_useable_zoom_configurations, c.usable);
    EXPECT_EQ(cam->_zoom_config_index, c.index);
    EXPECT_FLOAT_EQ(cam->CurrentZoomFactor(),
                    CameraLogic::kZoomTableNormal[static_cast<size_t>(c.index * 3)]);
  }
}

TEST_F(CameraFixture, TheZoomButtonCyclesTheUsableLevelsWithTheirSounds) {
  // A 40 x 18 room has two usable levels, so the button just alternates between 1 and 0.
  Config(0, 40, 18, 3);
  cam->SwitchCameraConfig(0, 0, true, -1);
  ASSERT_EQ(cam->_zoom_config_index, 1);
  cam->ZoomSimple();  // 1 -> 0: the view narrows
  EXPECT_EQ(cam->_zoom_config_index, 0);
  EXPECT_EQ(GlobalSlots(), std::vector<int>{12});
  // The zoom has to finish first, because a press during it is refused.
  Frames(40);
  EXPECT_FLOAT_EQ(cam->CurrentZoomFactor(), 4.2f);
  qmtest::ClearSfxPlays();
  cam->ZoomSimple();  // 0 -> 1: wider
  EXPECT_EQ(cam->_zoom_config_index, 1);
  EXPECT_EQ(GlobalSlots(), std::vector<int>{13});
  qmtest::ClearSfxPlays();
  cam->ZoomSimple();  // refused while the zoom runs
  EXPECT_EQ(cam->_zoom_config_index, 1);
  EXPECT_EQ(GlobalSlots(), std::vector<int>{20});

  // Four usable levels: from level 3 the button wraps to the closest view.
  Config(2, 100, 60, 3);
  cam->SwitchCameraConfig(2, 0, true, 3);
  qmtest::ClearSfxPlays();
  cam->ZoomSimple();
  EXPECT_EQ(cam->_zoom_config_index, 0);
  EXPECT_EQ(GlobalSlots(), std::vector<int>{12});
}

TEST_F(CameraFixture, TheZoomButtonIsRefusedWithASoundAndAShakeOfTheIcon) {
  // Presses the button and expects the level to stay, slot 20 to be the one sound, and the icon to
  // be off its resting place three frames later. The last 30 frames let the shake die down, so the
  // next call reads a resting position again.
  auto refused = [&](const char* why) {
    SCOPED_TRACE(why);
    qmtest::ClearSfxPlays();
    const int index = cam->_zoom_config_index;
    const eng::Vec3 at = icon_sprite->transform().localPosition();
    cam->ZoomSimple();
    EXPECT_EQ(cam->_zoom_config_index, index);
    EXPECT_EQ(GlobalSlots(), std::vector<int>{20});
    Frames(3);
    EXPECT_NE(icon_sprite->transform().localPosition(), at);  // the icon shakes
    Frames(30);
  };
  refused("before any switch the zoom is fixed at level 0");
  Config(0, 100, 60, 2, 2);
  cam->SwitchCameraConfig(0, 0, true, -1);
  refused("a fixed zoom level");
  Config(0, 100, 60, 2);
  cam->SwitchCameraConfig(0, 0, true, -1);
  directing = true;
  refused("a cutscene directs");
  directing = false;
  player->on.insert(VIZU_QUERY_STATUS::IS_COOKING);
  refused("cooking");
  player->on.clear();
  QM2::level_load_in_progress = true;
  refused("a room change");
  QM2::level_load_in_progress = false;
  cam->SwitchCameraConfig(0, 1, true, -1);
  refused("a glide");
}

TEST_F(CameraFixture, ForceZoomKeepsTheIndexForACustomFactorAndAnswersTheOldFactor) {
  Config(0, 100, 60, 3);
  cam->SwitchCameraConfig(0, 0, true, -1);
  // The custom factor 3 wins over level 0's own, the index stays at 1, and the answer is the
  // 2.8125 that was in force before.
  EXPECT_FLOAT_EQ(cam->ForceZoom(0, 0.f, 3.f), 2.8125f);
  EXPECT_EQ(cam->_zoom_config_index, 1);
  EXPECT_FLOAT_EQ(cam->ForceZoom(2, 0.f, -1.f), 3.f);
  EXPECT_EQ(cam->_zoom_config_index, 2);
  // Ids and levels out of range are refused before anything changes.
  EXPECT_THROW(cam->ForceZoom(4, 0.f, -1.f), std::out_of_range);
  EXPECT_THROW(cam->SwitchCameraConfig(5, 0, true, -1), std::out_of_range);
  // Id 1 is valid and level 7 is not, so the level must be checked before the id is stored.
  EXPECT_THROW(cam->SwitchCameraConfig(1, 0, true, 7), std::out_of_range);
  EXPECT_EQ(cam->_curr_camera_config, 0);
  EXPECT_FLOAT_EQ(cam->CurrentZoomFactor(), 2.25f);
}

TEST_F(CameraFixture, AGlideGivesUpAfterTwoSecondsShortOfItsGoal) {
  Config(0, 400, 400, 0);
  cam->SwitchCameraConfig(0, 0, true, -1);
  // A target that runs away faster than the glide closes in.
  struct Runner : eng::Component {
    // One unit a frame is 60 units a second. From x = 20 the target reaches about 141 by the last
    // check, well inside the 400-unit room, so the room's limits do not interfere.
    void Update() override { transform().SetPosition(transform().position() + eng::Vec3{1, 0, 0}); }
  };
  eng::Object* npc = E().CreateObject("Runner");
  npc->transform().SetPosition({20, 200, 0});
  npc->AddComponent<Runner>();
  cam->ChangeCameraBehavior(CameraLogic::CAMERA_BEHAVIOR::FOLLOW_NPC, &npc->transform(), false);
  directing = true;  // keeps the NPC followed
  Frames(118);       // 1.97 s
  EXPECT_TRUE(cam->_resolving_camera_movement);
  EXPECT_GT(std::abs(cam->transform().position().x - npc->transform().position().x), 0.01f);
  Frames(3);
  EXPECT_FALSE(cam->_resolving_camera_movement);
}

TEST_F(CameraFixture, SmoothingWaitsAfterARoomLoadAndNeverAppliesInTheTitleRoom) {
  SaveFile save;
  save.smoothcam_enabled = true;
  QM2::save_file = &save;
  float loaded = FLT_MAX;  // the title room
  QM2::services.time_level_loaded = &loaded;
  Config(0, 400, 400, 0);
  cam->SwitchCameraConfig(0, 0, true, -1);
  player->transform().SetPosition({100, 100, 0});
  Frames(60);
  player->transform().SetPosition({104, 100, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(cam->transform().position().x, 104.f);  // snapped
  loaded = E().time().time;
  player->transform().SetPosition({108, 100, 0});
  // One frame is about 0.017 s after the load, and the 15 that follow bring it to about 0.27 s,
  // past the 0.2 s wait.
  Frames(1);
  EXPECT_FLOAT_EQ(cam->transform().position().x, 108.f);  // within 0.2 s of the load
  Frames(15);
  player->transform().SetPosition({112, 100, 0});
  Frames(1);
  EXPECT_LT(cam->transform().position().x, 112.f);  // smoothed
  EXPECT_GT(cam->transform().position().x, 108.f);
  QM2::save_file = nullptr;
}

TEST_F(CameraFixture, WideScreensTakeTheRoomOverridesByExactName) {
  struct Case {
    int w, h;
    const char* room;
    float zoom, inner_min_x, inner_max_x;
  } cases[] = {
      // Zoom 4.2 on the camera's 16:9 view: 19.05 units wide, half of it at each end.
      {2400, 1080, "q1_megaliths_04", 2.25f, 22.f, 104.f},
      {2400, 1080, "Q1_megaliths_04", 4.2f, 9.5238f, 190.4762f},  // case counts
      {1920, 1080, "q1_megaliths_04", 4.2f, 9.5238f, 190.4762f},
      {2400, 1080, "q1_geo_inn", 3.2f, 9.5238f, 190.4762f},
  };
  // On the wide screen q1_megaliths_04 replaces the factor and the box limits, while q1_geo_inn
  // replaces the factor alone: at 3.2 half the view would be 12.5 units, yet the limits stay at
  // 9.5238, as for 4.2.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + " on " + std::to_string(c.w));
    E().screen().SetSize(c.w, c.h);
    QM2::_room_to_load = c.room;
    Config(0, 200, 100, 0);
    cam->SwitchCameraConfig(0, 0, true, -1);
    EXPECT_EQ(cam->_zoom_config_index, 0);
    EXPECT_FLOAT_EQ(cam->CurrentZoomFactor(), c.zoom);
    EXPECT_NEAR(cam->_inner_min_x, c.inner_min_x, 1e-4f);
    EXPECT_NEAR(cam->_inner_max_x, c.inner_max_x, 1e-4f);
  }
}

TEST_F(CameraFixture, TheCameraStaysInsideTheInnerBoxAndCentresAnUnfollowedAxis) {
  Config(0, 100, 40, 0, -1, 2);  // x only
  cam->SwitchCameraConfig(0, 0, true, -1);
  struct Case {
    float x, y, cam_x;
  } cases[] = {{50, 5, 50}, {2, 30, 9.5238f}, {99, 1, 90.4762f}};
  // Half the closest view is 9.5238 units, so x = 2 is held at 9.5238 and x = 99 at 100 - 9.5238 =
  // 90.4762. The player's y has no effect, as that axis is not followed: the camera stays at 40 /
  // 2 = 20.
  for (const Case& c : cases) {
    player->transform().SetPosition({c.x, c.y, 0});
    Frames(1);
    EXPECT_NEAR(cam->transform().position().x, c.cam_x, 1e-4f);
    EXPECT_FLOAT_EQ(cam->transform().position().y, 20.f);
    EXPECT_FLOAT_EQ(cam->transform().position().z, -10.f);
  }
  // A room narrower than the view: the inner box's midpoint.
  Config(1, 10, 40, 0, -1, 0);
  cam->SwitchCameraConfig(1, 0, true, -1);
  Frames(1);
  // The limits cross here, 9.5238 on the left and 0.4762 on the right, and their midpoint is 5.
  EXPECT_FLOAT_EQ(cam->transform().position().x, 5.f);
}

TEST_F(CameraFixture, TheViewReachesTheRoomsEdgesAtEveryLevelAndScreenShape) {
  struct Case {
    int w, h;  // the screen
    int level;
  } cases[] = {{1920, 1080, 0}, {1920, 1080, 1}, {1920, 1080, 2}, {1920, 1080, 3},
               {1440, 1080, 0}, {1440, 1080, 1}, {2560, 1080, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " level " + std::to_string(c.level));
    E().screen().SetSize(c.w, c.h);
    view->SetForcedResolution(c.w, c.h);
    // The chosen table is kept from one switch to the next, so it must be released or a later
    // screen shape would use an earlier one's factors.
    cam->_zoom_table_chosen = false;  // the table of this screen's shape
    Config(0, 120, 70, 3);
    cam->SwitchCameraConfig(0, 0, true, c.level);
    ASSERT_FLOAT_EQ(cam->CurrentZoomFactor(), cam->ZoomFactorOf(c.level));
    // At each corner of the room the view's edges stand on the room's.
    player->transform().SetPosition({-5, -5, 0});
    Frames(1);
    EXPECT_NEAR(view->viewRect().x, 0.f, 1e-3f);
    EXPECT_NEAR(view->viewRect().y, 0.f, 1e-3f);
    player->transform().SetPosition({125, 75, 0});
    Frames(1);
    EXPECT_NEAR(view->viewRect().xMax(), 120.f, 1e-3f);
    EXPECT_NEAR(view->viewRect().yMax(), 70.f, 1e-3f);
  }
}

TEST_F(CameraFixture, AZoomEndsWithTheViewStillOnTheRoomsEdge) {
  Config(0, 100, 60, 3);
  cam->SwitchCameraConfig(0, 0, true, 3);
  player->transform().SetPosition({105, 30, 0});
  Frames(1);
  cam->ZoomSimple();  // level 3 wraps to the closest view
  ASSERT_TRUE(cam->in_zoom_transition);
  // Factor and position change together, so the right edge is checked in each frame: a view that
  // moved before it narrowed would show past x = 100.
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    EXPECT_LE(view->viewRect().xMax(), 100.f + 1e-3f) << i;
  }
  ASSERT_FALSE(cam->in_zoom_transition);
  EXPECT_FLOAT_EQ(cam->CurrentZoomFactor(), 4.2f);
  EXPECT_NEAR(view->viewRect().xMax(), 100.f, 1e-3f);
}

TEST_F(CameraFixture, TheIconShowsTheZoomStateAndDimsWhileTheCameraMayNotChange) {
  struct Case {
    float allowance, no_zoom;
    int forced, sprite;
  } cases[] = {{0, 1, -1, 75}, {1, -1, 0, 76}, {1, -1, 1, 78},
               {2, -1, 0, 77}, {2, -1, 1, 79}, {2, -1, 2, 80}};
  // The 200 x 100 room is large enough that allowance + 1 levels are usable. The sprite depends on
  // both that count and the level in force, and 75 stands for a fixed zoom.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    Config(0, 200, 100, c.allowance, c.no_zoom);
    cam->SwitchCameraConfig(0, 0, true, c.forced);
    Steps(1);
    EXPECT_EQ(icon_sprite->sprite(), lib->hud_sprites[static_cast<size_t>(c.sprite)]);
    EXPECT_EQ(icon_sprite->color(), eng::Color::White());
  }
  // Four levels keep the sprite; a cutscene, a glide or cooking dim it and keep it too.
  Config(1, 200, 100, 3);
  cam->SwitchCameraConfig(1, 0, true, -1);
  Steps(1);
  EXPECT_EQ(icon_sprite->sprite(), lib->hud_sprites[80]);
  for (int why = 0; why < 3; ++why) {
    directing = why == 0;
    cam->_resolving_camera_movement = why == 1;
    if (why == 2) player->on.insert(VIZU_QUERY_STATUS::IS_COOKING);
    // Two levels at level 0 would show sprite 76, so finding 80 proves that the icon kept its old
    // sprite.
    Config(2, 200, 100, 1);
    cam->SwitchCameraConfig(2, 0, true, 0);
    cam->_resolving_camera_movement = why == 1;
    Steps(1);
    EXPECT_EQ(icon_sprite->sprite(), lib->hud_sprites[80]) << why;
    EXPECT_EQ(icon_sprite->color(), eng::Color(1, 1, 1, 0.5f)) << why;
    cam->SwitchCameraConfig(1, 0, true, -1);
  }
}

TEST_F(CameraFixture, TheIconMovesOnAndOffScreen) {
  CamHudLogic::OnScreen(true);
  EXPECT_EQ(icon->transform().localPosition(), eng::Vec3(-20.5f, -11.f, 10.f));
  CamHudLogic::OnScreen(false);
  EXPECT_EQ(icon->transform().localPosition(), eng::Vec3(-20.5f, -16.f, 10.f));
}

}  // namespace
