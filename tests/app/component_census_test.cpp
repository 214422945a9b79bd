// The component census: the game's play-throughs (the title run, the road, the guide, a file select
// that finds another account's slot, the town's animals, every boss fixture, the world map's
// markers) and every sample room for seven seconds, run headless one after another while the engine
// notes each component class attached.
// Every concrete component class of the game's libraries (the table tools/component_classes.py
// writes from the sources) must be among them, except the few of kNotMade below, each with its
// reason; and every class a run made must be in the table (the scan misses none the runs meet).
#include "engine/core/component_census.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

#include "app/game_setup.h"
#include "app/input_script.h"
#include "app/options.h"
#include "core/qm2.h"
#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "port/manager/mgr7151.h"
#include "port/manager/test_mgr.h"
#include "tests/app/component_classes.h"
#include "tests/app/room_play.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/sample_rooms.h"
#include "town/animal_life_small_logic.h"

namespace {

namespace fs = std::filesystem;

// Why a component class of the libraries is made by no run of the sample world.
enum class Why {
  PhoneOnly,       // made only on a phone (the platform's own pieces)
  ServerReply,     // made only on a reply of the publisher's server
  NoNetwork,       // made only while the device reports no network reachability
  DeveloperBuild,  // made only in the developer build (quillmere_dev, the app_tests_dev census)
  NothingMakesIt,  // a piece the game defines but nothing in it makes
  NotYetMet,       // the sample world does not meet it yet: remove the line once it does
};

struct NotMade {
  const char* name;
  Why why;
  const char* reason;
};

// The component classes no run makes, each with its reason. A class listed here that a run makes
// fails the test too (a developer build class: one no run makes in a developer build): the line goes
// once the class is met.
const NotMade kNotMade[] = {
    // made only while the device reports no network
    {"DialogManager", Why::NoNetwork,
     "the title's message box opens only while the device reports no network reachability"},
    // made only on a reply of the publisher's server
    {"NetMaskPanel", Why::ServerReply, "the network mask shows only while a server request is pending"},
    // made only in the developer build
    {"FPSDisplay", Why::DeveloperBuild, "the frame-rate display"},
    {"ParamEditMenu", Why::DeveloperBuild, "the hit-shape editor panel"},
    {"PolygonColliderDrawer", Why::DeveloperBuild, "the hit-shape editor's outline"},
    {"VertexValueChanger", Why::DeveloperBuild, "the hit-shape editor's point handles"},
    {"eng::LineRenderer", Why::DeveloperBuild, "drawn only by the hit-shape editor"},
    {"MissionDataOverrideMenu", Why::DeveloperBuild, "the mission table panel"},
    {"MissionDataOverrideElements", Why::DeveloperBuild, "the mission table's lines"},
    {"VCDebugger", Why::DeveloperBuild, "the controller viewer panel"},
    {"eng::Toggle", Why::DeveloperBuild, "the tick boxes of the mission table"},
    {"app::devui::PanelFocusDrop", Why::DeveloperBuild, "the mission table's tick boxes' focus drop"},
    {"eng::ScrollRect", Why::DeveloperBuild, "the mission table's scroll view; no menu of the game uses one"},
    {"TweenTestLogic", Why::DeveloperBuild, "the tween tester"},
    // the game defines it, nothing in it makes it
    {"SceneLoader", Why::NothingMakesIt, "a minimal boot scene's loader; the game boots through the splash"},
    {"SteamManager", Why::NothingMakesIt, "an inert store stub, reached through its static calls only"},
    {"NetworkBridge", Why::NothingMakesIt, "an empty scene component without behaviour"},
    {"BatteryHudLogic", Why::NothingMakesIt, "no game code registers or calls the battery gauge"},
    {"VirtualList", Why::NothingMakesIt, "a scrolling list no scene of the game places"},
    {"CommonOPTUnit", Why::NothingMakesIt,
     "the options menu draws its lines as text links; nothing creates an option button"},
    {"SaveBackPanel", Why::NothingMakesIt,
     "a panel without behaviour that no scene or view of the game names"},
    {"eng::Selectable", Why::NothingMakesIt, "the toolkit's base of the buttons; made only as a button"},
    {"DPPaletteMultiCombiner", Why::NothingMakesIt,
     "the zombot's one swap takes the plain combiner; the hero's own code writes its palette groups"},
    {"PlatformHideUI", Why::NothingMakesIt, "the desk game has no piece of its screens to hide on start"},
    {"GmInputPanel", Why::NothingMakesIt,
     "the GM command panel opens from the GM button, shown only while bShowGM is on, which nothing sets"},
    {"eng::InputField", Why::NothingMakesIt, "typed only into the GM command panel"},
};

std::string Demangled(const std::type_info& t) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status),
                                           std::free);
  return status == 0 && d ? std::string(d.get()) : std::string(t.name());
}

