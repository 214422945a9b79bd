// The ground foes' demo room in the desktop window: each of its sections pictured in turn, every
// foe placed there from the level file drawn where it stands (its sprite's placeholder colour found
// inside its sprite's box in the captured frame). The underground drake is hidden by design; the
// invisible toad is shown by a hit first.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <memory>
#include <string>
#include <vector>

#include "app/main_scene.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/window/window.h"
#include "foes/creatures/boar_logic.h"
#include "foes/creatures/drake_logic.h"
#include "foes/creatures/green_toad_logic.h"
#include "foes/creatures/joint_critter_logic.h"
#include "foes/creatures/wendigo_logic.h"
#include "level/level_build_logic.h"
#include "tests/foes/creatures/foe_window_fixture.h"

namespace groundfoes {
namespace {

using GroundFoesWindowTest = FoeWindowTest;

TEST_F(GroundFoesWindowTest, EveryFoeOfTheDemoRoomIsDrawnWhereItStands) {
  QM_REQUIRE_DISPLAY();
  ASSERT_TRUE(Open("demo_ground_foes")) << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  Frames(40);
  EXPECT_EQ(Live<JointCritterLogic>().size(), 4u);
  EXPECT_EQ(Live<DrakeLogic>().size(), 2u);
  EXPECT_EQ(Live<BoarLogic>().size(), 3u);
  EXPECT_EQ(Live<GreenToadLogic>().size(), 3u);
  EXPECT_EQ(Live<WendigoLogic>().size(), 1u);
  // The player is parked out of every foe's sight.
  SendPlayerAway();
  ExpectDrawn<JointCritterLogic>("critters", {15, 114.f});
  ExpectDrawn<DrakeLogic>(
      "drakes", {52, 114.f},
      +[](DrakeLogic* d) { return d->_state == DrakeLogic::DRAKE_STATE::UNDERGROUND; });
  ExpectDrawn<BoarLogic>("boars", {94, 114.f});
  for (GreenToadLogic* t : Live<GreenToadLogic>())
    if (t->_toad_variant == GreenToadLogic::TOAD_VARIANT::INVISI) {
      HitAt(t->transform().position(), 1);
      Frames(3, 0.02f);
    }
  ExpectDrawn<GreenToadLogic>("toads", {131, 114.f});
  ExpectDrawn<WendigoLogic>("wendigo", {165, 114.f});
}

}  // namespace
}  // namespace groundfoes

#endif  // QM_HAVE_WINDOW
