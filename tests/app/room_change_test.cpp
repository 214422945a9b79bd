// The hub's start-up and the faded room change, driven through the main scene.
#include <gtest/gtest.h>

#include <string>

#include "app/main_scene.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "effects/cam_hud_logic.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "physics_combat/hurtbox.h"
#include "tests/app/main_scene_fixture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"
#include "ui/opening_menu_logic.h"

namespace {

class RoomChangeTest : public qmtest::MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    hud = QM2::tv_hud;
    builder = QM2::level_builder;
    board = QM2::game_board;
    camera = QM2::camera_control;
    ASSERT_TRUE(hud && builder && board && camera);
    ASSERT_FALSE(QM2::level_load_in_progress);
    // The title's opening menu took the hero out of play; here it plays, from its block, and the
    // menu, which would go on to glide the hero up to the title, is put away.
    if (OpeningMenuLogic* menu = E().FindObjectOfType<OpeningMenuLogic>()) menu->object()->SetActive(false);
    E().tweens().CancelAll(player->object());
    player->SetEnabled(true);
    player->transform().SetPosition({10, 5, 0});
  }
  void Change(const std::string& room, int door, eng::Vec3 pan = {}, float fade = 0.3f, bool half_pan = false,
              bool skip = false) {
    QM2::LoadLevel(room, door, pan, false, fade, half_pan, skip);
  }
  // Runs frames until the pending change has called back (the fade to black has completed).
  bool RunUntilCalledBack() {
    return E().RunUntil([] { return !QM2::level_load_in_progress; }, 600);
  }

  TVHudLogic* hud = nullptr;
  LevelBuildLogic* builder = nullptr;
  GameBoardLogic* board = nullptr;
  CameraLogic* camera = nullptr;
};

TEST_F(RoomChangeTest, TheSoundServiceStartsWithItsTableAndIsHeardFromTheCamera) {
  SoundGenerator* sound = QM2::sound_g;
  ASSERT_NE(sound, nullptr);
  // The player's start-up loaded the common table.
  ASSERT_NE(sound->GetCommonAudioClip(44), nullptr);
  EXPECT_EQ(sound->GetCommonAudioClip(44)->name, "footstep_hardwood");
  EXPECT_EQ(sound->GetCommonAudioClip(45), nullptr);
  // Positional sounds fade with their distance from the camera; music and global sounds do not.
  const eng::Vec3 cam = QM2::camera_control->transform().position();
  const int near = sound->PlayCommonSfx(27, {cam.x, cam.y, 0}, 1.f, 1.f, 1.f, 0.f);
  const int far = sound->PlayCommonSfx(27, {cam.x + 40, cam.y, 0}, 1.f, 1.f, 1.f, 0.f);
  EXPECT_GT(sound->_audio_sources[near]->HeardVolume(), sound->_audio_sources[far]->HeardVolume());
  sound->_audio_sources[far]->SetSpatialBlend(0);
  EXPECT_FLOAT_EQ(sound->_audio_sources[far]->HeardVolume(), 1.f);
}

TEST_F(RoomChangeTest, StartUpFillsTheHub) {
  EXPECT_NE(QM2::director, nullptr);
  EXPECT_NE(QM2::sound_g, nullptr);
  EXPECT_NE(QM2::save_file, nullptr);
  ASSERT_NE(QM2::map_name, nullptr);
  ASSERT_NE(QM2::additional_map_name, nullptr);
  ASSERT_NE(QM2::level_name, nullptr);
  EXPECT_EQ(QM2::map_name->object()->name(), "MapDisplay");
  EXPECT_EQ(QM2::additional_map_name->object()->name(), "AdditionalMapDisplay");
  EXPECT_EQ(QM2::level_name->object()->name(), "LevelNameDisplay");
  EXPECT_NE(QM2::OBJ_CLR_ON_LVL_LOAD, nullptr);
  EXPECT_NE(QM2::vizu_interacter, nullptr);
  EXPECT_EQ(VizuPositionHelper::GetVizuTransform(this), &player->transform());
  EXPECT_FALSE(Hurtbox::_ipeas_map.empty());  // the impact-reaction table loaded during start-up
  for (const eng::LogEntry& entry : eng::Log::Recent())
    EXPECT_FALSE(entry.kind == eng::LogKind::Error && entry.where == "QM2") << entry.message;
}

