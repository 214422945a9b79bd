// The options' touch-layout page (触屏布局) met as a player meets it: road_01 run as `--room road_01
// --input` runs it (headless), driven by the timed input of tests/app/fixtures: the move stick's
// unit changed by keys, then the save prompt answered by taps on its links (YES keeps the layout in
// the touch-layout file and says so, NO puts the kept one back), and a save that cannot be written
// while the save folder is blocked, which the game says and the next leave of the page asks about
// again. The
// fixtures' "check" lines name what must hold at the end of their frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "port/toast_utils.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"
#include "tests/app/room_play.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

class PadLayoutPlay : public ::testing::Test {
 protected:
  // One checkpoint: "options=KEY page=open|shut picked=N alpha0=A line0=TEXT kept=1|0 toast=TEXT
  // error=TEXT folder=blocked|open" (each optional).
  void Check(const qm::InputLine& line) {
    std::map<std::string, std::string> want;
    ASSERT_NO_FATAL_FAILURE(apptest::CheckKeyValues(line, false, &want));
    DirectorLogic* director = QM2::director;
    ASSERT_NE(director, nullptr);
    VirtualController* vc = director->control ? director->control->vc : nullptr;
    ASSERT_NE(vc, nullptr);
    VirtualPadSetter& pad = vc->padSetter();
    const std::string cursor = director->_curr_options_arr.empty() ? "" : director->_CursorKey();
    const std::string file = eng::engine().files().ReadText(VirtualPadSetter::FileName()).value_or("");
    const std::string line0 = file.substr(0, file.find('\n'));
    const std::string toast = ToastUtils::shown.empty() ? "" : ToastUtils::shown.back();
    const float alpha0 = pad.GetVirtualPadUnitData(0)->alphaValue;
    std::ostringstream state;
    state << "paused " << QM2::game_paused << ", options " << director->_is_SELECT_PAUSE << " on " << cursor
          << ", page " << vc->pad_config_editing << " picked " << pad.curSetIndex << ", alpha0 " << alpha0
          << ", kept " << pad.CheckIsSame() << ", file's first line " << line0 << ", toast " << toast;
    // QM_PAD_TRACE=1 prints every checkpoint.
    const apptest::CheckTrace trace(line, state.str(), "QM_PAD_TRACE");
    if (want.count("options")) {
      EXPECT_TRUE(QM2::game_paused && director->_is_SELECT_PAUSE);
      EXPECT_EQ(cursor, want["options"]);
    }
    if (want.count("page")) {
      EXPECT_EQ(vc->pad_config_editing, want["page"] == "open");
    }
    if (want.count("picked")) {
      EXPECT_EQ(pad.curSetIndex, std::stoi(want["picked"]));
    }
    if (want.count("alpha0")) {
      EXPECT_NEAR(alpha0, std::stof(want["alpha0"]), 1e-4f);
    }
    if (want.count("line0")) {
      EXPECT_EQ(line0, want["line0"]);
    }
    if (want.count("kept")) {
      EXPECT_EQ(pad.CheckIsSame(), want["kept"] == "1");
    }
    if (want.count("toast")) {
      EXPECT_EQ(toast, want["toast"]);
    }
    if (want.count("error")) {
      EXPECT_NE(qmtest::RecentErrors().find(want["error"]), std::string::npos) << qmtest::RecentErrors();
      EXPECT_FALSE(ToastUtils::IsRecent("保存成功")) << "a save that failed said it was kept";
      eng::Log::ClearRecent();
    }
    if (want.count("folder")) {
      // A plain file where the save folder belongs: nothing can be written into it, and what the
      // folder held before is there as it was once it is put back.
      const fs::path dir = play_.save_dir(), aside = dir.string() + ".open";
      if (want["folder"] == "blocked") {
        held_ = Files(dir);
        fs::rename(dir, aside);
        std::ofstream(dir) << "not a folder";
      } else {
        EXPECT_TRUE(fs::is_regular_file(dir));
        std::ifstream blocker(dir);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(blocker), {}), "not a folder");
        blocker.close();
        fs::remove(dir);
        fs::rename(aside, dir);
        EXPECT_EQ(Files(dir), held_) << "the save folder changed while it could not be written";
      }
    }
  }

  // The files of a folder and their texts.
  static std::map<std::string, std::string> Files(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      out[fs::relative(entry.path(), dir).string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
  }

  void Play(const std::string& fixture, int min_checks) {
    const auto file = apptest::PlayFixture(fixture);
    eng::Engine& e = play_.StartEngine();
    ASSERT_NO_FATAL_FAILURE(play_.ReadFixture(file, {"check"}));
    eng::Log::ClearRecent();
    ToastUtils::Reset();
    play_.CheckEveryFrame(e, [this](const qm::InputLine& line) { Check(line); });
    play_.RunHeadlessToTheEnd(e, "road_01", file, min_checks);
  }

  apptest::RoomPlay play_{"qm-pad-layout-play"};
  std::map<std::string, std::string> held_;  // the save folder's files as it was blocked
};

TEST_F(PadLayoutPlay, TapsOnTheSavePromptKeepOrDropTheChange) { Play("pad_layout_tap_play.txt", 10); }

TEST_F(PadLayoutPlay, ALayoutTheSaveFolderCannotTakeIsAskedAboutAgain) {
  Play("pad_layout_unsaved_play.txt", 7);
}

}  // namespace
