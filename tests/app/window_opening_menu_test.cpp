// The opening menu in the desktop window: the title with its login button over the art, then
// file select with its slot boxes, both drawn through the HUD camera over the title room.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/db.h"
#include "core/save_data_handler.h"
#include "engine/formats/png_codec.h"
#include "engine/render/camera.h"
#include "engine/ui/rich_text.h"
#include "engine/window/window.h"
#include "port/privacy_policy_check_button.h"
#include "publisher/kvsdk_manager.h"
#include "tests/app/opening_menu_fixture.h"
#include "tests/support/virtual_display.h"

namespace openingtest {
namespace {

class WindowOpeningMenuTest : public OpeningMenuTest {
 protected:
  void TearDown() override {
    window.reset();
    OpeningMenuTest::TearDown();
  }
  void Shoot() {
    std::string err;
    if (!window) {
      window = eng::Window::Open(E(), {.width = 960, .height = 540}, &err);
      ASSERT_TRUE(window) << err;
    }
    ASSERT_TRUE(eng::RunWindowFrames(E(), *window, {.frames = 2, .screenshot = {}}, &err)) << err;
    img = window->CaptureFrame();
  }
  // The captured colour at a world point seen by the HUD camera.
  eng::Color32 At(eng::Vec3 world) {
    const eng::Vec3 s = QM2::gui_camera->WorldToScreenPoint(world);
    const eng::RectInt c = window->contentRect();
    const int px = c.x + static_cast<int>(s.x * static_cast<float>(c.width) / static_cast<float>(E().screen().width));
    const int py = img.height - 1 -
                   (c.y + static_cast<int>(s.y * static_cast<float>(c.height) / static_cast<float>(E().screen().height)));
    const size_t i = (static_cast<size_t>(py) * static_cast<size_t>(img.width) + static_cast<size_t>(px)) * 4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
  }
  static bool Near(eng::Color32 a, eng::Color32 b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }
  std::unique_ptr<eng::Window> window;
  eng::RgbaImage img;
};

TEST_F(WindowOpeningMenuTest, TheTitleAndFileSelectAreDrawnOverTheRoom) {
  QM_REQUIRE_DISPLAY();
  E().screen().SetSize(960, 540);
  Frames(90);  // the splash has faded
  Shoot();
  const eng::Vec3 centre = menu->transform().position();
  const eng::Vec3 login = menu->loginButton->transform().position();
  auto art_beside = [&](eng::Vec3 p) { return At({centre.x + 12.f, p.y, 0}); };  // only the art there
  const eng::Color32 art = art_beside(login);
  EXPECT_GT(art.r + art.g + art.b, 40);  // the art, not the black splash
  EXPECT_FALSE(Near(At(login), art)) << "the login button is drawn";

  LogIn();
  Frames(30);
  Confirm();
  ASSERT_EQ(menu->state, STATE::FILE_SELECT_1);
  Frames(60);
  Shoot();
  EXPECT_TRUE(Near(At(login), art_beside(login), 6)) << "the login button is gone";
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const eng::Vec3 box = Box(i)->transform().position() + eng::Vec3{4.f, 0, 0};  // boxes stand right of their place
    EXPECT_FALSE(Near(At(box), art_beside(box)));
  }
}

// The consent box shows its tick once ticked; a login tried without it is refused with the "please
// tick" tip over the box, which slides in, holds and fades.
TEST_F(WindowOpeningMenuTest, TheConsentBoxShowsItsTickAndALoginWithoutItShowsTheTip) {
  QM_REQUIRE_DISPLAY();
  E().screen().SetSize(960, 540);
  Frames(90);
  PrivacyPolicyCheckButton& box = *menu->privacyPolicyCheckButton;
  ASSERT_NE(box.checkMark, nullptr);
  ASSERT_NE(box.disCheckedTip, nullptr);
  ASSERT_FALSE(box.isChecked);
  // The pixels over the box and around it; the tick's ink changes those of the box.
  const eng::Vec3 at = box.checkButton->transform().position();
  auto over_box = [&] {
    std::vector<eng::Color32> px;
    for (float dx = -0.5f; dx <= 0.5f; dx += 0.05f)
      for (float dy = -0.5f; dy <= 0.5f; dy += 0.05f) px.push_back(At({at.x + dx, at.y + dy, 0}));
    return px;
  };
  auto changed = [](const std::vector<eng::Color32>& a, const std::vector<eng::Color32>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
      n += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b) > 90;
    return n;
  };
  Shoot();
  EXPECT_FALSE(box.checkMark->activeSelf());
  const std::vector<eng::Color32> unticked = over_box();
  box.Toggle();
  ASSERT_TRUE(box.checkMark->activeSelf());
  Shoot();
  const std::vector<eng::Color32> ticked = over_box();
  EXPECT_GT(changed(unticked, ticked), 8) << "the tick is drawn";
  // Its ink is darker than the box it is drawn on.
  int darker = 0;
  for (size_t i = 0; i < ticked.size(); ++i)
    darker += ticked[i].r + ticked[i].g + ticked[i].b + 90 < unticked[i].r + unticked[i].g + unticked[i].b;
  EXPECT_GT(darker, 10);
  box.Toggle();
  EXPECT_FALSE(box.checkMark->activeSelf());

