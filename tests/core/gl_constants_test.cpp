/*
 * Checks the constants and text formats in GL against the engine: layer numbers and masks, sorting
 * layers, sort-order texts, animator parameter ids and hex colours. Tests that need the engine's
 * tables or objects run on the fixture, which supplies E(). The sort-order makers keep their
 * counters in GL globals, so their test sets those counters before it draws from them. The makers
 * return texts of the form "layer,order", and ResolveSpriteRenderOrder takes the same form apart
 * and applies it to a sprite.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/gl.h"
#include "engine/core/numtext.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

class GLConstantsTest : public qmtest::EngineTest {};

TEST_F(GLConstantsTest, LayerNumbersComeFromTheProjectLayerTable) {
  const eng::Tables& t = E().tables();
  struct Case {
    int value;
    const char* name;
  } cases[] = {
      {GL::num_layer_DEFAULT, "Default"},
      {GL::num_layer_WATER, "Water"},
      {GL::num_layer_IGNORE, "Ignore Raycast"},
      {GL::num_layer_GROUND, "Ground"},
      {GL::num_layer_ONEWAYPLATFORM, "OneWayPlatform"},
      {GL::num_layer_LIFTABLE, "Liftable"},
      {GL::num_layer_PLAYER, "Player"},
      {GL::num_layer_ENEMY, "Enemy"},
      {GL::num_layer_AIZone, "AI_Zone"},
      {GL::num_layer_SEPARATE_GUI, "SeparateGui"},
      {GL::num_layer_FISHLURE, "FishLure"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value, t.NameToLayer(c.name)) << c.name;
    // Equality alone would also hold if both sides were the same negative number, so this second
    // check is what makes an absent layer name fail.
    EXPECT_GE(c.value, 0) << c.name << " is missing from data/engine/layers.json";
  }
  // The loop compares GL with the table, so a renumbering that both followed would pass it. These
  // two literals pin the numbers themselves.
  EXPECT_EQ(GL::num_layer_GROUND, 8);
  EXPECT_EQ(GL::num_layer_FISHLURE, 29);
}

TEST_F(GLConstantsTest, MasksAreUnionsOfTheirLayerBits) {
  auto bit = [](int layer) { return GL::M_LayerNumToMask(layer); };
  EXPECT_EQ(GL::mask_GROUND, bit(GL::num_layer_GROUND));
  EXPECT_EQ(GL::mask_IGNORE, bit(GL::num_layer_IGNORE));
  EXPECT_EQ(GL::mask_ENEMY_N_LISTENERS, bit(GL::num_layer_ENEMY) | bit(GL::num_layer_LISTENERS));
  EXPECT_EQ(GL::mask_PLAYER_LIFT_ENEMY_HITBOX, bit(GL::num_layer_PLAYER) | bit(GL::num_layer_LIFTABLE) |
                                                   bit(GL::num_layer_ENEMY) | bit(GL::num_layer_HITBOX));
  EXPECT_EQ(GL::mask_GRO_LIF_OWP_INTERACTIVE, bit(GL::num_layer_GROUND) | bit(GL::num_layer_LIFTABLE) |
                                                  bit(GL::num_layer_ONEWAYPLATFORM) |
                                                  bit(GL::num_layer_INTERACTIVE));
  // Written as a literal, 16, so that this check does not lean on M_LayerNumToMask, which builds
  // the expected values above.
  EXPECT_EQ(GL::mask_WATER, 1 << 4);
  // The two pairs that share a value under different names.
  EXPECT_EQ(GL::mask_PLAYER_GROUND_LIFTABLE, GL::mask_GROUND_LIFTABLE_PLAYER);
  EXPECT_EQ(GL::mask_GROUND_LIFTABLE_OWP_ENEMY, GL::mask_VIZU_MINE);
  EXPECT_NE(GL::mask_GROUND_LIFTABLE_OWP_ENEMY, GL::mask_GROUND_LIFTABLE_OWP_PLAYER);
}

TEST(GLLayerMask, ShiftTakesTheLayerNumberModulo32) {
  // -1 modulo 32 is 31, so the result is the sign bit alone, a negative int. A layer number of -1
  // therefore yields a real one-bit mask, not an empty one.
  EXPECT_EQ(GL::M_LayerNumToMask(-1), static_cast<int>(1u << 31));
  EXPECT_EQ(GL::M_LayerNumToMask(32), 1);
  EXPECT_EQ(GL::M_LayerNumToMask(0), 1);
  EXPECT_EQ(GL::M_LayerNumToMask(8), 256);
}

TEST_F(GLConstantsTest, SortingLayersMapToTheEngineIdsAndRejectOtherNames) {
  const eng::Tables& t = E().tables();
  std::set<int> ids;
  for (std::string_view name : GL::sort_layer_names) {
    ASSERT_TRUE(t.IsValidSortingLayerName(name)) << name;
    EXPECT_EQ(GL::ConvertSortLayerNameToID(name), t.SortingLayerNameToID(name));
    EXPECT_NO_THROW(GL::D_CheckSortLayerName(name));
    ids.insert(GL::ConvertSortLayerNameToID(name));
  }
  // Equal ids collapse in the set, so a size of eight proves that the names map to eight different
  // ids.
  EXPECT_EQ(ids.size(), 8u);
  EXPECT_EQ(GL::sort_layer_fg_tiles, t.SortingLayerNameToID("fg_tiles"));

  // EXPECT_THROW cannot compare the message, hence the try block. FAIL covers the path on which
  // nothing is thrown.
  try {
    GL::ConvertSortLayerNameToID("Game_objects");  // only the letter case differs
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(),
                 "ConvertSortLayerNameToID received an unsupported 'sort_layer_name': Game_objects");
  }
  try {
    GL::D_CheckSortLayerName("Default");
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(),
                 "Use case of 'sort_layer_name' specified an invalid sort_layer_name. Culprit: Default");
  }
}

TEST(GLSortOrders, MakersRotateThroughTheirBands) {
  // These globals outlive a test. Without the reset the expected texts would depend on calls made
  // earlier in the same process.
  GL::_sort_order_40s = 40;
  GL::_sort_order_30s = 30;
  GL::_sort_order_40_60s = 40;
  GL::_sort_order_60s = 60;
  std::string s40[10];
  // The two bands differ in length: this one has eight values, 40 to 47, while the 30s band below
  // has nine, 30 to 38.
  for (auto& s : s40) s = GL::M_CreateSortOrder_Objects40s();
  EXPECT_EQ(s40[0], "game_objects,40");
  EXPECT_EQ(s40[7], "game_objects,47");
  EXPECT_EQ(s40[8], "game_objects,40");  // the ninth call
  EXPECT_EQ(s40[9], "game_objects,41");

  std::string s30[10];
  for (auto& s : s30) s = GL::M_CreateSortOrder_Objects30s();
  EXPECT_EQ(s30[8], "game_objects,38");
  EXPECT_EQ(s30[9], "game_objects,30");  // the tenth call

  std::set<std::string> any;
  for (int i = 0; i < 21; ++i) any.insert(GL::M_CreateSortOrder_AnyLayer("fg_tiles"));
  EXPECT_EQ(any.size(), 21u);
  EXPECT_TRUE(any.count("fg_tiles,40") && any.count("fg_tiles,60"));
  // 40 to 60 with both ends makes 21 values, so the 22nd call is back at 40.
  EXPECT_EQ(GL::M_CreateSortOrder_AnyLayer("bg_tiles"), "bg_tiles,40");

  // The eight results are dropped; what counts is that the ninth call is at 60.
  for (int i = 0; i < 8; ++i) GL::M_CreateSortOrder_AnyLayer60s("text");
  EXPECT_EQ(GL::M_CreateSortOrder_AnyLayer60s("text"), "text,60");
}

TEST_F(GLConstantsTest, SortTextsSetLayerThenOrder) {
  auto* sprite = E().CreateObject("s")->AddComponent<eng::SpriteRenderer>();
  GL::ResolveSpriteRenderOrder(sprite, "fg_tiles,50");
  EXPECT_EQ(sprite->sortingLayerName(), "fg_tiles");
  EXPECT_EQ(sprite->sortingLayerID(), int(GL::sort_layer_fg_tiles));
  EXPECT_EQ(sprite->sortingOrder(), 50);
  // The layer is applied before the order is read: a bad order keeps the new layer.
  EXPECT_THROW(GL::ResolveSpriteRenderOrder(sprite, "bg_tiles,x"), eng::FormatError);
  EXPECT_EQ(sprite->sortingLayerName(), "bg_tiles");
  EXPECT_EQ(sprite->sortingOrder(), 50);
  // Without a comma there is no order to read, yet the layer has already been applied when the
  // error is thrown.
  EXPECT_THROW(GL::ResolveSpriteRenderOrder(sprite, "game_objects"), eng::FormatError);
  EXPECT_EQ(sprite->sortingLayerName(), "game_objects");
  GL::ResolveSpriteRenderOrder(sprite, "text,-3");
  EXPECT_EQ(sprite->sortingOrder(), -3);
}

TEST_F(GLConstantsTest, AnimatorParameterIds) {
  // The ids must equal the engine's hash of the exact parameter name, so changing a name means
  // changing the id with it.
  EXPECT_EQ(GL::anim, eng::Animator::StringToHash("anim"));
  EXPECT_EQ(GL::anim_state, eng::Animator::StringToHash("anim_state"));
  EXPECT_NE(GL::anim, GL::anim_state);
}

TEST(GLColours, HexTextsAndMadeColours) {
  EXPECT_EQ(GL::color_UI_blue, eng::Color(89 / 255.f, 120 / 255.f, 158 / 255.f, 1.f));
  EXPECT_EQ(GL::color_orange, GL::C_HexToColor(GL::orange_color, 255));
  // 0x59, 0x78 and 0x9e are 89, 120 and 158, each divided by 255. The second argument is the alpha
  // on the same 0 to 255 scale.
  EXPECT_EQ(GL::C_HexToColor("59789e", 0), eng::Color(89 / 255.f, 120 / 255.f, 158 / 255.f, 0.f));
  EXPECT_EQ(GL::C_HexToColor("ff000099", 255), eng::Color(1, 0, 0, 1));  // past the sixth: ignored
  // Five digits are too few, and in the next line "g" is not a hex digit; both end in the same
  // exception type.
  EXPECT_THROW(GL::C_HexToColor("fffff", 255), std::invalid_argument);
  EXPECT_THROW(GL::C_HexToColor("ffgg00", 255), std::invalid_argument);
  EXPECT_EQ(GL::overhead_collisions_to_ignore[0], GL::tag_enemy_pass);
  EXPECT_EQ(GL::overhead_collisions_to_ignore[1], GL::tag_enemy_ghost);
}

}  // namespace
