// Animated tiles: the set-up's graphic and colour rules, and the periodic effects on the fixed step
// (alpha and colour pulses, spin, rocking, float), their shared phase and their errors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/save_file.h"
#include "engine/render/animator.h"
#include "physics_combat/item_generator.h"
#include "tests/world/objects/room_objects_fixture.h"

namespace roomtest {
namespace {

using AnimatedTileTest = RoomObjectsTest;

TEST_F(AnimatedTileTest, AnAnimationWinsOverALootIdAndALootIdOverASpriteId) {
  AnimatedTileLogic* still = Tile({2, 3, 0}, -1, 7, 5);
  EXPECT_EQ(Picture(still->sprite), "item_5");
  EXPECT_FALSE(still->anim->enabled());
  EXPECT_EQ(Picture(Tile({2, 3, 0}, -1, 7, -1)->sprite), "tile_7");

  AnimatedTileLogic* moving = builder->GetAnimatedTile({0, 0, 0});
  moving->Set(4, 7, 5, "fg_tiles", 3, eng::Color::White(), 1.f, 0.f, 1.f, 1.f, true, 0.f);
  EXPECT_TRUE(moving->anim->enabled());
  EXPECT_EQ(moving->anim->GetInteger(GL::anim), 4);
  EXPECT_EQ(Picture(moving->sprite), "");  // neither still picture was taken
  EXPECT_EQ(moving->sprite->sharedMaterial(), QM2::light_eng->always_bright_group);
  // The speed is set whether the animator runs or not.
  moving->Set(-1, 1, -1, "bg_tiles", 3, eng::Color::White(), 1.f, 0.f, 1.f, 1.f, false, 2.5f);
  EXPECT_FALSE(moving->anim->enabled());
  EXPECT_FLOAT_EQ(moving->anim->speed(), 2.5f);
  EXPECT_EQ(moving->sprite->sharedMaterial(), QM2::light_eng->adaptive_light_group);
}

TEST_F(AnimatedTileTest, TheSetUpTakesTheColoursRgbWithTheGivenAlphaAndSwitchesEffectsOff) {
  AnimatedTileLogic* t = Tile({0, 0, 0});
  t->ApplyAdditionalEffects("rotate,3");
  t->Set(-1, 2, -1, "fg_tiles", 12, eng::Color(1, 0, 0, 0.2f), 1.f, 30.f, 2.f, 3.f, false, 1.f);
  EXPECT_EQ(t->sprite->color(), eng::Color(1, 0, 0, 1));
  EXPECT_EQ(t->sprite->sortingLayerName(), "fg_tiles");
  EXPECT_EQ(t->sprite->sortingOrder(), 12);
  EXPECT_FLOAT_EQ(t->transform().eulerAngles().z, 30.f);
  EXPECT_FLOAT_EQ(t->transform().localScale().y, 3.f);
  EXPECT_FALSE(t->enabled());
  EXPECT_FALSE(t->_USE_ROTATE_EFFECT);
  t->Set(-1, 2, -1, "fg_tiles", 12, eng::Color::White(), 0.4f, 0.f, 1.f, 1.f, false, 1.f);
  EXPECT_EQ(t->sprite->color(), eng::Color(1, 1, 1, 0.4f));
}

TEST_F(AnimatedTileTest, AFloatingTileMovesBetweenItsBoundsOnceAPeriodStartingAtItsHeight) {
  AnimatedTileLogic* t = Tile({5, 100, 3});
  t->ApplyAdditionalEffects("float,-0.25,0.25,2");
  float low = 1000, high = -1000;
  for (int i = 0; i < 100; ++i) {  // 2 s
    Steps(1);
    low = std::min(low, t->transform().position().y);
    high = std::max(high, t->transform().position().y);
    if (i == 24) {
      EXPECT_NEAR(t->transform().position().y, 100.25f, 1e-3f);  // a quarter period in: the top
    }
    if (i == 74) {
      EXPECT_NEAR(t->transform().position().y, 99.75f, 1e-3f);
    }
  }
  EXPECT_NEAR(low, 99.75f, 1e-3f);
  EXPECT_NEAR(high, 100.25f, 1e-3f);
  EXPECT_NEAR(t->transform().position().y, 100.f, 1e-3f);  // a whole period later: back at the start
  EXPECT_FLOAT_EQ(t->transform().position().z, 0.f);
  EXPECT_FLOAT_EQ(t->transform().position().x, 5.f);
}

TEST_F(AnimatedTileTest, PulsesStartAtTheirPhaseAndRunOnThePeriod) {
  AnimatedTileLogic* alpha = Tile({0, 0, 0});
  alpha->ApplyAdditionalEffects("alpha_sine,0.2,1,1,0.5");
  Steps(1);
  EXPECT_NEAR(alpha->sprite->color().a, 1.f, 0.01f);  // phase 0.5 is the high end
  Steps(25);                                          // half a period later: the low end
  EXPECT_NEAR(alpha->sprite->color().a, 0.2f, 0.01f);

  // Red to blue over 4 s without a start: half-way first, blue 1 s in, red 3 s in.
  AnimatedTileLogic* colour = Tile({0, 0, 0});
  colour->ApplyAdditionalEffects("color_sine,Hff0000,H0000ff,4");
  Steps(1);
  EXPECT_NEAR(colour->sprite->color().r, 0.5f, 0.02f);
  EXPECT_NEAR(colour->sprite->color().b, 0.5f, 0.02f);
  Steps(49);
  EXPECT_NEAR(colour->sprite->color().b, 1.f, 1e-3f);
  Steps(100);
  EXPECT_NEAR(colour->sprite->color().r, 1.f, 1e-3f);
}

TEST_F(AnimatedTileTest, SpinAndRockingTurnTheTile) {
  AnimatedTileLogic* spin = Tile({0, 0, 0});
  spin->ApplyAdditionalEffects("rotate,-3");
  Steps(10);
  EXPECT_NEAR(spin->transform().localEulerAngles().z, -30.f, 1e-3f);  // per fixed step

  AnimatedTileLogic* rock = Tile({0, 0, 0});
  rock->ApplyAdditionalEffects("rotate_sine,-10,20,2,0.5");
  Steps(1);
  EXPECT_NEAR(rock->transform().localEulerAngles().z, 20.f, 0.1f);
  // A user pauses the effect by disabling the tile; it keeps its phase.
  rock->SetEnabled(false);
  Steps(20);
  EXPECT_NEAR(rock->transform().localEulerAngles().z, 20.f, 0.1f);
}

TEST_F(AnimatedTileTest, ASecondEffectSharesThePhaseAndOnlyTheHighestPrecedenceRuns) {
  AnimatedTileLogic* t = Tile({0, 50, 0});
  t->ApplyAdditionalEffects("alpha_sine,0,1,1");
  t->ApplyAdditionalEffects("float,-1,1,4");
  EXPECT_TRUE(t->_USE_COLOR_SINE_TWEEN);
  EXPECT_TRUE(t->_USE_FLOAT_EFFECT);
  Steps(50);  // one second: a quarter of the float's 4 s period, which the alpha pulse now runs on
  EXPECT_NEAR(t->sprite->color().a, 1.f, 1e-3f);
  EXPECT_FLOAT_EQ(t->transform().position().y, 50.f);  // the float never runs
}

TEST_F(AnimatedTileTest, BadEffectTextsFailAndKeepEarlierFlags) {
  AnimatedTileLogic* t = Tile({0, 0, 0});
  t->ApplyAdditionalEffects("rotate,2");
  EXPECT_EQ(qmtest::MessageOf([&] { t->ApplyAdditionalEffects("spin,1"); }),
            "Unrecognized 'effect' requested of AnimatedTileLogic! Culprit: spin");
  EXPECT_TRUE(t->enabled());
  EXPECT_TRUE(t->_USE_ROTATE_EFFECT);
  // Nothing is trimmed, so a blank before the name makes it unknown.
  EXPECT_EQ(qmtest::MessageOf([&] { t->ApplyAdditionalEffects(" rotate,2"); }),
            "Unrecognized 'effect' requested of AnimatedTileLogic! Culprit:  rotate");
  EXPECT_NE(qmtest::MessageOf([&] { t->ApplyAdditionalEffects("float,-1,1"); }).find("needs more fields"),
            std::string::npos);
  EXPECT_NE(qmtest::MessageOf([&] {
              t->ApplyAdditionalEffects("float,-1,1,0");
            }).find("The period of an AnimatedTileLogic 'effect' must be above 0. Culprit: float,-1,1,0"),
            std::string::npos);
  EXPECT_TRUE(t->_USE_FLOAT_EFFECT);  // set before the period failed
}

TEST_F(AnimatedTileTest, APlacedTileTakesItsEffectAndMayStartPaused) {
  ASSERT_TRUE(OpenObjects("tiles", Obj("name=\"AT\" x=\"32\" y=\"16\" width=\"16\" height=\"16\" "
                                       "type=\"sprite=3;effect=float,-0.5,0.5,1;name=bob\"") +
                                       Obj("name=\"AT\" x=\"64\" y=\"16\" width=\"16\" height=\"16\" "
                                           "type=\"sprite=3;effect=rotate,5;effect_starts_off\"")))
      << AllErrors();
  std::vector<AnimatedTileLogic*> tiles = Live<AnimatedTileLogic>();
  ASSERT_EQ(tiles.size(), 2u) << AllErrors();
  AnimatedTileLogic* bob =
      director->name_transform_map.at("bob")->object()->GetComponent<AnimatedTileLogic>();
  AnimatedTileLogic* paused = tiles[0] == bob ? tiles[1] : tiles[0];
  EXPECT_TRUE(bob->_USE_FLOAT_EFFECT);
  EXPECT_TRUE(paused->_USE_ROTATE_EFFECT);
  EXPECT_FALSE(paused->enabled());
}

TEST_F(AnimatedTileTest, ClipEventsReachTheSpriteEventsWhichRunTheRoomsScriptPacks) {
  AnimatedTileLogic* t = Tile({0, 0, 0});
  builder->_GIS_PAK_instruction_map[2] = "FILE_MARK_OC,pack_two";
  builder->_GIS_PAK_instruction_map[3] = "FILE_MARK_OC,pack_three";
  eng::AnimationEvent e;
  e.functionName = "SpriteEvent";
  e.intParameter = 1539;
  t->OnAnimationEvent(e);
  EXPECT_TRUE(QM2::save_file->OC_Exists("pack_two"));
  e.intParameter = 1540;
  t->OnAnimationEvent(e);
  EXPECT_TRUE(QM2::save_file->OC_Exists("pack_three"));
  // The beams guard themselves: no door 600, no "hort_fire_ok", nobody within reach.
  const int before = static_cast<int>(E().pools().Live(QM2::item_gen->projectile_template).size());
  t->SpriteEvent(8343);
  t->SpriteEvent(83432);
  EXPECT_EQ(static_cast<int>(E().pools().Live(QM2::item_gen->projectile_template).size()), before);
}

}  // namespace
}  // namespace roomtest
