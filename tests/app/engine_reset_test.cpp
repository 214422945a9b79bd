// A second engine in one process (a restart, the next test of a test program) starts as the first
// did: the hub, the builder's room state, the save slot cache and the sort counters kept for the
// whole game are put back when the engine is replaced, not left pointing into the old scene.
#include <gtest/gtest.h>

#include <string>

#include "core/gl.h"
#include "core/persistence_services.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/audio/music_player_logic.h"
#include "engine/core/engine.h"
#include "level/level_build_logic.h"
#include "tests/support/engine_fixture.h"

namespace {

TEST(EngineReset, ForgetsWhatTheGameKeptForTheLastEngine) {
  eng::Engine& first = eng::Engine::Reset();
  // What a played room leaves behind: a room change under way to a door, the object that carries
  // the room's timed calls, the template store, a slot text read through that engine's save
  // folder, the muffled music and the sort counters moved on.
  QM2::OBJ_CLR_ON_LVL_LOAD = first.CreateObject("OBJ_CLR_ON_LVL_LOAD");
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
  // What is registered once, and the slot chosen, stay.
  bool guide_choice = false;
  QM2::services.guide_choice = &guide_choice;

  eng::Engine::Reset();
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
}

}  // namespace
