// The master HUD's notice board, service buttons by store channel, guide arrow and pause screen,
// and the consent box's reminder.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/qm2.h"
#include "core/save_services.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "port/logcat_file.h"
#include "port/pause_screen_rich_text.h"
#include "port/privacy_policy_check_button.h"
#include "port/tv_hud_logic.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"

namespace qmtest {
namespace {

// The store as the publisher SDK answers it: at once, with what the test sets.
class AnsweringStore : public IPublisherAccount {
 public:
  // Read afresh at each call, so a test can change the store's answers between two HUD calls. The
  // channel is the exception: the HUD trims its buttons while Hud() builds it, so `channel` must
  // be set before that.
  int channel = 1;
  bool notice_open = true, unread = true;
  int boards_opened = 0;
  std::vector<std::string> asked;
  int ChannelType() const override { return channel; }
  std::string uid() const override { return ""; }
  void ReportAchievement(int) override {}
  // The handler runs before this returns, which is why the tests check the HUD straight after a
  // call, with no frame in between.
  void CheckNotice(std::function<void(bool)> handler) override { handler(notice_open); }
  void GetNoticeState(std::function<void(bool)> handler) override { handler(unread); }
  void OpenNotice(std::function<void()> on_success) override {
    ++boards_opened;
    on_success();
  }
  void OpenJump(const std::string& page) override { asked.push_back("jump " + page); }
};

class MasterHudTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetHub();
    QM2::services.publisher = &store;
  }
  // Builds the HUD on an inactive object and activates it only once its buttons, pause screen and
  // text are assigned, so whatever the component does on waking finds them in place.
  TVHudLogic& Hud() {
    eng::Object* o = E().CreateObject("TVHud");
    o->SetActive(false);
    hud = o->AddComponent<TVHudLogic>();
    hud->titleButtons = E().CreateObject("TitleButtons", &o->transform());
    // The order matters: tests reach these by child index, with Forum at 0, StrategyTools at 1,
    // QGroup at 2 and Notice at 3.
    for (const char* n : {"Forum", "StrategyTools", "QGroup", "Notice"}) {
      eng::Object* c = E().CreateObject(n, &hud->titleButtons->transform());
      c->AddComponent<eng::Image>();
      // The count already includes the child just created, so the four stand at x = 100, 200, 300
      // and 400.
      c->transform().SetLocalPosition({static_cast<float>(hud->titleButtons->transform().children().size()) * 100, 0, 0});
    }
    hud->pause_screen = E().CreateObject("PauseScreen", &o->transform());
    E().CreateObject("Notice", &hud->pause_screen->transform())->AddComponent<eng::Image>();
    for (int i = 0; i < 5; ++i) {
      eng::Object* b = E().CreateObject("Common" + std::to_string(i), &o->transform());
      // Common0 to Common4 stand at x = 0, 10, 20, 30 and 40, so a moved button shows whose place
      // it took.
      b->transform().SetLocalPosition({static_cast<float>(i) * 10, 0, 0});
      hud->commonButtons.push_back(b);
    }
    eng::Object* text = E().CreateObject("PauseText", &hud->pause_screen->transform());
    eng::RectTransformOf(text).SetSizeDelta({1000, 200});
    hud->pointerRichText = text->AddComponent<PauseScreenRichText>();
    hud->pointerRichText->text = text->AddComponent<eng::RichText>();
    hud->pointerRichText->text->SetFontSize(28);
    o->SetActive(true);
    return *hud;
  }
  std::string NoticeSprite(eng::Object* root) {
    for (eng::Transform* c : root->transform().children())
      if (c->object()->name() == "Notice") {
        auto* img = c->object()->GetComponent<eng::Image>();
        return img && img->sprite() ? img->sprite()->name : "";
      }
    return "";
  }
  AnsweringStore store;
  TVHudLogic* hud = nullptr;
};

TEST_F(MasterHudTest, TheNoticeBoardOpensByItselfOnlyTheFirstTimeItIsAvailable) {
  TVHudLogic& h = Hud();
  h.SetSDKButtonsVisual(true);
  EXPECT_EQ(store.boards_opened, 1);
  // The saved `firstOpen` is what stops a second opening: the hide and show below leaves the count
  // at 1.
  EXPECT_EQ(E().prefs().GetInt("firstOpen", 0), 1);
  EXPECT_TRUE(h.noticeUnRead);
  EXPECT_EQ(h.notice_sprite, TVHudLogic::kNoticeRedSprite);
  EXPECT_EQ(h.sorting_order, 102);
  h.SetSDKButtonsVisual(false);
  h.SetSDKButtonsVisual(true);
  EXPECT_EQ(store.boards_opened, 1);
  // The notice button clears the marker before the board opens.
  store.unread = false;
  h.BtnClick(4);
  EXPECT_FALSE(h.noticeUnRead);
  EXPECT_EQ(h.notice_sprite, TVHudLogic::kNoticeSprite);
  // Button numbers are not page numbers: 1 asks for page 2 and 2 for page 1, while 9 matches no
  // button and asks for nothing.
  h.BtnClick(1);
  h.BtnClick(2);
  h.BtnClick(9);
  EXPECT_EQ(store.asked, (std::vector<std::string>{"jump 2", "jump 1"}));
  // No board: both notice icons go.
  store.notice_open = false;
  h.SetSDKButtonsVisual(true);
  // Child 3 of the title buttons is Notice.
  EXPECT_FALSE(h.titleButtons->transform().children()[3]->object()->activeSelf());
}

