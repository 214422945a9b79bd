// Palette combiners: crossed and stacked palette textures for a palette sprite.
#include <gtest/gtest.h>

#include "effects/dp_sprite_palette.h"
#include "effects/palette/dp_palette_combiner.h"
#include "effects/palette/dp_palette_multi_combiner.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

// A palette whose pixel (column, row) is (10 x column + tag, row, 0, 255), so copies show their source.
std::shared_ptr<eng::Texture2D> Palette(const std::string& name, int columns, int rows, uint8_t tag) {
  // With tag 1, column 2 and row 5 the pixel becomes {21, 5, 0, 255}. Tags below 10 keep the
  // columns apart, because red then gives the column in its tens and the source in its units.
  auto t = std::make_shared<eng::Texture2D>(columns, rows);
  t->SetName(name);
  for (int x = 0; x < columns; ++x)
    for (int y = 0; y < rows; ++y)
      t->SetPixel32(x, y, {static_cast<uint8_t>(10 * x + tag), static_cast<uint8_t>(y), 0, 255});
  return t;
}

class CombinerTest : public qmtest::EngineTest {
 protected:
  // The object with a palette sprite (or without) and an inactive combiner, so the sources are set
  // before it wakes.
  template <class C>
  C* Make(bool with_sprite) {
    eng::Object* o = E().CreateObject("Costume");
    if (with_sprite) dps = o->AddComponent<DPSpritePalette>();
    o->SetActive(false);
    C* c = o->AddComponent<C>();
    // The log is emptied after the set-up, so the exact comparisons with RecentErrors begin with
    // what waking the combiner writes.
    eng::Log::ClearRecent();
    return c;
  }
  // Make replaces this only when it is asked for a sprite. After a call without one it still
  // points at the sprite of an earlier object.
  DPSpritePalette* dps = nullptr;
};

TEST_F(CombinerTest, TwoSourcesCrossIntoEveryPairingOfTheirPalettes) {
  auto* c = Make<DPPaletteCombiner>(true);
  c->paletteTexture1 = Palette("hair", 3, 8, 1);
  c->paletteTexture2 = Palette("coat", 4, 6, 2);
  c->gameObject()->SetActive(true);
  const auto& tex = dps->paletteTexture;
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex, c->combinedPaletteTexture);
  // The width is the product 3 x 4, one column for each pairing. The height is the sum 8 + 6,
  // since the coat's rows are stacked after the hair's.
  EXPECT_EQ(tex->width(), 12);
  EXPECT_EQ(tex->height(), 14);
  EXPECT_EQ(tex->name(), "hair_coat");
  EXPECT_FALSE(tex->isReadable());
  EXPECT_EQ(tex->filterMode(), eng::FilterMode::Point);
  // Column 9 = palette 2 of the hair over palette 1 of the coat.
  const auto& px = tex->drawPixels();
  // Column 9 is 2 x 4 + 1: the first index times the coat's width, plus the second index. Row 5
  // still belongs to the hair, so the red value is 10 x 2 + 1 = 21.
  EXPECT_EQ(px[static_cast<size_t>(5 * 12 + 9)], (eng::Color32{21, 5, 0, 255}));
  // The coat begins at row 8, so its row 3 lies in row 11. Its column 1 with tag 2 gives red 12.
  EXPECT_EQ(px[static_cast<size_t>((8 + 3) * 12 + 9)], (eng::Color32{12, 3, 0, 255}));
  c->SetPaletteIndex(2, 1);
  EXPECT_EQ(dps->PaletteIndex(), 9);
  EXPECT_EQ(c->GetIndex(2, 1), 9);

  c->SetPaletteIndex(-5, 99);  // clamped, the lower bound first
  // -5 is raised to 0 and 99 is lowered to 3, the last of the coat's four columns.
  EXPECT_EQ(c->currentIndex1(), 0);
  EXPECT_EQ(c->currentIndex2(), 3);
  c->SetPaletteIndex(0, 0);
  c->PrevPalette1();
  // Stepping back from 0 wraps to the hair's last column, 2, and the next step forward wraps to 0
  // again.
  EXPECT_EQ(c->currentIndex1(), 2);
  c->NextPalette1();
  EXPECT_EQ(c->currentIndex1(), 0);
  c->PrevPalette2();
  // The second index wraps from 0 to 3 while the first is 0, so the sprite gets 0 x 4 + 3 = 3.
  EXPECT_EQ(dps->PaletteIndex(), 3);
  EXPECT_EQ(qmtest::RecentErrors(), "");
}

