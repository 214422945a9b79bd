// The on-screen controller's skip button asks the real director: a skip during the opening lines
// plays the short way into the first room, any other skip ends the credits.
#include <gtest/gtest.h>

#include "core/menu_services.h"
#include "port/virtual_controller.h"
#include "tests/app/hud_fixture.h"

namespace apptest {
namespace {

using PadDirectorTest = HudRoomTest;

TEST_F(PadDirectorTest, ASkipDuringTheOpeningLinesPlaysTheShortWayInElseEndsTheCredits) {
  ASSERT_EQ(MenuServices::pad_director, static_cast<IPadDirector*>(QM2::director));
  VirtualControlleVisualChanger& look = Control().vc->visualChanger;
  struct Case {
    int goto_id;
    bool lines;
  };
  for (const Case c : {Case{1, true}, Case{184, true}, Case{0, false}, Case{185, false}}) {
    SCOPED_TRACE(c.goto_id);
    look.shuldEndCredit = false;
    LevelBuildLogic::door_end_id = 9000;
    QM2::director->goto_id = c.goto_id;
    QM2::director->is_directing = true;
    look.SkipSpecificLines();
    EXPECT_EQ(look.shuldEndCredit, !c.lines);
    if (c.lines) {
      EXPECT_EQ(QM2::director->goto_id, 0);
      EXPECT_FALSE(QM2::director->is_directing);
      EXPECT_TRUE(E().RunUntil([] { return LevelBuildLogic::door_end_id == 4501; }, 30))
          << "the line's scene change to the first room's door";
    } else {
      EXPECT_EQ(QM2::director->goto_id, c.goto_id);
      EXPECT_TRUE(QM2::director->is_directing);
    }
  }
}

}  // namespace
}  // namespace apptest