TEST_F(MasterHudTest, ChannelThreeKeepsButtonsThreeFourAndZero) {
  store.channel = 3;
  TVHudLogic& h = Hud();
  // The cut from five buttons to three, and their new order, are already done when Hud() returns;
  // no frame is run.
  ASSERT_EQ(h.commonButtons.size(), 3u);
  EXPECT_EQ(h.commonButtons[0]->name(), "Common3");
  EXPECT_EQ(h.commonButtons[1]->name(), "Common4");
  EXPECT_EQ(h.commonButtons[2]->name(), "Common0");
  // Common0 was built at x = 0; as the third entry left it takes x = 20, where Common2 stood.
  EXPECT_EQ(h.commonButtons[2]->transform().localPosition().x, 20.f);  // at entry 2's place
  h.SetSDKButtonsVisual(true);
  const auto& kids = h.titleButtons->transform().children();
  EXPECT_TRUE(kids[0]->object()->activeSelf());
  EXPECT_FALSE(kids[1]->object()->activeSelf());
  EXPECT_FALSE(kids[2]->object()->activeSelf());
  // The forum moves from x = 100 to 300. The group's button is hidden but keeps its position, so
  // it can still be compared with.
  EXPECT_EQ(kids[0]->localPosition().x, kids[2]->localPosition().x);  // the forum at the group's place
}

TEST_F(MasterHudTest, TheGuideArrowStandsAtACharacterOfThePauseText) {
  TVHudLogic& h = Hud();
  // A text not on the pause screen: the arrow at addPosition.
  h.pointerRichText->text->SetText("Options  Volume  Controls");
  h.ShowGuideArrowBaseText(true, "Nowhere", {}, 0, {5, 6, 0});
  EXPECT_EQ(h.guide_arrow_position, (eng::Vec3{5, 6, 0}));
  // While the arrow is shown, a click counts only at the arrow's own position; once it is hidden,
  // at the end of this test, the same far point is accepted.
  EXPECT_FALSE(h.checkIsCanClickBack({407, -264, 0}));
  EXPECT_TRUE(h.checkIsCanClickBack({5, 6, 0}));
  // A match: the centre of its last character plus `add`, x scaled by side.
  h.ShowGuideArrowBaseText(true, "Volume", {}, 1, {});
  const auto& chars = h.pointerRichText->text->textInfo().characterInfo;
  // "Options" and two spaces fill indices 0 to 8, so "Volume" covers 9 to 14. Its last character
  // is 9 + 5, and the `add` of 1 moves on to index 15, the space after it.
  const eng::CharacterInfo& c = chars[9 + 5 + 1];
  const float mid_x = (c.topLeft.x + c.bottomRight.x) * 0.5f;
  // The two sides scale differently: a centre at x = -100 gives -85, one at x = 100 gives 150. The
  // y is not scaled.
  EXPECT_NEAR(h.guide_arrow_position.x, mid_x < 0 ? mid_x * 0.85f : mid_x * 1.5f, 1e-3f);
  EXPECT_NEAR(h.guide_arrow_position.y, (c.topLeft.y + c.bottomRight.y) * 0.5f, 1e-3f);
  h.ShowGuideArrow(false, {}, {});
  EXPECT_TRUE(h.checkIsCanClickBack({407, -264, 0}));
}