  // The login is refused, and says why.
  menu->DoLogin();
  EXPECT_FALSE(KVSDKManager::IsLogining);
  EXPECT_TRUE(box.disCheckedTip->activeSelf());
  auto* tip = box.disCheckedTip->GetComponent<eng::RichText>();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->text(), DB::_Translate("OP_PRIVACY_TIP"));
  EXPECT_NE(tip->text(), "OP_PRIVACY_TIP");
  Frames(30);  // in and holding
  EXPECT_GT(tip->alpha(), 0.9f);
  Shoot();
  const eng::Vec3 tip_at = box.disCheckedTip->transform().position();
  int lit = 0;
  for (float dx = 0.2f; dx < 6.f; dx += 0.1f) {
    const eng::Color32 c = At({tip_at.x + dx, tip_at.y, 0});
    lit += c.r > 180 && c.g > 150 && c.b < 140;  // the tip's warm yellow
  }
  EXPECT_GT(lit, 3) << "the tip is drawn";
  EXPECT_TRUE(E().RunUntil([&] { return !box.disCheckedTip->activeSelf(); }, 600)) << "the tip fades and goes";
  EXPECT_EQ(tip->alpha(), 0.f);
}

// Slot 0's file on the disk is damaged: it is kept aside byte for byte, and file select says so on
// the slot's box (drawn inside it), not only in the terminal; the other slots read as new games.
TEST_F(WindowOpeningMenuTest, ADamagedSlotFileIsNamedOnItsBox) {
  QM_REQUIRE_DISPLAY();
  E().screen().SetSize(960, 540);
  const std::vector<uint8_t> damaged{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e', 0, 7};
  E().files().WriteBytes(SaveDataHandler::FilePath(SaveDataHandler::StoredName("file_0")), damaged);
  Frames(90);
  ToFileSelect();
  Frames(30);
  const std::string notice = DB::_Translate("OP_SAVE_KEPT_ASIDE");
  EXPECT_NE(Label(0).find(notice), std::string::npos) << Label(0);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(Label(i).find(notice), std::string::npos) << i << ": " << Label(i);
  ASSERT_EQ(SaveDataHandler::kept_unreadable_slots.count(0), 1u);
  EXPECT_EQ(E().files().ReadBytes(SaveDataHandler::kept_unreadable_slots.at(0)), damaged);

  Shoot();
  // every glyph of the label within the box, and the notice's warm colour drawn there only
  eng::RichText& label = *Box(0)->_text;
  const eng::Rect box = Box(0)->_box_sprite->bounds();
  int glyphs = 0;
  for (const eng::CharacterInfo& ch : label.textInfo().characterInfo) {
    if (!ch.isVisible) continue;
    ++glyphs;
    for (eng::Vec2 p : {ch.bottomLeft, ch.topRight}) {
      const eng::Vec3 w = label.transform().TransformPoint({p.x, p.y, 0});
      EXPECT_TRUE(w.x >= box.x && w.y >= box.y && w.x <= box.x + box.w && w.y <= box.y + box.h)
          << "a glyph at (" << w.x << ", " << w.y << ") outside the box";
    }
  }
  EXPECT_GT(glyphs, 8);
  auto warm_pixels = [&](int i) {
    const eng::Rect b = Box(i)->_box_sprite->bounds();
    int n = 0;
    for (float x = b.x; x < b.x + b.w; x += 0.05f)
      for (float y = b.y; y < b.y + b.h; y += 0.05f) {
        const eng::Color32 c = At({x, y, 0});
        n += c.r > 170 && c.g > 100 && c.g < 190 && c.b < 110;
      }
    return n;
  };
  EXPECT_GT(warm_pixels(0), 20) << "the notice is drawn";
  EXPECT_EQ(warm_pixels(1), 0);
}

}  // namespace
}  // namespace openingtest

#endif  // QM_HAVE_WINDOW
