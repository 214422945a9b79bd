// The hero's palettes and equipment stats, and the hero as a cutscene actor.
#include "core/gl.h"
#include "core/save_file.h"
#include "effects/dp_sprite_palette.h"
#include "effects/screen_covers_logic.h"
#include "engine/render/animator.h"
#include "engine/render/texture.h"
#include "physics_combat/hurtbox.h"
#include "tests/player/hero_fixture.h"
#include "ui/menu_logic.h"

namespace qmtest {
namespace {

using PG = VIZU_PALETTE_GROUP;
using PI = VIZU_PALETTLE_INDEX;
using SE = SaveFile::SAVE_ENUMS;

// Colours are read from three textures: the hero's, the menu avatar's and that of the dummy on the
// screen covers. Some changes reach all three and others leave the avatar or the dummy alone, and
// the three readers tell these cases apart.
class PaletteTest : public HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    // The readers go through this pointer unchecked, so a missing texture must end the test here.
    ASSERT_NE(hero->_copy_texture, nullptr);  // made from the scene's palette texture on start
  }
  eng::Color Hero(PI row) const { return hero->_copy_texture->GetPixel(1, static_cast<int>(row)); }
  eng::Color Avatar(PI row) const { return QM2::menu->_copy_texture->GetPixel(1, static_cast<int>(row)); }
  eng::Color Dummy(PI row) const {
    return QM2::screen_covers->_dummy_sprite_palette->paletteTexture->GetPixel(1, static_cast<int>(row));
  }
  // Full alpha keeps these colours apart from the Clear colour that a removed bat leaves.
  static eng::Color Hex(const char* hex) { return GL::C_HexToColor(hex, 255); }
};

TEST_F(PaletteTest, ArmourPastTheThirdLevelIsTheRedSet) {
  ASSERT_NE(hero->_copy_texture, nullptr);
  // One value above the range and one below it: both become level 3, so -1 does not mean no
  // armour.
  for (int conf : {7, -1}) {
    SCOPED_TRACE(conf);
    hero->ChangePaletteAndStats(PG::ARMOR, conf, false);
    // The saved level is 3 and not the number passed in, so it is corrected before it is stored.
    EXPECT_EQ(QM2::save_file->GetInt(static_cast<int>(SE::EQUIPPED_ARMOR)), 3);
    ASSERT_NE(hero->_hurtbox, nullptr);
    EXPECT_EQ(hero->_hurtbox->defense, 3);
    for (PI row : {PI::ARMOR_LIGHT, PI::ARMOR_DARK, PI::PANTS_COLOR}) EXPECT_EQ(Hero(row), Avatar(row));
    EXPECT_EQ(Hero(PI::ARMOR_LIGHT), Hex("c31736"));
    EXPECT_EQ(Hero(PI::ARMOR_DARK), Hex("5e1532"));
    EXPECT_EQ(Hero(PI::PANTS_COLOR), Hex("1f0e13"));
    EXPECT_EQ(Dummy(PI::PANTS_COLOR), Hex("1f0e13"));
  }
  hero->ChangePaletteAndStats(PG::ARMOR, 1, false);
  EXPECT_EQ(hero->_hurtbox->defense, 1);
  EXPECT_EQ(Hero(PI::ARMOR_LIGHT), Hex("4ea0e8"));
}

TEST_F(PaletteTest, NoBatTakesTheColoursAndTheSwingButKeepsTheSavedBat) {
  hero->ChangePaletteAndStats(PG::BAT, 3, false);
  EXPECT_TRUE(hero->DEBUG_CAN_ATTACK);
  EXPECT_EQ(QM2::save_file->GetInt(static_cast<int>(SE::EQUIPPED_BAT)), 3);
  EXPECT_EQ(Hero(PI::BAT_LIGHT), Hex("c31736"));
  // Taken before the bat goes, because level 0 must leave the base power alone.
  const int power = hero->_base_bat_power;
  hero->ChangePaletteAndStats(PG::BAT, 0, false);
  EXPECT_FALSE(hero->DEBUG_CAN_ATTACK);
  EXPECT_EQ(QM2::save_file->GetInt(static_cast<int>(SE::EQUIPPED_BAT)), 3);
  EXPECT_EQ(hero->_base_bat_power, power);
  // The rows are made transparent and do not go back to the colours of another bat.
  EXPECT_EQ(Hero(PI::BAT_LIGHT), eng::Color::Clear());
  EXPECT_EQ(Avatar(PI::BAT_DARK), eng::Color::Clear());
  hero->ChangePaletteAndStats(PG::BAT, 9, false);
  // Bats end at level 4, one above the armour, so 9 becomes 4.
  EXPECT_EQ(QM2::save_file->GetInt(static_cast<int>(SE::EQUIPPED_BAT)), 4);
  EXPECT_EQ(Hero(PI::BAT_DARK), Hex("1a1822"));
}

