// Continuing a saved game in a new start of the game: the main scene of the executable, headless,
// on one save folder across two engines. The first start continues a slot that holds what the road
// has handed over by then (the coins, the two apples, the bat once road_04 is behind), the hero is
// walked onto the room's save circle and saves there by keys; a new engine on the same folder then
// continues that slot from the title by keys and must find the hero in that room with his items,
// bat and hearts. The same for a slot saved on the world map (its markers) and after a game over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "core/settings_text.h"
#include "effects/dp_sprite_palette.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "level/level_build_logic.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/item_generator.h"
#include "player/vizu_interacter.h"
#include "player/vizu_logic_one.h"
#include "port/privacy_policy_check_button.h"
#include "publisher/kvsdk_manager.h"
#include "publisher/publisher_settings.h"
#include "script/dialoguer_logic.h"
#include "script/director_logic.h"
#include "tests/app/room_play.h"
#include "tests/support/engine_fixture.h"
#include "ui/heart_hud_logic.h"
#include "ui/opening_menu_logic.h"
#include "world/save_circle_logic.h"

namespace {

namespace fs = std::filesystem;
using SE = SaveFile::SAVE_ENUMS;
using STATE = OpeningMenuLogic::STATE;

constexpr int kApple = 3;      // the item of the house and of road_01
constexpr int kRoadMoney = 8;  // road_01's coins and the ledge's in road_03
constexpr int kHeroHp = 60;    // a new game's hit points

// Every save circle of the sample world, with the bat the hero brings into its room and the one
// he saves with: road_04 hands the bat over at its arrival, the rooms behind it lie past road_04.
// Every room keeps what he brings: a boss room's arrival (and the mines') takes none of his haul and
// leaves his hearts as they are.
struct Circle {
  const char* room;
  int bat_brought;
  int bat_saved;
};
const Circle kCircles[] = {
    {"road_03", 0, 0},         {"road_04", 0, 1},           {"demo_room_03", 1, 1},
    {"demo_mines", 1, 1},      {"demo_town", 1, 1},         {"demo_toad", 1, 1},
    {"demo_cohort", 1, 1},     {"demo_kobold_boss", 1, 1},  {"demo_kobold_ship", 1, 1},
    {"demo_slime_boss", 1, 1}, {"demo_matriarch", 1, 1},    {"demo_bug_queen", 1, 1},
    {"demo_drake", 1, 1},      {"demo_drake_duo", 1, 1},    {"demo_varidi", 1, 1},
    {"demo_super_comp", 1, 1}, {"demo_great_mother", 1, 1}, {"demo_phalanx", 1, 1},
    {"demo_shadow", 1, 1},
};

// The title by keys on a first start (the consent box, the login, the title left), then slot 0 and
// its confirm; on a later start the login is remembered and confirm leaves the title at once.
constexpr const char* kContinueFirstStart =
    "60 press confirm\n70 press down\n80 press confirm\n110 press confirm\n140 press confirm\n170 press "
    "confirm\n";
constexpr const char* kContinueLaterStart = "60 press confirm\n90 press confirm\n120 press confirm\n";

class ContinuePlay : public ::testing::Test {
 protected:
  void TearDown() override { apptest::ResetTitleStatics(); }

