// Placeholder art, the built-in font, the window's key and pad translation, and the quads the
// scene becomes (no display needed).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/collider2d.h"
#include "engine/render/light.h"
#include "engine/render/render_system.h"
#include "engine/window/bitmap_font.h"
#include "engine/window/family_art.h"
#include "engine/window/overlay.h"
#include "engine/window/placeholder_art.h"
#include "engine/window/scene_draw.h"
#include "engine/window/sdl_input.h"
#include "tests/engine/window/demo_room.h"
#include "tests/support/engine_fixture.h"

namespace eng {
namespace {

using placeholder::TileClass;

TileSet Atlas64() {
  TileSet ts;
  ts.name = "test_tiles";
  ts.tile_size = 16;
  ts.columns = ts.rows = 64;
  return ts;
}

TEST(PlaceholderArt, TileClassesGoByColumnBands) {
  const std::pair<int, TileClass> cases[] = {
      {0, TileClass::Ground},      {15, TileClass::Ground},
      {16, TileClass::Platform},   {23, TileClass::Platform},
      {24, TileClass::Water},      {31, TileClass::Water},
      {32, TileClass::Background}, {39, TileClass::Background},
      {40, TileClass::Decoration}, {43, TileClass::Decoration},
      {44, TileClass::Ladder},     {47, TileClass::Ladder},
      {48, TileClass::Decoration}, {55, TileClass::Decoration},
      {56, TileClass::Hazard},     {63, TileClass::Hazard},
      {64, TileClass::Ground},     {64 * 20 + 17, TileClass::Platform},
      {4095, TileClass::Hazard},
  };
  for (auto [tile, cls] : cases) EXPECT_EQ(placeholder::ClassOfTile(tile), cls) << tile;
  // The classes a person must tell apart have different colours.
  const TileClass all[] = {TileClass::Ground,     TileClass::Platform,   TileClass::Water,
                           TileClass::Background, TileClass::Decoration, TileClass::Ladder,
                           TileClass::Hazard};
  for (TileClass a : all) {
    for (TileClass b : all) {
      if (a != b) {
        EXPECT_NE(placeholder::TileClassColor(a), placeholder::TileClassColor(b));
      }
    }
  }
}

// Terrain tiles show their class colour, rim and top-left corner mark; decoration and hazards
// stand on nothing; only the debug overlay's picture shows the tiles' numbers.
TEST(PlaceholderArt, TileSetPictureShowsClassRimCornerMarkAndNumbersOnlyForTheOverlay) {
  const TileSet ts = Atlas64();
  auto plain = placeholder::MakeTileSetTexture(ts);
  auto numbered = placeholder::MakeTileSetTexture(ts, true);
  ASSERT_EQ(plain->width(), 1024);
  ASSERT_EQ(plain->height(), 1024);
  // The digits' band of a tile, as a string of pixels that differ from the plain picture's.
  auto ink_of = [&](int tile) {
    const int x0 = (tile % 64) * 16, y0 = plain->height() - (tile / 64 + 1) * 16;
    std::string band;
    for (int y = y0 + 4; y < y0 + 12; ++y)
      for (int x = x0 + 1; x < x0 + 15; ++x)
        band.push_back(numbered->GetPixel32(x, y) == plain->GetPixel32(x, y) ? '.' : '#');
    return band;
  };
  for (int tile : {0, 5, 18, 26, 34, 1540, 1800, 3100}) {
    SCOPED_TRACE(tile);
    const TileClass cls = placeholder::ClassOfTile(tile);
    // Tile 0 is the top-left cell; textures keep their bottom row first.
    const int x0 = (tile % 64) * 16, y0 = plain->height() - (tile / 64 + 1) * 16;
    for (const auto& tex : {plain, numbered}) {
      EXPECT_EQ(tex->GetPixel32(x0 + 12, y0 + 2), placeholder::TileClassColor(cls));
      EXPECT_EQ(tex->GetPixel32(x0 + 12, y0 + 3), placeholder::TileClassColor(cls));
      EXPECT_EQ(tex->GetPixel32(x0 + 13, y0 + 13), placeholder::TileClassColor(cls));
      EXPECT_EQ(tex->GetPixel32(x0, y0), placeholder::TileRimColor(cls));
      EXPECT_EQ(tex->GetPixel32(x0 + 15, y0 + 15), placeholder::TileRimColor(cls));
      // The corner mark sits top-left only.
      EXPECT_EQ(tex->GetPixel32(x0 + 2, y0 + 13), placeholder::TileMarkColor(cls));
      EXPECT_NE(tex->GetPixel32(x0 + 2, y0 + 2), placeholder::TileMarkColor(cls));
    }
    EXPECT_NE(ink_of(tile).find('#'), std::string::npos) << "no digits drawn for the overlay";
    // Shading: the tile is more than its fill and rim.
    int other = 0;
    for (int y = y0 + 1; y < y0 + 15; ++y)
      for (int x = x0 + 1; x < x0 + 15; ++x) {
        const Color32 c = plain->GetPixel32(x, y);
        other += c != placeholder::TileClassColor(cls) && c != placeholder::TileMarkColor(cls);
      }
    EXPECT_GT(other, 4) << "no shading";
  }
  // Without the overlay no tile shows its number: two tiles of a class look the same.
  auto tile_pixels = [](const Texture2D& t, int tile) {
    std::vector<Color32> px;
    const int x0 = (tile % 64) * 16, y0 = t.height() - (tile / 64 + 1) * 16;
    for (int y = y0; y < y0 + 16; ++y)
      for (int x = x0; x < x0 + 16; ++x) px.push_back(t.GetPixel32(x, y));
    return px;
  };
  EXPECT_EQ(tile_pixels(*plain, 5), tile_pixels(*plain, 7));
  EXPECT_EQ(tile_pixels(*plain, 1540), tile_pixels(*plain, 1541));
  EXPECT_NE(ink_of(5), ink_of(7));
  EXPECT_NE(ink_of(1540), ink_of(1541));
  // Decoration, ladders and hazards: see-through corners, something drawn in the middle band.
  for (int tile : {40, 44, 2100, 60, 4095}) {
    SCOPED_TRACE(tile);
    const int x0 = (tile % 64) * 16, y0 = plain->height() - (tile / 64 + 1) * 16;
    EXPECT_EQ(plain->GetPixel32(x0, y0 + 15).a, 0);
    EXPECT_EQ(plain->GetPixel32(x0 + 15, y0 + 15).a, 0);
    int drawn = 0;
    for (int y = y0; y < y0 + 8; ++y)
      for (int x = x0; x < x0 + 16; ++x) drawn += plain->GetPixel32(x, y).a > 0;
    EXPECT_GT(drawn, 20);
  }
}

TEST(PlaceholderArt, SpritePictureHasNameColourRimAndInitials) {
  const std::pair<const char*, const char*> names[] = {
      {"Main Camera", "MC"}, {"coin", "CO"}, {"Vizu", "VI"}, {"x", "X"},
      {"_3d box", "3B"},     {"", ""},       {"--", ""}};
  for (auto [name, initials] : names) EXPECT_EQ(placeholder::Initials(name), initials) << name;
  EXPECT_EQ(placeholder::NameColor("Coin"), placeholder::NameColor("Coin"));
  EXPECT_NE(placeholder::NameColor("Coin"), placeholder::NameColor("Door"));

  auto tex = placeholder::MakeSpriteTexture("Coin", 16, 16);
  ASSERT_EQ(tex->width(), 16);
  const Color32 fill = placeholder::NameColor("Coin");
  EXPECT_EQ(tex->GetPixel32(12, 2), fill);
  EXPECT_NE(tex->GetPixel32(0, 0), fill);  // rim
  int ink = 0;
  for (int y = 1; y < 15; ++y)
    for (int x = 1; x < 15; ++x) ink += tex->GetPixel32(x, y) != fill;
  EXPECT_GT(ink, 10) << "initials drawn";
  // Sides are kept within 4 .. 256.
  EXPECT_EQ(placeholder::MakeSpriteTexture("Huge", 2000, 1)->width(), 256);
  EXPECT_EQ(placeholder::MakeSpriteTexture("Huge", 2000, 1)->height(), 4);
}

// The interaction sign is a yellow panel with the glyph of what it is for in dark ink: the "!" of
// something to use (a save circle) is a column over a dot, the door's "^" differs from it.
TEST(PlaceholderArt, InteractionSignShowsTheGlyphOfItsSprite) {
  const std::pair<const char*, const char*> glyphs[] = {{"hud_sprites/0", "^"}, {"hud_sprites/1", "..."},
                                                        {"hud_sprites/4", "!"}, {"hud_sprites/32", "X"},
                                                        {"hud_sprites/33", "M"}, {"hud_sprites/7", "?"}};
  for (auto [sprite, glyph] : glyphs) EXPECT_EQ(placeholder::SignGlyph(sprite), glyph) << sprite;
  const Color32 yellow{242, 220, 90, 255};
  auto sign = [&](const char* sprite) {
    return placeholder::MakeFamilyTexture(placeholder::Family::Sign, placeholder::Pose::Standing, yellow, sprite,
                                          16, 16);
  };
  auto use = sign("hud_sprites/4");
  // Ink: dark pixels; the "!" at scale 2 is 2 pixels wide, 6 high, a gap of 2 and a 2-pixel dot.
  std::vector<int> ink_rows(16, 0);
  int ink = 0, body = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const Color32 c = use->GetPixel32(x, y);
      if (c.a == 255 && c.r < 60 && c.g < 60) ++ink, ++ink_rows[static_cast<size_t>(y)];
      if (c == yellow) ++body;
    }
  EXPECT_GT(body, 100) << "the panel is yellow";
  EXPECT_EQ(ink, 16);  // 2 x 6 + 2 x 2
  int gaps = 0;
  for (int y = 1; y < 15; ++y) gaps += ink_rows[static_cast<size_t>(y)] == 0 && ink_rows[static_cast<size_t>(y - 1)] > 0;
  EXPECT_EQ(gaps, 2) << "a dot under a column";
  auto door = sign("hud_sprites/0");
  int differ = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) differ += door->GetPixel32(x, y) != use->GetPixel32(x, y);
  EXPECT_GT(differ, 4);
}

