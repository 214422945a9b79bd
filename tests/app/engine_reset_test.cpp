// A second engine in one process (a restart, the next test of a test program) starts as the first
// did: the hub, the builder's room state, the save slot cache and the sort counters kept for the
// whole game are put back when the engine is replaced, not left pointing into the old scene. The
// old scene's components take out what they lent the menus and the map as they are destroyed; the
// login, the developer switches, the kept damaged slots, the log file's writer and the debug texts
// are forgotten with the engine.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/gl.h"
#include "core/menu_services.h"
#include "core/persistence_services.h"
#include "core/qm2.h"
#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "effects/audio/music_player_logic.h"
#include "effects/camera_logic.h"
#include "engine/core/engine.h"
#include "level/level_build_logic.h"
#include "port/debug_texter.h"
#include "port/logcat_file.h"
#include "port/manager/test_mgr.h"
#include "port/mini_map.h"
#include "port/play_guide_manager.h"
#include "port/screen_shot_capture.h"
#include "publisher/kvsdk_manager.h"
#include "publisher/user_data.h"
#include "script/director_logic.h"
#include "script/values/gis_values.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/main_scene_stage.h"
#include "ui/money_screen_hud_logic.h"

namespace {

class EngineReset : public qmtest::EngineTest {};

// What the main scene's menus, HUD and map lend the game's statics, by name.
std::vector<std::pair<const char*, const void*>> Lent() {
  return {{"MenuServices::opening_menu", MenuServices::opening_menu},
          {"MenuServices::pause_menu", MenuServices::pause_menu},
          {"MenuServices::fishing_game", MenuServices::fishing_game},
          {"MenuServices::heart_alarm", MenuServices::heart_alarm},
          {"MenuServices::pad_director", MenuServices::pad_director},
          {"MenuServices::message_feed_texts", MenuServices::message_feed_texts},
          {"MenuServices::sub_command_text", MenuServices::sub_command_text},
          {"MenuServices::area_name_text", MenuServices::area_name_text},
          {"MapScrool::current", MapScrool::current},
          {"QM2::services.guide_host", QM2::services.guide_host},
          {"QM2::services.director_names", QM2::services.director_names},
          {"QM2::services.director_is_directing", QM2::services.director_is_directing},
          {"QM2::services.director_timer", QM2::services.director_timer},
          {"QM2::services.director_control", QM2::services.director_control},
          // core's views of the scene's components (QM2::Register and QM2::Initialize)
          {"QM2::services.level_builder", QM2::services.level_builder},
          {"QM2::services.tv_hud", QM2::services.tv_hud},
          {"QM2::services.camera_control", QM2::services.camera_control},
          {"QM2::services.game_board", QM2::services.game_board},
          {"QM2::services.hud_heart", QM2::services.hud_heart},
          {"QM2::services.hud_stamina", QM2::services.hud_stamina},
          {"QM2::services.thing_wheel", QM2::services.thing_wheel},
          {"QM2::services.level_state", QM2::services.level_state},
          {"QM2::services.director", QM2::services.director},
          {"QM2::services.player_stats", QM2::services.player_stats},
          {"QM2::services.inventory_wheel", QM2::services.inventory_wheel},
          {"QM2::services.inventory_grid", QM2::services.inventory_grid},
          {"QM2::services.money_counter", QM2::services.money_counter},
          {"QM2::services.game_board_score", QM2::services.game_board_score},
          {"QM2::services.sound", QM2::services.sound},
          {"QM2::services.persist_level", QM2::services.persist_level},
          {"QM2::services.persist_player", QM2::services.persist_player},
          {"QM2::services.player_vitals", QM2::services.player_vitals},
          {"QM2::services.heart_hud", QM2::services.heart_hud},
          {"QM2::services.stamina_hud", QM2::services.stamina_hud},
          {"QM2::services.persist_director", QM2::services.persist_director},
          {"QM2::services.persist_sound", QM2::services.persist_sound},
          {"QM2::services.persist_money", QM2::services.persist_money},
          {"QM2::services.screen_covers", QM2::services.screen_covers},
          {"QM2::services.persist_lights", QM2::services.persist_lights},
          {"QM2::services.sfx", QM2::services.sfx},
          {"QM2::services.particles", QM2::services.particles},
          {"QM2::services.map_name", QM2::services.map_name},
          {"QM2::services.additional_map_name", QM2::services.additional_map_name},
          {"QM2::services.level_name", QM2::services.level_name}};
}

// Nothing of a director's is lent: no names (a "name(...)" position of `name` reads as a missing
// name), no run flags, no clock, no input.
void ExpectNoDirectorLoans(const std::string& name) {
  EXPECT_EQ(QM2::services.director_names, nullptr);
  EXPECT_EQ(QM2::services.director_is_directing, nullptr);
  EXPECT_EQ(QM2::services.director_timer, nullptr);
  EXPECT_EQ(QM2::services.director_control, nullptr);
  EXPECT_EQ(qmtest::MessageOf([&] { gis::ParseVec("name(" + name + ")"); }),
            "The given key '" + name + "' was not present in the dictionary.");
}

TEST_F(EngineReset, ForgetsWhatTheGameKeptForTheLastEngine) {
  // The whole main scene on the title: its menus, HUD and map lend themselves to the game's statics.
  ASSERT_TRUE(qmtest::StartMainScene(E()));
  ASSERT_TRUE(E().RunUntil([] { return MenuServices::opening_menu != nullptr; }, 600))
      << qmtest::RecentErrors();
  for (const auto& [name, lent] : Lent()) ASSERT_NE(lent, nullptr) << name;

  // What a played room leaves behind: a room change under way to a door, the object that carries
  // the room's timed calls, the template store, a slot text read through that engine's save
  // folder, the muffled music and the sort counters moved on.
  QM2::OBJ_CLR_ON_LVL_LOAD = E().CreateObject("OBJ_CLR_ON_LVL_LOAD");
  QM2::level_load_in_progress = true;
  QM2::_room_to_load = "road_04";
  QM2::coming_from_opening_menu = true;
  LevelBuildLogic::level_name = "road_03";
  LevelBuildLogic::door_end_id = 600;
  LevelBuildLogic::templates_in_memory["EnemyTurret"] = "EnemyTurret";
  LevelBuildLogic::time_level_loaded = 12.f;
  SaveFile::save_file_index = 2;
  SaveFile::file_2_string_data = "demo_room_01,0,0";
  GlobalVolumes::ALL_SFX_VOL = 0.25f;
  MusicPlayerLogic::volume_multiplier = 0.3f;
  GL::_sort_order_40s = 47;
  // A damaged slot moved aside in that save folder, a login finished and another under way, the
  // developer switches flipped, a debug text due to expire on that engine's clock and the log
  // file's writer held open by an endless entry.
  SaveDataHandler::kept_unreadable_slots[1] = "unreadable_file1_1700000000";
  KVSDKManager::IsLoginFinish = true;
  KVSDKManager::IsLogining = true;
  KVSDKManager::login_requests = 2;
  ConstMgr::LoginState = LoginState::AfterLogin;
  UserDataMgr::Instance().GetUserData().uid = "77";
  TestMgr::bShowGM = TestMgr::bOpenAllTools = TestMgr::bOpenAllAchi = TestMgr::bStamina = true;
  TestMgr::bHideCloud = true;
  TestMgr::SetTestRenderScale(true);
  TestMgr::initTestBtnData();
  TestMgr::bCheckAccount = false;
  TestMgr::FakeUid = "dev9";
  DebugTexter::_text_expiration_times.push_back(E().time().time + 7.f);
  DebugTexter::_text_messages.push_back("boot");
  DebugTexter::overlay_text = "boot\n";
  LogcatFile::Reset();
  LogcatFile::Init();
  LogcatFile::LogInfinite("held", "EngineReset", 1);
  ASSERT_TRUE(LogcatFile::streamerOpen);
  // What is registered once, and the slot chosen, stay.
  bool guide_choice = false;
  QM2::services.guide_choice = &guide_choice;

  engine_ = &eng::Engine::Reset(eng::EngineSettings{qmtest::DataDir(), persistent_dir_, 0.02f, 12345, false});
  EXPECT_EQ(QM2::OBJ_CLR_ON_LVL_LOAD, nullptr);
  EXPECT_FALSE(QM2::level_load_in_progress);
  EXPECT_EQ(QM2::_room_to_load, "");
  EXPECT_FALSE(QM2::coming_from_opening_menu);
  EXPECT_EQ(LevelBuildLogic::level_name, "");
  EXPECT_EQ(LevelBuildLogic::door_end_id, 0);
  EXPECT_TRUE(LevelBuildLogic::templates_in_memory.empty());
  EXPECT_FLOAT_EQ(LevelBuildLogic::time_level_loaded, -1.f);
  EXPECT_EQ(SaveFile::save_file_index, 2);
  EXPECT_EQ(QM2::services.guide_choice, &guide_choice);
  QM2::services.guide_choice = nullptr;
  SaveFile::save_file_index = 0;
  EXPECT_FALSE(SaveFile::file_2_string_data.has_value());
  EXPECT_FLOAT_EQ(GlobalVolumes::ALL_SFX_VOL, 1.f);
  EXPECT_FLOAT_EQ(MusicPlayerLogic::volume_multiplier, 1.f);
  EXPECT_EQ(GL::_sort_order_40s, 40);

  // Nothing points into the old scene.
  for (const auto& [name, lent] : Lent()) EXPECT_EQ(lent, nullptr) << name;
  EXPECT_NE(MenuServices::parse_time_played, nullptr);  // registered once
  // Nor is anything of the old game kept.
  EXPECT_TRUE(SaveDataHandler::kept_unreadable_slots.empty());
  EXPECT_FALSE(KVSDKManager::IsLoginFinish);
  EXPECT_FALSE(KVSDKManager::IsLogining);
  EXPECT_EQ(KVSDKManager::login_requests, 0);
  EXPECT_EQ(ConstMgr::LoginState, LoginState::BeforeLogin);
  EXPECT_FALSE(UserDataMgr::Instance().GetUserData().uid.has_value());
  EXPECT_FALSE(TestMgr::bShowGM || TestMgr::bOpenAllTools || TestMgr::bOpenAllAchi || TestMgr::bStamina);
  EXPECT_FALSE(TestMgr::bHideCloud);
  EXPECT_FALSE(TestMgr::TestRenderScale());
  EXPECT_TRUE(TestMgr::TestBtnDataList.empty());
  EXPECT_TRUE(TestMgr::AccountCheckOn());
  EXPECT_EQ(TestMgr::SubstituteUid(), "");
  EXPECT_TRUE(DebugTexter::_text_expiration_times.empty());
  EXPECT_TRUE(DebugTexter::_text_messages.empty());
  EXPECT_EQ(DebugTexter::overlay_text, "");
  EXPECT_FALSE(LogcatFile::streamerOpen);
  EXPECT_EQ(LogcatFile::cacheWriter, nullptr);
  EXPECT_FALSE(LogcatFile::isInit);
}

// The HUD of a scene without a director (the next engine, before a director wakes) reads "not
// directing" and "no input", never the last engine's director.
TEST_F(EngineReset, TheHudOfASceneWithoutADirectorReadsNoDirector) {
  ASSERT_TRUE(qmtest::StartMainScene(E()));
  ASSERT_NE(QM2::services.director_is_directing, nullptr);
  engine_ = &eng::Engine::Reset(eng::EngineSettings{qmtest::DataDir(), persistent_dir_, 0.02f, 12345, false});
  ExpectNoDirectorLoans("vizu");

  // The camera button, the money counter, the play guide and the camera every frame ask whether
  // the director plays a scene.
  eng::Log::ClearRecent();
  ScreenShotCapture* capture = ScreenShotCapture::BuildCameraButton(E());
  E().CreateObject("MoneyScreenHud")->AddComponent<MoneyScreenHudLogic>();
  E().CreateObject("PlayGuide")->AddComponent<PlayGuideManager>();
  eng::Object* cam = E().CreateObject("MainCam");
  cam->AddComponent<eng::Camera2D>()->SetAsMain();
  auto* camera = cam->AddComponent<CameraLogic>();
  E().RunFrames(30, 1.f / 60.f);
  ASSERT_NE(capture->cameraButton, nullptr);
  EXPECT_FALSE(capture->cameraButton->object()->activeSelf());  // no room yet
  EXPECT_TRUE(camera->CamCanChange());                          // the zoom button is not refused
  EXPECT_EQ(qmtest::RecentErrors(), "");
}

// A director going takes back only what is still its own: a newer one's names and flags stay.
TEST_F(EngineReset, AnOlderDirectorGoingLeavesTheNewerOnesLoans) {
  auto* older = E().CreateObject("OldDirector")->AddComponent<DirectorLogic>();
  auto* newer = E().CreateObject("Director")->AddComponent<DirectorLogic>();
  E().Destroy(older->object());
  E().RunFrames(1, 1.f / 60.f);
  EXPECT_EQ(QM2::services.director_names, &newer->name_transform_map);
  EXPECT_EQ(QM2::services.director_is_directing, &newer->is_directing);
  newer->name_transform_map["marker"] = &newer->transform();
  EXPECT_EQ(gis::ParseVec("name(marker)").x, newer->transform().position().x);
  E().Destroy(newer->object());
  E().RunFrames(1, 1.f / 60.f);
  ExpectNoDirectorLoans("marker");
}

}  // namespace