TEST_F(CombinerTest, TooManyRowsFailBesideAPaletteSpriteAndAreBuiltWithoutOne) {
  for (bool with_sprite : {true, false}) {
    SCOPED_TRACE(with_sprite);
    auto* c = Make<DPPaletteCombiner>(with_sprite);
    // 20 and 13 rows stack to 33. That is too many when a palette sprite is to use the result, and
    // the failed build leaves the sprite's texture null as well.
    c->paletteTexture1 = Palette("a", 2, 20, 0);
    c->paletteTexture2 = Palette("b", 2, 13, 0);
    c->gameObject()->SetActive(true);
    if (with_sprite) {
      EXPECT_EQ(c->combinedPaletteTexture, nullptr);
      EXPECT_EQ(dps->paletteTexture, nullptr);
      EXPECT_EQ(qmtest::RecentErrors(),
                "The combined palette color number exceeds the MAX_PALETTE_COLORS value!\n");
    } else {
      ASSERT_NE(c->combinedPaletteTexture, nullptr);
      // Without a sprite the row count is not held against the build. The one error logged is
      // about the absent component, and the texture is still made.
      EXPECT_EQ(c->combinedPaletteTexture->height(), 33);
      EXPECT_EQ(
          qmtest::RecentErrors(),
          "The game object Costume doesn't have a DPSpritePalette or DPSpritePaletteUI component attached. "
          "Please attach it then add this component!\n");
    }
  }
  // A missing source is no error: no texture, counts unchanged.
  auto* c = Make<DPPaletteCombiner>(true);
  c->paletteTexture1 = Palette("a", 2, 4, 0);
  c->gameObject()->SetActive(true);
  EXPECT_EQ(c->combinedPaletteTexture, nullptr);
  // The counts keep their starting values, 1 for the combination and 0 for the first source,
  // although that source has two columns.
  EXPECT_EQ(c->numberOfPalettesCombinedTexture(), 1);
  EXPECT_EQ(c->numberOfPalettesTexture1, 0);
  EXPECT_EQ(qmtest::RecentErrors(), "");
}

TEST_F(CombinerTest, AMultiCombinerStacksBaseAndSelectedColumnsSkippingEmptyEntries) {
  auto* m = Make<DPPaletteMultiCombiner>(true);
  m->PaletteTextures = std::vector<DPPaletteTextureIndex>{
      {Palette("skin", 3, 4, 1), 2}, {nullptr, 0}, {Palette("cloth", 2, 5, 2), 1}};
  m->gameObject()->SetActive(true);
  // The multi combiner's result is checked after a frame, whereas the two-source tests find theirs
  // directly after activation.
  Frames(1);
  const auto& tex = dps->paletteTexture;
  ASSERT_NE(tex, nullptr);
  // Whatever the widths of the entries, the result has two columns: column 0 holds each texture's
  // own column 0 and column 1 holds the selected one. The height is 4 + 5, and the empty entry
  // adds no rows.
  EXPECT_EQ(tex->width(), 2);
  EXPECT_EQ(tex->height(), 9);
  EXPECT_EQ(tex->name(), "Combined Palette Texture");
  EXPECT_EQ(dps->PaletteIndex(), 1);
  const auto& px = tex->drawPixels();
  EXPECT_EQ(px[2 * 2 + 0], (eng::Color32{1, 2, 0, 255}));   // skin row 2, base
  EXPECT_EQ(px[2 * 2 + 1], (eng::Color32{21, 2, 0, 255}));  // skin row 2, column 2
  // The cloth follows the skin's four rows, so its row 2 is row 6 here.
  EXPECT_EQ(px[6 * 2 + 1], (eng::Color32{12, 2, 0, 255}));  // cloth row 2, column 1

  // Stepping an entry waits for the next rebuild; numbers out of range are logged and change nothing.
  m->NextPalette(0);
  // Entry 0 was on column 2 of 3, so the step wraps to 0, while the sprite keeps the texture that
  // was built with column 2.
  EXPECT_EQ(m->GetIndex(0), 0);
  EXPECT_EQ(dps->paletteTexture, tex);
  m->SetPaletteIndex(7, 1);
  // A bad entry number reads as 0, so the returned value alone does not tell it from a real index
  // 0; the log does.
  EXPECT_EQ(m->GetIndex(-1), 0);
  EXPECT_EQ(qmtest::RecentErrors(),
            "Palette Number 7 is out of range on Costume\nPalette Number -1 is out of range on Costume\n");
  eng::Log::ClearRecent();
  // An index at its texture's width drops the whole combination.
  m->SetPaletteIndex(2, 2);
  // The cloth has columns 0 and 1. No frame is run before this check, so SetPaletteIndex rebuilds
  // at once, unlike NextPalette.
  EXPECT_EQ(dps->paletteTexture, nullptr);
  EXPECT_EQ(qmtest::RecentErrors(), "Palette Index 2 is out of range on cloth\n");
}

TEST_F(CombinerTest, ACombinationCannotBeCombinedAgainAndSaysSoWithoutThrowing) {
  auto* first = Make<DPPaletteCombiner>(true);
  first->paletteTexture1 = Palette("a", 2, 4, 0);
  first->paletteTexture2 = Palette("b", 2, 4, 0);
  first->gameObject()->SetActive(true);
  ASSERT_NE(first->combinedPaletteTexture, nullptr);
  auto* second = Make<DPPaletteCombiner>(true);
  second->paletteTexture1 = first->combinedPaletteTexture;  // its pixels were released
  second->paletteTexture2 = Palette("c", 2, 4, 0);
  second->gameObject()->SetActive(true);
  EXPECT_EQ(second->combinedPaletteTexture, nullptr);
  // The name in the message is the combined one, made from "a" and "b". The failure is reported in
  // the log, and SetActive returns normally.
  EXPECT_EQ(qmtest::RecentErrors(), "Texture 'a_b' is not readable: its pixels were released\n");
}

TEST_F(CombinerTest, AMultiCombinerWithoutEntriesSaysSo) {
  auto* m = Make<DPPaletteMultiCombiner>(true);
  m->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(dps->paletteTexture, nullptr);
  EXPECT_EQ(qmtest::RecentErrors(), "Palettes not assigned on Costume!\n");
}

}  // namespace
