// The notices on the desktop window: in the board demo room a posted notice and the board's score and
// timer boxes, and in the credits demo room the first slide's title and names, each show in the
// captured frame and are gone when hidden.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/window/window.h"
#include "tests/app/notices_room_fixture.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"
#include "ui/display_messages_logic.h"
#include "ui/end_credits_logic.h"
#include "ui/game_board_logic.h"

namespace apptest {
namespace {

class WindowNoticesTest : public NoticesRoomTest {
 protected:
  void TearDown() override {
    shots.window.reset();
    NoticesRoomTest::TearDown();
  }
  void Shoot() { shots.Shoot(E(), 1280, 720, 1); }
  uint32_t At(eng::Vec2 px) const { return shots.Rgb(px); }
  std::vector<uint32_t> Around(eng::Vec2 px, int r) const { return shots.Around(px, r); }
  static eng::Vec2 Through(eng::Vec3 world) { return QM2::gui_camera->WorldToScreenPoint(world).xy(); }
  struct Piece {
    const char* what;
    eng::Vec2 px;
  };
  // Each piece's place looks different once `hide` ran.
  void ExpectGoneWhenHidden(const std::vector<Piece>& pieces, const std::function<void()>& hide) {
    std::vector<std::vector<uint32_t>> shown;
    for (const Piece& p : pieces) shown.push_back(Around(p.px, 6));
    hide();
    Shoot();
    for (size_t i = 0; i < pieces.size(); ++i)
      EXPECT_NE(Around(pieces[i].px, 6), shown[i])
          << pieces[i].what << " at " << pieces[i].px.x << ", " << pieces[i].px.y;
  }
  qmtest::WindowShots shots;
};

TEST_F(WindowNoticesTest, TheNoticeAndTheBoardsBoxesShowInTheWindow) {
  QM_REQUIRE_DISPLAY();
  Open("demo_board");
  DisplayMessagesLogic& feed = *QM2::display_messages;
  GameBoardLogic& board = *QM2::game_board;
  ASSERT_EQ(feed._expiration_timers.size(), 1u);
  ASSERT_TRUE(board._score_display_active && board._timer_is_active);
  Seconds(0.6f);  // the notice rests, the boxes stand large in the centre
  Shoot();
  const size_t node = 0;
  const float box_w = feed._msg_bgs[node]->rectTransform().sizeDelta().x;
  const std::vector<Piece> pieces = {
      {"notice box", Through(feed._msg_transforms[node]->position() + eng::Vec3{-box_w * 0.5f, 0.f, 0.f})},
      {"score box", Through(board.score_transform->position())},
      {"timer box", Through(board.timer_transform->position())},
  };
  ExpectGoneWhenHidden(pieces, [&] {
    feed.object()->SetActive(false);
    board.HudVisualSet(false);
  });
}

TEST_F(WindowNoticesTest, TheFirstCreditsSlideShowsInTheWindow) {
  QM_REQUIRE_DISPLAY();
  Open("demo_credits");
  auto live = E().pools().Live("EndCredits");
  ASSERT_EQ(live.size(), 1u);
  EndCreditsLogic& credits = *live[0]->GetComponent<EndCreditsLogic>();
  Seconds(1.2f);  // slid in and lit
  ASSERT_EQ(credits.text_title->alpha(), 1.f);
  Shoot();
  const std::vector<Piece> pieces = {
      {"title", Through(credits.text_title->transform().position() + eng::Vec3{15.35f, -0.45f, 0.f})},
      {"middle column", Through(credits.text2->transform().position() + eng::Vec3{15.35f, -0.35f, 0.f})},
  };
  ExpectGoneWhenHidden(pieces, [&] { credits.object()->SetActive(false); });
}

}  // namespace
}  // namespace apptest

#endif  // QM_HAVE_WINDOW
