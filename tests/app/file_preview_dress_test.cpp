// The file confirm's preview dresses the title's hero, who has not started (the title keeps him
// switched off): the slot's bat, armour and hair reach his look and his stats all the same, and
// the start he makes once the slot's room is built keeps them.
#include <gtest/gtest.h>

#include "core/gl.h"
#include "effects/dp_sprite_palette.h"
#include "engine/render/texture.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/item_generator.h"
#include "player/vizu_logic_one.h"
#include "tests/app/opening_menu_fixture.h"

namespace openingtest {
namespace {

using PI = VIZU_PALETTLE_INDEX;

class FilePreviewDress : public OpeningMenuTest {
 protected:
  static VizuLogicOne* Hero() { return dynamic_cast<VizuLogicOne*>(QM2::vizu_script); }
  static eng::Color Row(PI row) { return Hero()->_copy_texture->GetPixel(1, static_cast<int>(row)); }
  // The third bat, the second armour and the fifth hair, and what they give.
  static void CheckDressed() {
    VizuLogicOne& hero = *Hero();
    ASSERT_NE(hero._copy_texture, nullptr);
    EXPECT_EQ(Row(PI::BAT_LIGHT), GL::C_HexToColor("c31736", 255));
    EXPECT_EQ(Row(PI::ARMOR_LIGHT), GL::C_HexToColor("22b650", 255));
    EXPECT_EQ(Row(PI::HAIR), GL::C_HexToColor("51271a", 255));
    ASSERT_NE(hero._sprite_palette, nullptr);
    EXPECT_EQ(hero._sprite_palette->paletteTexture, hero._copy_texture);
    EXPECT_EQ(hero._sprite_palette->CurrentPaletteIndex, 1);
    EXPECT_TRUE(hero.DEBUG_CAN_ATTACK);
    const Hitbox::AttackStat& swing = ItemGenerator::TableAt(DB::AT_map, "q1_vizu_atk");
    const Hitbox::AttackStat& air = ItemGenerator::TableAt(DB::AT_map, "q1_vizu_air_atk");
    EXPECT_EQ(hero._base_bat_power, swing.damage_amount + 4);
    ASSERT_NE(hero._hitbox_air, nullptr);
    EXPECT_EQ(hero._hitbox_air->attack_stats.damage_amount, air.damage_amount);
    EXPECT_EQ(hero._hitbox_air->attack_stats.knock_back_force, air.knock_back_force);
    ASSERT_NE(hero._hurtbox, nullptr);
    EXPECT_EQ(hero._hurtbox->defense, 2);
  }
};

TEST_F(FilePreviewDress, TheUnstartedHeroTakesTheSlotsBatArmourAndHairAndKeepsThemOnceHeStarts) {
  WriteSlot(0, SlotText({{0, "road_03"}, {7, "2"}, {8, "3"}, {15, "5"}}));
  ToFileSelect();
  ASSERT_EQ(Hero()->_mover2, nullptr);  // not started: his start finds his body
  Confirm();
  ASSERT_EQ(menu->state, STATE::FILE_SELECT_2);
  ASSERT_NO_FATAL_FAILURE(CheckDressed());
  EXPECT_EQ(Hero()->_mover2, nullptr);

  Confirm();
  ASSERT_TRUE(E().RunUntil(
      [] { return LevelBuildLogic::level_name == "road_03" && !QM2::level_load_in_progress; }, 900))
      << LevelBuildLogic::level_name << " " << qmtest::RecentErrors();
  Frames(60);
  EXPECT_NE(Hero()->_mover2, nullptr);  // started in the room
  ASSERT_NO_FATAL_FAILURE(CheckDressed());
  EXPECT_EQ(qmtest::RecentErrors(), "");
}

}  // namespace
}  // namespace openingtest