  // What the executable does at its start, on the same save folder every time.
  void StartGame() { play_.StartTitle(); }
  eng::InputDevices& Keys() { return eng::engine().Service<eng::Input>().devices(); }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) eng::engine().Step(1.0f / 60.0f);
  }
  bool StepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  void Press(eng::Key key, int hold = 1) {
    Keys().PressKey(key);
    Step(hold);
    Keys().ReleaseKey(key);
    Step();
  }
  static VizuLogicOne* HeroLogic() { return dynamic_cast<VizuLogicOne*>(QM2::vizu_script); }
  static eng::Vec3 HeroAt() { return QM2::vizu_script->GetTransform()->position(); }

  // Plays timed input (frames from its first step) in the current engine.
  void PlayKeys(const std::string& text) {
    std::string error;
    const auto script = qm::ReadInputScript(text, "keys", eng::engine().Service<eng::Input>(), &error);
    ASSERT_TRUE(script) << error;
    qm::InputPlayback playback(*script);
    for (int64_t frame = 1; frame <= script->lines.back().frame + 2; ++frame) {
      playback.Before(Keys(), frame);
      Step();
    }
  }

  // A new start's title, waited for, then slot 0 continued by keys into `room`.
  void ContinueByKeys(const char* keys, const std::string& room) {
    ASSERT_TRUE(StepUntil(
        [] {
          const OpeningMenuLogic* m = QM2::director ? QM2::director->current_opening_menu : nullptr;
          return m && m->state == STATE::GAME_TITLE_START;
        },
        600))
        << qmtest::RecentErrors();
    ASSERT_NO_FATAL_FAILURE(PlayKeys(keys));
    ASSERT_TRUE(
        StepUntil([&] { return LevelBuildLogic::level_name == room && !QM2::level_load_in_progress; }, 900))
        << "in " << LevelBuildLogic::level_name << ": " << qmtest::RecentErrors();
    Step(150);  // the fade in and the camera's glide
    EXPECT_EQ(qmtest::RecentErrors(), "");
  }

  // The first start: slot 0 holds a game in `room` with the road's haul and `bat`, half its
  // hearts lost (and the fields `changes`); FirstStartIn continues it by keys.
  void WriteSlot0(const std::string& room, int bat, const std::map<int, std::string>& changes = {}) {
    StartGame();
    ASSERT_TRUE(
        StepUntil([] { return QM2::save_file && QM2::save_data_handler && KVSDKManager::Existing(); }, 300));
    // Written for the account the desktop login logs in (its record names that account).
    KVSDKManager::Existing()->user_id = PublisherSettings::Get().local_uid;
    std::vector<std::string> f = qm::SplitText(QM2::save_file->_NS_CreateEmptySaveString(false), ',');
    f.at(0) = room;
    f.at(1 + static_cast<int>(SE::HP)) = std::to_string(kHeroHp / 2);
    f.at(1 + static_cast<int>(SE::EQUIPPED_BAT)) = std::to_string(bat);
    f.at(1 + static_cast<int>(SE::MONEY)) = std::to_string(kRoadMoney);
    f.at(85) = std::to_string(kApple);  // the first item slot, and its count
    f.at(149) = "2";
    f.at(283) = "999";  // the lessons skipped
    for (const auto& [field, value] : changes) f.at(static_cast<size_t>(field)) = value;
    std::string text;
    for (size_t i = 0; i < f.size(); ++i) text += (i ? "," : "") + f[i];
    QM2::save_data_handler->save(text, "file_0");
  }
  void FirstStartIn(const std::string& room, int bat) {
    ASSERT_NO_FATAL_FAILURE(WriteSlot0(room, bat));
    ASSERT_NO_FATAL_FAILURE(ContinueByKeys(kContinueFirstStart, room));
  }

  // The slot files of the save folder, by name, with the size and a hash of what they hold.
  std::map<std::string, std::pair<size_t, size_t>> SlotFiles() const {
    std::map<std::string, std::pair<size_t, size_t>> files;
    for (const fs::directory_entry& e : fs::directory_iterator(play_.save_dir())) {
      const std::string name = e.path().filename().string();
      if (name.find("file_") != std::string::npos || name.find("unreadable") != std::string::npos) {
        std::ifstream in(e.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        files[name] = {bytes.size(), std::hash<std::string>{}(bytes)};
      }
    }
    return files;
  }

  // Walks the hero onto the room's save circle and saves there by keys: E opens the book's
  // question and E answers its first choice, "Save".
  // A game over, its question answered by E (continue from the last save), and the reload into
  // `room` settled.
  void GameOverAndContinueIn(const std::string& room) {
    QM2::save_file->GoToGameOverScreen();
    DirectorLogic& d = *QM2::director;
    ASSERT_TRUE(StepUntil(
        [&] { return d._in_CHOICE_mode && d.curr_dialoguer && d.curr_dialoguer->is_finished(); }, 400))
        << "no death question";
    Press(eng::Key::E);
    ASSERT_TRUE(
        StepUntil([&] { return LevelBuildLogic::level_name == room && !QM2::level_load_in_progress; }, 600))
        << LevelBuildLogic::level_name;
    Step(150);
  }
  void SaveAtTheCircle() {
    // The room's foes are met only in passing: the walk takes no hit.
    const bool god = QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_GOD_MODE);
    if (!god) QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
    auto* circle = eng::engine().FindObjectOfType<SaveCircleLogic>();
    ASSERT_NE(circle, nullptr) << "no save circle in " << LevelBuildLogic::level_name;
    const float x = circle->transform().position().x;
    ASSERT_TRUE(apptest::WalkHeroTo(x, 0.4f)) << "the hero at " << HeroAt().x << ", the circle at " << x;
    Step(30);
    const std::string before = SaveFile::getFileStringData(0);
    DirectorLogic& d = *QM2::director;
    Press(eng::Key::E);
    ASSERT_TRUE(StepUntil(
        [&] { return d._in_CHOICE_mode && d.curr_dialoguer && d.curr_dialoguer->is_finished(); }, 240))
        << "no save question at the circle";
    Press(eng::Key::E);
    ASSERT_TRUE(StepUntil([&] { return SaveFile::getFileStringData(0) != before; }, 120)) << "nothing saved";
    Step(300);  // the flash and the saved notice
    if (!god) QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
    EXPECT_EQ(qmtest::RecentErrors(), "");
  }

  // What the hero has, as a save keeps it and a continued slot must give it back.
  struct Hero {
    std::string room;
    eng::Vec3 at;
    std::string inventory;  // the tools, items, their counts and the wheel, as the save text holds them
    int money = 0, bat = 0, bat_power = 0, hp = 0, max_hp = 0, hearts_shown = 0;
    bool can_attack = false;
    eng::Color bat_light;
    int swing_damage = 0;  // what the bat's whirl hitbox deals
  };
  static Hero Now() {
    Hero h;
    h.room = LevelBuildLogic::level_name;
    h.at = HeroAt();
    SaveFile& save = *QM2::save_file;
    const std::vector<std::string> f = qm::SplitText(save._NS_CompactSaveDataAsString(), ',');
    for (int i = 65; i < 229; ++i) h.inventory += f.at(static_cast<size_t>(i)) + ",";
    h.money = save.GeneralInt(SE::MONEY);
    h.bat = save.GeneralInt(SE::EQUIPPED_BAT);
    VizuLogicOne* v = HeroLogic();
    h.can_attack = v->DEBUG_CAN_ATTACK;
    h.bat_power = v->_base_bat_power;
    h.bat_light = v->_copy_texture
                      ? v->_copy_texture->GetPixel(1, static_cast<int>(VIZU_PALETTLE_INDEX::BAT_LIGHT))
                      : eng::Color::White();
    h.swing_damage = v->_hitbox_whirl2 ? v->_hitbox_whirl2->attack_stats.damage_amount : -1;
    h.hp = QM2::vizu_interacter->GetHp();
    h.max_hp = QM2::vizu_interacter->GetMaxHp();
    h.hearts_shown = QM2::hud_heart ? QM2::hud_heart->shown_hp : -1;
    return h;
  }

  // The continued hero against the one who saved: the room and its arrival, the inventory, the
  // money, the bat (saved, its look and its swing) and the hearts; and his look is the palette copy's
  // column 1, as the bat was put on before he started.
  static void CheckContinued(const Hero& saved) {
    const Hero now = Now();
    EXPECT_EQ(now.room, saved.room);
    EXPECT_NEAR(now.at.x, saved.at.x, 1.f);
    EXPECT_NEAR(now.at.y, saved.at.y, 1.f);
    EXPECT_EQ(now.inventory, saved.inventory);
    EXPECT_EQ(now.money, saved.money);
    EXPECT_EQ(now.bat, saved.bat);
    EXPECT_EQ(now.can_attack, saved.can_attack);
    EXPECT_EQ(now.bat_power, saved.bat_power);
    EXPECT_EQ(now.bat_light, saved.bat_light);
    EXPECT_EQ(now.swing_damage, saved.swing_damage);
    EXPECT_EQ(now.hp, saved.hp);
    EXPECT_EQ(now.max_hp, saved.max_hp);
    EXPECT_EQ(now.hearts_shown, saved.hp);
    VizuLogicOne* v = HeroLogic();
    EXPECT_TRUE(v->enabled());
    ASSERT_NE(v->_sprite_palette, nullptr);
    EXPECT_EQ(v->_sprite_palette->paletteTexture, v->_copy_texture);
    EXPECT_EQ(v->_sprite_palette->CurrentPaletteIndex, 1);
    EXPECT_EQ(qmtest::RecentErrors(), "");
  }
  // A hero with the first bat: its wood colours, its swing and no extra power.
  static void CheckFirstBat(const Hero& h) {
    EXPECT_EQ(h.bat, 1);
    EXPECT_TRUE(h.can_attack);
    EXPECT_EQ(h.bat_light, GL::C_HexToColor("b15930", 255));
    EXPECT_EQ(h.bat_power, ItemGenerator::TableAt(DB::AT_map, "q1_vizu_atk").damage_amount);
    EXPECT_EQ(h.swing_damage, ItemGenerator::TableAt(DB::AT_map, "q1_vizu_charge_atk").damage_amount);
  }

  apptest::RoomPlay play_{"qm-continue"};
};

