// Makeshift platforms: where a branch's edge lies facing either way, a break accepted only while it
// scans, the fall and the recycle, and the charged javelin's blinking.
#include <gtest/gtest.h>

#include <vector>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "tests/support/engine_fixture.h"
#include "world/makeshift_owp_logic.h"

namespace qmtest {
namespace {

class MakeShiftBranchTest : public EngineTest {
 protected:
  // The base SetUp comes first because the lines below already use E(), and the content is
  // registered before a pool is made from its template. The first test keeps two platforms out at
  // once, which is what the pool of 2 covers.
  void SetUp() override {
    EngineTest::SetUp();
    world::RegisterMakeShiftOWPContent(E());
    E().pools().CreatePool(MakeShiftOWPLogic::kTemplate, 2);
    juice = E().CreateObject("Juice")->AddComponent<JuiceEngine>();
    // The global borrows the fixture's own member, so codes written by a platform can be read back
    // through save.
    QM2::save_file = &save;
  }
  void TearDown() override {
    // save dies with the fixture, so the global pointer has to be dropped here or it would dangle
    // into the next test.
    QM2::save_file = nullptr;
    QM2::juicer = nullptr;
    EngineTest::TearDown();
  }
  // Each branch gets the same object code, "roomfall", which is the one the break test looks up in
  // the save.
  MakeShiftOWPLogic* Branch(eng::Vec3 at, DIRECTION dir, int profile = 0) {
    auto* p = E().pools().Spawn<MakeShiftOWPLogic>(MakeShiftOWPLogic::kTemplate, at);
    p->SetFallingPlatform(profile, dir, "roomfall");
    return p;
  }
  // The edge's ends in the world.
  std::pair<eng::Vec2, eng::Vec2> Edge(MakeShiftOWPLogic* p) {
    // Bounds are ordered by coordinate, not by the edge's own direction, so the left end comes
    // first even for a mirrored branch.
    const eng::Bounds2D b = p->_edge_collider->bounds();
    return {b.min, b.max};
  }
  JuiceEngine* juice = nullptr;
  SaveFile save;
};

TEST_F(MakeShiftBranchTest, ABranchSpansTheSameEdgeFacingEitherWay) {
  MakeShiftOWPLogic* right = Branch({10, 50, 0}, DIRECTION::RIGHT);
  // The pivot sits at the edge's starting end: half of the 2.5 length left of the given point (10
  // - 1.25) and 0.5 above it.
  EXPECT_EQ(right->transform().position(), eng::Vec3(8.75f, 50.5f, 0));
  EXPECT_EQ(right->transform().localScale(), eng::Vec3(1, 1, 1));
  auto [r0, r1] = Edge(right);
  EXPECT_NEAR(r0.x, 8.75f, 1e-4f);
  EXPECT_NEAR(r1.x, 11.25f, 1e-4f);
  EXPECT_NEAR(r0.y, 50.5f, 1e-4f);
  EXPECT_EQ(right->gameObject()->layer(), GL::num_layer_ONEWAYPLATFORM);
  // The scan line lies 0.5 above the edge.
  EXPECT_EQ(right->_vectorA, eng::Vec3(8.75f, 51.f, 0));
  EXPECT_EQ(right->_vectorB, eng::Vec3(11.25f, 51.f, 0));

  MakeShiftOWPLogic* left = Branch({10, 50, 0}, DIRECTION::LEFT);
  EXPECT_EQ(left->transform().position(), eng::Vec3(11.25f, 50.5f, 0));
  // Mirroring in x makes the edge run left from its pivot, from 11.25 back to 8.75, the same span
  // as the right-facing branch.
  EXPECT_EQ(left->transform().localScale(), GL::flipped_x);
  auto [l0, l1] = Edge(left);
  EXPECT_NEAR(l0.x, 8.75f, 1e-4f);
  EXPECT_NEAR(l1.x, 11.25f, 1e-4f);
}

TEST_F(MakeShiftBranchTest, ABreakStartsOnlyWhileScanningThenTheBranchFallsAndIsRecycled) {
  MakeShiftOWPLogic* branch = Branch({10, 50, 0}, DIRECTION::RIGHT);
  branch->InformStringEvent("wobble");  // other texts do nothing
  EXPECT_EQ(branch->StateFn, &MakeShiftOWPLogic::_STATE_FallingPlatformScanning);
  branch->InformStringEvent("break");
  EXPECT_EQ(branch->StateFn, nullptr);
  EXPECT_TRUE(save.OC_Exists("roomfall"));  // written as the breaking starts
  // Wiping the code lets the next check tell a second write from the first.
  save.ClearObjectCodes(false);
  branch->OutsideBreak(0.f);  // already breaking: nothing
  EXPECT_FALSE(save.OC_Exists("roomfall"));
  // Rounds to whole steps: 1.25 s becomes 63 steps, or 1.26 s, just short of the 1.3 s at which
  // the edge goes. The next 5 steps reach 1.36 s, just past it.
  auto steps = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) E().Step(0.02f);
  };
  steps(1.25f);  // 0.3 s, then the 1 s shake
  EXPECT_TRUE(branch->_edge_collider->enabled());
  steps(0.1f);
  EXPECT_FALSE(branch->_edge_collider->enabled());
  EXPECT_FALSE(E().pools().IsRecycled(branch->gameObject()));
  steps(0.4f);
  EXPECT_LT(branch->transform().position().y, 50.5f);
  EXPECT_LT(branch->_sprite->transform().localEulerAngles().z, 0.f);  // turning clockwise, not mirrored
  steps(0.5f);
  EXPECT_TRUE(E().pools().IsRecycled(branch->gameObject()));
}

