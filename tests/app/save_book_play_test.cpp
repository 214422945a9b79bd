// The well's save circle played by keyboard: the hero walks onto it, confirm opens its book's
// question and confirm picks "Save"; the book saves, the screen flashes and the saved notice shows,
// and no other speech bubble comes up between the question and the notice (the save's notice takes
// the bubbles over, so a line shown beside it would only flash, most of it an empty bubble).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/db.h"
#include "engine/input/input.h"
#include "engine/ui/rich_text.h"
#include "port/manager/test_mgr.h"
#include "script/dialoguer_logic.h"
#include "script/director_logic.h"
#include "tests/app/notices_room_fixture.h"

namespace apptest {
namespace {

class SaveBookPlayTest : public NoticesRoomTest {
 protected:
  void TearDown() override {
    TestMgr::bHandleMode = false;
    NoticesRoomTest::TearDown();
  }
  static bool Shown(const DialoguerLogic* d) {
    return d && d->object()->activeInHierarchy() && d->current_stage != DialoguerLogic::STAGE::NONE &&
           d->current_stage != DialoguerLogic::STAGE::EXITING;
  }
};

TEST_F(SaveBookPlayTest, PickingSaveShowsTheSavedNoticeAndNoBubbleThatOnlyFlashes) {
  Open("road_03");
  TestMgr::bHandleMode = true;  // the keyboard plays
  Frames(60);
  DirectorLogic& d = *QM2::director;
  Dev().PressKey(eng::Key::D);
  for (int i = 0; i < 120 && QM2::vizu_script->GetTransform()->position().x < 8.8f; ++i) Frames(1);
  Dev().ReleaseKey(eng::Key::D);
  Frames(40);
  Press(eng::Key::E);
  ASSERT_TRUE(E().RunUntil(
      [&] { return d._in_CHOICE_mode && d.curr_dialoguer && d.curr_dialoguer->is_finished(); }, 240));
  const std::string question = d.curr_dialoguer->text_renderer->text();
  Press(eng::Key::E);  // "Save", the first choice

  // Each text a bubble shows from here on: the question until it shrinks away, then the saved
  // notice, and nothing between them.
  std::set<std::string> shown;
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    for (DialoguerLogic* b : d.dialoguers)
      if (Shown(b)) shown.insert(b->text_renderer->text());
  }
  const std::string saved = DirectorLogic::_ReadLine(DB::GetLine("SAVE_GAME_TEXT")).text;
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(shown, (std::set<std::string>{question, saved}));
  EXPECT_FALSE(d.is_directing);  // the hero is free again
}

}  // namespace
}  // namespace apptest
