/*
 * Checks the attack records as plain values, with no engine, room or pool. Enumerators are pinned
 * by number and by text, and the records' pretty print relies on such names. Knock-back, effect
 * slots and printing are then tried on records that start from their defaults and have only the
 * needed fields set. Each test builds its own records, so the tests share no state and may run in
 * any order.
 */
#include "core/attack_records.h"

#include <gtest/gtest.h>

#include <string>

#include "physics_combat/hitbox.h"

namespace {

TEST(AttackRecords, EnumerationsKeepTheirOrderAndNames) {
  // The numbers pin the order: an enumerator inserted earlier in a list would shift the later ones
  // and fail here.
  EXPECT_EQ(static_cast<int>(Hitbox::ATK_EFFECT::SUPER_EFFECTIVE), 13);
  EXPECT_EQ(static_cast<int>(Hitbox::ATK_STATUS::ATK_REBOUND), 8);
  EXPECT_EQ(static_cast<int>(Hitbox::HITBOX_MATERIAL::THROWN_SOLID_1), 12);
  EXPECT_EQ(static_cast<int>(Hurtbox_HURTBOX_MATERIAL::LIFT_CERAMIC_L), 20);
  EXPECT_EQ(static_cast<int>(Hitbox::COLLIDE_PT_CALC_MODE::HITBOX_OFFSET_B), 3);
  EXPECT_EQ(static_cast<int>(Hitbox::TEAM_ORIENTATION::NEUTRAL), 2);
  EXPECT_EQ(EnumName(Hitbox::HITBOX_MATERIAL::Q1_BAT), "Q1_BAT");
  // A value outside the enumeration gives an empty name and does not throw.
  EXPECT_EQ(EnumName(static_cast<Hitbox::ATK_CLASS>(9)), "");

  Hitbox::PROJ_RXN_TO_GROUND rxn{};
  EXPECT_TRUE(EnumFromName("REFLECT", &rxn));
  EXPECT_EQ(rxn, Hitbox::PROJ_RXN_TO_GROUND::REFLECT);
  EXPECT_FALSE(EnumFromName("reflect", &rxn));  // names are exact
  Hurtbox_HURTBOX_MATERIAL mat{};
  EXPECT_TRUE(EnumFromName("LIFT_METAL_W", &mat));
  EXPECT_EQ(static_cast<int>(mat), 18);
}

TEST(AttackRecords, KnockbackFixedOrFromTheHitbox) {
  Hitbox::AttackStat stat;
  stat.knock_back_force = 10;
  stat.knock_back_angle = 90;
  // With a fixed angle the two positions do not matter: 10 at 90 degrees is (0, 10).
  eng::Vec2 fixed = stat.GetKnockback({5, 5, 0}, {0, 0, 0});
  EXPECT_NEAR(fixed.x, 0.f, 1e-5);
  EXPECT_NEAR(fixed.y, 10.f, 1e-5);

  stat.multi_directional_knock = true;
  // Now the angle is ignored and the push runs from the first position to the second. (3, 3)
  // scaled to length 10 is (7.07, 7.07); the z of 9 is left out, or x and y would shrink to about
  // 3.
  eng::Vec2 away = stat.GetKnockback({0, 0, 0}, {3, 3, 9});
  EXPECT_NEAR(away.x, 7.0710678f, 1e-4);  // length is the force
  EXPECT_NEAR(away.y, 7.0710678f, 1e-4);
  eng::Vec2 down = stat.GetKnockback({0, 2, 0}, {0, -3, 0});
  EXPECT_NEAR(down.x, 0.f, 1e-5);
  EXPECT_NEAR(down.y, -10.f, 1e-5);
}

TEST(AttackRecords, EffectSlots) {
  Hitbox::AttackStat stat;
  stat.atk_effect1 = Hitbox::ATK_EFFECT::SLASH;
  stat.atk_effect2 = Hitbox::ATK_EFFECT::FLAME;
  EXPECT_TRUE(stat.HasAttackEffect(Hitbox::ATK_EFFECT::SLASH));
  EXPECT_TRUE(stat.HasAttackEffect(Hitbox::ATK_EFFECT::FLAME));
  // NONE counts as an effect like the others, so it is not found once both slots are taken.
  EXPECT_FALSE(stat.HasAttackEffect(Hitbox::ATK_EFFECT::NONE));
  EXPECT_FALSE(stat.IsExclusivelyThisAtkEffect(Hitbox::ATK_EFFECT::SLASH));
  stat.atk_effect2 = Hitbox::ATK_EFFECT::SLASH;
  EXPECT_TRUE(stat.IsExclusivelyThisAtkEffect(Hitbox::ATK_EFFECT::SLASH));

  Hurtbox_AttackResult res;
  // Exclusive means that both slots hold the effect. A fresh result has NONE in both; with BOMB in
  // one slot only, the next checks find it present but not exclusive.
  EXPECT_TRUE(res.IsExclusivelyThisAtkEffect(Hitbox::ATK_EFFECT::NONE));
  res.atk_effect2 = Hitbox::ATK_EFFECT::BOMB;
  EXPECT_TRUE(res.HasAttackEffect(Hitbox::ATK_EFFECT::BOMB));
  EXPECT_FALSE(res.IsExclusivelyThisAtkEffect(Hitbox::ATK_EFFECT::BOMB));
}

TEST(AttackRecords, PrettyPrintNamesTheAttack) {
  Hitbox::AttackStat stat;
  stat.atk_class = Hitbox::ATK_CLASS::PROJECTILE;
  stat.damage_amount = 7;
  stat.max_damage_limit = 9999;
  stat.hitbox_material = Hitbox::HITBOX_MATERIAL::Q1_ROCK;
  stat.knock_back_force = 12.5f;
  stat.color = "ff0000";
  std::string named = stat.GetPrettyPrint(std::string("rock_throw"));
  // rfind with position 0 matches at the start only, so the name must come first.
  EXPECT_EQ(named.rfind("rock_throw", 0), 0u);
  for (const char* part : {"PROJECTILE", "7", "9999", "12.5", "Q1_ROCK", "NO_RXN_PASS_THRU", "ff0000"})
    EXPECT_NE(named.find(part), std::string::npos) << part << " in " << named;
  EXPECT_EQ(named.find('\n'), std::string::npos);
  EXPECT_EQ(stat.GetPrettyPrint(std::nullopt).rfind("no name atk", 0), 0u);
}

}  // namespace
