// The developer build's tool panels on the real main scene (the developer build makes them after the
// hero; here the test does): the hit-shape editor finds the hero, the mission table
// has a row a mission, the controller view watches the director's controller and the animation box
// plays.
#include <gtest/gtest.h>

#include <string>

#include "app/dev_tools_setup.h"
#include "core/i_control_adapter.h"
#include "core/services.h"
#include "engine/core/log.h"
#include "port/mission_data_override_menu.h"
#include "port/param_edit_menu.h"
#include "port/tween_test_logic.h"
#include "port/vc_debugger.h"
#include "tests/app/main_scene_fixture.h"

namespace qmtest {
namespace {

class DevPanelsTest : public MainSceneTest {
 protected:
  void BeforeTitleSettles() override {
    root = app::BuildDevPanels(E());
    eng::Log::ClearRecent();
  }
  void SetUp() override {
    MainSceneTest::SetUp();
    for (const eng::LogEntry& l : eng::Log::Recent())
      if (l.kind == eng::LogKind::Error) errors_at_start += l.message + "\n";
  }
  eng::Object* root = nullptr;
  std::string errors_at_start;
};

TEST_F(DevPanelsTest, TheToolsStartOnTheHeroTheSaveAndTheController) {
  ASSERT_NE(root, nullptr);
  // The editor hangs under the hero once it found it; the hero's hit shapes are boxes, which it
  // does not edit, and it says so.
  auto* menu = E().FindObjectOfType<ParamEditMenu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->vizu, player->object());
  EXPECT_EQ(menu->transform().parent(), &player->object()->transform());
  EXPECT_TRUE(menu->colliders.empty());
  EXPECT_NE(errors_at_start.find("No Collider Detected"), std::string::npos) << errors_at_start;

  auto* table = E().FindObjectOfType<MissionDataOverrideMenu>();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->elemArray.size(), 154u);

  auto* view = E().FindObjectOfType<VCDebugger>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(QM2::services.director_control, nullptr);
  ASSERT_NE(*QM2::services.director_control, nullptr);
  EXPECT_EQ(view->vc, (*QM2::services.director_control)->vc);
  EXPECT_EQ(view->keyRoleImages.size(), 30u);
  EXPECT_FALSE(view->buttonExts.empty());
  EXPECT_EQ(view->buttonExts.size(), view->physicalButtonImages.size());
  Frames(2);
  EXPECT_EQ(view->stickValue[0]->text(), "(0.00, 0.00)");

  auto* box = E().FindObjectOfType<TweenTestLogic>();
  ASSERT_NE(box, nullptr);
  box->to_value = 2;
  box->time_value = 0.5f;
  box->_RunTweenEffects();
  Frames(70);
  EXPECT_NEAR(box->transform().localScale().x, box->to_value, 1e-3f);
}

}  // namespace
}  // namespace qmtest