TEST_F(PaletteTest, AChangeAfterDeathWaitsForTheSwapAndToolColoursStayOffTheAvatar) {
  hero->ChangePaletteAndStats(PG::HAIR, 0, false);
  // The version grows when the texture is applied and not when a pixel is written, which lets the
  // test tell a waiting change from a visible one.
  const uint64_t shown = hero->_copy_texture->version();
  hero->ChangePaletteAndStats(PG::HAIR, 2, true);
  EXPECT_EQ(hero->_copy_texture->version(), shown);  // written, not applied
  // The dummy does not wait: it has a new hair colour while the hero's texture is still unapplied.
  EXPECT_EQ(Dummy(PI::HAIR), Hex("fd6b9b"));
  hero->FinishColorSwap();
  EXPECT_GT(hero->_copy_texture->version(), shown);
  // When the swap is finished the hero's sprite draws from his own copy again, at palette index 1.
  EXPECT_EQ(hero->_sprite_palette->paletteTexture, hero->_copy_texture);
  EXPECT_EQ(hero->_sprite_palette->CurrentPaletteIndex, 1);
  EXPECT_EQ(Dummy(PI::HAIR), Hex("31b4d3"));

  hero->ChangePaletteAndStats(PG::LAMP, 1, false);
  EXPECT_EQ(Hero(PI::LAMP_SHADE_1), Hex("7d8dae"));
  // The lamp colour reaches the hero's texture only, not the avatar's.
  EXPECT_NE(Avatar(PI::LAMP_SHADE_1), Hex("7d8dae"));
  // A group without colours only finishes the swap.
  const eng::Color skin = Hero(PI::SKIN_LIGHT);
  hero->ChangePaletteAndStats(PG::SKIN, 4, false);
  EXPECT_EQ(Hero(PI::SKIN_LIGHT), skin);
}

TEST_F(PaletteTest, OneColourChangesOnlyTheHero) {
  // Gives the avatar and the dummy a known colour, bc2620, so that the single change below can be
  // seen to pass them by.
  hero->ChangePaletteAndStats(PG::HAIR, 3, false);
  hero->ChangeColorsOnly(PI::HAIR, "00ff00");
  EXPECT_EQ(Hero(PI::HAIR), Hex("00ff00"));
  EXPECT_EQ(Avatar(PI::HAIR), Hex("bc2620"));
  EXPECT_EQ(Dummy(PI::HAIR), Hex("bc2620"));
}

TEST_F(PaletteTest, ASaveLoadDressesTheHero) {
  SaveFile& s = *QM2::save_file;
  s.SetGeneralInts(SE::EQUIPPED_ARMOR, 2);
  s.SetGeneralInts(SE::EQUIPPED_BAT, 2);
  s.SetGeneralInts(SE::HAIR_COLOR, 5);
  // The text is made while the levels are 2, 2 and 5. The two calls after it set armour and hair
  // to 0, so their colours below must come from the load.
  const std::string text = s._NS_CompactSaveDataAsString();
  hero->ChangePaletteAndStats(PG::ARMOR, 0, false);
  hero->ChangePaletteAndStats(PG::HAIR, 0, false);
  s._NS_ProcessSaveDataString(text, false);
  EXPECT_EQ(Hero(PI::ARMOR_LIGHT), Hex("22b650"));
  EXPECT_EQ(Hero(PI::BAT_LIGHT), Hex("556367"));
  EXPECT_EQ(Hero(PI::HAIR), Hex("51271a"));
  EXPECT_EQ(hero->_hurtbox->defense, 2);
  // The loaded bat level is not 0, so the swing is allowed as well.
  EXPECT_TRUE(hero->DEBUG_CAN_ATTACK);
}

