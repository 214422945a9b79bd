// The missions page's lines: titles with their status marks, colours by state and cursor, and the
// description's paragraph breaks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/db.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/rich_text.h"
#include "port/mission_text_view.h"
#include "tests/support/hub_fixture.h"

namespace qmtest {
namespace {

// Sets up a small mission table and save, builds single lines of the missions page and checks how
// each shows its mission's state. A line takes its title from DB::MISSION_DEFS and its state from
// the save's two flag tables, which together decide the text, the mark at its end and the colour;
// selecting a visible line then changes its colour. The mission table and the colours are static
// data shared between tests, so the fixture renews them for each one.
class MissionLinesTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    save = std::make_unique<SaveFile>();
    QM2::save_file = save.get();
    for (int m = 0; m < 3; ++m) {
      save->mission_appearance[m].assign(1, false);
      save->mission_complete[m].assign(1, false);
    }
    DB::MISSION_DEFS.assign(3, {});
    DB::MISSION_DEFS[0].mission_name = "Find the lamp<sprite=93>";
    DB::MISSION_DEFS[1].mission_name = "<sprite=90>Feed the goats";
    // The double backslashes put the two characters backslash and n into the text, not a line
    // break; each pair of these becomes one break tag in the description.
    DB::MISSION_DEFS[1].mission_desc = "Go east.\\n\\nThen north.\\n\\nDone";
    DB::MISSION_DEFS[2].mission_name = "Secret";
    // PrepColor leaves the colours alone while this flag is set, so it is cleared first; otherwise
    // a colour changed by one test would stay for the next.
    MissionTextView::hasColorPreped = false;
    MissionTextView::PrepColor();
  }
  void TearDown() override {
    DB::MISSION_DEFS.clear();
    HubTest::TearDown();
  }
  // Init already fills the text and colour, so a test sets the save's flags before calling this.
  MissionTextView& Line(int id) {
    auto* v = E().CreateObject("Line" + std::to_string(id))->AddComponent<MissionTextView>();
    v->Init(id);
    return *v;
  }
  static size_t Count(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
  }
  std::unique_ptr<SaveFile> save;
};

TEST_F(MissionLinesTest, CompletedMissionShowsOneMarkAndTheClearedMarkInTheDetail) {
  save->mission_appearance[0][0] = save->mission_complete[0][0] = true;
  MissionTextView& line = Line(0);
  line.Refresh();
  EXPECT_EQ(line.missionText->text(), "Find the lamp<sprite=93>");
  EXPECT_EQ(Count(line.missionText->text(), "<sprite=93>"), 1u);
  EXPECT_EQ(line.shown_color, "#7d7d7d");
  for (int again = 0; again < 3; ++again) line.Refresh();  // repeated calls never pile marks up
  EXPECT_EQ(Count(line.missionText->text(), "<sprite=93>"), 1u);
  // The same completed mission ends with mark 93 in the list and 91 in the detail, so the mark in
  // the stored name is replaced, not followed by another.
  const std::string detail = line.GetMissionTitle(true);
  EXPECT_EQ(detail, "Find the lamp<sprite=91>");
  line.Select();
  EXPECT_EQ(line.shown_color, "#c3c3c3");
  EXPECT_EQ(line.missionText->color(), MissionTextView::completedSelected);
}

// A mark taken out may join the text around it into another mark: the title still ends with the
// one mark of its state.
TEST_F(MissionLinesTest, MarksJoinedByTakingOneOutGoToo) {
  // In the first row taking out mark 93 leaves mark 91, which has to go as well before the state's
  // own mark is added. In the last row the steps uncover 91, then 93, and end with plain Lamp.
  const struct {
    const char* title;
    bool cleared;
    const char* detail;
  } cases[] = {
      {"Lamp<sprite=9<sprite=93>1>", false, "Lamp<sprite=90>"},
      {"Lamp<sprite=9<sprite=90>3>", true, "Lamp<sprite=91>"},
      // Each removal reveals the next: the line's first two titles took out only two of the three.
      {"Lamp<sprite=9<sprite=9<sprite=93>0>1>", true, "Lamp<sprite=91>"},
      {"Lamp<sprite=9<sprite=9<sprite=93>0>1>", false, "Lamp<sprite=90>"},
      {"<sprite=<sprite=9<sprite=93>1>93>Lamp", false, "Lamp<sprite=90>"},
  };
  for (const auto& c : cases) {
    DB::MISSION_DEFS[2].mission_name = c.title;
    save->mission_appearance[2][0] = true;
    save->mission_complete[2][0] = c.cleared;
    MissionTextView& line = Line(2);
    EXPECT_EQ(line.missionText->text(), std::string("Lamp") + (c.cleared ? "<sprite=93>" : "")) << c.title;
    EXPECT_EQ(line.GetMissionTitle(true), c.detail) << c.title;
  }
}

TEST_F(MissionLinesTest, AppearedMissionIsPurpleAndWhiteUnderTheCursor) {
  save->mission_appearance[1][0] = true;
  MissionTextView& line = Line(1);
  EXPECT_EQ(line.missionText->text(), "Feed the goats");
  EXPECT_EQ(line.missionText->color(), (eng::Color{0x9c / 255.f, 0x59 / 255.f, 0xb5 / 255.f, 1.f}));
  EXPECT_EQ(line.GetMissionTitle(true), "Feed the goats<sprite=90>");
  line.Select();
  EXPECT_EQ(line.missionText->color(), eng::Color::White());
  EXPECT_EQ(line.missionText->text(), "Feed the goats");
  EXPECT_EQ(line.GetMissionDescription(), "Go east.<br>Then north.<br>Done");
}

TEST_F(MissionLinesTest, HiddenMissionStaysBlankUnderTheCursor) {
  MissionTextView& line = Line(2);
  EXPECT_EQ(line.missionText->text(), "");
  EXPECT_EQ(line.missionText->color().a, 0.f);
  line.Select();
  // A mission that has not appeared keeps alpha 0 when selected, so moving the cursor over it
  // gives nothing away.
  EXPECT_EQ(line.missionText->color().a, 0.f);
  EXPECT_EQ(line.shown_color, "");
}

TEST_F(MissionLinesTest, NegativeIdIsLoggedAndDestroysTheLine) {
  eng::Log::ClearRecent();
  eng::Object* o = E().CreateObject("Bad");
  auto* v = o->AddComponent<MissionTextView>();
  v->Init(-4);
  EXPECT_NE(RecentErrors().find("Invalid mission id -4"), std::string::npos);
  Frames(1);
  EXPECT_EQ(E().Find("Bad"), nullptr);
}

TEST_F(MissionLinesTest, ColoursAreParsedOnce) {
  MissionTextView::visible = eng::Color{0, 1, 0, 1};
  // SetUp has already parsed the colours, so a second parse here would overwrite the green just
  // set.
  MissionTextView::PrepColor();
  EXPECT_EQ(MissionTextView::visible, (eng::Color{0, 1, 0, 1}));
}

}  // namespace
}  // namespace qmtest
