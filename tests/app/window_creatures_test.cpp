// The creature foes' demo room in the window: every foe that its level file places is built and
// drawn, each one showing in the captured frame where it stands.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <memory>
#include <string>
#include <vector>

#include "app/main_scene.h"
#include "core/qm2.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/window/window.h"
#include "foes/creatures/slime_logic.h"
#include "foes/creatures/varmint_logic.h"
#include "level/level_build_logic.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/virtual_display.h"

namespace {

class WindowCreaturesTest : public qmtest::EngineTest {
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
    if (px < 0 || py < 0 || px >= img.width || py >= img.height) {
      ADD_FAILURE() << "(" << p.x << ", " << p.y << ") is outside the picture";
      return {};
    }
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

TEST_F(WindowCreaturesTest, EveryPlacedFoeOfTheDemoRoomIsDrawnWhereItStands) {
  QM_REQUIRE_DISPLAY();
  bool done = false;
  QM2::level_builder->OpenLevel("demo_creatures", [&done] { done = true; });
  Frames(2);
  ASSERT_TRUE(done);
  cam = eng::Camera2D::main();
  ASSERT_NE(cam, nullptr);
  cam->GetComponent<CameraLogic>()->SetEnabled(false);
  E().tweens().CancelAll(cam->object());               // a zoom glide of the room's configuration ends here
  if (QM2::tv_hud) QM2::tv_hud->DirectSetScreen(0.f);  // the title's splash left the fader black
  cam->transform().SetPosition({18, 117.5f, -10});
  cam->SetZoom(2.25f);                                              // 20 units high: the whole room
  QM2::vizu_script->GetTransform()->SetPosition({-30, 117.5f, 0});  // far from every foe
  std::string err;
  window = eng::Window::Open(E(), {.width = 1280, .height = 720}, &err);
  ASSERT_TRUE(window) << err;

  // Every kind the level file places: six slimes, a bat, a bee, four slugs, two jellies, an aviad.
  std::vector<eng::SpriteRenderer*> sprites;
  for (SlimeLogic* s : eng::engine().FindObjectsOfType<SlimeLogic>()) sprites.push_back(s->_sprite);
  const size_t slimes = sprites.size();
  std::vector<int> kinds(7, 0);
  for (VarmintLogic* v : eng::engine().FindObjectsOfType<VarmintLogic>()) {
    sprites.push_back(v->_sprite);
    ++kinds[static_cast<size_t>(v->_type)];
  }
  EXPECT_EQ(slimes, 6u);
  EXPECT_EQ(kinds, (std::vector<int>{1, 1, 4, 0, 2, 1, 0}));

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
    SCOPED_TRACE("foe " + std::to_string(i) + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                 ")");
    EXPECT_FALSE(shown[i].r == hidden.r && shown[i].g == hidden.g && shown[i].b == hidden.b);
  }
}

}  // namespace

#endif  // QM_HAVE_WINDOW
