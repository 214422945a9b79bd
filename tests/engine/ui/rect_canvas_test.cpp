// Canvases and rects: scaling to a reference resolution, anchors, offsets, parents that change
// size, screen points to local points, canvas groups and what the drawer is handed.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using eng::CanvasScaler;
using eng::RectTransform;
using eng::Vec2;

// Builds small element trees under the fixture's canvas, changes screen size, anchors, cameras or
// materials, and reads back the resulting rects and draw items. Sizes and anchored positions are
// in canvas units, while screen rects and corners are in pixels, so the canvas scale factor links
// the two. Scaler() switches the root canvas to scaling against 1920 x 1080; tests that skip it
// work at one pixel per unit. The later tests look at the draw list, where group alpha, canvas
// order and material modifiers come together.
class RectCanvasTest : public uitest::UiTest {
 protected:
  CanvasScaler* Scaler(CanvasScaler::ScreenMatchMode mode, float match) {
    // Reuses the scaler already on the root, so repeated calls in a loop reconfigure one component
    // instead of stacking several.
    auto* s = Root()->GetComponent<CanvasScaler>();
    if (!s) s = Root()->AddComponent<CanvasScaler>();
    s->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    s->SetReferenceResolution({1920, 1080});
    s->SetScreenMatchMode(mode);
    s->SetMatchWidthOrHeight(match);
    return s;
  }
};

TEST_F(RectCanvasTest, ScalerMatchesAReferenceResolution) {
  using M = CanvasScaler::ScreenMatchMode;
  struct Case {
    int w, h;
    M mode;
    float match, scale;
  };
  // The scale comes from two ratios, width / 1920 and height / 1080. For 2400 x 1080 they are 1.25
  // and 1: match 0 takes the width ratio, match 1 the height ratio, and 0.5 their geometric mean,
  // about 1.118. Expand takes the smaller ratio and Shrink the larger, as the 1024 x 768 rows show
  // with 0.533 and 0.711.
  const Case cases[] = {
      {1920, 1080, M::MatchWidthOrHeight, 0, 1.f},
      {1920, 1080, M::MatchWidthOrHeight, 1, 1.f},
      {2400, 1080, M::MatchWidthOrHeight, 0, 1.25f},
      {2400, 1080, M::MatchWidthOrHeight, 1, 1.f},
      {2400, 1080, M::MatchWidthOrHeight, 0.5f, std::sqrt(1.25f)},
      {2400, 1080, M::Expand, 0, 1.f},
      {2400, 1080, M::Shrink, 0, 1.25f},
      {1024, 768, M::MatchWidthOrHeight, 0, 1024.f / 1920},
      {1024, 768, M::MatchWidthOrHeight, 1, 768.f / 1080},
      {1024, 768, M::Expand, 0, 1024.f / 1920},
      {1024, 768, M::Shrink, 0, 768.f / 1080},
  };
  for (const Case& c : cases) {
    E().screen().SetSize(c.w, c.h);
    Scaler(c.mode, c.match);
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " mode " << static_cast<int>(c.mode) << " match "
                                    << c.match);
    EXPECT_NEAR(canvas_->scaleFactor(), c.scale, 1e-5f);
    // The root rect covers the screen in canvas units.
    Vec2 size = canvas_->rectTransform().size();
    EXPECT_NEAR(size.x * c.scale, static_cast<float>(c.w), 1e-2f);
    EXPECT_NEAR(size.y * c.scale, static_cast<float>(c.h), 1e-2f);
    // Corner 0 is the bottom left and corner 2 the top right.
    auto corners = canvas_->rectTransform().GetScreenCorners();
    EXPECT_NEAR(corners[0].x, 0.f, 1e-2f);
    EXPECT_NEAR(corners[2].x, static_cast<float>(c.w), 1e-2f);
    EXPECT_NEAR(corners[2].y, static_cast<float>(c.h), 1e-2f);
  }
  // Constant pixel size ignores the reference.
  auto* s = Scaler(M::MatchWidthOrHeight, 0);
  s->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  // The screen is still 1024 x 768 from the last case, yet the factor is exactly the 2 set here.
  s->SetScaleFactor(2);
  EXPECT_FLOAT_EQ(canvas_->scaleFactor(), 2.f);
}

