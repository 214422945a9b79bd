// A background talk in the desktop window: the town's pacer calls out while he walks, and his
// bubble, which follows him, stands wholly on the screen and clear of the hearts and the hit points
// wherever he is in the view (at its left or right edge, or under the HUD), its tail pointing at him.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <algorithm>
#include <string>
#include <vector>

#include "core/qm2.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/window/window.h"
#include "script/dialoguer_logic.h"
#include "script/director_logic.h"
#include "script/gis_interpreter.h"
#include "tests/app/bubble_glyphs.h"
#include "tests/app/notices_room_fixture.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"
#include "town/npc_logic.h"

namespace apptest {
namespace {

class WindowBubbleTest : public NoticesRoomTest {
 protected:
  void TearDown() override {
    shots.window.reset();
    NoticesRoomTest::TearDown();
  }
  qmtest::WindowShots shots;
};

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

TEST_F(WindowBubbleTest, ThePacersCallStaysWhollyOnTheScreenAndClearOfTheHitPoints) {
  QM_REQUIRE_DISPLAY();
  E().screen().SetSize(1280, 720);  // the window's size
  ASSERT_NO_FATAL_FAILURE(Open("demo_town"));
  // played as a started game: the hearts and their number on screen
  QM2::hud_heart->HudVisualSet(true);
  QM2::hud_stamina->HudVisualSet(true);
  eng::Transform* pacer = QM2::director->name_transform_map.at("oskar");
  const float w = 1280, h = 720;
  // Where the pacer stands in the view (screen x), and the picture's name.
  const std::pair<float, const char*> places[] = {
      {100, "left_edge"}, {260, "under_hud"}, {1262, "right_edge"}};
  for (const auto& [at_x, name] : places) {
    SCOPED_TRACE(name);
    eng::Camera2D* cam = eng::Camera2D::main();
    ASSERT_NE(cam, nullptr);
    const eng::Vec3 foot = cam->WorldToScreenPoint(pacer->position());
    const eng::Vec3 world = cam->ScreenToWorldPoint({at_x, foot.y, 0});
    pacer->SetPosition({world.x, pacer->position().y, pacer->position().z});
    pacer->object()->GetComponent<NpcLogic>()->_HandleNpcBehavior("pace,1,1,>");  // he paces about there
    GisInterpreter::GIS_ProcessInstructions("gis_cut,town_chatter", {0, 0, 0});
    ASSERT_NO_FATAL_FAILURE(shots.Shoot(E(), 1280, 720, 40));
    shots.Save(std::string("pacer_bubble_") + name);
    const DialoguerLogic* bubble = nullptr;
    for (DialoguerLogic* d : QM2::director->dialoguers)
      if (d->performing_bg_talk && d->object()->activeInHierarchy()) bubble = d;
    ASSERT_NE(bubble, nullptr) << "no background talk on the screen";
    EXPECT_NE(bubble->text_renderer->text().find("骆驼"), std::string::npos) << bubble->text_renderer->text();
    EXPECT_EQ(bubble->owner_transform, pacer);
    const auto b = bubble->text_bubble->GetWorldCorners();
    const eng::Rect box{b[0].x, b[0].y, b[2].x - b[0].x, b[2].y - b[0].y};
    EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.xMax() <= w && box.yMax() <= h)
        << "bubble (" << box.x << ", " << box.y << ") to (" << box.xMax() << ", " << box.yMax() << ")";
    EXPECT_GT(box.w, 200.f) << "the bubble has grown in";
    const std::vector<eng::Rect> hud = HudScreenBoxes();
    ASSERT_GE(hud.size(), 2u) << "the hearts and the stamina bar are drawn";
    for (const eng::Rect& r : hud)
      EXPECT_FALSE(Overlap(box, r)) << "bubble (" << box.x << ", " << box.y << ") to (" << box.xMax() << ", "
                                    << box.yMax() << ") over the HUD at (" << r.x << ", " << r.y << ")";
    EXPECT_GT(ExpectGlyphsInsideBubble(*bubble), 5);  // every revealed character inside the bubble
    Frames(200);                                      // the talk closes after its 2 s
  }
}

}  // namespace
}  // namespace apptest

#endif  // QM_HAVE_WINDOW
