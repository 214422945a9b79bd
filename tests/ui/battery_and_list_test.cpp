// The battery gauge's cells and counter, and the virtual list's rows, reuse and render warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_rect.h"
#include "tests/ui/notices_fixture.h"
#include "ui/battery_hud_logic.h"
#include "ui/virtual_list.h"

namespace uitest {
namespace {

class BatteryHudTest : public NoticesTest {
 protected:
  void SetUp() override {
    NoticesTest::SetUp();
    hud = Make<BatteryHudLogic>("BatteryHud");
  }
  // A cell counts only when it is active and its colour equals color_full exactly. A cell still
  // fading is therefore not counted, and a test has to let the fades end before it calls this.
  int Lit() const {
    int n = 0;
    for (eng::SpriteRenderer* cell : hud->_battery_sprites)
      n += cell->object()->activeSelf() && cell->color() == hud->color_full;
    return n;
  }
  BatteryHudLogic* hud = nullptr;
};

TEST_F(BatteryHudTest, TwelveCellsHalfAUnitApartLitPerFullHundred) {
  // Offsets are measured from cell 0, so cell 11 must lie 5.5 to its right.
  for (size_t i = 1; i < 12; ++i)
    EXPECT_FLOAT_EQ(hud->_battery_sprites[i]->transform().position().x,
                    hud->_battery_sprites[0]->transform().position().x + 0.5f * static_cast<float>(i));
  // 320 fills three whole hundreds, and the remaining 20 lights no cell. With five batteries the
  // cells 0 to 4 are in use, so index 5 must be inactive.
  hud->J_InitializeBatteryHud(5, 320.f);
  EXPECT_EQ(Lit(), 3);
  EXPECT_FALSE(hud->_battery_sprites[5]->object()->activeSelf());
  // The counter shows what is left over after the full hundreds, padded to two digits and one
  // decimal: 405.5 gives four lit cells and "05.5". A charge below zero reads as an empty battery.
  const struct {
    float charge;
    const char* counter;
    int lit;
  } cases[] = {{250.f, "50.0", 2}, {0.f, "00.0", 0}, {-40.f, "00.0", 0}, {405.5f, "05.5", 4}};
  for (const auto& c : cases) {
    hud->J_SetCurrentBatterySupply(c.charge);
    Frames(10);  // the 0.1 s fades
    EXPECT_EQ(hud->_battery_counter_text->text(), c.counter) << c.charge;
    EXPECT_EQ(hud->_last_view_batteries_active, c.lit) << c.charge;
    EXPECT_EQ(Lit(), c.lit) << c.charge;
  }
}

TEST_F(BatteryHudTest, UpgradesAddACellUpToTwelve) {
  // Eleven cells leave room for exactly one upgrade, so the first call below reaches the cap and
  // the second one meets it.
  hud->J_InitializeBatteryHud(11, 0.f);
  hud->J_ApplyBatteryUpgradeToHud();
  EXPECT_EQ(hud->_max_battery_count, 12);
  EXPECT_TRUE(hud->_battery_sprites[11]->object()->activeSelf());
  Frames(40);
  // The charge is 0, so the added cell has to settle on the empty colour.
  EXPECT_EQ(hud->_battery_sprites[11]->color(), hud->color_empty);
  // The background is stretched by its x scale to end 0.75 past the position of the last cell in
  // use, so it has to grow with each added cell.
  EXPECT_FLOAT_EQ(hud->_battery_bg_transform->localScale().x,
                  hud->_battery_sprites[11]->transform().localPosition().x + 0.75f);
  hud->J_ApplyBatteryUpgradeToHud();  // a thirteenth does nothing
  EXPECT_EQ(hud->_max_battery_count, 12);
}

// A list of 20 rows of 50 in a view 200 high (4 rows), inside a vertical scroll view.
class VirtualListTest : public NoticesTest {
 protected:
  // Builds canvas, scroll view, list, viewport and content from the outside in, since each object
  // needs its parent's transform. No frame runs here, so a test can still set OnRenderItem or
  // replace the data before the list initializes in its first frame.
  void SetUp() override {
    NoticesTest::SetUp();
    E().templates().Register("ListItem", [](eng::Engine& e) {
      eng::Object* o = e.CreateObject("ListItem");
      eng::RectTransformOf(o).SetSizeDelta({300.f, 50.f});
      return o;
    });
    eng::Object* canvas = E().CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    eng::RectTransformOf(canvas).SetSizeDelta({1920.f, 1080.f});
    eng::Object* scroll_o = E().CreateObject("Scroll", &canvas->transform());
    eng::RectTransformOf(scroll_o).SetSizeDelta({300.f, 200.f});
    scroll = scroll_o->AddComponent<eng::ScrollRect>();
    eng::Object* list_o = E().CreateObject("List", &scroll_o->transform());
    eng::RectTransformOf(list_o).SetSizeDelta({300.f, 200.f});
    eng::Object* viewport = E().CreateObject("Viewport", &list_o->transform());
    eng::RectTransformOf(viewport).SetSizeDelta({300.f, 200.f});
    eng::Object* content = E().CreateObject("Content", &viewport->transform());
    eng::RectTransform& crt = eng::RectTransformOf(content);
    // The content is anchored and pivoted at its top edge, so it grows downwards when its height
    // changes. Row positions are therefore negative: row 2 of height 50 sits at y = -100.
    crt.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    crt.SetPivot({0.5f, 1.f});
    // With the anchors stretched across the parent, a width delta of 0 means exactly the parent's
    // width.
    crt.SetSizeDelta({0.f, 200.f});
    scroll->SetViewport(&eng::RectTransformOf(viewport));
    scroll->SetContent(&crt);
    scroll->SetHorizontal(false);
    list = list_o->AddComponent<VirtualList>();
    list->itemTemplate = "ListItem";
    std::vector<std::any> data;
    for (int i = 0; i < 20; ++i) data.emplace_back(std::string("row ") + std::to_string(i));
    list->SetData(std::move(data));
  }
  // The rows shown by active items, and the item showing each.
  std::vector<int> Rows() const {
    // Inactive children are skipped because they show no row. The result is sorted since a reused
    // item keeps its place among the children: after a scroll the first child may show the last
    // row.
    std::vector<int> rows;
    for (eng::Transform* c : list->_content->transform().children())
      if (c->object()->activeSelf()) rows.push_back(VirtualList::RowOf(c->object()));
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  // Gives null when no active item shows the row.
  eng::Object* ItemOf(int row) const {
    for (eng::Transform* c : list->_content->transform().children())
      if (c->object()->activeSelf() && VirtualList::RowOf(c->object()) == row) return c->object();
    return nullptr;
  }
  eng::ScrollRect* scroll = nullptr;
  VirtualList* list = nullptr;
};

TEST_F(VirtualListTest, TheTopShowsTheFirstRowsAndTheBottomTheLast) {
  std::vector<std::string> rendered;
  list->OnRenderItem = [&rendered](eng::Object*, int, const std::any* entry) {
    rendered.push_back(entry ? std::any_cast<std::string>(*entry) : "(none)");
  };
  Frames(1);  // Start: Initialize
  EXPECT_EQ(list->_visibleItemCount, 4);
  // 20 rows x 50 = 1000, of which 200 are visible.
  EXPECT_EQ(list->_content->sizeDelta().y, 1000.f);
  // Normalized position 1 is the top of the list and 0 the bottom.
  scroll->SetVerticalNormalizedPosition(1.f);
  list->UpdateVisibleItems();
  EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 2, 3}));
  // Rendering ends with the lowest visible row.
  EXPECT_EQ(rendered.back(), "row 3");
  EXPECT_EQ(ItemOf(2)->transform().localPosition(), eng::Vec3(0.f, -100.f, 0.f));
  // At the bottom 800 of the 1000 lie above the view, which is 16 rows, so rows 16 to 19 show.
  scroll->SetVerticalNormalizedPosition(0.f);
  list->UpdateVisibleItems();
  EXPECT_EQ(Rows(), (std::vector<int>{16, 17, 18, 19}));
}