TEST_F(RectCanvasTest, CornerAnchoredElementFollowsTheScreen) {
  // A 100 x 50 box held 10 canvas units inside the top-right corner.
  auto* box = Add<eng::Image>("Box", Root(), {0, 0}, {100, 50});
  RectTransform& rt = box->rectTransform();
  // With anchors and pivot all at (1, 1), the anchored position runs from the parent's top-right
  // corner to the box's own, so negative values move it inwards.
  rt.SetAnchors({1, 1}, {1, 1});
  rt.SetPivot({1, 1});
  rt.SetAnchoredPosition({-10, -10});
  Scaler(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1);
  // Matching height gives scales of 1, 1 and about 0.711, so on the 1024 wide screen the 10 unit
  // margin shrinks to about 7.1 pixels.
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{2400, 1080}, std::pair{1024, 768}}) {
    E().screen().SetSize(w, h);
    float s = canvas_->scaleFactor();
    eng::Rect r = rt.screenRect();
    EXPECT_NEAR(r.xMax(), w - 10 * s, 1e-2f) << w;
    EXPECT_NEAR(r.yMax(), h - 10 * s, 1e-2f) << w;
    EXPECT_NEAR(r.w, 100 * s, 1e-2f) << w;
    EXPECT_EQ(rt.anchoredPosition(), Vec2(-10, -10)) << "the anchored position is kept";
  }
}

TEST_F(RectCanvasTest, StretchedRectsOffsetsAndParentResizes) {
  eng::Object* panel = Element("Panel", Root(), {0, 0}, {400, 200});
  eng::Object* child = Element("Child", panel, {0, 0}, {0, 0});
  RectTransform& c = eng::RectTransformOf(child);
  // Anchors spanning the parent make the offsets insets from its corners: the width is 400 - 10 -
  // 30 = 360 and the height 200 - 20 - 40 = 140.
  c.SetAnchors({0, 0}, {1, 1});
  c.SetOffsetMin({10, 20});
  c.SetOffsetMax({-30, -40});
  EXPECT_EQ(c.size(), Vec2(360, 140));
  EXPECT_EQ(c.offsetMin(), Vec2(10, 20));
  EXPECT_EQ(c.offsetMax(), Vec2(-30, -40));
  // The size delta is offsetMax minus offsetMin, negative here because the child is smaller than
  // its anchor span. The anchored position is the midpoint of the offsets: (10 - 30) / 2 and (20 -
  // 40) / 2.
  EXPECT_EQ(c.sizeDelta(), Vec2(-40, -60));
  EXPECT_EQ(c.anchoredPosition(), Vec2(-10, -10));
  auto w = c.GetWorldCorners();
  // The panel is centred at (960, 540), so its left edge is at 760 and its top edge at 640 before
  // the insets.
  EXPECT_FLOAT_EQ(w[0].x, 960 - 200 + 10);
  EXPECT_FLOAT_EQ(w[2].y, 540 + 100 - 40);

  // A bottom-left anchored sibling keeps its distance from the corner when the panel grows.
  eng::Object* corner = Element("Corner", panel, {0, 0}, {20, 20});
  RectTransform& k = eng::RectTransformOf(corner);
  k.SetAnchors({0, 0}, {0, 0});
  k.SetAnchoredPosition({15, 5});
  eng::RectTransformOf(panel).SetSizeDelta({600, 300});
  EXPECT_EQ(c.size(), Vec2(560, 240));
  EXPECT_EQ(k.anchoredPosition(), Vec2(15, 5));
  // The transform's position is the pivot, placed 15 and 5 units from the grown panel's
  // bottom-left corner.
  EXPECT_FLOAT_EQ(k.transform().position().x, 960 - 300 + 15);
  EXPECT_FLOAT_EQ(k.transform().position().y, 540 - 150 + 5);

  // Moving through the Transform (as tweens do) reads back as an anchored position.
  k.transform().SetLocalPosition({-300 + 40, -150 + 5, 0});
  // Local positions are measured from the panel's centre, where the bottom-left anchor lies at
  // (-300, -150); subtracting it from (-260, -145) leaves (40, 5).
  EXPECT_EQ(k.anchoredPosition(), Vec2(40, 5));
  k.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
  EXPECT_FLOAT_EQ(k.size().x, 50.f);
  // The child is stretched over a panel 300 high, so reaching a height of 100 takes a size delta
  // of -200, not 100.
  c.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
  EXPECT_FLOAT_EQ(c.size().y, 100.f);
}

