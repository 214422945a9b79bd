// Scroll views and rect masks: a mask cutting the content away outside the viewport (drawing and
// raycasts), dragging the content, normalised positions and their change events.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using eng::Vec2;

class ScrollMaskTest : public uitest::UiTest {
 protected:
  // A 200 x 100 scroll view centred on the screen (screen x 860..1060, y 490..590) whose content
  // holds ten 50-high rows, row 0 at the top.
  void SetUp() override {
    UiTest::SetUp();
    E().Service<eng::EventSystem>();
    scroll_obj_ = Element("Scroll View", Root(), {0, 0}, {200, 100});
    scroll_obj_->AddComponent<eng::Image>();
    scroll_ = scroll_obj_->AddComponent<eng::ScrollRect>();
    viewport_ = Element("Viewport", scroll_obj_, {0, 0}, {0, 0});
    eng::RectTransformOf(viewport_).SetAnchors({0, 0}, {1, 1});
    mask_ = viewport_->AddComponent<eng::RectMask>();
    content_ = Element("Content", viewport_, {0, 0}, {0, 500});
    eng::RectTransform& c = eng::RectTransformOf(content_);
    c.SetAnchors({0, 1}, {1, 1});
    c.SetPivot({0.5f, 1});
    c.SetAnchoredPosition({0, 0});
    for (int i = 0; i < 10; ++i) {
      auto* row = Add<eng::Image>("Row" + std::to_string(i), content_, {0, 0}, {0, 50});
      eng::RectTransform& r = row->rectTransform();
      r.SetAnchors({0, 1}, {1, 1});
      r.SetAnchoredPosition({0, -25.f - 50.f * static_cast<float>(i)});
      rows_.push_back(row);
    }
    scroll_->SetContent(&c);
    scroll_->SetViewport(&eng::RectTransformOf(viewport_));
    scroll_->SetHorizontal(false);
    scroll_->onValueChanged.AddListener([this](Vec2 p) { changes_.push_back(p); });
  }
  std::vector<bool> Culled() {
    std::vector<bool> out;
    for (const auto& it : Ui().DrawList())
      for (auto* r : rows_)
        if (it.graphic == r) out.push_back(it.culled);
    return out;
  }
  void DragMouse(std::initializer_list<Vec2> path) {
    auto it = path.begin();
    Dev().SetPointer(*it);
    Dev().PressPointer();
    Frames(1);
    for (++it; it != path.end(); ++it) {
      Dev().SetPointer(*it);
      Frames(1);
    }
    Dev().ReleasePointer();
    Frames(1);
  }

  eng::Object* scroll_obj_ = nullptr;
  eng::Object* viewport_ = nullptr;
  eng::Object* content_ = nullptr;
  eng::ScrollRect* scroll_ = nullptr;
  eng::RectMask* mask_ = nullptr;
  std::vector<eng::Image*> rows_;
  std::vector<Vec2> changes_;
};

TEST_F(ScrollMaskTest, MaskCutsTheContentOutsideTheViewport) {
  auto items = Ui().DrawList();
  const eng::UIDrawItem* row0 = nullptr;
  for (const auto& it : items)
    if (it.graphic == rows_[0]) row0 = &it;
  ASSERT_NE(row0, nullptr);
  EXPECT_TRUE(row0->clipped);
  EXPECT_EQ(row0->clipRect, (eng::Rect{860, 490, 200, 100}));
  EXPECT_EQ(Culled(), (std::vector<bool>{false, false, true, true, true, true, true, true, true, true}));
  // The scroll view's own image lies above the mask and is not clipped.
  EXPECT_FALSE(items[0].clipped);

  // Rows outside the viewport take no pointer: below it nothing is hit at all.
  EXPECT_TRUE(Ui().RaycastAll({960, 465}).empty());
  auto hits = Ui().RaycastAll({960, 515});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].graphic, rows_[1]);

  // Insets shrink the clip per side.
  mask_->SetPadding({0, 10, 0, 30});
  items = Ui().DrawList();
  EXPECT_EQ(items[1].clipRect, (eng::Rect{860, 500, 200, 60}));
  EXPECT_TRUE(Ui().RaycastAll({960, 570}).size() == 1u) << "row 0 is cut away under the top inset";
  mask_->SetPadding({0, 0, 150, 0});
  EXPECT_EQ(Ui().DrawList()[1].clipRect, (eng::Rect{860, 490, 50, 100}));
  mask_->SetEnabled(false);
  EXPECT_FALSE(Ui().DrawList()[1].clipped);
}

TEST_F(ScrollMaskTest, DraggingScrollsAndTakesThePressFromAButton) {
  auto* button = rows_[0]->object()->AddComponent<eng::Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1.f);

  // Press on row 0's button, move past the threshold (the drag starts there), then 100 more up.
  DragMouse({{960, 565}, {960, 580}, {960, 680}});
  EXPECT_EQ(clicks, 0) << "the scroll view took the drag, so the button got its release at the drag's start";
  EXPECT_FALSE(button->isPointerDown());
  EXPECT_EQ(eng::RectTransformOf(content_).anchoredPosition(), Vec2(0, 100));
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 0.75f);
  ASSERT_FALSE(changes_.empty());
  EXPECT_FLOAT_EQ(changes_.back().y, 0.75f);
  EXPECT_EQ(Culled(), (std::vector<bool>{true, true, false, false, true, true, true, true, true, true}));
  EXPECT_EQ(Ui().RaycastAll({960, 565}).front().graphic, rows_[2]);

  // Clamped: the content stops at its bottom edge.
  scroll_->SetVerticalNormalizedPosition(0);
  EXPECT_EQ(eng::RectTransformOf(content_).anchoredPosition(), Vec2(0, 400));
  EXPECT_FLOAT_EQ(changes_.back().y, 0.f);
  DragMouse({{960, 500}, {960, 520}, {960, 580}});
  EXPECT_EQ(eng::RectTransformOf(content_).anchoredPosition(), Vec2(0, 400));
  DragMouse({{960, 580}, {960, 560}, {960, 530}});
  EXPECT_EQ(eng::RectTransformOf(content_).anchoredPosition(), Vec2(0, 370));
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 30.f / 400.f);

  // Unrestricted: the content may leave the viewport.
  scroll_->SetMovementType(eng::ScrollRect::MovementType::Unrestricted);
  DragMouse({{960, 500}, {960, 520}, {960, 620}});
  EXPECT_EQ(eng::RectTransformOf(content_).anchoredPosition(), Vec2(0, 470));

  // A tap without movement still clicks.
  scroll_->SetVerticalNormalizedPosition(1);
  DragMouse({{960, 565}});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollMaskTest, ChangesMadeElsewhereAreAnnouncedAtTheNextLateUpdate) {
  Frames(1);
  changes_.clear();
  eng::RectTransformOf(content_).SetSizeDelta({0, 900});
  EXPECT_TRUE(changes_.empty());
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1.f);
  eng::RectTransformOf(content_).SetAnchoredPosition({0, 200});
  Frames(1);
  ASSERT_EQ(changes_.size(), 1u);
  EXPECT_FLOAT_EQ(changes_[0].y, 1.f - 200.f / 800.f);
  Frames(2);
  EXPECT_EQ(changes_.size(), 1u) << "no change, no event";

  // Shrinking the content below its position pulls it back in (clamped) and announces it.
  eng::RectTransformOf(content_).SetSizeDelta({0, 250});
  Frames(1);
  EXPECT_EQ(eng::RectTransformOf(content_).anchoredPosition(), Vec2(0, 150));
  EXPECT_FLOAT_EQ(changes_.back().y, 0.f);
}

}  // namespace
