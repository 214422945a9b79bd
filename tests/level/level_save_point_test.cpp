// The scene's save point and room changes: every room load puts it away.
#include "tests/level/level_test_support.h"
#include "world/save_circle_logic.h"

namespace leveltest {
namespace {

TEST_F(LevelTest, ARoomChangePutsTheSavePointAway) {
  eng::Object* root = E().CreateObject("SaveCircle");
  auto* circle = root->AddComponent<SaveCircleLogic>();
  ASSERT_EQ(QM2::services.save_point, circle);
  ASSERT_TRUE(Open("demo_room_01")) << AllErrors();
  ASSERT_TRUE(circle->SetUp({5, 108.5f, 0}, ""));
  ASSERT_TRUE(root->activeSelf());
  ASSERT_NE(circle->_light_logic, nullptr);

  ASSERT_TRUE(Open("demo_room_02")) << AllErrors();
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(circle->_light_logic, nullptr);

  // Gone from the scene: it is forgotten, and rooms still load.
  E().Destroy(root);
  Frames(1);
  EXPECT_EQ(QM2::services.save_point, nullptr);
  ASSERT_TRUE(Open("demo_room_01"));
  EXPECT_EQ(AllErrors(), "");
}

}  // namespace
}  // namespace leveltest