// Which pointer events reach the director by the text's mode: clicks, the drag's three events, or
// all four.
TEST_F(MasterHudTest, ThePauseTextsModeSaysWhetherClicksOrDragsCount) {
  struct Taps : IRichTextClickReceiver {
    std::vector<std::pair<int, int>> got;
    void OnPointerRichTextClick(int index, int link_id) override { got.emplace_back(index, link_id); }
  } taps;
  E().screen().SetSize(1920, 1080);
  eng::Object* canvas = E().CreateObject("Canvas");
  canvas->AddComponent<eng::Canvas>();
  eng::Object* label = E().CreateObject("PauseText", &canvas->transform());
  eng::RectTransformOf(label).SetSizeDelta({600, 100});
  auto* text = label->AddComponent<eng::RichText>();
  text->SetFontSize(28);
  text->SetText("Options  <link=\"7\">Volume</link>");
  // Its `text` is not assigned here, unlike in Hud(): the component has to find the label's
  // RichText itself by the time the frame below has run.
  PauseScreenRichText& p = *label->AddComponent<PauseScreenRichText>();
  p.controller = &taps;
  Frames(1);
  std::optional<eng::Vec2> at;
  // Searches the screen for a point on the first link instead of fixing coordinates that would
  // depend on font and layout. Both loops stop at the first hit.
  for (int y = 0; y < 1080 && !at; y += 4)
    for (int x = 0; x < 1920 && !at; x += 8)
      if (p.text->FindIntersectingLink({static_cast<float>(x), static_cast<float>(y)}) == 0)
        at = eng::Vec2{static_cast<float>(x), static_cast<float>(y)};
  ASSERT_TRUE(at.has_value());
  using M = PauseScreenRichText::Mode;
  struct Case {
    M mode;
    size_t clicks, drags;  // taps from one click, taps from one drag (begin, move, end)
  };
  for (const Case& c : {Case{M::Click, 1, 0}, Case{M::Drag, 0, 3}, Case{M::Both, 1, 3}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    p.operateMode = c.mode;
    eng::PointerEventData e;
    e.position = *at;
    taps.got.clear();
    p.OnPointerClick(e);
    EXPECT_EQ(taps.got.size(), c.clicks);
    taps.got.clear();
    p.OnBeginDrag(e);
    p.OnDrag(e);
    p.OnEndDrag(e);
    EXPECT_EQ(taps.got.size(), c.drags);
    // The id 7 comes from the link tag. The index arrives as 1, although the lookup above gives 0
    // for the same link.
    for (const auto& [index, id] : taps.got) EXPECT_EQ(std::pair(index, id), std::pair(1, 7));
  }
}

TEST_F(MasterHudTest, TheHudStartsByClearingTheFaderAndHidesItsPauseScreen) {
  TVHudLogic& h = Hud();
  EXPECT_FALSE(h.pause_screen->activeSelf());
  // Set before the first frame, so the fade that begins there has a full fader to clear.
  h.DirectSetScreen(1.f);
  eng::Log::ClearRecent();
  Frames(1);  // it starts: FadeToClear(2)
  bool cleared = false;
  for (const eng::LogEntry& e : eng::Log::Recent()) cleared |= e.message == "FadeToClear";
  EXPECT_TRUE(cleared);
  // Long enough for the fade to finish: the alpha must be exactly 0, not merely close to it.
  Frames(150);
  EXPECT_EQ(h.fader_alpha, 0.f);
  h.AppearPauseScreen(true, false, 0.7f);
  EXPECT_EQ(h.sorting_order, 102);
  h.AppearPauseScreen(false, false, 0.7f);
  EXPECT_EQ(h.sorting_order, 0);
}

TEST_F(MasterHudTest, AnUntickedConsentBoxRestartsItsReminderEachTimeItIsAsked) {
  // A static switch shared with other tests, so it is turned back on at the end.
  LogcatFile::EnableLogcat = false;  // the reminder's log copy stays out of this test
  E().prefs().SetInt("PrivacyPolicyCheckButton", 0);
  auto* box = E().CreateObject("PrivacyPolicy")->AddComponent<PrivacyPolicyCheckButton>();
  // Assigned before the first frame, in which the box hides the mark to match the saved 0.
  box->checkMark = E().CreateObject("CheckMark", &box->transform());
  Frames(1);
  EXPECT_FALSE(box->checkMark->activeSelf());
  int reminders = 0;
  box->startGameWhenDisCheckedEvent.Add([&] { ++reminders; });
  // Not a plain query: on an unticked box each call also raises the event and starts the reminder
  // over, hence two reminders for the two calls.
  EXPECT_FALSE(box->IsChecked());
  Frames(4);
  const float grown = box->CheckMarkScale();
  EXPECT_GT(grown, 1.f);
  EXPECT_GT(box->tip_alpha, 0.f);
  EXPECT_FALSE(box->IsChecked());  // from the start again
  // Four frames had raised the alpha further; falling back under this bound shows a restart, not a
  // continued animation.
  EXPECT_LT(box->tip_alpha, 0.051f);  // its first step again
  EXPECT_EQ(reminders, 2);
  Frames(400);
  EXPECT_FALSE(box->AnimationsRunning());
  EXPECT_FLOAT_EQ(box->CheckMarkScale(), 1.f);
  EXPECT_EQ(box->tip_alpha, 0.f);
  // The click ticks the box and saves the choice, so the next IsChecked returns true.
  box->Button_ClickEvent();
  EXPECT_TRUE(box->IsChecked());
  EXPECT_EQ(E().prefs().GetInt("PrivacyPolicyCheckButton"), 1);
  LogcatFile::EnableLogcat = true;
}

TEST_F(MasterHudTest, APlayerWhoLoggedInBeforeStartsTicked) {
  // The saved 0 alone would leave the box unticked; the earlier login overrides it and the 1 is
  // written back.
  E().prefs().SetInt("PrivacyPolicyCheckButton", 0);
  E().prefs().SetInt("isLogined", 1);
  auto* box = E().CreateObject("PrivacyPolicy")->AddComponent<PrivacyPolicyCheckButton>();
  Frames(1);
  EXPECT_TRUE(box->isChecked);
  EXPECT_EQ(E().prefs().GetInt("PrivacyPolicyCheckButton"), 1);
}

}  // namespace
}  // namespace qmtest