TEST(BitmapFont, GlyphsAndWidths) {
  EXPECT_EQ(placeholder::TextWidth("12"), 7);
  EXPECT_EQ(placeholder::TextWidth("12", 3), 21);
  EXPECT_EQ(placeholder::TextWidth(""), 0);
  EXPECT_TRUE(placeholder::GlyphPixel('1', 1, 0));
  EXPECT_FALSE(placeholder::GlyphPixel('1', 0, 0));
  EXPECT_EQ(placeholder::Glyph('a'), placeholder::Glyph('A'));
  EXPECT_EQ(placeholder::Glyph('~'), placeholder::Glyph('?'));
  EXPECT_FALSE(placeholder::GlyphPixel(' ', 1, 2));
  EXPECT_FALSE(placeholder::GlyphPixel('8', 3, 0));  // outside the glyph
}

TEST(SdlInput, KeysPadButtonsAndAxes) {
  const std::pair<int32_t, Key> keys[] = {
      {SDLK_a, Key::A},           {SDLK_z, Key::Z},
      {SDLK_0, Key::Alpha0},      {SDLK_9, Key::Alpha9},
      {SDLK_F1, Key::F1},         {SDLK_F12, Key::F12},
      {SDLK_UP, Key::UpArrow},    {SDLK_LEFT, Key::LeftArrow},
      {SDLK_KP_5, Key::Keypad5},  {SDLK_KP_ENTER, Key::KeypadEnter},
      {SDLK_SPACE, Key::Space},   {SDLK_RETURN, Key::Return},
      {SDLK_ESCAPE, Key::Escape}, {SDLK_LSHIFT, Key::LeftShift},
      {SDLK_RALT, Key::RightAlt}, {SDLK_BACKQUOTE, Key::BackQuote},
  };
  for (auto [sdl, key] : keys) {
    ASSERT_TRUE(sdl_input::KeyFromSdl(sdl)) << sdl;
    EXPECT_EQ(*sdl_input::KeyFromSdl(sdl), key) << KeyName(key);
  }
  EXPECT_FALSE(sdl_input::KeyFromSdl(SDLK_PRINTSCREEN));

  EXPECT_EQ(sdl_input::PadButtonFromSdl(SDL_CONTROLLER_BUTTON_A), GamepadButton::South);
  EXPECT_EQ(sdl_input::PadButtonFromSdl(SDL_CONTROLLER_BUTTON_Y), GamepadButton::North);
  EXPECT_EQ(sdl_input::PadButtonFromSdl(SDL_CONTROLLER_BUTTON_DPAD_LEFT), GamepadButton::DpadLeft);
  EXPECT_EQ(sdl_input::PadButtonFromSdl(SDL_CONTROLLER_BUTTON_START), GamepadButton::Start);
  EXPECT_FALSE(sdl_input::PadButtonFromSdl(SDL_CONTROLLER_BUTTON_TOUCHPAD));
  // SDL counts stick y downward; the engine's up is positive. Triggers run 0..1.
  EXPECT_FLOAT_EQ(sdl_input::PadAxisValue(GamepadAxis::LeftY, -32768), 1.f);
  EXPECT_FLOAT_EQ(sdl_input::PadAxisValue(GamepadAxis::RightY, 32767), -1.f);
  EXPECT_FLOAT_EQ(sdl_input::PadAxisValue(GamepadAxis::LeftX, 32767), 1.f);
  EXPECT_FLOAT_EQ(sdl_input::PadAxisValue(GamepadAxis::LeftTrigger, 32767), 1.f);
  EXPECT_FLOAT_EQ(sdl_input::PadAxisValue(GamepadAxis::RightTrigger, 0), 0.f);
  EXPECT_EQ(sdl_input::PadAxisFromSdl(SDL_CONTROLLER_AXIS_TRIGGERLEFT), GamepadAxis::LeftTrigger);
}

