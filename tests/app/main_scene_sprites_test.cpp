// The main scene's shared sprite arrays hold a picture for every number the game's tables name, so
// shots, loot and liftables spawned in play find theirs.
#include <gtest/gtest.h>

#include "core/sprite_lib.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"
#include "tests/app/placed_scene.h"

namespace {

using SpritesTest = apptest::PlacedSceneTest;

TEST_F(SpritesTest, EveryArrayIsFilledAndShotsFindTheirPictures) {
  ASSERT_NE(QM2::sprite_lib, nullptr);
  const SpriteLib& lib = *QM2::sprite_lib;
  for (const SpriteLib::Sprites* set :
       {&lib.all_item_sprites, &lib.carcass_sprites, &lib.custom_particles, &lib.door_sprites, &lib.hud_sprites,
        &lib.liftable_sprites, &lib.projectile_sprites, &lib.puzzle_sprites, &lib.q1_tiles,
        &lib.mobile_additional}) {
    ASSERT_FALSE(set->empty());
    for (const auto& s : *set) ASSERT_NE(s, nullptr);
  }
  EXPECT_EQ(lib.projectile_sprites[10]->name, "projectile_sprites/10");

  // Every projectile kind takes its picture without an error.
  ASSERT_NE(QM2::item_gen, nullptr);
  using PT = ProjectileLogic::PROJECTILE_TYPE;
  for (int k = 0; k < 80; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NO_THROW(QM2::item_gen->SummonProjectile({0, 0, 0})->SetProjectileType(static_cast<PT>(k), nullptr));
  }
}

}  // namespace
