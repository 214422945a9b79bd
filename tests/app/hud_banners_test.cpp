// The area-name banners: the fades, the window's size, the confirm icon of map-node banners, and the
// place names of the HUD demo room's doors (three share a name) across a room load.
#include <gtest/gtest.h>

#include <string>

#include "core/db.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "tests/app/hud_fixture.h"
#include "ui/level_name_logic.h"
#include "ui/map_name_logic.h"

namespace apptest {
namespace {

class BannerTest : public HudRoomTest {
 protected:
  MapNameLogic& Banner() { return *QM2::map_name; }
  float Alpha() { return Banner()._map_name_text->alpha(); }
  bool AccessIcon() {
    return Control().vc->confirmButtonSpriteRequest[static_cast<size_t>(ConfirmButtonType::Aceess)];
  }
  eng::Vec3 Named(const char* name) { return QM2::services.director_names->at(name)->position(); }
  const std::string& Town() { return DB::TRANSLATE_map.at("HUD_DEMO_TOWN"); }
};

TEST_F(BannerTest, AFadeOutHalfwayThroughAFadeInGoesDownFromWhereItWas) {
  Banner().ForceQuit();
  Banner().FadeInName("Hello", {10, 110, 0}, false, 10);
  Frames(10);  // 3 x 1/6 s
  EXPECT_NEAR(Alpha(), 0.5f, 1e-3f);
  EXPECT_NEAR(Banner()._bg_window->color().a, 0.5f, 1e-3f);
  Banner().FadeOutName();
  Frames(5);
  EXPECT_NEAR(Alpha(), 0.25f, 1e-3f);
  Frames(5);
  EXPECT_FLOAT_EQ(Alpha(), 0.f);
  EXPECT_FALSE(Banner().enabled());  // the step switched itself off
  // a full fade-in takes a third of a second, and also while the game is paused
  E().time().timeScale = 0.f;
  Banner().FadeInName("Hello", {10, 110, 0}, false, 10);
  Frames(20);
  EXPECT_TRUE(Banner().visible());
  E().time().timeScale = 1.f;
}

TEST_F(BannerTest, OnlyAMapNodeBannerWithdrawsTheConfirmIconWhenForceQuit) {
  Banner().FadeInName("Panselo", {10, 110, 0}, true, 12);
  EXPECT_TRUE(AccessIcon());
  EXPECT_EQ(Banner().transform().localScale(), eng::Vec3(0.5f, 0.5f, 1));
  Banner().ForceQuit();
  EXPECT_FALSE(AccessIcon());
  EXPECT_FLOAT_EQ(Alpha(), 0.f);
  // a tutorial banner leaves whatever was asked for alone
  Control().vc->SetConfirmButtonRequest(true, ConfirmButtonType::Aceess);
  Banner().FadeInName("Jump!", {10, 110, 0}, false, 10);
  EXPECT_EQ(Banner().transform().localScale(), eng::Vec3(1, 1, 1));
  Banner().ForceQuit();
  EXPECT_TRUE(AccessIcon());
}

TEST_F(BannerTest, TheWindowFitsTheTextUpToTheRectangle) {
  eng::RichText& label = *Banner()._map_name_text;
  const float rect = Banner()._rect_transform->rect().w;
  // measured before the font size is set: the width of the earlier size
  label.SetFontSize(12);
  Banner().FadeInName("Short", {0, 100, 0}, false, 10);
  label.SetFontSize(12);
  EXPECT_NEAR(Banner()._window_size.x, label.preferredWidth() + 1.f, 1e-4f);
  EXPECT_NEAR(Banner()._window_size.y, label.preferredHeight() + 0.4f, 1e-4f);
  // wider than the rectangle: the rectangle's width + 1
  Banner().ShowName(std::string(200, 'W'), {0, 100, 0}, false);
  ASSERT_GT(label.preferredWidth(), rect);
  EXPECT_NEAR(Banner()._window_size.x, rect + 1.f, 1e-4f);
  EXPECT_EQ(label.fontSize(), 12);
}

TEST_F(BannerTest, ANameSharedByDoorsStandsAtTheDoorNearestThePlayer) {
  LevelNameLogic& names = *QM2::level_name;
  MapNameLogic* town = names.Banner(Town());
  ASSERT_NE(town, nullptr);
  // built middle, near, far: moved to the near door, not on to the far one
  EXPECT_EQ(town->transform().position(), Named("town_near"));
  EXPECT_NE(names.Banner(DB::TRANSLATE_map.at("HUD_DEMO_CAVE")), nullptr);
  EXPECT_TRUE(town->_is_use_for_map);
  EXPECT_EQ(town->_map_name_text->fontSize(), 12);
  Seconds(0.5f);
  EXPECT_TRUE(town->visible());
  // the unknown place shows nothing
  names.ShowMapName("？？？", {3, 3});
  EXPECT_EQ(names.Banner("？？？"), nullptr);

  // a level opening hides them all; the rebuild shows the room's names again at full alpha
  bool done = false;
  QM2::map_name->FadeInName("Tip", {5, 110, 0}, false, 10);
  QM2::level_builder->OpenLevel("demo_room_01", [&done] { done = true; });
  EXPECT_FALSE(town->object()->activeSelf());
  EXPECT_FALSE(QM2::map_name->_fading_in);  // force-quit by the load
  Frames(3);
  ASSERT_TRUE(done);
  EXPECT_FALSE(town->object()->activeSelf());  // no such door there
  done = false;
  QM2::level_builder->OpenLevel("demo_hud", [&done] { done = true; });
  Frames(3);
  ASSERT_TRUE(done);
  EXPECT_TRUE(town->object()->activeSelf());
  EXPECT_TRUE(town->visible());  // no second fade-in
  EXPECT_EQ(names.MapNameObjDic.size(), 2u);
}

}  // namespace
}  // namespace apptest
