// The main road played: the main scene of the executable, headless, from the title on an empty
// save folder, driven by the timed input of tests/app/fixtures/road_play.txt (the reader of the
// game's --input option). Its "check" lines are the checkpoints: the room, the hero's place and
// hit points, and no error logged since the last one; its "restart" line starts the game again on
// the same save folder, as a new start of the executable does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "app/input_script.h"
#include "core/csv_reader.h"
#include "core/db.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/selectable.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "level/level_build_logic.h"
#include "player/vizu_interacter.h"
#include "port/dialog_manager.h"
#include "port/guide_panels.h"
#include "port/manager/mgr7151.h"
#include "port/manager/test_mgr.h"
#include "port/manager/view_mgr.h"
#include "port/play_guide_manager.h"
#include "port/screen_shot_capture.h"
#include "port/screen_shot_file_manager.h"
#include "port/toast_utils.h"
#include "port/virtual_controller.h"
#include "publisher/kvsdk_manager.h"
#include "script/dialoguer_logic.h"
#include "script/director_logic.h"
#include "tests/app/game_run.h"
#include "tests/app/room_play.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"
#include "ui/menu_logic.h"
#include "ui/money_screen_hud_logic.h"
#include "ui/opening_menu_logic.h"
#include "world/solid_wall_logic.h"

namespace {

namespace fs = std::filesystem;

using MT = MenuLogic_MENU_TYPE;

// The pause menu's pages as the checks name them, with the word that names each page in the lesson
// texts of the two sample sheets.
struct PageWords {
  const char* name;
  MT page;
  const char* chinese;
  const char* english;
};
const PageWords kPageWords[] = {{"badges", MT::Q1_BADGES, "徽章", "badge"},
                                {"missions", MT::Q1_MISSIONS, "任务", "mission"},
                                {"items", MT::Q1_TOOLS_ITEMS, "道具", "item"},
                                {"status", MT::Q1_STATUS, "状态", "status"},
                                {"album", MT::Q1_ALBUM, "相册", "album"}};

// The text of a key in the sample sheet Data/<prefix>_misc.csv, in lower case and without its
// control prompts ("@NextItem"), as the words of a page are looked for in it.
std::string LessonWords(const std::string& prefix, const std::string& key) {
  std::ifstream in(fs::path(qmtest::DataDir()) / "Data" / (prefix + "_misc.csv"), std::ios::binary);
  const std::string sheet((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string text;
  for (const CSVRow& row : CSVReader::ReadText(sheet))
    if (CSVReader::Cell(row, "BASE") == key) text = CSVReader::Cell(row, "TRANSLATE_PC");
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '@') {
      while (i < text.size() && text[i] != ' ') ++i;
      continue;
    }
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
  }
  return out;
}

class RoadPlay : public ::testing::Test {
 protected:
  void TearDown() override { apptest::ResetTitleStatics(); }

  // What the executable does at its start, on the same save folder every time.
  void StartGame() { play_.StartTitle(); }