TEST_F(MakeShiftBranchTest, AChargedJavelinBlinksEvery5StepsThenEvery45AndEndsWhite) {
  eng::Object* wall = E().CreateObject("Wall");
  wall->SetLayer(GL::num_layer_GROUND);
  wall->transform().SetPosition({5, 0, 0});
  wall->AddComponent<eng::BoxCollider2D>()->SetSize({2, 6});
  auto* jav = E().pools().Spawn<MakeShiftOWPLogic>(MakeShiftOWPLogic::kTemplate, {3, 1, 0});
  jav->InitializeJavelinOWP();
  E().Step(0.02f);
  // The wall's left face is at x 4, so a ray of 1.5 from x 3 meets it after 1.
  const eng::RaycastHit2D hit = eng::Physics2D::Raycast({3, 1}, {1, 0}, 1.5f, GL::mask_GROUND);
  ASSERT_TRUE(hit);
  jav->SetJavelinOWP({12, 0, 0}, hit, true);
  std::vector<int> swaps;
  // Read after the platform is set, so the colour it starts with isn't counted as a swap.
  eng::Color last = jav->_sprite->color();
  // Running 100 steps past the end of the charge shows that the blinking really stops.
  for (int step = 1; step <= 400; ++step) {
    E().Step(0.02f);
    if (jav->_sprite->color() != last) swaps.push_back(step);
    last = jav->_sprite->color();
  }
  std::vector<int> expected;
  for (int s = 5; s < 150; s += 5) expected.push_back(s);
  // The slow phase swaps on multiples of 45 in the step count, not 45 steps after the last swap:
  // 180, 225 and 270. Step 150 itself brings none.
  for (int s = 150; s < 300; ++s)
    if (s % 45 == 0) expected.push_back(s);
  // At 300 the charge ends on white: a swap only if it was cyan then.
  if (swaps.size() > expected.size()) expected.push_back(300);
  EXPECT_EQ(swaps, expected);
  EXPECT_EQ(jav->_sprite->color(), GL::C_HexToColor(GL::white_color, 255));
  EXPECT_FALSE(jav->_super_charged);
}

}  // namespace
}  // namespace qmtest
