// The developer layers the window draws: line displays through the main view and the
// immediate-mode GUI's commands (no display needed: the canvas holds the quads).
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/immediate_gui.h"
#include "engine/window/overlay.h"
#include "tests/support/engine_fixture.h"

namespace {

class GuiDrawTest : public qmtest::EngineTest {};

TEST_F(GuiDrawTest, AClosedLineDrawsOneSegmentPerPointAndAnOpenOneOneFewer) {
  eng::Object* cam_obj = E().CreateObject("Cam");
  auto* cam = cam_obj->AddComponent<eng::Camera2D>();
  cam->SetAsMain();
  cam->SetOrthographicSize(5);
  eng::Object* o = E().CreateObject("Shape");
  o->transform().SetPosition({1, 1, 0});
  auto* line = o->AddComponent<eng::LineRenderer>();
  line->SetUseWorldSpace(false);
  line->SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  line->SetStartWidth(0.1f);
  line->SetEndWidth(0.1f);
  const eng::ViewSpec view = eng::ViewSpec::OfCamera(*cam);
  eng::OverlayCanvas closed(1600, 900);
  line->SetLoop(true);
  eng::DrawLines(E(), view, closed);
  EXPECT_EQ(closed.quads().size(), 3u);
  // The first segment starts at the object's world position.
  const eng::Vec2 start = view.WorldToPixel({1, 1}, 1600, 900);
  float min_x = 1e9f;
  for (const eng::Vec2& p : closed.quads()[0].pos) min_x = std::min(min_x, p.x);
  EXPECT_NEAR(min_x, start.x - 4.5f, 1.f);  // half of 0.1 unit (90 px a unit) of end cap
  eng::OverlayCanvas open(1600, 900);
  line->SetLoop(false);
  eng::DrawLines(E(), view, open);
  EXPECT_EQ(open.quads().size(), 2u);
  o->SetActive(false);
  eng::OverlayCanvas none(1600, 900);
  eng::DrawLines(E(), view, none);
  EXPECT_TRUE(none.quads().empty());
}

TEST_F(GuiDrawTest, APictureCoversItsRectangleWithTheTargetsPixels) {
  E().screen().SetSize(1920, 1080);
  auto target = std::make_shared<eng::RenderTexture>(4, 2);
  target->Clear(eng::Color32{255, 0, 0, 255});
  eng::ImmediateGui& g = E().Service<eng::ImmediateGui>();
  g.AddDrawer([&](eng::ImmediateGui& gui) { gui.Picture({0, 0, 1920, 1080}, target); });
  Frames(1);
  eng::OverlayCanvas canvas(960, 540);  // half the screen's pixels
  eng::DrawImmediateGui(E(), canvas);
  ASSERT_EQ(canvas.quads().size(), 1u);
  const eng::DrawQuad& q = canvas.quads()[0];
  ASSERT_NE(q.texture, nullptr);
  EXPECT_EQ(q.texture->width(), 4);
  EXPECT_EQ(q.texture->drawPixels()[0].r, 255);
  EXPECT_FLOAT_EQ(q.pos[2].x, 960.f);
  EXPECT_FLOAT_EQ(q.pos[2].y, 540.f);
}

}  // namespace
