// The message feed: the ring of three, tints, expiry on game time one notice per check, idling.
#include <gtest/gtest.h>

#include "core/gl.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "tests/ui/notices_fixture.h"
#include "ui/display_messages_logic.h"

namespace uitest {
namespace {

using MSG = DisplayMessagesLogic::MSG_TYPE;

class DisplayMessagesTest : public NoticesTest {
 protected:
  void SetUp() override {
    NoticesTest::SetUp();
    feed = Make<DisplayMessagesLogic>("MessageFeed");
  }
  // The feed holds one expiration timer for each notice on show, so their number is the number of
  // notices.
  int Shown() const { return static_cast<int>(feed->_expiration_timers.size()); }
  DisplayMessagesLogic* feed = nullptr;
};

// Notices are 1.75 apart below the anchor at y = 8, so the third rests at 4.5 and the fourth is
// placed at 2.75. Its node starts at x = 25 and slides to -21.5. The holder rises by 1.75 for the
// dismissed notice, which brings the fourth to 4.5 as seen on screen.
TEST_F(DisplayMessagesTest, AFourthNoticeDismissesTheOldestAtOnceAndTakesItsNode) {
  feed->DisplayMessage("one", MSG::SMALL_ITEM_GET);
  feed->DisplayMessage("two", MSG::INVENTORY_FULL);
  feed->DisplayMessage("three", MSG::VIZU_MINUS_STATUS);
  Frames(20);  // the slides end
  EXPECT_FLOAT_EQ(feed->_msg_transforms[2]->localPosition().y, 8.f - 3.5f);
  feed->DisplayMessage("four", MSG::VIZU_PLUS_STATUS);
  EXPECT_EQ(Shown(), 3);
  EXPECT_EQ(feed->_msgs_dismissed, 1);
  // Node 0 was dismissed and taken over, so the oldest notice is now in node 1.
  EXPECT_EQ(feed->_old_msg_index, 1);
  EXPECT_EQ(feed->_msg_texts[0]->text(), "four");  // node 0 was the oldest's
  EXPECT_EQ(feed->_msg_transforms[0]->localPosition(), eng::Vec3(25.f, 8.f - 5.25f, 0.f));
  Frames(20);
  EXPECT_EQ(feed->_msg_transforms[0]->localPosition(), eng::Vec3(-21.5f, 8.f - 5.25f, 0.f));
  // the holder moved up one step, so the fourth shows where the third was
  EXPECT_EQ(feed->transform().localPosition(), eng::Vec3(0.f, 1.75f, 10.f));
}

TEST_F(DisplayMessagesTest, NoticesAreTintedByTypeAtAlpha065) {
  // Type 4 shares the tint of type 1. The values 9 and -1 get the same tint as type 3 and must not
  // index outside the table of colours.
  const struct {
    int type;
    const char* hex;
  } cases[] = {{0, "006cff"}, {1, "ff9400"}, {2, "d8002c"}, {3, "00bf2c"},
               {4, "ff9400"}, {9, "00bf2c"}, {-1, "00bf2c"}};
  for (const auto& c : cases) {
    // Read before the call, because posting moves the index on to the next of the three nodes.
    const int node = feed->_curr_msg_index;
    feed->DisplayMessage("x", static_cast<MSG>(c.type));
    eng::Color want = GL::C_HexToColor(c.hex, 255);
    want.a = 0.65f;
    EXPECT_EQ(feed->_msg_bgs[static_cast<size_t>(node)]->color(), want) << c.type;
  }
}

TEST_F(DisplayMessagesTest, NoticesStayWhileTheGameIsPausedAndSlideOnUnscaledTime) {
  feed->DisplayMessage("paused", MSG::SMALL_ITEM_GET);
  // Expiry counts game time, which a scale of 0 stops, so five seconds of frames must not remove a
  // notice that lives for two.
  eng::time().timeScale = 0.f;
  Seconds(5.f);
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(feed->_msg_transforms[0]->localPosition().x, -21.5f);  // the slide ran
  eng::time().timeScale = 1.f;
  // Covers the two-second life plus the wait for the next expiry check, which comes every quarter
  // second.
  Seconds(2.6f);
  EXPECT_EQ(Shown(), 0);
}

TEST_F(DisplayMessagesTest, NoticesOfOneFrameExpireOnePerCheckEachAfterTwoSeconds) {
  const float posted = eng::time().time;
  for (const char* t : {"a", "b", "c"}) feed->DisplayMessage(t, MSG::SMALL_ITEM_GET);
  std::vector<float> left_at;
  int before = Shown();
  // The limit of four seconds' worth of frames ends the loop even if a notice stays.
  for (int i = 0; i < 60 * 4 && Shown() > 0; ++i) {
    Frames(1);
    // One entry per frame in which the count fell. Two notices leaving together would give a
    // single entry, and the size check below would fail.
    if (Shown() < before) left_at.push_back(eng::time().time - posted);
    before = Shown();
  }
  ASSERT_EQ(left_at.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_GT(left_at[i], 2.f) << i;
  // All three are due at the same moment, but each check removes one, so they leave a quarter
  // second apart, within about a frame.
  EXPECT_NEAR(left_at[1] - left_at[0], 0.25f, 0.02f);
  EXPECT_NEAR(left_at[2] - left_at[1], 0.25f, 0.02f);
}

TEST_F(DisplayMessagesTest, AnEmptiedFeedIdlesAndTheNextNoticeStartsAtTheAnchor) {
  feed->DisplayMessage("a", MSG::SMALL_ITEM_GET);
  feed->DisplayMessage("b", MSG::SMALL_ITEM_GET);
  // The second notice leaves by about 2.5 s, so the feed is empty well before this ends.
  Seconds(3.5f);
  EXPECT_FALSE(feed->object()->activeSelf());
  EXPECT_EQ(feed->transform().localPosition(), eng::Vec3(0.f, 0.f, 10.f));
  EXPECT_EQ(feed->_msgs_dismissed, 0);
  feed->DisplayMessage("again", MSG::SMALL_ITEM_GET);
  EXPECT_TRUE(feed->object()->activeSelf());
  // "a" and "b" took nodes 0 and 1. The node index is kept when the feed idles, while the position
  // starts again at y = 8.
  const size_t node = 2;  // the ring goes on where it was
  EXPECT_EQ(feed->_msg_texts[node]->text(), "again");
  EXPECT_EQ(feed->_msg_transforms[node]->localPosition().y, 8.f);
}

TEST_F(DisplayMessagesTest, TheBoxFitsTheText) {
  feed->DisplayMessage("a short one", MSG::SMALL_ITEM_GET);
  feed->DisplayMessage("a notice that is a good deal longer", MSG::SMALL_ITEM_GET);
  // The second notice is in node 1; its box is the text's preferred size plus a fixed margin.
  eng::RichText* t = feed->_msg_texts[1];
  const eng::Vec2 size = feed->_msg_bgs[1]->rectTransform().sizeDelta();
  EXPECT_FLOAT_EQ(size.x, t->preferredWidth() + 1.6f);
  EXPECT_FLOAT_EQ(size.y, t->preferredHeight() + 0.33f);
  EXPECT_GT(size.x, feed->_msg_bgs[0]->rectTransform().sizeDelta().x);
}

}  // namespace
}  // namespace uitest
