// The bugs' demo room in the window: the nest breeds while the player is near, the placed crawlers
// cling to the floor, the walls, the ceiling and the block, and each shows in the captured frame
// where it stands.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "foes/creatures/crawler_logic.h"
#include "foes/creatures/nest_logic.h"
#include "tests/app/main_scene_fixture.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"

namespace {

class WindowBugsTest : public qmtest::MainSceneTest {
 protected:
  void TearDown() override {
    shots.window.reset();
    MainSceneTest::TearDown();
  }
  qmtest::WindowShots shots;
};

TEST_F(WindowBugsTest, TheNestBreedsAndBugsClingToEverySurfaceWhereTheyAreDrawn) {
  QM_REQUIRE_DISPLAY();
  ASSERT_TRUE(Arrive("demo_bugs"));
  const std::vector<NestLogic*> nests = E().FindObjectsOfType<NestLogic>();
  ASSERT_EQ(nests.size(), 1u);
  const size_t placed = E().FindObjectsOfType<CrawlerLogic>().size();
  EXPECT_EQ(placed, 8u);
  // The player beside the nest for a little over one breeding period, then far away.
  const eng::Vec3 nest_at = nests[0]->transform().position();
  for (int i = 0; i < 200; ++i) {
    QM2::vizu_script->GetTransform()->SetPosition({nest_at.x + 4, nest_at.y, 0});
    Frames(1, 0.02f);
  }
  QM2::vizu_script->GetTransform()->SetPosition({-30, 117.5f, 0});
  std::vector<CrawlerLogic*> bugs;
  for (CrawlerLogic* c : E().FindObjectsOfType<CrawlerLogic>())
    if (c->gameObject()->activeInHierarchy()) bugs.push_back(c);
  EXPECT_GT(bugs.size(), placed) << "the nest bred";
  // Crawling on the floor or the block's top (0), a wall (90 or 270) and a ceiling (180).
  std::set<int> sides;
  for (CrawlerLogic* c : bugs)
    if (c->_InState(&CrawlerLogic::_STATE_Crawling))
      sides.insert(static_cast<int>(std::lround(c->transform().eulerAngles().z / 90)) % 4);
  EXPECT_TRUE(sides.count(0));
  EXPECT_TRUE(sides.count(2));
  EXPECT_TRUE(sides.count(1) || sides.count(3));

  shots.cam = eng::Camera2D::main();
  ASSERT_NE(shots.cam, nullptr);
  shots.cam->GetComponent<CameraLogic>()->SetEnabled(false);
  shots.cam->transform().SetPosition({19.5f, 117.5f, -10});
  shots.cam->SetZoom(2.25f);  // 20 units high: the whole room
  shots.Shoot(E());
  // The nest and every bug well inside the picture (bugs that climb out of it at its edges are the
  // camera's business).
  std::vector<eng::SpriteRenderer*> sprites{nests[0]->_sprite};
  std::vector<std::string> names{"the nest"};
  for (CrawlerLogic* c : bugs)
    if (shots.InsidePicture(qmtest::WindowShots::Middle(c->_sprite), 64)) {
      sprites.push_back(c->_sprite);
      names.push_back("bug " + std::to_string(names.size()));
    }
  EXPECT_GE(sprites.size(), 8u);
  shots.ExpectDrawn(E(), sprites, names);
}

}  // namespace

#endif  // QM_HAVE_WINDOW