class ContinueAtCircle : public ContinuePlay, public ::testing::WithParamInterface<Circle> {};

TEST_P(ContinueAtCircle, ASlotSavedAtTheCircleContinuesThereInANewStart) {
  const Circle& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(FirstStartIn(c.room, c.bat_brought));
  const Hero arrived = Now();
  ASSERT_NO_FATAL_FAILURE(SaveAtTheCircle());
  Hero saved = Now();
  saved.at = arrived.at;
  // what the save keeps: the room, the bat, the hearts the circle filled
  EXPECT_EQ(SaveFile::getFileStringData(0).substr(0, saved.room.size() + 1), saved.room + ",");
  EXPECT_EQ(saved.room, c.room);
  EXPECT_EQ(saved.bat, c.bat_saved);
  if (c.bat_saved) CheckFirstBat(saved);
  EXPECT_EQ(saved.hp, saved.max_hp);
  // the haul and the hearts he came with: the room's arrival took none of them
  EXPECT_EQ(arrived.inventory, saved.inventory);
  EXPECT_TRUE(QM2::save_file->HasItem(kApple, 2));
  EXPECT_FALSE(QM2::save_file->HasItem(kApple, 3));
  EXPECT_EQ(arrived.hp, kHeroHp / 2);
  EXPECT_EQ(arrived.max_hp, kHeroHp);
  EXPECT_EQ(saved.max_hp, kHeroHp);
  EXPECT_EQ(saved.money, kRoadMoney);

  StartGame();  // a new start of the game on the same save folder
  ASSERT_NO_FATAL_FAILURE(ContinueByKeys(kContinueLaterStart, c.room));
  // the saved hero, with the hearts the circle filled
  CheckContinued(saved);
  EXPECT_EQ(arrived.bat, saved.bat);
  EXPECT_EQ(arrived.money, saved.money);
}

