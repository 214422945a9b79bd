// Clicks on the screen's controls are theirs alone: the mouse's left button is also the attack, and
// a click on a tool panel's button (the developer build's hit-shape editor) or on the HUD's camera
// button neither swings the bat nor breaks the crate beside the hero, while a click on open ground
// does both. Played on road_02 through the engine's mouse, at the desk, with the bat in hand.
#include <gtest/gtest.h>

#include <string>

#include "app/dev_tools_setup.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "physics_combat/box_logic.h"
#include "player/control_adapter.h"
#include "player/vizu_interacter.h"
#include "port/manager/test_mgr.h"
#include "port/param_edit_menu.h"
#include "port/screen_shot_capture.h"
#include "tests/app/main_scene_fixture.h"

namespace qmtest {
namespace {

class ClicksOnControlsTest : public MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    ASSERT_TRUE(Arrive("road_02"));
    TestMgr::bHandleMode = true;                     // the desk: the mouse's buttons are bindings
    VizuStats& stats = QM2::vizu_interacter->stats;  // a new game's, as `--room` gives them
    stats.max_hp = stats.hp = 60;
    stats.max_stamina = stats.stamina = 125.f;
    player->ChangePaletteAndStats(VIZU_PALETTE_GROUP::BAT, 1, false);  // as road_04 hands it over
    // From the arrival west to the two crates, facing the nearer one within a swing's reach.
    Dev().PressKey(eng::Key::A);
    for (int i = 0; i < 200 && player->transform().position().x > 5.9f; ++i) Frames(1);
    Dev().ReleaseKey(eng::Key::A);
    Frames(20);
    ASSERT_EQ(Crates(), 2);
    ASSERT_EQ(player->_curr_state_enum, VizuLogicOne::VIZU_STATE::DEFAULT);
  }
  // The crates still whole.
  int Crates() {
    int n = 0;
    for (BoxLogic* b : E().FindObjectsOfType<BoxLogic>()) n += !b->IsDefeated();
    return n;
  }
  // A click at a screen point; whether the hero swung in the frames after it (until he stands again).
  bool ClickSwings(eng::Vec2 at) {
    Dev().SetPointer(at);
    Dev().PressPointer();
    bool swung = false;
    for (int i = 0; i < 40; ++i) {
      Frames(1);
      if (i == 0) Dev().ReleasePointer();
      swung = swung || player->_curr_state_enum != VizuLogicOne::VIZU_STATE::DEFAULT;

      if (i > 2 && player->_curr_state_enum == VizuLogicOne::VIZU_STATE::DEFAULT) break;
    }
    return swung;
  }
  static eng::Vec2 Centre(eng::Object* o) {
    const eng::Rect r = eng::RectTransformOf(o).screenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  // A point of the screen's lower middle, over the road, that no control covers.
  eng::Vec2 OpenGround() {
    const eng::Vec2 at{700, 300};
    EXPECT_FALSE(E().Service<eng::EventSystem>().TakesPressAt(at));
    return at;
  }
};

class ClicksOnToolPanelsTest : public ClicksOnControlsTest {
 protected:
  void BeforeTitleSettles() override {
    if (TestMgr::DeveloperBuild())
      app::ShowDevPanels(E(), true);
    else
      app::BuildDevPanels(E());  // the normal build makes none: built here as the developer build does
  }
};

TEST_F(ClicksOnToolPanelsTest, TenPlusPressesBesideACrateLeaveItWholeAndAClickBesideThePanelSwings) {
  auto* menu = E().FindObjectOfType<ParamEditMenu>();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->vertChangerInstances.size(), 4u);
  eng::Object* plus = nullptr;
  for (eng::Transform* t : menu->vertChangerInstances[1]->transform().children())
    if (!plus && t->object()->name() == "Plus") plus = t->object();
  ASSERT_NE(plus, nullptr);
  const float x0 = menu->colliders[0]->GetPath(0)[1].x;
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(ClickSwings(Centre(plus))) << "press " << i;
  EXPECT_NEAR(menu->colliders[0]->GetPath(0)[1].x, x0 + 1.f, 1e-4f) << "the presses reached the editor";
  EXPECT_EQ(Crates(), 2);
  EXPECT_TRUE(ClickSwings(OpenGround()));
  EXPECT_LT(Crates(), 2) << "the widened shape may reach both";
}

TEST_F(ClicksOnControlsTest, AClickOnTheCameraButtonTakesAPhotoAndNoSwing) {
  QM2::save_file->guideSeqProgress = 5;  // past the lessons: the button photographs
  auto* capture = E().FindObjectOfType<ScreenShotCapture>();
  ASSERT_NE(capture, nullptr);
  ASSERT_TRUE(capture->cameraButton->object()->activeInHierarchy());
  const eng::Vec2 at = Centre(capture->cameraButton->object());
  Dev().SetPointer(at);
  Dev().PressPointer();
  Frames(1);
  Dev().ReleasePointer();
  Frames(1);
  EXPECT_TRUE(capture->FlashRunning()) << "the button took the click";
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    EXPECT_EQ(player->_curr_state_enum, VizuLogicOne::VIZU_STATE::DEFAULT) << "frame " << i;
  }
  EXPECT_EQ(Crates(), 2);
  EXPECT_TRUE(ClickSwings(OpenGround()));
  EXPECT_EQ(Crates(), 1);
}

}  // namespace
}  // namespace qmtest