TEST_F(RoomChangeTest, FadedChangeOpensTheRoomAfterTheFade) {
  Change("Q1_Town_01", 3, {}, 0.5f);
  EXPECT_TRUE(QM2::level_load_in_progress);
  EXPECT_EQ(builder->door_end_id, 3);
  EXPECT_TRUE(hud->IsFading());
  Frames(10);
  EXPECT_TRUE(QM2::level_load_in_progress);  // still fading to black
  EXPECT_NE(builder->level_name, "q1_town_01");

  ASSERT_TRUE(RunUntilCalledBack());
  float called_back_at = E().time().time;
  EXPECT_EQ(builder->level_name, "q1_town_01");
  EXPECT_GE(hud->fader_alpha, 1.f);  // black, about to fade back
  EXPECT_FLOAT_EQ(player->_prev_door_action_time, called_back_at);

  Frames(60);  // 0.1 s delay + 0.6 s fade to clear
  EXPECT_EQ(hud->fader_alpha, 0.f);
  EXPECT_FALSE(hud->IsFading());
  EXPECT_NE(builder->time_level_loaded, std::numeric_limits<float>::max());
}

TEST_F(RoomChangeTest, SecondDoorDuringTheFadeIsIgnored) {
  Change("first_room", 3, {}, 0.5f);
  Frames(5);
  Change("second_room", 7, {1, 0, 0}, 0.5f);
  EXPECT_EQ(builder->door_end_id, 3);
  EXPECT_EQ(QM2::_room_to_load, "first_room");
  EXPECT_EQ(QM2::_pan_camera_amount, eng::Vec3(0, 0, 0));
  ASSERT_TRUE(RunUntilCalledBack());
  Frames(2);
  EXPECT_EQ(builder->level_name, "first_room");
}

TEST_F(RoomChangeTest, SkippedFadeCallsBackInsideLoadLevel) {
  player->velocity = {3, 4};
  Frames(3);
  Change("cave", 2, {}, 0.5f, false, /*skip=*/true);
  EXPECT_FALSE(QM2::level_load_in_progress);
  EXPECT_EQ(builder->level_name, "cave");
  EXPECT_EQ(builder->door_end_id, 2);
  EXPECT_TRUE(hud->IsFading());                                      // still asked to fade back to clear
  EXPECT_FLOAT_EQ(player->_prev_door_action_time, E().time().time);  // PREVENT_DOOR_UP_SPAM
  EXPECT_EQ(player->velocity, eng::Vec2(0, 0));                      // RESET
}

TEST_F(RoomChangeTest, MinigameBoardForcesTheSkip) {
  struct Case {
    bool timer_active, score_active;
    float timer;
    bool skips;
  } cases[] = {{true, false, 3.5f, true},
               {false, true, 0.f, true},
               {true, false, 4.f, false},
               {false, false, 1.f, false},
               {true, true, 10.f, false}};
  for (const Case& c : cases) {
    board->_timer_is_active = c.timer_active;
    board->_score_display_active = c.score_active;
    board->_timer_value = c.timer;
    Change("arena", 1, {}, 0.5f);
    EXPECT_EQ(!QM2::level_load_in_progress, c.skips) << c.timer_active << c.score_active << c.timer;
    ASSERT_TRUE(RunUntilCalledBack());
    Frames(2);
  }
}

TEST_F(RoomChangeTest, PansAwayAndBackOnlyWhenAsked) {
  // The camera's own following is off: only the pans move it here. The hero stands on a block, as
  // the rooms asked for do not exist.
  camera->SetEnabled(false);
  // A box wide enough for every position here (the pan back stays inside the inner box).
  camera->SetOuterboxLimits(4, -1, 200, 200, 0, -100, 100, -100, 100, 0);
  camera->SwitchCameraConfig(4, 0, true, -1);
  eng::Object* block = E().CreateObject("Block");
  block->SetLayer(GL::num_layer_GROUND);
  block->transform().SetPosition({10.f, 4.f, 0.f});
  block->AddComponent<eng::BoxCollider2D>()->SetSize({6.f, 0.5f});
  eng::Vec3 cam_start = camera->transform().position();
  Change("zero_pan", 1, {}, 0.3f);
  ASSERT_TRUE(RunUntilCalledBack());
  Frames(70);
  EXPECT_EQ(camera->transform().position(), cam_start);  // a zero pan moves nothing

  Change("half_pan", 1, {4, 0, 0}, 0.3f, /*half_pan=*/true);
  Frames(3);
  EXPECT_GT(camera->transform().position().x, cam_start.x);  // panning away
  ASSERT_TRUE(RunUntilCalledBack());
  Frames(70);
  EXPECT_NEAR(camera->transform().position().x, cam_start.x + 4, 1e-3);  // never back

  // The pan away lasts 1 s: here the fade outlasts it (an arriving door's configuration switch
  // would cancel it otherwise).
  Change("full_pan", 1, {0, 3, 0}, 1.05f);
  ASSERT_TRUE(RunUntilCalledBack());
  EXPECT_EQ(camera->current_target, &player->transform());
  Frames(40);  // 0.6 s pan back to the player
  eng::Vec3 p = camera->transform().position();
  EXPECT_NEAR(p.x, player->transform().position().x, 1e-3);
  EXPECT_NEAR(p.y, player->transform().position().y, 1e-3);
  EXPECT_NEAR(p.z, player->transform().position().z, 1e-3);  // the pan ends at the player's own depth
}

