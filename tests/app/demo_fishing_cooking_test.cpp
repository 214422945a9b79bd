// Cooking at the fishing pond's campfire in the main scene: the fire's "!" cooks what has a recipe
// and leaves anything else in hand (the fishing rod) as it is.
#include <gtest/gtest.h>

#include "core/game_enums.h"
#include "core/save_file.h"
#include "tests/app/main_scene_fixture.h"
#include "town/cooking_interface_logic.h"
#include "town/npc_logic.h"

namespace qmtest {
namespace {

constexpr int kFishingRod = 40, kRawEgg = 217;

class DemoFishingCookingTest : public MainSceneTest {
 protected:
  // Puts `item` into tool slot 0 and equips it.
  void Hold(int item) {
    SaveFile& save = *QM2::save_file;
    save.FetchData(MenuLogic_MENU_TYPE::Q1_TOOLS_ITEMS, true)[0] = item;
    save.tool_hud_DI = 0;
    save.tool_hud_ID = item;
  }
  int HeldInSlot() { return QM2::save_file->FetchData(MenuLogic_MENU_TYPE::Q1_TOOLS_ITEMS, true)[0]; }
};

TEST_F(DemoFishingCookingTest, TheFireCooksWhatHasARecipeAndLeavesTheRodInHand) {
  ASSERT_TRUE(Arrive("demo_fishing"));
  NpcLogic* fire = Named<NpcLogic>("campfire_npc");
  ASSERT_NE(fire, nullptr);
  CookingInterfaceLogic* cooking = player->_cook_interface;
  ASSERT_NE(cooking, nullptr);
  struct Case {
    int held;
    bool cooks;
  };
  for (const Case c : {Case{kFishingRod, false}, Case{kRawEgg, true}}) {
    SCOPED_TRACE(c.held);
    Hold(c.held);
    fire->NpcInteract();
    Frames(30, 0.02f);
    EXPECT_EQ(player->QueryStatus(VIZU_QUERY_STATUS::IS_COOKING), c.cooks);
    EXPECT_EQ(cooking->enabled(), c.cooks);
    if (!c.cooks) {
      EXPECT_EQ(HeldInSlot(), c.held);
      EXPECT_EQ(QM2::save_file->tool_hud_ID, c.held);
      continue;
    }
    EXPECT_EQ(cooking->_item_ID_being_cooked, kRawEgg);
    EXPECT_FLOAT_EQ(cooking->_time_limit, 5.f);  // the egg's own limit
  }
}

}  // namespace
}  // namespace qmtest
