// The bugs' demo room in the window: the nest breeds while the player is near, the placed crawlers
// cling to the floor, the walls, the ceiling and the block, and each shows in the captured frame
// where it stands.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/main_scene.h"
#include "core/qm2.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/window/window.h"
#include "foes/creatures/crawler_logic.h"
#include "foes/creatures/nest_logic.h"
#include "level/level_build_logic.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/virtual_display.h"

namespace {

class WindowBugsTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    QM2::services = CoreServices{};
    QM2::level_load_in_progress = false;
    QM2::_room_to_load.clear();
    LevelBuildLogic::templates_in_memory.clear();
    qm::BuildMainScene(E());
    ASSERT_NE(QM2::level_builder, nullptr);
    Frames(5);
  }
  void TearDown() override {
    window.reset();
    EngineTest::TearDown();
    QM2::services = CoreServices{};
    LevelBuildLogic::templates_in_memory.clear();
  }
  // The colour captured at a world point.
  eng::Color32 At(eng::Vec3 p) const {
    const eng::Vec3 s = cam->WorldToScreenPoint(p);
    const eng::RectInt c = window->contentRect();
    const int px = c.x + static_cast<int>(s.x);
    const int py = img.height - 1 - (c.y + static_cast<int>(s.y));
    const size_t i = (static_cast<size_t>(py) * static_cast<size_t>(img.width) + static_cast<size_t>(px)) * 4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
  }
  void Shoot() {
    std::string err;
    ASSERT_TRUE(eng::RunWindowFrames(E(), *window, {.frames = 2, .screenshot = {}}, &err)) << err;
    img = window->CaptureFrame();
  }

  eng::Camera2D* cam = nullptr;
  std::unique_ptr<eng::Window> window;
  eng::RgbaImage img;
};

TEST_F(WindowBugsTest, TheNestBreedsAndBugsClingToEverySurfaceWhereTheyAreDrawn) {
  QM_REQUIRE_DISPLAY();
  bool done = false;
  QM2::level_builder->OpenLevel("demo_bugs", [&done] { done = true; });
  Frames(2);
  ASSERT_TRUE(done);
  const std::vector<NestLogic*> nests = eng::engine().FindObjectsOfType<NestLogic>();
  ASSERT_EQ(nests.size(), 1u);
  const size_t placed = eng::engine().FindObjectsOfType<CrawlerLogic>().size();
  EXPECT_EQ(placed, 8u);
  // The player beside the nest for a little over one breeding period, then far away.
  const eng::Vec3 nest_at = nests[0]->transform().position();
  for (int i = 0; i < 200; ++i) {
    QM2::vizu_script->GetTransform()->SetPosition({nest_at.x + 4, nest_at.y, 0});
    Frames(1, 0.02f);
  }
  QM2::vizu_script->GetTransform()->SetPosition({-30, 117.5f, 0});
  std::vector<CrawlerLogic*> bugs;
  for (CrawlerLogic* c : eng::engine().FindObjectsOfType<CrawlerLogic>())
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

  cam = eng::Camera2D::main();
  ASSERT_NE(cam, nullptr);
  cam->GetComponent<CameraLogic>()->SetEnabled(false);
  cam->transform().SetPosition({19.5f, 117.5f, -10});
  cam->SetZoom(2.25f);  // 20 units high: the whole room
  std::string err;
  window = eng::Window::Open(E(), {.width = 1280, .height = 720}, &err);
  ASSERT_TRUE(window) << err;
  // The nest and every bug on a surface well inside the picture (bugs that climb out of the view at
  // its edges are the camera's business).
  Shoot();
  std::vector<eng::SpriteRenderer*> sprites{nests[0]->_sprite};
  for (CrawlerLogic* c : bugs) {
    const eng::Rect r = c->_sprite->bounds();
    const eng::Vec3 s = cam->WorldToScreenPoint({r.x + r.w / 2, r.y + r.h / 2, 0});
    const eng::RectInt view = window->contentRect();
    if (s.x > 64 && s.x < static_cast<float>(view.width - 64) && s.y > 64 &&
        s.y < static_cast<float>(view.height - 64))
      sprites.push_back(c->_sprite);
  }
  EXPECT_GE(sprites.size(), 8u);
  Shoot();
  std::vector<eng::Color32> shown;
  auto middle = [](eng::SpriteRenderer* s) {
    const eng::Rect r = s->bounds();
    return eng::Vec3{r.x + r.w / 2, r.y + r.h / 2, 0};
  };
  for (eng::SpriteRenderer* s : sprites) shown.push_back(At(middle(s)));
  for (eng::SpriteRenderer* s : sprites) s->SetEnabled(false);
  Shoot();
  for (size_t i = 0; i < sprites.size(); ++i) {
    const eng::Vec3 p = middle(sprites[i]);
    const eng::Color32 hidden = At(p);
    SCOPED_TRACE((i == 0 ? "the nest" : "bug " + std::to_string(i)) + " at (" + std::to_string(p.x) + ", " +
                 std::to_string(p.y) + ")");
    EXPECT_FALSE(shown[i].r == hidden.r && shown[i].g == hidden.g && shown[i].b == hidden.b);
  }
}

}  // namespace

#endif  // QM_HAVE_WINDOW