TEST_F(RoomChangeTest, OpeningMenuPoolIsReleasedOnceWhenPlayStarts) {
  E().templates().Register("OpeningMenu", [](eng::Engine& en) {
    eng::Object* o = en.CreateObject("OpeningMenu");
    o->AddComponent<OpeningMenuLogic>();
    return o;
  });
  E().pools().CreatePool("OpeningMenu", 1);
  E().pools().Spawn("OpeningMenu", {0, 0, 0});
  LevelBuildLogic::templates_in_memory["OpeningMenu"] = "OpeningMenu";
  ASSERT_NE(QM2::services.enable_gameplay_elements, nullptr);

  QM2::coming_from_opening_menu = true;
  Change("q1_panselo_house_01", 9000, {}, 0.3f);
  ASSERT_TRUE(RunUntilCalledBack());
  EXPECT_FALSE(QM2::coming_from_opening_menu);
  EXPECT_TRUE(QM2::director->player_can_pause);
  EXPECT_TRUE(QM2::hud_heart->_is_on_screen);
  EXPECT_TRUE(QM2::hud_stamina->_is_on_screen);
  EXPECT_TRUE(QM2::thing_wheel->_tool_hud_on_screen);
  EXPECT_TRUE(CamHudLogic::_is_on_screen);
  EXPECT_FALSE(E().pools().HasPool("OpeningMenu"));
  EXPECT_EQ(LevelBuildLogic::templates_in_memory.count("OpeningMenu"), 0u);

  // A later change leaves the pause switch and a reloaded template alone.
  Frames(2);
  QM2::director->player_can_pause = false;
  LevelBuildLogic::templates_in_memory["OpeningMenu"] = "OpeningMenu";
  E().pools().CreatePool("OpeningMenu", 1);
  Change("q1_panselo_village_01", 1, {}, 0.3f);
  ASSERT_TRUE(RunUntilCalledBack());
  EXPECT_FALSE(QM2::director->player_can_pause);
  EXPECT_TRUE(E().pools().HasPool("OpeningMenu"));
}

TEST_F(RoomChangeTest, EmptyRoomNameOpensNothingAndFadesBack) {
  Change("somewhere", 1, {}, 0.3f);
  ASSERT_TRUE(RunUntilCalledBack());
  Frames(60);
  ASSERT_EQ(builder->level_name, "somewhere");
  eng::Log::ClearRecent();
  Change("", 1, {}, 0.3f);
  ASSERT_TRUE(RunUntilCalledBack());
  bool logged = false;
  for (const eng::LogEntry& entry : eng::Log::Recent())
    logged |= entry.kind == eng::LogKind::Error && entry.message.find("no room to load") != std::string::npos;
  EXPECT_TRUE(logged);
  Frames(60);
  EXPECT_EQ(hud->fader_alpha, 0.f);  // not left black
  EXPECT_EQ(builder->level_name, "somewhere");
}

TEST_F(RoomChangeTest, SceneChangeActionIsSharedAndSetsTheArrivalMode) {
  const std::function<void()>& a = QM2::_ChangeSceneCompletionAction();
  EXPECT_EQ(&a, &QM2::_ChangeSceneCompletionAction());
  builder->OpenLevel("town", a);
  player->SetEnabled(false);
  Frames(2);  // the load settles a frame later and runs the action
  EXPECT_TRUE(player->enabled());
}

TEST_F(RoomChangeTest, LeftTopHudShowsAndHides) {
  QM2::_IsShowLeftTopUI(false);
  EXPECT_FALSE(QM2::hud_heart->object()->activeSelf());
  EXPECT_FALSE(QM2::hud_stamina->object()->activeSelf());
  EXPECT_FALSE(QM2::thing_wheel->_tool_hud_shown);
  QM2::_IsShowLeftTopUI(true);
  EXPECT_TRUE(QM2::hud_heart->object()->activeSelf());
  EXPECT_TRUE(QM2::hud_stamina->object()->activeSelf());
  EXPECT_TRUE(QM2::thing_wheel->_tool_hud_shown);
}

}  // namespace