// The runs of the census, each from a fresh start of the game.
class ComponentCensus : public ::testing::Test {
 protected:
  void SetUp() override { eng::ComponentCensus::Start(); }
  void TearDown() override {
    eng::ComponentCensus::Stop();
    apptest::ResetTitleStatics();
  }

  // The title run: the boot scene's splash, then the main scene on the title, as a start of the
  // executable without --room.
  void TitleRun(int frames) {
    apptest::ResetTitleStatics();
    apptest::RoomPlay play("qm-census-title");
    eng::Engine& e = play.StartGame();
    e.LoadScene("Boot_scene");
    for (int i = 0; i < frames; ++i) e.Step(1.0f / 60.0f);
  }

  // A fixture played from the title (the main scene), its restart lines starting the game again
  // on the same save folder.
  void TitleFixture(const std::string& fixture) {
    apptest::ResetTitleStatics();
    apptest::RoomPlay play("qm-census-play");
    play.StartGame().LoadScene("Main_Game_scene");
    ASSERT_NO_FATAL_FAILURE(play.ReadFixture(apptest::PlayFixture(fixture), {"check", "restart"}));
    apptest::RoomPlay::Hooks hooks;
    hooks.other = [&play](const qm::InputLine& line) {
      if (line.verb != "restart") return;
      apptest::ResetTitleStatics();
      play.StartGame().LoadScene("Main_Game_scene");
    };
    ASSERT_NO_FATAL_FAILURE(play.Play(hooks));
  }

  // The title to the file select with slot 1 holding a game another account saved on this device:
  // the file select sets it aside and says so ("SaveError"). The first start logs in and writes that
  // slot under the account's name; the second start finds it.
  void ForeignSlotRun() {
    apptest::RoomPlay play("qm-census-foreign");
    bool seen = false;
    for (int start = 0; start < 2; ++start) {
      apptest::ResetTitleStatics();
      eng::Engine& e = play.StartGame();
      e.LoadScene("Main_Game_scene");
      std::string error;
      const std::optional<qm::InputScript> script =
          qm::ReadInputScript("60 press confirm\n70 press down\n80 press confirm\n", "foreign slot",
                              e.Service<eng::Input>(), &error);
      ASSERT_TRUE(script) << error;
      qm::InputPlayback keys(*script);
      for (int64_t frame = 1; frame <= 160; ++frame) {
        keys.Before(eng::engine().Service<eng::Input>().devices(), frame);
        eng::engine().Step(1.0f / 60.0f);
        Mgr7151* mgr = Mgr7151::Instance();
        seen = seen || (mgr && mgr->ViewMgr && mgr->ViewMgr->IsViewOpen(EnumViewName::SaveError));
      }
      if (start == 0) {
        ASSERT_TRUE(QM2::save_file && QM2::save_data_handler);
        std::string text = QM2::save_file->_NS_CreateEmptySaveString(false);
        SavaParam other = SaveFile::NewSaveParam();
        other.userTag = "0_someone_else";
        text = text.substr(0, text.rfind(',') + 1) + SaveFile::SavaParamToJson(other);
        QM2::save_data_handler->save(text, "file_1");
        EXPECT_FALSE(seen);
      }
    }
    EXPECT_TRUE(seen) << "the file select did not set the other account's slot aside";
  }

  // A fixture played in its room, as `--room ROOM --headless --input FIXTURE` plays it.
  void RoomFixture(const std::string& room, const std::string& fixture) {
    apptest::RoomPlay play("qm-census-room");
    eng::Engine& e = play.StartEngine();
    const fs::path file = apptest::PlayFixture(fixture);
    ASSERT_NO_FATAL_FAILURE(play.ReadFixture(file, {"check"}));
    EXPECT_EQ(play.RunHeadless(e, room, file), 0) << fixture;
  }