INSTANTIATE_TEST_SUITE_P(EverySaveCircle, ContinueAtCircle, ::testing::ValuesIn(kCircles),
                         [](const ::testing::TestParamInfo<Circle>& info) {
                           return std::string(info.param.room);
                         });

// The table holds every room of data/Levels with a save circle.
TEST(ContinueAtCircleTable, NamesEverySaveCircleOfTheSampleWorld) {
  std::set<std::string> rooms, listed;
  for (const Circle& c : kCircles) listed.insert(c.room);
  for (const fs::directory_entry& f : fs::directory_iterator(fs::path(qmtest::DataDir()) / "Levels")) {
    if (f.path().extension() != ".xml") continue;
    std::ifstream in(f.path(), std::ios::binary);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (xml.find("name=\"save_point\"") != std::string::npos) rooms.insert(f.path().stem().string());
  }
  EXPECT_EQ(listed, rooms);
}

// A boss room opened by name arms the hero with every heart before it is built; saved at its circle
// with them filled, the save read again (the death question's first answer) gives back the same
// hearts: the heart count the arming writes restores the maximum it set.
TEST_F(ContinuePlay, ABossRoomOpenedByNameAndSavedAtItsCircleGivesBackTheSameHeartsAfterAGameOver) {
  play_.OpenRoom("demo_kobold_boss");
  ASSERT_TRUE(StepUntil(
      [] { return LevelBuildLogic::level_name == "demo_kobold_boss" && !QM2::level_load_in_progress; }, 600));
  Step(60);
  ASSERT_NE(QM2::vizu_interacter, nullptr);
  EXPECT_EQ(QM2::vizu_interacter->GetMaxHp(), 280);
  EXPECT_EQ(QM2::vizu_interacter->GetHp(), 140);
  const eng::Vec3 arrival = HeroAt();
  ASSERT_NO_FATAL_FAILURE(SaveAtTheCircle());
  Hero saved = Now();
  saved.at = arrival;
  EXPECT_EQ(saved.hp, 280);
  EXPECT_EQ(saved.max_hp, 280);
  EXPECT_TRUE(QM2::save_file->HasItem(5, 3));  // the arming's grilled fish

  ASSERT_NO_FATAL_FAILURE(GameOverAndContinueIn("demo_kobold_boss"));
  CheckContinued(saved);
}