TEST_F(RectCanvasTest, ScreenPointsToLocalPointsThroughRotationScaleAndCamera) {
  auto* img = Add<eng::Image>("Turned", Root(), {100, 0}, {200, 100});
  img->transform().SetLocalEulerAngles({0, 0, 90});
  img->transform().SetLocalScale({2, 2, 1});
  RectTransform& rt = img->rectTransform();
  Vec2 local;
  // Local +x points up on the screen, twice as long.
  rt.ScreenPointToLocalPoint({1060, 540 + 40}, &local);
  EXPECT_NEAR(local.x, 20.f, 1e-3f);
  EXPECT_NEAR(local.y, 0.f, 1e-3f);
  // Turned and doubled, the 200 x 100 image covers 100 pixels to each side of (1060, 540) and 200
  // above and below. The first point fits only because of the turn; the second is 110 to the right
  // and misses.
  EXPECT_TRUE(rt.ContainsScreenPoint({1060 - 90, 540 + 190}));
  EXPECT_FALSE(rt.ContainsScreenPoint({1060 + 110, 540}));

  // A camera canvas fills its camera's view: the same screen point lands at the same place of
  // the canvas, whatever the camera's position and size.
  eng::Object* cam_obj = E().CreateObject("GuiCamera");
  cam_obj->transform().SetPosition({50, 20, -10});
  auto* cam = cam_obj->AddComponent<eng::Camera2D>();
  cam->SetOrthographicSize(12);
  canvas_->SetRenderMode(eng::RenderMode::ScreenSpaceCamera);
  canvas_->SetWorldCamera(cam);
  auto* box = Add<eng::Image>("Box", Root(), {0, 0}, {100, 100});
  eng::Rect sr = box->rectTransform().screenRect();
  // Half of the 100 unit box lies left of the screen centre: 960 - 50 = 910.
  EXPECT_NEAR(sr.x, 910.f, 1e-2f);
  EXPECT_NEAR(sr.w, 100.f, 1e-2f);
  eng::Vec3 world = box->transform().position();
  EXPECT_NEAR(world.x, 50.f, 1e-3f);
  // The canvas plane sits 100 units in front of the camera, which is at z -10.
  EXPECT_NEAR(world.z, -10.f + 100.f, 1e-3f);
  box->rectTransform().ScreenPointToLocalPoint({960 + 25, 540 - 50}, &local);
  EXPECT_NEAR(local.x, 25.f, 1e-2f);
  EXPECT_NEAR(local.y, -50.f, 1e-2f);
  // The point is on the box's lower edge, 540 - 50 = 490, so the edge must count as inside.
  EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(box->rectTransform(), {960 + 25, 540 - 50}, cam));
}

TEST_F(RectCanvasTest, DrawListOrderColoursAndSprites) {
  auto* back = Add<eng::Image>("Back", Root(), {0, 0}, {400, 400});
  eng::Object* group_obj = Element("Group", Root(), {0, 0}, {100, 100});
  auto* group = group_obj->AddComponent<eng::CanvasGroup>();
  group->SetAlpha(0.5f);
  auto* front = Add<eng::Image>("Front", group_obj, {0, 0}, {50, 50});
  front->SetColor(eng::Color(1, 0, 0, 0.8f));
  front->SetType(eng::Image::Type::Filled);
  // Out of range on purpose: the draw item must carry a fill amount of 1.
  front->SetFillAmount(1.7f);
  front->SetSpriteByName("hud_box");
  // A second canvas above the first one.
  eng::Object* top_obj = E().CreateObject("Top");
  auto* top_canvas = top_obj->AddComponent<eng::Canvas>();
  top_canvas->SetSortingOrder(5);
  auto* fader = Add<eng::Image>("Fader", top_obj, {0, 0}, {1920, 1080});
  fader->SetRendererAlpha(1.1f);

  auto items = Ui().DrawList();
  // The group object has no graphic of its own, so only the three images produce items. The ASSERT
  // guards the indexing below.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].graphic, back);
  EXPECT_EQ(items[1].graphic, front);
  EXPECT_EQ(items[2].graphic, fader);
  EXPECT_LT(items[1].depth, items[2].depth);
  // The group's alpha multiplies the image's own: 0.5 * 0.8 = 0.4.
  EXPECT_NEAR(items[1].color.a, 0.4f, 1e-6f);
  EXPECT_FLOAT_EQ(items[1].fillAmount, 1.f);
  ASSERT_TRUE(items[1].sprite);
  EXPECT_EQ(items[1].sprite->name, "hud_box");
  EXPECT_FLOAT_EQ(items[2].color.a, 1.f) << "a renderer alpha above 1 draws as 1";
  EXPECT_EQ(items[2].canvas, top_canvas);
  EXPECT_EQ(items[0].material->name(), "UI/Default");

  // Inactive objects, disabled graphics and disabled canvases draw nothing.
  group_obj->SetActive(false);
  // With the group inactive and this image disabled, only the fader on the second canvas remains.
  back->SetEnabled(false);
  EXPECT_EQ(Ui().DrawList().size(), 1u);
  top_canvas->SetEnabled(false);
  EXPECT_TRUE(Ui().DrawList().empty());
}

