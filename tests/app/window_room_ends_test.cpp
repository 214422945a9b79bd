// The window at the ends of the road's rooms and of the house: the hero walked by keyboard to a
// room's end stays in the picture, and so does the door he walks to, with the view's edge on the
// room's own edge (the camera never stops short of the end wall).
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "player/vizu_interacter.h"
#include "port/manager/test_mgr.h"
#include "tests/app/notices_room_fixture.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"
#include "world/funnel_start.h"

namespace apptest {
namespace {

class WindowRoomEndsTest : public NoticesRoomTest {
 protected:
  void TearDown() override {
    TestMgr::bHandleMode = false;
    shots.window.reset();
    NoticesRoomTest::TearDown();
  }
  float HeroX() const { return QM2::vizu_script->GetTransform()->position().x; }
  // Holds the key (a jump now and then over the road's blocks) until the hero passes x or stands
  // still against a wall; the walk itself is not drawn.
  void WalkUntil(eng::Key key, float x) {
    const bool right = key == eng::Key::D;
    Dev().PressKey(key);
    float last = HeroX();
    int still = 0;
    for (int i = 0; i < 900 && still < 40 && (right ? HeroX() < x : HeroX() > x); ++i) {
      if (i % 40 == 0) Dev().PressKey(eng::Key::Space);
      if (i % 40 == 25) Dev().ReleaseKey(eng::Key::Space);
      Frames(1);
      still = std::abs(HeroX() - last) < 0.001f ? still + 1 : 0;
      last = HeroX();
    }
    Dev().ReleaseKey(eng::Key::Space);
    Dev().ReleaseKey(key);
    Frames(30);  // the hero lands and stops
  }

  qmtest::WindowShots shots;
};

TEST_F(WindowRoomEndsTest, AtEachEndTheHeroAndTheDoorAreInThePicture) {
  QM_REQUIRE_DISPLAY();
  struct End {
    const char* room;
    eng::Key key;
    float walk_to;        // where the key is let go (the end wall stops the hero before)
    const char* door_to;  // the door there, by the room it opens ("": none at this end)
    float edge;           // the room's end the view reaches
  } ends[] = {
      {"road_01", eng::Key::A, -10.f, "", -0.5f},
      {"road_01", eng::Key::D, 42.3f, "road_02", 47.5f},  // let go short of the walk-through door
      {"road_02", eng::Key::A, -10.f, "", -0.5f},         // the crates stop him short of the wall
      {"road_02", eng::Key::D, 42.3f, "road_03", 47.5f},
      {"q1_panselo_house_01", eng::Key::D, 60.f, "Q1_panselo_village_01", 55.5f},
  };
  for (const End& end : ends) {
    SCOPED_TRACE(std::string(end.room) + (end.key == eng::Key::D ? " east" : " west"));
    if (&end == ends) {
      ASSERT_NO_FATAL_FAILURE(Open(end.room));
    } else {
      ASSERT_TRUE(qmtest::OpenRoomAtDoor(E(), end.room, 9000, 3, 60, [] {
        QM2::_ChangeSceneCompletionAction()();
        if (QM2::services.enable_gameplay_elements) QM2::services.enable_gameplay_elements();
      }));
    }
    TestMgr::bHandleMode = true;  // the keyboard plays
    shots.cam = eng::Camera2D::main();
    ASSERT_NE(shots.cam, nullptr);
    Frames(120);  // the hero lands at the arrival and the picture fades in
    WalkUntil(end.key, end.walk_to);
    ASSERT_EQ(LevelBuildLogic::level_name, end.room);
    shots.Shoot(E());
    shots.Save(std::string("room_end_") + end.room + (end.key == eng::Key::D ? "_east" : "_west"));

    const eng::Rect view = shots.cam->viewRect();
    EXPECT_NEAR(end.key == eng::Key::D ? view.xMax() : view.x, end.edge, 0.01f);
    eng::SpriteRenderer* body = QM2::vizu_interacter ? QM2::vizu_interacter->vizu_sprite : nullptr;
    ASSERT_NE(body, nullptr);
    std::vector<eng::SpriteRenderer*> drawn{body};
    std::vector<std::string> names{"the hero"};
    EXPECT_TRUE(shots.InsidePicture(shots.Middle(body), 8.f)) << "hero at " << HeroX();
    if (*end.door_to) {
      FunnelStart* door = nullptr;
      for (FunnelStart* d : E().FindObjectsOfType<FunnelStart>())
        if (d->_level_name_to_open == end.door_to) door = d;
      ASSERT_NE(door, nullptr) << end.door_to;
      const eng::Vec3 at = door->transform().position();
      EXPECT_TRUE(shots.InsidePicture(at, 8.f))
          << "door at " << at.x << ", view " << view.x << " .. " << view.xMax();
      for (eng::SpriteRenderer* s : door->object()->GetComponentsInChildren<eng::SpriteRenderer>())
        if (s->enabled() && s->sprite()) {
          drawn.push_back(s);
          names.push_back(std::string("the door to ") + end.door_to);
        }
    }
    shots.ExpectDrawn(E(), drawn, names);
  }
}

}  // namespace
}  // namespace apptest

#endif  // QM_HAVE_WINDOW
