// The minimap's icons in the main scene: the save point and the campfire of the sample rooms stand
// where their objects are on the room's picture; kindling is marked where it lies, and a room
// without kindling marks its campfire character just below it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/main_scene.h"
#include "core/qm2.h"
#include "core/i_vizu_script.h"
#include "core/services.h"
#include "engine/ui/rect_transform.h"
#include "level/level_build_logic.h"
#include "port/mini_map.h"
#include "port/tv_hud_logic.h"
#include "tests/support/main_scene_stage.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"
#include "town/npc_logic.h"
#include "world/aonc_logic.h"
#include "world/save_circle_logic.h"

namespace {

class MapIconsTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(qmtest::StartMainScene(E()));
  }
  void TearDown() override {
    eng::time().timeScale = 1;
    EngineTest::TearDown();
    qmtest::ResetHub();
    LevelBuildLogic::templates_in_memory.clear();
  }
  void Open(const char* room, int arrival_door) {
    ASSERT_TRUE(qmtest::OpenRoomAtDoor(E(), room, arrival_door, 0, 120));
    if (QM2::tv_hud) QM2::tv_hud->DirectSetScreen(0.f);
    Frames(5);
  }
  MiniMap& Map() { return *E().FindObjectOfType<MiniMap>(true); }
  // Where the map puts an icon for a world point: 16 picture pixels a unit from the room's
  // lower-left bound, from the picture's lower-left corner.
  eng::Vec2 Expected(eng::Vec3 world) {
    MiniMap& map = Map();
    float x0, x1, y0, y1;
    QM2::services.camera_control->getOuterPosition(x0, x1, y0, y1);
    const eng::Vec2 size = eng::RectTransformOf(map.mapImage).sizeDelta();
    return {-size.x / 2 + (world.x - x0) * 16.f + map.offsetX, -size.y / 2 + (world.y - y0) * 16.f + map.offsetY};
  }
  static std::vector<eng::Object*> Shown(const std::vector<eng::Object*>& icons) {
    std::vector<eng::Object*> shown;
    for (eng::Object* icon : icons)
      if (icon->activeSelf()) shown.push_back(icon);
    return shown;
  }
  static void ExpectAt(eng::Object* icon, eng::Vec2 want) {
    const eng::Vec2 at = eng::RectTransformOf(icon).anchoredPosition();
    EXPECT_NEAR(at.x, want.x, 0.01f);
    EXPECT_NEAR(at.y, want.y, 0.01f);
  }
};

TEST_F(MapIconsTest, KindlingAndTheSavePointAreMarkedWhereTheyStand) {
  Open("demo_room_03", 1);
  MiniMap& map = Map();
  map.MapOpen(true);
  ASSERT_TRUE(map.isMinimapActive());
  std::vector<AONCLogic*> kindling;
  for (AONCLogic* a : E().FindObjectsOfType<AONCLogic>())
    if (a->getAoncType() == AONCLogic::AONC_TYPE::KINDLING) kindling.push_back(a);
  ASSERT_EQ(kindling.size(), 1u);
  const std::vector<eng::Object*> fires = Shown(map.bonfirePos);
  ASSERT_EQ(fires.size(), 1u);  // the block field, also an attackable object, is no campfire
  ExpectAt(fires[0], Expected(kindling[0]->transform().position()));
  const std::vector<eng::Object*> saves = Shown(map.savePos);
  ASSERT_EQ(saves.size(), 1u);
  ASSERT_NE(QM2::services.save_point, nullptr);
  ExpectAt(saves[0], Expected(QM2::services.save_point->CircleTransform()->position()));
  // the icons stand on the picture
  const eng::Vec2 size = eng::RectTransformOf(map.mapImage).sizeDelta();
  const eng::Vec2 fire = eng::RectTransformOf(fires[0]).anchoredPosition();
  EXPECT_LT(std::abs(fire.x), size.x / 2);
  EXPECT_LT(std::abs(fire.y), size.y / 2);
  map.MapOpen(false);
  EXPECT_EQ(Shown(map.bonfirePos).size(), 1u);  // kept until the next opening places them anew
}

TEST_F(MapIconsTest, WithoutKindlingTheCampfireCharacterIsMarkedBelowItself) {
  Open("demo_town", 9000);
  NpcLogic* campfire = nullptr;
  for (NpcLogic* n : E().FindObjectsOfType<NpcLogic>())
    if (n->GetSpeechIdsString() == "CAMPFIRE") campfire = n;
  ASSERT_NE(campfire, nullptr);
  MiniMap& map = Map();
  map.MapOpen(true);
  const std::vector<eng::Object*> fires = Shown(map.bonfirePos);
  ASSERT_EQ(fires.size(), 1u);  // the villagers, speaking other lines, get none
  ExpectAt(fires[0], Expected(campfire->transform().position() + eng::Vec3{0, -0.6875f, 0}));
}

TEST_F(MapIconsTest, CellsAreExploredOnTheRoomsOwnPictureBeforeTheMapIsOpened) {
  // The title room before it had its own picture size; the player walks into the village and
  // never opens the map there.
  Open("demo_town", 9000);
  MiniMap& map = Map();
  ASSERT_GE(map.offsetIndex, 0);
  EXPECT_EQ(eng::RectTransformOf(map.mapImage).sizeDelta(), (eng::Vec2{800, 320}));  // the village's picture
  const eng::Vec2 icon = Expected(QM2::vizu_script->GetTransform()->position());
  auto cell = [](float v) { return static_cast<int>(std::nearbyint((v + 1050.f) / 100.f)); };
  std::vector<std::pair<int, int>> want, got;
  for (int x = cell(icon.x - 150); x <= cell(icon.x + 150); ++x)
    for (int y = cell(icon.y - 150); y <= cell(icon.y + 150); ++y) want.push_back({x, y});
  for (int x = 0; x < 22; ++x)
    for (int y = 0; y < 22; ++y)
      if (QM2::save_file->getVisitedMinimap(map.offsetIndex, x, y)) got.push_back({x, y});
  EXPECT_EQ(got, want);
  // opening shows the same cells clear of haze
  map.MapOpen(true);
  for (auto [x, y] : want) EXPECT_FALSE(map.hazes[static_cast<size_t>(y * 22 + x)]->object()->activeSelf());
  EXPECT_TRUE(map.hazes[0]->object()->activeSelf());
}

}  // namespace
