// Palette-swap sprites: the packed vertex colour, the shader inputs and the column selection.
#include <gtest/gtest.h>

#include "effects/dp_sprite_palette.h"
#include "effects/palette/dp_sprite_palette_ui.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

std::shared_ptr<eng::Texture2D> Palette(int columns, int rows) {
  // The pixels are left unset, since these tests look only at the size, the name and the identity
  // of the texture.
  auto t = std::make_shared<eng::Texture2D>(columns, rows);
  t->SetName("pal" + std::to_string(columns) + "x" + std::to_string(rows));
  return t;
}

class PaletteSpriteTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Object* o = E().CreateObject("Palette sprite");
    sprite = o->AddComponent<eng::SpriteRenderer>();
    palette = o->AddComponent<DPSpritePalette>();
    // Clearing the log here lets a test compare the whole error text or count warnings without
    // entries from the set-up.
    eng::Log::ClearRecent();
  }
  eng::SpriteRenderer* sprite = nullptr;
  DPSpritePalette* palette = nullptr;
};

// Each channel is scaled to 0..15 and rounded; the first is then weighted by 16, the second added,
// and the sum divided by 256. For (0.1, 0.7) that is 2 x 16 + 10 = 42, so 42/256.
TEST(PaletteMap, TwoTintChannelsPackIntoSixteenLevelsEachRoundingHalvesToEven) {
  struct Case {
    float g, b, packed;
  } cases[] = {
      {1.f, 1.f, 255.f / 256.f}, {0.5f, 0.5f, 136.f / 256.f},            // 7.5 goes to 8 on both
      {0.3f, 0.f, 64.f / 256.f},                                         // 4.5 goes to 4
      {0.f, 0.3f, 4.f / 256.f},  {0.1f, 0.7f, (16.f * 2 + 10) / 256.f},  // 1.5 -> 2, 10.5 -> 10
      {0.f, 0.f, 0.f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(DPPaletteBase::map(c.g, c.b), c.packed) << c.g << "," << c.b;
  const eng::Vec2 back = DPPaletteBase::unmap(136.f / 256.f);
  // 136 is 8 x 16 + 8, so 0.5 comes back as 8/15, about 0.533. The round trip keeps the level and
  // not the exact tint.
  EXPECT_FLOAT_EQ(back.y, 8.f / 15.f);
}

TEST_F(PaletteSpriteTest, TheFeedPacksTintAndColumnAndUndoesAColourWrittenDirectly) {
  palette->SetPalette(Palette(4, 8), false);
  palette->SetPaletteIndex(1);
  sprite->SetSprite(
      eng::Sprite::Create(std::make_shared<eng::Texture2D>(32, 16), {0, 0, 32, 16}, {0.5f, 0.5f}));
  Frames(1);
  // Red and alpha carry the tint directly, green carries the packed green and blue, and blue
  // carries the column. The column is given at its centre: (1 + 0.5) / 4 = 0.375.
  EXPECT_EQ(sprite->color(), eng::Color(1, 255.f / 256.f, 0.375f, 1));
  const eng::MaterialPropertyBlock& b = sprite->propertyBlock();
  EXPECT_EQ(b.GetTexture("_PaletteTex"), palette->paletteTexture);
  // The first two numbers are one texel of the 4 x 8 palette, 1/4 and 1/8, and the last two are
  // its size.
  EXPECT_EQ(b.GetVector("_PaletteTextureSize"), (eng::Vec4{0.25f, 0.125f, 4, 8}));
  // Here the first two numbers are half a texel of the 32 x 16 sprite texture, with 0.0006 added
  // on the x axis only.
  EXPECT_EQ(b.GetVector("_SpriteSize"), (eng::Vec4{0.5f / 32 + 0.0006f, 0.5f / 16, 32, 16}));

  // Tinting goes through `color`; the renderer's own colour is overwritten in the same frame.
  struct Painter : eng::Component {
    eng::SpriteRenderer* target = nullptr;
    // This writes on every frame during Update, so the check below holds only if the palette feed
    // runs later in the frame.
    void Update() override { target->SetColor({0.2f, 0.2f, 0.2f, 1}); }
  };
  E().CreateObject("Painter")->AddComponent<Painter>()->target = sprite;
  palette->color = {0.5f, 0.5f, 0.5f, 0.25f};
  Frames(1);
  // The tint 0.5 packs to 8 x 16 + 8 = 136, and the column part stays 0.375 because the tint does
  // not touch it.
  EXPECT_EQ(sprite->color(), eng::Color(0.5f, 136.f / 256.f, 0.375f, 0.25f));
}

TEST_F(PaletteSpriteTest, WithoutATextureNothingIsFedAndTheSizesAreZero) {
  sprite->SetColor({0.1f, 0.2f, 0.3f, 1});
  palette->SetPaletteIndex(2);
  Frames(1);
  // With no texture there is no column 2 to select, so the index stays 0.
  EXPECT_EQ(palette->PaletteIndex(), 0);
  EXPECT_EQ(sprite->color(), eng::Color(0.1f, 0.2f, 0.3f, 1));
  EXPECT_FALSE(sprite->HasPropertyBlock());
  EXPECT_EQ(palette->CalcPixelSize(), (eng::Vec4{}));
  EXPECT_EQ(palette->CalcSpriteSize(), (eng::Vec4{}));
  // The counts fall back to 1 and not to 0, unlike the sizes above.
  EXPECT_EQ(palette->GetNumPalettes(), 1);
  EXPECT_EQ(palette->GetNumColors(), 1);
}

TEST_F(PaletteSpriteTest, ColumnsStepAroundAndAnOutOfRangeColumnIsRefused) {
  palette->SetPalette(Palette(3, 4), true);
  palette->PrevPalette();
  // Stepping back from column 0 of three wraps to 2, and the next step forward wraps to 0.
  EXPECT_EQ(palette->PaletteIndex(), 2);
  EXPECT_EQ(palette->CurrentPaletteIndex, 2);
  palette->NextPalette();
  EXPECT_EQ(palette->PaletteIndex(), 0);
  palette->SetPaletteIndex(1);
  palette->SetPaletteIndex(3);  // the width itself
  // Columns run from 0 to 2, so 3 is refused with an error and the earlier choice of 1 stands;
  // SetPaletteIndex does not wrap as the steps do.
  EXPECT_EQ(palette->PaletteIndex(), 1);
  EXPECT_EQ(qmtest::RecentErrors(), "Palette index out of range!\n");
  // A palette over 32 rows is taken with a warning.
  palette->SetPalette(Palette(2, 33), true);
  EXPECT_EQ(eng::Log::CountOf(eng::LogKind::Warning), 1u);
  EXPECT_EQ(palette->GetNumColors(), 33);
  // Column 1 would exist in the new palette too, yet this SetPalette call goes back to column 0.
  EXPECT_EQ(palette->PaletteIndex(), 0);
}

TEST_F(PaletteSpriteTest, APaletteImageOfTheUiIsFedThroughItsMaterialAndColour) {
  eng::Object* o = E().CreateObject("Palette image");
  auto* image = o->AddComponent<eng::Image>();
  auto* ui = o->AddComponent<DPSpritePaletteUI>();
  ui->paletteMaterial =
      std::make_shared<eng::Material>("palette", eng::Shader::Find("DP Shaders/Sprite Palette"));
  ui->SetPalette(Palette(2, 4), false);
  ui->SetPaletteIndex(1);
  Frames(1);
  // The packing is the same as for a sprite; with two columns the centre of column 1 is (1 + 0.5)
  // / 2 = 0.75.
  EXPECT_EQ(image->color(), eng::Color(1, 255.f / 256.f, 0.75f, 1));
  auto m = image->materialForRendering();
  ASSERT_NE(m, nullptr);
  // The palette values are written to the copy, so images that share paletteMaterial can each show
  // their own palette.
  EXPECT_NE(m, ui->paletteMaterial);  // a fresh copy
  EXPECT_EQ(m->GetTexture("_PaletteTex"), ui->paletteTexture);
  EXPECT_EQ(m->GetVector("_PaletteTextureSize"), (eng::Vec4{0.5f, 0.25f, 2, 4}));
}

}  // namespace