  // One checkpoint: "room=NAME x=X y=Y near=R hp=N max_hp=N money=N items=ID:N,ID:N bat=N
  // counter=TEXT notice=LINE sign=TAG options=KEY guide=N step=N menu=on|off page=NAME
  // camera=shown|hidden photos=N lesson=KEY panel=NAME|none wall=solid|open" (each optional; near
  // defaults to 1.5).
  static void Check(const qm::InputLine& line) {
    std::map<std::string, std::string> want;
    ASSERT_NO_FATAL_FAILURE(apptest::CheckKeyValues(line, false, &want));
    ASSERT_NE(QM2::vizu_script, nullptr);
    const eng::Vec3 p = QM2::vizu_script->GetTransform()->position();
    const int hp = QM2::vizu_interacter ? QM2::vizu_interacter->GetHp() : -1;
    const int64_t money = QM2::save_file ? QM2::save_file->GeneralInt(SaveFile::SAVE_ENUMS::MONEY) : -1;
    std::ostringstream state;
    state << "room " << LevelBuildLogic::level_name << ", hero at (" << p.x << ", " << p.y << "), hp " << hp
          << ", money " << money << ", directing " << (QM2::director && QM2::director->is_directing)
          << ", paused " << QM2::game_paused;
    if (QM2::game_paused && QM2::director && !QM2::director->_curr_options_arr.empty())
      state << " (options line " << QM2::director->_CursorKey() << ")";
    const int progress = QM2::save_file ? QM2::save_file->guideSeqProgress : -1;
    const int step = QM2::guide ? QM2::guide->step : -1;
    const bool menu_on = QM2::menu && QM2::menu->is_active;
    state << ", guide " << progress << " step " << step << " (" << PlayGuideManager::shown_guide_text << ")"
          << ", menu " << menu_on << ", guide question "
          << (QM2::director && QM2::director->isShowGuideDialog) << ", panel " << PanelShownOverTheGame();
    // QM_ROAD_TRACE=1 prints every checkpoint (a help when a leg is added to the road).
    const apptest::CheckTrace trace(line, state.str(), "QM_ROAD_TRACE");
    if (want.count("room")) {
      EXPECT_EQ(LevelBuildLogic::level_name, want["room"]);
    }
    apptest::CheckHeroPlace(want, p.x, p.y);
    apptest::CheckHeroHp(want, hp);
    if (want.count("money")) {
      EXPECT_EQ(money, std::stoll(want["money"]));
    }
    // max_hp=N: the hero's most hit points; bat=N: the bat he holds (0: none).
    if (want.count("max_hp")) {
      ASSERT_NE(QM2::vizu_interacter, nullptr);
      EXPECT_EQ(QM2::vizu_interacter->GetMaxHp(), std::stoi(want["max_hp"]));
    }
    if (want.count("bat")) {
      ASSERT_NE(QM2::save_file, nullptr);
      EXPECT_EQ(QM2::save_file->GeneralInt(SaveFile::SAVE_ENUMS::EQUIPPED_BAT), std::stoi(want["bat"]));
    }
    // items=ID:N,...: the hero carries N of each item ID (over all his item slots; a tool counts 1).
    if (want.count("items")) {
      ASSERT_NE(QM2::save_file, nullptr);
      const SaveFile& save = *QM2::save_file;
      std::stringstream list(want["items"]);
      for (std::string entry; std::getline(list, entry, ',');) {
        const size_t colon = entry.find(':');
        ASSERT_NE(colon, std::string::npos) << "items wants ID:N, got " << entry;
        const int id = std::stoi(entry.substr(0, colon));
        int held = 0;
        for (size_t i = 0; i < save._item_IDs.size(); ++i)
          if (save._item_IDs[i] == id) held += save._item_ID_count[i];
        for (int tool : save._tool_IDs) held += tool == id ? 1 : 0;
        EXPECT_EQ(held, std::stoi(entry.substr(colon + 1))) << "item " << id;
      }
    }
    // options=KEY: the game is paused in the options menu with its cursor on the line KEY.
    if (want.count("options")) {
      EXPECT_TRUE(QM2::game_paused);
      ASSERT_NE(QM2::director, nullptr);
      ASSERT_FALSE(QM2::director->_curr_options_arr.empty());
      EXPECT_EQ(QM2::director->_CursorKey(), want["options"]);
    }
    // counter=TEXT: the money counter is on screen and reads TEXT.
    if (want.count("counter")) {
      ASSERT_NE(QM2::hud_screenMoney, nullptr);
      EXPECT_TRUE(QM2::hud_screenMoney->_is_onscreen);
      ASSERT_NE(QM2::hud_screenMoney->_text, nullptr);
      EXPECT_EQ(QM2::hud_screenMoney->_text->text(), want["counter"]);
    }
    // notice=LINE: a speech bubble shows the text of the line named LINE, in the game's language.
    if (want.count("notice")) {
      ASSERT_NE(QM2::director, nullptr);
      ASSERT_NO_FATAL_FAILURE(apptest::CheckBubbleShowsLine(QM2::director->curr_dialoguer, want["notice"]));
    }
    // guide=N: the play guide's progress in the save; step=N: the lesson step the guide reached.
    if (want.count("guide")) {
      EXPECT_EQ(progress, std::stoi(want["guide"]));
    }
    if (want.count("step")) {
      EXPECT_EQ(step, std::stoi(want["step"]));
    }
    // menu=on|off: the item menu is open or shut.
    if (want.count("menu")) {
      EXPECT_EQ(menu_on, want["menu"] == "on");
    }
    // page=NAME: the item menu shows the page NAME (badges, missions, items, status, album); with
    // lesson=KEY the lesson's text names that page, and no other, in both sample sheets.
    if (want.count("page")) {
      const PageWords* shown = nullptr;
      for (const PageWords& p : kPageWords)
        if (want["page"] == p.name) shown = &p;
      ASSERT_NE(shown, nullptr) << "no page " << want["page"];
      ASSERT_NE(QM2::menu, nullptr);
      EXPECT_EQ(QM2::menu->CurrentMenuType(), shown->page);
      if (want.count("lesson")) {
        for (const char* sheet : {"CHN", "ENG"}) {
          const std::string text = LessonWords(sheet, want["lesson"]);
          ASSERT_FALSE(text.empty()) << sheet << " " << want["lesson"];
          for (const PageWords& p : kPageWords) {
            const std::string word = std::string(sheet) == "CHN" ? p.chinese : p.english;
            EXPECT_EQ(text.find(word) != std::string::npos, &p == shown)
                << sheet << " " << want["lesson"] << " on the " << shown->name << " page: '" << text
                << "' and the word '" << word << "'";
          }
        }
      }
    }
    // camera=shown|hidden: the HUD's camera button is on screen or not.
    if (want.count("camera")) {
      ScreenShotCapture* capture = eng::engine().FindObjectOfType<ScreenShotCapture>(true);
      ASSERT_TRUE(capture && capture->cameraButton);
      EXPECT_EQ(capture->cameraButton->object()->activeInHierarchy(), want["camera"] == "shown");
    }
    // photos=N: the album of the current slot holds N photos.
    if (want.count("photos")) {
      ScreenShotFileManager* album = ScreenShotFileManager::Instance();
      ASSERT_NE(album, nullptr);
      int photos = 0;
      for (int i = 0; i < 100; ++i) photos += album->FileExistInSlot(i);
      EXPECT_EQ(photos, std::stoi(want["photos"]));
    }
    // lesson=KEY: the guide's message on screen is the lesson text KEY, at least half faded in, drawn
    // whether the on-screen pad is shown or not, its control prompts read as keys.
    if (want.count("lesson")) {
      EXPECT_EQ(PlayGuideManager::shown_guide_text, want["lesson"]);
      ASSERT_NE(QM2::director, nullptr);
      ASSERT_NE(QM2::director->control, nullptr);
      ASSERT_NE(QM2::director->control->vc, nullptr);
      const VirtualControlleVisualChanger& look = QM2::director->control->vc->visualChanger;
      const std::string text = QM2::director->control->ParseControlPrompts(DB::_Translate(want["lesson"]));
      EXPECT_EQ(look.guideText, text);
      EXPECT_EQ(text.find('@'), std::string::npos) << text;
      EXPECT_EQ(text.find("Not bound"), std::string::npos) << text;
      EXPECT_GE(look.guideTextAlpha, 0.5f);
      const eng::Transform* shown = look.transform().Find("GuideMessage/guideText");
      ASSERT_NE(shown, nullptr);
      EXPECT_TRUE(shown->object()->activeInHierarchy());
      const eng::Canvas* canvas = eng::RectTransformOf(shown->object()).canvas();
      ASSERT_NE(canvas, nullptr);
      EXPECT_TRUE(canvas->rootCanvas()->enabled());
    }
    // panel=NAME: the panel NAME of the view manager is shown; panel=none: no panel over the game.
    if (want.count("panel")) {
      if (want["panel"] == "none") {
        EXPECT_FALSE(PanelShownOverTheGame());
      } else {
        Mgr7151* mgr = Mgr7151::Instance();
        ASSERT_TRUE(mgr && mgr->ViewMgr);
        EXPECT_TRUE(mgr->ViewMgr->IsViewOpen(want["panel"]));
      }
    }
    // wall=solid|open: the crate yard's wall before its east door (road_wall) closes the way or
    // stands open.
    if (want.count("wall")) {
      ASSERT_NE(QM2::director, nullptr);
      const auto it = QM2::director->name_transform_map.find("road_wall");
      ASSERT_NE(it, QM2::director->name_transform_map.end()) << "no wall named road_wall";
      auto* wall = it->second->object()->GetComponent<SolidWallLogic>();
      ASSERT_NE(wall, nullptr);
      EXPECT_EQ(wall->IsSolid(), want["wall"] == "solid");
    }
    // sign=TAG: the interaction sign shows over the hero for an object tagged TAG; sign=none: no sign.
    if (want.count("sign")) {
      ASSERT_NE(QM2::vizu_interacter, nullptr);
      const VizuInteracter& probe = *QM2::vizu_interacter;
      const bool shown =
          probe._interact_sign && probe._interact_sign->enabled() && probe._interact_sign->sprite();
      if (want["sign"] == "none") {
        EXPECT_FALSE(shown);
      } else {
        EXPECT_TRUE(shown);
        ASSERT_NE(probe._a_interact_object, nullptr);
        EXPECT_EQ(probe._a_interact_object->tag(), want["sign"]);
      }
    }
  }

