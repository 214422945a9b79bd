// Palette sprites in the window's draw: slot pixels take the selected column's colours, tinted by
// the unpacked tint and lit by the scene for the lit shader.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/light.h"
#include "engine/render/render_system.h"
#include "engine/window/placeholder_art.h"
#include "engine/window/scene_draw.h"
#include "tests/engine/window/demo_room.h"
#include "tests/support/engine_fixture.h"

namespace eng {
namespace {

class PaletteDrawTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    E().screen().SetSize(1280, 720);
    room = qmtest::BuildDemoRoom(E());
    draw = std::make_unique<SceneDraw>(E());
    // Two columns of three slots: column 0 red, green, blue; column 1 white, grey, black.
    palette = std::make_shared<Texture2D>(2, 3);
    const Color32 cols[2][3] = {{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}},
                                {{255, 255, 255, 255}, {128, 128, 128, 255}, {0, 0, 0, 255}}};
    for (int x = 0; x < 2; ++x)
      for (int y = 0; y < 3; ++y) palette->SetPixel32(x, y, cols[x][y]);
    palette->Apply(false, true);  // released as the combiners release theirs
    // A 2 x 2 picture naming slots 0, 1 / 2 and a see-through pixel.
    auto index = std::make_shared<Texture2D>(2, 2);
    index->SetPixel32(0, 0, {0, 0, 0, 255});
    index->SetPixel32(1, 0, {1, 0, 0, 255});
    index->SetPixel32(0, 1, {2, 0, 0, 255});
    index->SetPixel32(1, 1, {0, 0, 0, 0});
    room.coin->SetSprite(Sprite::Create(index, {0, 0, 2, 2}, {0.5f, 0.5f}, 2));
    Feed(0, {1, 1, 1, 1});
  }
  // What the palette component writes: the palette texture and the packed colour.
  void Feed(int column, Color tint) {
    room.coin->SetSharedMaterial(std::make_shared<Material>("palette", Shader::Find(shader)));
    MaterialPropertyBlock b;
    b.SetTexture("_PaletteTex", palette);
    room.coin->SetPropertyBlock(b);
    auto n = [](float v) { return std::nearbyint(15.f * v); };
    room.coin->SetColor({tint.r, (16.f * n(tint.g) + n(tint.b)) / 256.f, (column + 0.5f) / 2.f, tint.a});
  }
  DrawQuad CoinQuad() {
    std::vector<DrawQuad> quads;
    draw->Collect(ViewSpec::OfCamera(*Camera2D::main()), quads);
    for (const DrawQuad& q : quads)
      if (q.texture && q.texture->name().find('@') != std::string::npos) return q;
    ADD_FAILURE() << "no palette sprite drawn";
    return {};
  }
  Color32 Px(const DrawQuad& q, int x, int y) {
    return q.texture->drawPixels()[static_cast<size_t>(y * 2 + x)];
  }

  qmtest::DemoRoom room;
  std::shared_ptr<Texture2D> palette;
  const char* shader = "DP Shaders/Sprite Palette";
  std::unique_ptr<SceneDraw> draw;  // made once the engine exists
};

TEST_F(PaletteDrawTest, SlotsTakeTheSelectedColumnsColours) {
  DrawQuad q = CoinQuad();
  EXPECT_EQ(Px(q, 0, 0), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(Px(q, 1, 0), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(Px(q, 0, 1), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(Px(q, 1, 1).a, 0);
  EXPECT_EQ(q.color[0], (Color32{255, 255, 255, 255}));  // white tint unpacked
  Feed(1, {1, 1, 1, 1});
  q = CoinQuad();
  EXPECT_EQ(Px(q, 1, 0), (Color32{128, 128, 128, 255}));
  EXPECT_EQ(Px(q, 0, 1), (Color32{0, 0, 0, 255}));
}

TEST_F(PaletteDrawTest, TheTintIsUnpackedAndTheLitVariantTakesTheScenesLight) {
  Feed(0, {1, 0.6f, 0.2f, 0.5f});
  EXPECT_EQ(CoinQuad().color[0], (Color32{255, 153, 51, 128}));
  E().Service<LightingState>().SetAmbientLight({0.5f, 0.5f, 0.5f, 1});
  EXPECT_EQ(CoinQuad().color[0], (Color32{255, 153, 51, 128}));  // the unlit shader ignores it
  shader = "DP Shaders/Sprite Palette Lighting";
  Feed(0, {1, 1, 1, 1});
  EXPECT_EQ(CoinQuad().color[0], (Color32{128, 128, 128, 255}));
}

TEST_F(PaletteDrawTest, APaletteSpriteWithoutArtShowsThePlaceholderSlots) {
  room.coin->SetSprite(Sprite::Create(nullptr, {0, 0, 16, 16}, {0.5f, 0.5f}, 16));
  DrawQuad q = CoinQuad();
  const auto& px = q.texture->drawPixels();
  EXPECT_EQ(px[0], (Color32{255, 0, 0, 255}));                                 // rim: slot 0
  EXPECT_EQ(px[static_cast<size_t>(1 * 16 + 1)], (Color32{0, 0, 255, 255}));   // lower half: slot 2
  EXPECT_EQ(px[static_cast<size_t>(14 * 16 + 1)], (Color32{0, 255, 0, 255}));  // upper half: slot 1
}

}  // namespace
}  // namespace eng