// Which drawn corner (bottom-left, bottom-right, top-right, top-left) shows the picture's
// top-left corner, for each combination of tile flags.
TEST(SceneDraw, TileFlagsMoveThePicturesTopLeftCorner) {
  enum { BL, BR, TR, TL };
  struct Case {
    bool fx, fy, rot;
    int corner;
  };
  const Case cases[] = {
      {false, false, false, TL}, {true, false, false, TR}, {false, true, false, BL}, {true, true, false, BR},
      {false, false, true, TR},  {true, false, true, TL},  {false, true, true, BR},  {true, true, true, BL},
  };
  for (const Case& c : cases) {
    Vec2 uv[4];
    OrientedUVs({0, 0}, {1, 1}, c.fx, c.fy, c.rot, uv);
    int found = -1;
    for (int i = 0; i < 4; ++i)
      if (uv[i] == Vec2{0, 1}) found = i;
    EXPECT_EQ(found, c.corner) << "flip x " << c.fx << " flip y " << c.fy << " turn " << c.rot;
  }
  // A sub-rectangle of an atlas keeps its bounds.
  Vec2 uv[4];
  OrientedUVs({0.25f, 0.5f}, {0.5f, 0.75f}, true, false, false, uv);
  EXPECT_EQ(uv[0], (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(uv[2], (Vec2{0.25f, 0.75f}));
}

class SceneDrawTest : public qmtest::EngineTest {
 protected:
  std::vector<DrawQuad> CollectMain(Vec2 offset = {}) {
    std::vector<DrawQuad> quads;
    Draw().Collect(ViewSpec::OfCamera(*Camera2D::main(), offset), quads);
    return quads;
  }
  static Vec2 Centre(const DrawQuad& q) { return (q.pos[0] + q.pos[2]) * 0.5f; }
  // Made once the fixture's engine exists.
  SceneDraw& Draw() {
    if (!draw_) draw_ = std::make_unique<SceneDraw>(E());
    return *draw_;
  }
  std::unique_ptr<SceneDraw> draw_;
};

TEST_F(SceneDrawTest, RoomBecomesQuadsInDrawOrderAndOnlyWhatTheViewSees) {
  E().screen().SetSize(1280, 720);
  qmtest::DemoRoom room = qmtest::BuildDemoRoom(E(), kTileFlipX);
  auto quads = CollectMain();
  // The view spans x 2.2 .. 37.8 and y -4 .. 16: ground columns 2..38 (3 rows), the platform,
  // the water, the background block, the marked tile and the coin.
  const int ground = 37 * 3, platform = 5, water = 12, background = 20;
  ASSERT_EQ(static_cast<int>(quads.size()), ground + platform + water + background + 1 + 1);

  auto* atlas = Draw().TileSetPicture(E().Service<RenderSystem>().GetTileSet()).get();
  int first_main = -1, coin_at = -1, first_water = -1, last_background = -1;
  for (int i = 0; i < static_cast<int>(quads.size()); ++i) {
    const Vec2 c = Centre(quads[i]);
    if (quads[i].texture != atlas) {
      coin_at = i;
      continue;
    }
    if (c.x >= 2 && c.x <= 6 && c.y >= 5 && c.y <= 8) last_background = i;
    if (c.y <= 2.5f && first_main < 0) first_main = i;
    if (c.x >= 25 && c.x <= 30 && c.y >= 3 && c.y <= 4 && first_water < 0) first_water = i;
  }
  // bg_tiles order 0 (background), bg_tiles order 10 (main layer), game_objects (coin), fg_tiles (water).
  EXPECT_LT(last_background, first_main);
  EXPECT_LT(first_main, coin_at);
  EXPECT_LT(coin_at, first_water);

  // The marked tile: its cell, with the picture mirrored (top-left of the tile shown top-right).
  auto marked = std::find_if(quads.begin(), quads.end(), [](const DrawQuad& q) {
    return Centre(q) == Vec2{qmtest::DemoRoom::kMarkedX, qmtest::DemoRoom::kMarkedY};
  });
  ASSERT_NE(marked, quads.end());
  EXPECT_EQ(marked->pos[0], (Vec2{19.5f, 5.5f}));
  EXPECT_EQ(marked->pos[2], (Vec2{20.5f, 6.5f}));
  Vec2 uv_min, uv_max;
  E().Service<RenderSystem>().GetTileSet().TileUV(qmtest::DemoRoom::kMarked, &uv_min, &uv_max);
  EXPECT_EQ(marked->uv[2], (Vec2{uv_min.x, uv_max.y}));  // top-right corner shows the tile's top-left

  // Looking elsewhere: nothing but what is there.
  EXPECT_TRUE(CollectMain({0, 200}).empty());
  // A camera that does not see the coin's layer leaves it out.
  room.coin->object()->SetLayer(5);
  room.camera->SetCullingMask(~(1 << 5));
  EXPECT_EQ(static_cast<int>(CollectMain().size()), ground + platform + water + background + 1);
}

TEST_F(SceneDrawTest, SpritesTakeColourFlipsAndLitTint) {
  E().screen().SetSize(1280, 720);
  qmtest::DemoRoom room = qmtest::BuildDemoRoom(E());
  auto coin_quad = [&] {
    for (const DrawQuad& q : CollectMain())
      if (q.texture != Draw().TileSetPicture(E().Service<RenderSystem>().GetTileSet()).get()) return q;
    ADD_FAILURE() << "no coin";
    return DrawQuad{};
  };
  DrawQuad q = coin_quad();
  EXPECT_EQ(q.pos[0], (Vec2{16.5f, 4.5f}));  // 16 x 16 pixels at 16 per unit, pivot in the middle
  EXPECT_EQ(q.color[0], (Color32{255, 255, 255, 255}));
  room.coin->SetFlipX(true);
  room.coin->SetColor({1, 0, 0, 0.5f});
  q = coin_quad();
  EXPECT_EQ(q.pos[0], (Vec2{17.5f, 4.5f}));  // the left edge of the picture is now on the right
  EXPECT_EQ(q.uv[0], (Vec2{0, 0}));
  EXPECT_EQ(q.color[2], (Color32{255, 0, 0, 128}));

  // Lit material: ambient plus lights; unlit ones ignore both.
  room.coin->SetColor(Color::White());
  room.coin->SetFlipX(false);
  E().Service<LightingState>().SetAmbientLight({0.5f, 0.5f, 0.5f, 1});
  EXPECT_EQ(coin_quad().color[0], (Color32{255, 255, 255, 255}));
  room.coin->SetSharedMaterial(std::make_shared<Material>("lit coin", Shader::Find("sprite_lit")));
  EXPECT_EQ(coin_quad().color[0], (Color32{128, 128, 128, 255}));
  Object* lamp = E().CreateObject("Lamp");
  lamp->transform().SetPosition({20, 5, 0});
  Light2D* light = lamp->AddComponent<Light2D>();
  light->SetColor({1, 0, 0, 1});
  light->SetRange(4);
  light->SetIntensity(1);
  q = coin_quad();
  // Corner (16.5, 4.5) is 3.54 from the lamp, whose light fades to nothing at 4; (17.5, 4.5) is nearer.
  const float d = Vec2::Distance({16.5f, 4.5f}, {20, 5});
  EXPECT_NEAR(q.color[0].r, 255 * (0.5f + (1 - d / 4)), 1);
  EXPECT_EQ(q.color[0].g, 128);
  EXPECT_GT(q.color[1].r, q.color[0].r);
  light->SetEnabled(false);
  EXPECT_EQ(coin_quad().color[1], (Color32{128, 128, 128, 255}));
}

TEST_F(SceneDrawTest, DebugOverlayOutlinesCollidersByLayerAndFillsTriggers) {
  E().screen().SetSize(1280, 720);
  qmtest::BuildDemoRoom(E());
  Object* ground = E().CreateObject("Ground");
  ground->SetLayer(8);
  ground->transform().SetPosition({20, 1, 0});
  ground->AddComponent<BoxCollider2D>()->SetSize({40, 3});
  Object* zone = E().CreateObject("Zone");
  zone->SetLayer(20);
  zone->transform().SetPosition({12, 10, 0});
  auto* circle = zone->AddComponent<CircleCollider2D>();
  circle->SetIsTrigger(true);
  circle->SetRadius(2);

  OverlayCanvas canvas(1280, 720);
  DrawDebugOverlay(E(), ViewSpec::OfCamera(*Camera2D::main()), DebugOverlayInfo{16.7f}, canvas);
  int ground_lines = 0, zone_fill = 0, zone_lines = 0;
  const Color32 g = ToColor32(DebugLayerColor(8)), z = ToColor32(DebugLayerColor(20));
  const Color32 zf = ToColor32({DebugLayerColor(20).r, DebugLayerColor(20).g, DebugLayerColor(20).b, 0.25f});
  for (const DrawQuad& q : canvas.quads()) {
    ground_lines += q.color[0] == g;
    zone_lines += q.color[0] == z;
    zone_fill += q.color[0] == zf;
  }
  EXPECT_EQ(ground_lines, 4);
  EXPECT_EQ(zone_lines, 24);
  EXPECT_EQ(zone_fill, 22);
  // The ground box's top edge lies at y 2.5: pixel row (2.5 - -4) * 36 = 234.
  bool top_edge = false;
  for (const DrawQuad& q : canvas.quads())
    if (q.color[0] == g && std::fabs((q.pos[0].y + q.pos[2].y) * 0.5f - 234.f) < 1.f) top_edge = true;
  EXPECT_TRUE(top_edge);
}

TEST_F(SceneDrawTest, DebugOverlayLinesTellTheHerosPlaceWhileHeIsLive) {
  E().screen().SetSize(1280, 720);
  qmtest::BuildDemoRoom(E());
  const ViewSpec view = ViewSpec::OfCamera(*Camera2D::main());
  auto lines = DebugOverlayLines(E(), view, DebugOverlayInfo{20.f});
  ASSERT_EQ(lines.size(), 2u) << "no hero, no hero line";
  EXPECT_EQ(lines[0], "FRAME 20.0 MS  50 FPS");
  EXPECT_EQ(lines[1].rfind("CAM ", 0), 0u);

  Object* hero = E().CreateObject("Hero");
  hero->SetTag("Player");
  hero->transform().SetPosition({44.3f, 3.5f, 0});
  lines = DebugOverlayLines(E(), view, DebugOverlayInfo{20.f});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], "HERO 44.3 3.5");
  hero->SetActive(false);
  EXPECT_EQ(DebugOverlayLines(E(), view, DebugOverlayInfo{20.f}).size(), 2u);
}

}  // namespace
}  // namespace eng