using ActorTest = HeroTest;

TEST_F(ActorTest, SpeedFacingAndQueries) {
  hero->_fall_time = 0.8f;
  hero->_wait_time_alt = 0.3f;
  hero->momentum = {2, 3};
  hero->velocity = {1, 4};
  hero->SA_SetSpeed(false, false, 0, 0);  // vy 0 clears whatever change_y says
  EXPECT_EQ(hero->_fall_time, 0.f);
  EXPECT_EQ(hero->_wait_time_alt, 0.f);
  EXPECT_EQ(hero->momentum, eng::Vec2(0, 0));
  // Both change flags are false, so the velocity keeps its value although the fall time and the
  // momentum are cleared.
  EXPECT_EQ(hero->velocity, eng::Vec2(1, 4));
  hero->_fall_time = 0.8f;
  hero->SA_SetSpeed(true, true, 3, 2);
  EXPECT_EQ(hero->SA_GetSpeed(), eng::Vec3(3, 2, 0));
  // The vertical speed was 2 and not 0, so the fall time is left alone this time.
  EXPECT_EQ(hero->_fall_time, 0.8f);

  for (FACING_BEHAVIOR f : {FACING_BEHAVIOR::NONE, FACING_BEHAVIOR::AUTO, FACING_BEHAVIOR::FACE_LEFT}) {
    // Each round starts from the right, so the left facing must come from the value under test;
    // NONE and AUTO turn him just as FACE_LEFT does.
    hero->SA_SetFacing(FACING_BEHAVIOR::FACE_RIGHT);
    EXPECT_EQ(hero->transform().localScale(), eng::Vec3(1, 1, 1));
    hero->SA_SetFacing(f);
    EXPECT_EQ(hero->transform().localScale(), eng::Vec3(-1, 1, 1));
  }
  EXPECT_FALSE(hero->SA_Query(ScriptActionQuery::NONE));
  EXPECT_EQ(hero->SA_GetTransform(), &hero->transform());
  // The cast gives the address of the interface part of the hero, which can differ from the
  // address of the hero himself.
  EXPECT_EQ(probe->iscript, static_cast<IScriptActionMoveable*>(hero));
}

TEST_F(ActorTest, AnimationsByExactName) {
  ASSERT_NE(hero->_anim, nullptr);
  hero->_anim->SetSpeed(0.6f);
  hero->_fall_time = 1.f;
  // A speed of -1 leaves the animator's speed as it was, here 0.6, while 1.25 below replaces it.
  hero->SA_Animate("idle", -1.f);
  EXPECT_EQ(hero->_anim->GetInteger(hero->anim_state), 0);
  EXPECT_FLOAT_EQ(hero->_anim->speed(), 0.6f);
  EXPECT_EQ(hero->_fall_time, 0.f);
  hero->SA_Animate("smile", 1.25f);
  EXPECT_EQ(hero->_anim->GetInteger(hero->anim_state), 126);
  EXPECT_FLOAT_EQ(hero->_anim->speed(), 1.25f);
  // Upper and lower case count: "Idle" is not "idle", and an unknown name is an error.
  EXPECT_EQ(MessageOf([&] { hero->SA_Animate("Idle", 1.f); }),
            "SA_Animate: anim_string requested of Vizu did not exist! Culprit: Idle");
  // The failed call left the animation of "smile" in place.
  EXPECT_EQ(hero->_anim->GetInteger(hero->anim_state), 126);
}

TEST_F(ActorTest, SubmittingEndsAConversationWalk) {
  // The goal is 5 units away, so the walk cannot already be over when control is taken.
  hero->_position_x_to_speak_with_npc = Pos().x + 5;
  hero->_GoToState(VS::MOVE_TO_SPEAK_WITH_NPC, 0.f);
  // With false the walk goes on; only the call with true ends it.
  hero->SA_SubmitToDirectorControl(false);
  EXPECT_EQ(State(), VS::MOVE_TO_SPEAK_WITH_NPC);
  hero->SA_SubmitToDirectorControl(true);
  EXPECT_EQ(State(), VS::DEFAULT);
}

}  // namespace
}  // namespace qmtest
