// The developer build's tool panels on the real main scene (the developer build makes them after the
// hero; in the normal build the test does): the hit-shape editor lists, draws and moves the hero's
// hitboxes, the mission table
// has a row a mission, the controller view watches the director's controller and the animation box
// plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/dev_tools_setup.h"
#include "core/db.h"
#include "core/i_control_adapter.h"
#include "core/save_file.h"
#include "core/services.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/line_renderer.h"
#include "port/manager/test_mgr.h"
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
    if (TestMgr::DeveloperBuild()) app::ShowDevPanels(E(), true);
    root = TestMgr::DeveloperBuild() ? E().Find("DevTools") : app::BuildDevPanels(E());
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
  EXPECT_EQ(errors_at_start, "");
  // The editor hangs under the hero once it found it and lists the hero's seven hitboxes, the
  // polygon shapes of its children on the hitbox layer, in child order.
  auto* menu = E().FindObjectOfType<ParamEditMenu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->vizu, player->object());
  EXPECT_EQ(menu->transform().parent(), &player->object()->transform());
  EXPECT_EQ(menu->colliderNames,
            (std::vector<std::string>{"Hitbox_front", "Hitbox_air", "Hitbox_charged", "Hitbox_whirl1",
                                      "Hitbox_whirl2", "Hitbox_head", "Hitbox_rocket"}));
  ASSERT_EQ(menu->colliders.size(), 7u);
  // The first is drawn as a closed line of its four corners, a row for each point.
  const std::vector<eng::Vec2> square{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  EXPECT_EQ(menu->colliders[0]->GetPath(0), square);
  ASSERT_NE(menu->drawer, nullptr);
  ASSERT_NE(menu->drawer->lineRenderer, nullptr);
  EXPECT_TRUE(menu->drawer->lineRenderer->loop());
  EXPECT_EQ(menu->drawer->GetLineCoords().size(), 4u);
  ASSERT_EQ(menu->vertChangerInstances.size(), 4u);
  EXPECT_EQ(menu->colliderNameDisplay->text(), "Hitbox_front");
  // Back from the first: the last; ten nudges right move its second point by 1.0, in the shape too.
  menu->DecreaseColliderIndex();
  EXPECT_EQ(menu->colliderNameDisplay->text(), "Hitbox_rocket");
  auto* row = menu->vertChangerInstances[1]->GetComponent<VertexValueChanger>();
  ASSERT_NE(row, nullptr);
  for (int i = 0; i < 10; ++i) row->ChangeXValue(true);
  EXPECT_NEAR(menu->colliders[6]->GetPath(0)[1].x, 1.5f, 1e-4f);
  EXPECT_NEAR(menu->drawer->GetLineCoords()[1].x, 1.5f, 1e-4f);
  EXPECT_EQ(menu->colliders[0]->GetPath(0), square);  // the others stay

  auto* table = E().FindObjectOfType<MissionDataOverrideMenu>();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->elemArray.size(), 154u);
  // A fresh save sets no mission flag. A row shows ticked where its mission has no flag at all (an
  // empty list counts as set): MAIN 0's appearance (it has no condition) and both boxes of every
  // side mission past the missions sheet's last row, SUB 37 on.
  ASSERT_EQ(DB::MISSION_DEFS.size(), 80u);
  std::vector<std::string> appeared, cleared;
  for (int m = 0; m < SaveFile::kMissionSlots; ++m) {
    for (const auto* flags : {&QM2::save_file->mission_appearance[m], &QM2::save_file->mission_complete[m]})
      EXPECT_EQ(std::count(flags->begin(), flags->end(), true), 0) << "mission " << m;
    if (table->elemArray[m]->appearance->isOn()) appeared.push_back(table->elemArray[m]->rowName->text());
    if (table->elemArray[m]->cleared->isOn()) cleared.push_back(table->elemArray[m]->rowName->text());
  }
  std::vector<std::string> past_the_sheet;
  for (int sub = 37; sub <= 110; ++sub) past_the_sheet.push_back("SUB " + std::to_string(sub));
  EXPECT_EQ(cleared, past_the_sheet);
  past_the_sheet.insert(past_the_sheet.begin(), "MAIN 0");
  EXPECT_EQ(appeared, past_the_sheet);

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