  // Plays the fixture read, a "restart" line starting the game again on the same save folder.
  void PlayWithRestarts() {
    apptest::RoomPlay::Hooks hooks;
    hooks.check = Check;
    hooks.other = [this](const qm::InputLine& line) {
      if (line.verb == "restart") StartGame();
    };
    play_.Play(hooks);
  }

  apptest::RoomPlay play_{"qm-road"};
};

TEST_F(RoadPlay, FromTheTitleThroughTheOpeningAndTheFirstRoomsToASaveAndItsContinuation) {
  StartGame();
  ASSERT_NO_FATAL_FAILURE(play_.ReadFixture(apptest::PlayFixture("road_play.txt"), {"check", "restart"}));
  ASSERT_NO_FATAL_FAILURE(PlayWithRestarts());
  EXPECT_GE(play_.checks(), 10);
}

// A new game's opening with the play guide's lessons: the guide question in the bedroom answered
// "play the lessons", the pad set-up in the hall, the first item in the house, the item menu's pages
// and the first photo in the village, and the way to the forest and on to the road; a new start on
// the same save continues the lessons in the bedroom.
TEST_F(RoadPlay, TheGuidesLessonsFromTheBedroomToTheRoad) {
  StartGame();
  ASSERT_NO_FATAL_FAILURE(play_.ReadFixture(apptest::PlayFixture("guide_play.txt"), {"check", "restart"}));
  ASSERT_NO_FATAL_FAILURE(PlayWithRestarts());
  EXPECT_GE(play_.checks(), 10);
}

// The same lessons by keys alone, as a desk player without the on-screen pad meets them: the keys
// bound to the pad's roles answer the lessons, the options the guide holds take confirm and cancel,
// and the photo key takes the first photo; every lesson's text is on screen while it waits.
TEST_F(RoadPlay, TheGuidesLessonsByKeysAloneFromTheQuestionToTheRoad) {
  StartGame();
  ASSERT_NO_FATAL_FAILURE(
      play_.ReadFixture(apptest::PlayFixture("guide_keys_play.txt"), {"check", "restart"}));
  for (const qm::InputLine& line : play_.script().lines) ASSERT_NE(line.verb, "tap") << "line " << line.line;
  ASSERT_NO_FATAL_FAILURE(PlayWithRestarts());
  EXPECT_GE(play_.checks(), 10);
}

// A long play by keys alone, as a desk player meets the sample world: the lessons, the whole road,
// five crossroads rooms and two boss rooms, each entered and left by its doors; a save at the
// kobold arena's circle, the game left from the title's options, and a new start that continues
// the slot there.
TEST_F(RoadPlay, ByKeysFromTheTitleThroughTheRoadAndTheCrossroadsRoomsToASaveAtABossAndItsContinuation) {
  StartGame();
  ASSERT_NO_FATAL_FAILURE(play_.ReadFixture(apptest::PlayFixture("desk_play.txt"), {"check", "restart"}));
  for (const qm::InputLine& line : play_.script().lines) ASSERT_NE(line.verb, "tap") << "line " << line.line;
  ASSERT_NO_FATAL_FAILURE(PlayWithRestarts());
  EXPECT_GE(play_.checks(), 15);
}

// The reader's errors name the file and line; good lines resolve to the keyboard map's keys.
class InputScriptReader : public qmtest::EngineTest {};

TEST_F(InputScriptReader, ResolvesActionsToTheirKeysAndNamesTheLineOfEachError) {
  eng::Input& in = E().Service<eng::Input>();
  std::string error;
  const auto good = qm::ReadInputScript(
      "# a comment\n\n10 press confirm\n12 hold right 30 # walk\n12 press Jump\n"
      "20 press move_left\n",
      "good.txt", in, &error);
  ASSERT_TRUE(good) << error;
  ASSERT_EQ(good->lines.size(), 4u);
  EXPECT_EQ(good->lines[0].key, eng::Key::E);  // ConfirmTalk
  EXPECT_EQ(good->lines[1].key, eng::Key::D);  // the positive half of Move Horizontally
  EXPECT_EQ(good->lines[1].frames, 30);
  EXPECT_EQ(good->lines[2].key, eng::Key::Space);
  EXPECT_EQ(good->lines[3].key, eng::Key::A);

  const struct {
    const char* text;
    const char* error;
  } bad[] = {
      {"10 press confirm\n20 press fly\n",
       "bad.txt:2: unknown input action, or one no key is bound to: 'fly'"},
      {"10 press\n", "bad.txt:1: press takes one action"},
      {"10 hold right\n", "bad.txt:1: hold takes an action and a frame count"},
      {"10 hold right 0\n", "bad.txt:1: hold needs a whole number of frames from 1 to 1000000000, got '0'"},
      {"\n\nten press confirm\n",
       "bad.txt:3: a line starts with a frame number from 1 to 1000000000, got 'ten'"},
      // Frames and counts past the bound, whose release frame would not fit the frame counter.
      {"1 hold jump 9223372036854775807\n",
       "bad.txt:1: hold needs a whole number of frames from 1 to 1000000000, got '9223372036854775807'"},
      {"1 press confirm\n9223372036854775807 tap START\n",
       "bad.txt:2: a line starts with a frame number from 1 to 1000000000, got '9223372036854775807'"},
      {"1000000001 press confirm\n",
       "bad.txt:1: a line starts with a frame number from 1 to 1000000000, got"},
      {"5 hold right 1000000001\n",
       "bad.txt:1: hold needs a whole number of frames from 1 to 1000000000, got"},
      {"99999999999999999999 press confirm\n", "bad.txt:1: a line starts with a frame number from 1 to"},
      {"20 press confirm\n10 press confirm\n", "bad.txt:2: frame 10 comes before the frame of the line above (20)"},
      {"10 jump confirm\n", "bad.txt:1: unknown verb 'jump'"},
      {"10 tap START SELECT\n", "bad.txt:1: tap takes one target"},
      {"10 tap wave\n", "bad.txt:1: unknown tap target: 'wave'"},
      {"10 tap link_x\n", "bad.txt:1: unknown tap target: 'link_x'"},
      {"10 check room=x\n", "bad.txt:1: unknown verb 'check'"},
      {"10\n", "bad.txt:1: a frame number needs a verb"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.text);
    error.clear();
    EXPECT_FALSE(qm::ReadInputScript(c.text, "bad.txt", in, &error));
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

// The playback presses a key in its frame and releases it for the next; a hold keeps it down.
TEST_F(InputScriptReader, PlaybackPressesInTheFrameAndHoldsForTheCount) {
  eng::Input& in = E().Service<eng::Input>();
  std::string error;
  const auto script = qm::ReadInputScript("2 press confirm\n3 hold right 3\n", "p.txt", in, &error);
  ASSERT_TRUE(script) << error;
  qm::InputPlayback playback(*script);
  std::string seen;
  for (int64_t frame = 1; frame <= 7; ++frame) {
    playback.Before(in.devices(), frame);
    Frames(1);
    seen += in.devices().GetKeyDown(eng::Key::E) ? "e" : ".";
    seen += in.devices().GetKey(eng::Key::D) ? "D" : "_";
  }
  EXPECT_EQ(seen, "._e_.D.D.D._._");
  EXPECT_TRUE(playback.done());
}

// The latest frame and the longest hold are taken, and their release comes in its own frame.
TEST_F(InputScriptReader, TheLatestFrameAndTheLongestHoldPlayToTheirRelease) {
  eng::Input& in = E().Service<eng::Input>();
  std::string error;
  const auto script =
      qm::ReadInputScript("1000000000 hold right 1000000000\n1000000000 tap START\n", "edge.txt", in, &error);
  ASSERT_TRUE(script) << error;
  qm::InputPlayback playback(*script);
  playback.Before(in.devices(), 1'000'000'000);
  Frames(1);
  EXPECT_TRUE(in.devices().GetKey(eng::Key::D));
  playback.Before(in.devices(), 1'999'999'999);
  Frames(1);
  EXPECT_TRUE(in.devices().GetKey(eng::Key::D));
  EXPECT_FALSE(playback.done());
  playback.Before(in.devices(), 2'000'000'000);
  Frames(1);
  EXPECT_FALSE(in.devices().GetKey(eng::Key::D));
  EXPECT_TRUE(playback.done());
}

// The executable reads its --input file before the first frame: a bad file stops it with the line.
TEST(InputOption, ABadInputFileStopsTheStartWithItsLine) {
  QM_REQUIRE_GAME();
  const std::string dir = qmtest::MakeTempDir("qm-input");
  apptest::WriteText(dir + "/in.txt", "10 press confirm\n20 press warp\n");
  const apptest::GameRun run = apptest::RunGame("--headless --frames 5 --input '" + dir + "/in.txt'");
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.output.find("in.txt:2: unknown input action"), std::string::npos) << run.output;
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