TEST_F(VirtualListTest, ScrollingOneRowReusesTheItemThatLeft) {
  list->OnRenderItem = [](eng::Object*, int, const std::any*) {};
  Frames(1);
  scroll->SetVerticalNormalizedPosition(1.f);
  list->UpdateVisibleItems();
  // The pointer is kept so that the item's identity can be compared after the scroll.
  eng::Object* first = ItemOf(0);
  // one row down: (1 - y) x 20 - 4 lands in 0 .. 1
  scroll->SetVerticalNormalizedPosition(1.f - 4.5f / 20.f);
  // The position is now 0.775, so the formula above gives 0.225 x 20 - 4 = 0.5, and the window has
  // to start at row 1. A fraction of a row is enough to move it on by a whole one.
  list->UpdateVisibleItems();
  EXPECT_EQ(Rows(), (std::vector<int>{1, 2, 3, 4}));
  // A set of pointers drops duplicates, so four entries mean four different objects.
  std::set<eng::Object*> items;
  for (int row : Rows()) items.insert(ItemOf(row));
  EXPECT_EQ(items.size(), 4u);  // no row shown twice
  // Row 0 left at the top and row 4 came in at the bottom, so the same object must now show row 4
  // and carry its name.
  EXPECT_EQ(first, ItemOf(4));
  EXPECT_EQ(first->name(), "Item_4");
  EXPECT_EQ(list->_content->transform().children().size(), 4u);  // nothing new was made
}

TEST_F(VirtualListTest, AShortListShowsAllItsRowsAndARedrawWithoutRenderFunctionWarns) {
  // Replaces the 20 rows before the first frame. The entries may be plain ints because no render
  // function is set that would cast them to strings.
  list->SetData({std::any(1), std::any(2)});
  // Cleared before the first frame, because that frame draws the rows and logs the warnings
  // counted below.
  eng::Log::ClearRecent();
  Frames(1);
  EXPECT_EQ(Rows(), (std::vector<int>{0, 1}));
  int warnings = 0;
  for (const eng::LogEntry& e : eng::Log::Recent())
    warnings += e.message.find(VirtualList::kNoRenderWarning) != std::string::npos;
  EXPECT_GE(warnings, 1);
  const int before = warnings;
  // The log is not cleared again, so the recount includes the earlier warnings and has to exceed
  // them to show that this redraw warned too.
  list->UpdateVisibleItems();
  warnings = 0;
  for (const eng::LogEntry& e : eng::Log::Recent())
    warnings += e.message.find(VirtualList::kNoRenderWarning) != std::string::npos;
  EXPECT_GT(warnings, before);
}

}  // namespace
}  // namespace uitest