// Rewrites the material of the graphics on its object: a copy with a stencil value.
class StencilModifier : public eng::Component, public eng::IMaterialModifier {
 public:
  float value = 1;
  // Counts rebuilds, so a test can tell a cached material from a fresh one.
  int calls = 0;
  std::shared_ptr<eng::Material> GetModifiedMaterial(std::shared_ptr<eng::Material> base) override {
    ++calls;
    // Works on a copy because the base material is shared; setting the stencil on it directly
    // would leak into other graphics.
    auto m = std::make_shared<eng::Material>(*base);
    m->SetName(base->name() + " (masked)");
    m->SetFloat("_Stencil", value);
    return m;
  }
};

TEST_F(RectCanvasTest, MaterialModifiersRunWhenTheToolkitRebuilds) {
  auto* img = Add<eng::Image>("Bar", Root(), {0, 0}, {10, 10});
  auto* mod = img->object()->AddComponent<StencilModifier>();
  img->SetMaterialDirty();
  Frames(1);
  EXPECT_EQ(mod->calls, 1);
  EXPECT_EQ(img->materialForRendering()->name(), "UI/Default (masked)");
  EXPECT_FLOAT_EQ(img->materialForRendering()->GetFloat("_Stencil"), 1.f);
  EXPECT_FALSE(img->material()->HasProperty("_Stencil")) << "the shared material is left alone";
  Frames(2);
  EXPECT_EQ(mod->calls, 1) << "nothing dirty, nothing rebuilt";
  // Changing this plain field notifies nobody, so the image has to be marked dirty for the new
  // value to show.
  mod->value = 3;
  img->SetMaterialDirty();
  // No frame runs in between: building the draw list must itself refresh a dirty material.
  auto items = Ui().DrawList();
  EXPECT_FLOAT_EQ(items[0].material->GetFloat("_Stencil"), 3.f);
  EXPECT_EQ(mod->calls, 2);
  // A disabled modifier is skipped on the next rebuild, which brings back the base material.
  mod->SetEnabled(false);
  img->SetMaterialDirty();
  Frames(1);
  EXPECT_EQ(img->materialForRendering()->name(), "UI/Default");
}

TEST_F(RectCanvasTest, SafeAreaAndOrientationAreScreenState) {
  eng::Screen& s = E().screen();
  s.SetSize(2400, 1080);
  // Setting the size leaves the safe area covering the whole screen, so the custom area is
  // assigned after it.
  EXPECT_EQ(s.safeArea, (eng::Rect{0, 0, 2400, 1080}));
  s.safeArea = eng::Rect{120, 0, 2160, 1080};
  s.orientation = eng::ScreenOrientation::LandscapeRight;
  // A rect anchored to the safe area (as the port's fitting does) lands inside it.
  eng::Object* o = Element("Safe", Root(), {0, 0}, {0, 0});
  RectTransform& rt = eng::RectTransformOf(o);
  // Anchors are fractions of the parent: 120 / 2400 = 0.05 and 2280 / 2400 = 0.95. With a zero
  // size delta and position, the rect coincides with that span.
  rt.SetAnchors({s.safeArea.x / s.width, 0}, {s.safeArea.xMax() / s.width, 1});
  rt.SetAnchoredPosition({0, 0});
  eng::Rect r = rt.screenRect();
  EXPECT_NEAR(r.x, 120.f, 1e-3f);
  EXPECT_NEAR(r.xMax(), 2280.f, 1e-3f);
  EXPECT_EQ(s.orientation, eng::ScreenOrientation::LandscapeRight);
}

}  // namespace
