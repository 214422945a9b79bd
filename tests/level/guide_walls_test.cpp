// The play guide's objects of the first rooms: the village wall before the first photo, the hall
// wall while doors are blocked, the village's tutorial trigger and the warehouse's last stage.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/physics/collider2d.h"
#include "level/trigger_logic.h"
#include "port/play_guide_manager.h"
#include "tests/level/level_test_support.h"

namespace leveltest {
namespace {

class GuideWallsTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    save_->mission_appearance[2].assign(1, false);  // the guide's mission has not appeared
    save_->mission_complete[2].assign(1, false);
    std::ifstream in(fs::path(qmtest::DataDir()) / "Levels" / "road_03.xml");
    room_ = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void TearDown() override {
    PlayGuideManager::preventDoorOpen = false;
    LevelTest::TearDown();
  }
  // The room's guide object, when it has a collider: its place and size.
  eng::BoxCollider2D* Wall() {
    for (const eng::Handle& h : builder->levelSpecificObject)
      if (eng::Object* o = h.get())
        if (o->name() == "levelSpecificObject")
          if (auto* box = o->GetComponent<eng::BoxCollider2D>()) return box;
    return nullptr;
  }
  bool OpenRoom(const std::string& name) {
    Write(name, room_);
    return Open(name);
  }
  std::string room_;
};

TEST_F(GuideWallsTest, TheVillageWallStandsUntilTheFirstPhotoIsPast) {
  for (auto [progress, wall] : std::vector<std::pair<int, bool>>{{3, true}, {4, true}, {5, false}}) {
    save_->guideSeqProgress = progress;
    ASSERT_TRUE(OpenRoom("q1_panselo_village_01"));
    eng::BoxCollider2D* box = Wall();
    EXPECT_EQ(box != nullptr, wall) << progress;
    if (!box) continue;
    EXPECT_EQ(box->size(), (eng::Vec2{1, 30}));
    EXPECT_NEAR(box->transform().position().x, 114.4f, 1e-4f);
    EXPECT_EQ(box->object()->layer(), GL::num_layer_GROUND);
  }
}

TEST_F(GuideWallsTest, TheHallWallStandsOnlyWhileDoorsAreBlocked) {
  PlayGuideManager::preventDoorOpen = true;
  ASSERT_TRUE(OpenRoom("q1_panselo_house_01_hall"));
  ASSERT_NE(Wall(), nullptr);
  EXPECT_EQ(Wall()->size(), (eng::Vec2{1.25f, 5}));
  PlayGuideManager::preventDoorOpen = false;
  ASSERT_TRUE(OpenRoom("q1_panselo_house_01_hall"));
  EXPECT_EQ(Wall(), nullptr);
}

TEST_F(GuideWallsTest, TheWarehouseEndsTheGuideAndTheVillageGetsItsTrigger) {
  save_->guideSeqProgress = 3;
  ASSERT_TRUE(OpenRoom("q1_panselo_warehouse"));
  EXPECT_EQ(save_->guideSeqProgress, 6);
  save_->guideSeqProgress = 5;
  ASSERT_TRUE(OpenRoom("q1_panselo_village_02"));
  bool found = false;
  for (eng::Object* o : eng::engine().pools().Live(builder->trigger_template)) {
    auto* t = o->GetComponent<TriggerLogic>();
    if (t && t->transform().position().x == 12.5f && t->transform().position().y == 106.f) found = true;
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace leveltest
