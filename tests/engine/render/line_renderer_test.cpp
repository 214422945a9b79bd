// The line display: local positions follow their object into the world.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/render/line_renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

// Checks that a line's stored points come back unchanged while it uses world space and are shifted
// by its object's position once that is switched off.
class LineRendererTest : public qmtest::EngineTest {};

TEST_F(LineRendererTest, LocalPositionsFollowTheObject) {
  eng::Object* o = E().CreateObject("Line");
  o->transform().SetPosition({10, 5, 0});
  auto* line = o->AddComponent<eng::LineRenderer>();
  line->SetPositions({{0, 0, 0}, {1, 2, 0}});
  EXPECT_EQ(line->WorldPoints()[1], (eng::Vec2{1, 2}));
  // Now the object's position is added: (1, 2) + (10, 5) gives (11, 7).
  line->SetUseWorldSpace(false);
  EXPECT_EQ(line->WorldPoints()[1], (eng::Vec2{11, 7}));
  line->SetPositionCount(3);
  EXPECT_EQ(line->positionCount(), 3);
  // With a count of 3 the last valid index is 2.
  EXPECT_THROW(line->GetPosition(3), std::out_of_range);
}

}  // namespace