// The world map saves the player's markers into the slot (the marker panel's cancel saves and
// closes); the slot continues on the map with the hero's haul and the marker.
TEST_F(ContinuePlay, ASlotSavedOnTheWorldMapContinuesThereWithItsMarkers) {
  ASSERT_NO_FATAL_FAILURE(FirstStartIn("demo_world_map", 1));
  const Hero saved = Now();
  // the map, the marker panel, a marker placed a little up and right, and cancel saves it
  ASSERT_NO_FATAL_FAILURE(PlayKeys(
      "10 press map\n30 press confirm\n50 press confirm\n60 hold right 20\n90 hold up 10\n110 press confirm\n"
      "130 press cancel\n150 press map\n"));
  Step(30);
  ASSERT_NE(SaveFile::getFileStringData(0).find("mapPointDataList\":[{"), std::string::npos)
      << "no marker saved";
  CheckFirstBat(saved);
  EXPECT_TRUE(QM2::save_file->HasItem(kApple, 2));

  StartGame();
  ASSERT_NO_FATAL_FAILURE(ContinueByKeys(kContinueLaterStart, "demo_world_map"));
  CheckContinued(saved);
  ASSERT_TRUE(QM2::save_file->saveParam().has_value());
  EXPECT_EQ(QM2::save_file->saveParam()->mapPointDataList.size(), 1u);
}

// A game over, the death question's first answer (the last save again), a coin picked up and a
// second save at the circle: the new start continues that save.
TEST_F(ContinuePlay, ASlotSavedAfterAGameOverContinuesWithWhatTheHeroHadThen) {
  ASSERT_NO_FATAL_FAILURE(FirstStartIn("road_04", 0));
  ASSERT_NO_FATAL_FAILURE(SaveAtTheCircle());
  ASSERT_NO_FATAL_FAILURE(GameOverAndContinueIn("road_04"));
  const eng::Vec3 arrival = HeroAt();
  EXPECT_EQ(QM2::save_file->GeneralInt(SE::MONEY), kRoadMoney);
  QM2::save_file->ApplyPickupEffect(PickupLogic_PICKUP_CLASS::Q1_RAI, 3);
  ASSERT_NO_FATAL_FAILURE(SaveAtTheCircle());
  Hero saved = Now();
  saved.at = arrival;
  EXPECT_EQ(saved.money, kRoadMoney + 3);
  CheckFirstBat(saved);

  StartGame();
  ASSERT_NO_FATAL_FAILURE(ContinueByKeys(kContinueLaterStart, "road_04"));
  CheckContinued(saved);
}

// A slot whose bat the hero does not have is refused when it is continued: the log names the
// field and the culprit, the title is back on that slot, and the slot's file stays as it was
// (nothing written over it, nothing set aside).
TEST_F(ContinuePlay, ASlotWithABatTheHeroDoesNotHaveIsRefusedAndTheFileStaysAsItIs) {
  ASSERT_NO_FATAL_FAILURE(WriteSlot0("road_03", 0, {{8, "7"}}));
  StartGame();
  const auto files = SlotFiles();
  ASSERT_EQ(files.size(), 1u);
  ASSERT_TRUE(StepUntil(
      [] {
        const OpeningMenuLogic* m = QM2::director ? QM2::director->current_opening_menu : nullptr;
        return m && m->state == STATE::GAME_TITLE_START;
      },
      600));
  std::vector<std::string> errors;
  const int listener = eng::Log::AddListener([&](const eng::LogEntry& e) {
    if (e.kind == eng::LogKind::Error) errors.push_back(e.message);
  });
  ASSERT_NO_FATAL_FAILURE(PlayKeys(kContinueFirstStart));
  Step(240);  // the fade to black, the refusal and the way back
  eng::Log::RemoveListener(listener);
  const OpeningMenuLogic* menu = QM2::director->current_opening_menu;
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->state, STATE::FILE_SELECT_1);
  EXPECT_EQ(menu->menuChoiceIndex, 0);
  EXPECT_EQ(LevelBuildLogic::level_name, "game_start");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(
      errors[0].find("Field 8 of the save text names a bat the hero does not have (0 to 4). The save was "
                     "not loaded. Culprit: 7"),
      std::string::npos)
      << errors[0];
  // the slot's file as it was; the login has written new games into the empty slots only
  const auto now = SlotFiles();
  const std::string& slot0 = files.begin()->first;
  ASSERT_TRUE(now.count(slot0));
  EXPECT_EQ(now.at(slot0), files.begin()->second);
  for (const auto& [name, file] : now) EXPECT_EQ(name.find("unreadable"), std::string::npos) << name;
  eng::Log::ClearRecent();
}

}  // namespace