  // A room opened as `--room ROOM` opens it, run `frames` frames; the hero walks right for the
  // first `walk` of them (from the tenth), else stands at the arrival.
  void Room(const std::string& room, int frames, int walk = 0) {
    apptest::RoomPlay play("qm-census-room");
    eng::Engine& e = play.OpenRoom(room);
    for (int i = 0; i < frames; ++i) {
      if (walk > 0 && i == 10) e.Service<eng::Input>().devices().PressKey(eng::Key::D);
      if (walk > 0 && i == 10 + walk) e.Service<eng::Input>().devices().ReleaseKey(eng::Key::D);
      e.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(play.watch().failure, "") << room;
  }
};

TEST_F(ComponentCensus, EveryComponentClassOfTheGameIsMadeByARun) {
  TitleRun(211 + 300);  // the splash's 3.5 s and the title
  for (const char* fixture : {"road_play.txt", "guide_play.txt"})
    ASSERT_NO_FATAL_FAILURE(TitleFixture(fixture));
  ASSERT_NO_FATAL_FAILURE(ForeignSlotRun());
  AnimalLifeSmallLogic::DETECT_COUNT_INIT = 0;  // as a new process has it
  const std::pair<const char*, const char*> room_fixtures[] = {
      {"demo_town", "town_animals_play.txt"},
      {"demo_drake", "boss_drake_play.txt"},
      {"demo_drake_duo", "boss_drake_duo_play.txt"},
      {"demo_varidi", "boss_varidi_play.txt"},
      {"demo_great_mother", "great_mother_play.txt"},
      {"demo_phalanx", "phalanx_play.txt"},
      {"demo_toad", "boss_toad_play.txt"},
      {"demo_kobold_boss", "boss_kobold_play.txt"},
      {"demo_super_comp", "boss_super_comp_play.txt"},
      {"demo_slime_boss", "boss_slime_play.txt"},
      {"demo_matriarch", "boss_demo_matriarch_play.txt"},
      {"demo_bug_queen", "boss_demo_bug_queen_play.txt"},
      {"demo_shadow", "boss_demo_shadow_play.txt"},
      {"demo_world_map", "world_map_markers_play.txt"},
      {"q1_phoenix_lab_01", "lab_hover_warp_play.txt"},
  };
  for (const auto& [room, fixture] : room_fixtures) ASSERT_NO_FATAL_FAILURE(RoomFixture(room, fixture));
  // Every sample room, seven seconds each.
  const std::vector<std::string> rooms = qmtest::SampleRooms();
  ASSERT_GE(rooms.size(), 60u);
  // In the plants' room the hero steps into the man-eater's reach, which sends up a tentacle beside
  // him.
  for (const std::string& room : rooms)
    ASSERT_NO_FATAL_FAILURE(Room(room, 420, room == "demo_plants" ? 30 : 0));
  eng::ComponentCensus::Stop();

  // What the runs made, against the table.
  std::map<std::string, bool> made;  // demangled name -> found in the table
  for (const auto& [index, type] : eng::ComponentCensus::seen()) made.emplace(Demangled(*type), false);
  std::map<std::string, const NotMade*> excepted;
  for (const NotMade& n : kNotMade) excepted[n.name] = &n;
  const bool dev_build = TestMgr::DeveloperBuild();
  std::vector<std::string> unmade, stale;
  int concrete = 0, made_concrete = 0;
  for (const apptest::ComponentClass& c : apptest::GameComponentClasses()) {
    const std::string name = c.type ? Demangled(*c.type) : c.name;
    const auto it = made.find(name);
    if (it != made.end()) it->second = true;
    if (c.is_abstract || name == "eng::Component") continue;
    ++concrete;
    made_concrete += it != made.end();
    const auto ex = excepted.find(name);
    const bool expected_unmade =
        ex != excepted.end() && !(ex->second->why == Why::DeveloperBuild && dev_build);
    if (ex != excepted.end()) excepted.erase(ex);
    if (it == made.end() && !expected_unmade) unmade.push_back(name + " (" + c.file + ")");
    if (it != made.end() && expected_unmade) stale.push_back(name);
  }
  std::printf("census: %d concrete component classes, %d made, %zu excepted\n", concrete, made_concrete,
              std::size(kNotMade));
  auto lines = [](const std::vector<std::string>& v) {
    std::ostringstream out;
    for (const std::string& s : v) out << "\n  " << s;
    return out.str();
  };
  EXPECT_TRUE(unmade.empty()) << unmade.size() << " component classes no run made:" << lines(unmade);
  EXPECT_TRUE(stale.empty()) << "made, so no longer to be excepted:" << lines(stale);
  for (const auto& [name, n] : excepted)
    ADD_FAILURE() << name << " is excepted but is no component class of the table";
  for (const auto& [name, listed] : made) EXPECT_TRUE(listed) << name << " was made but is not in the table";
}

}  // namespace
