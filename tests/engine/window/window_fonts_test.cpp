// The window measures and draws texts with the installed fonts while it is open and leaves the
// fixed headless metrics behind when it closes; the family table of the placeholder sprites.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_system.h"
#include "engine/window/family_art.h"
#include "engine/window/real_fonts.h"
#include "engine/window/window.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/virtual_display.h"

namespace eng {
namespace {

class WindowFontsTest : public qmtest::EngineTest {};

TEST_F(WindowFontsTest, TheOpenWindowMeasuresWithTheInstalledFontsAndDrawsTheirGlyphs) {
  QM_REQUIRE_DISPLAY();
  Object* canvas = E().CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  Object* label = E().CreateObject("Label", &canvas->transform());
  RectTransformOf(label).SetSizeDelta({400, 100});
  auto* text = label->AddComponent<RichText>();
  text->SetFontSize(20);
  text->SetText("Will you wait? 你醒了！");
  const float headless = text->preferredWidth();
  EXPECT_FLOAT_EQ(headless, 20 * (14 * 0.5f + 1 * 0.5f + 4 * 1.f));  // 15 narrow, 4 wide characters

  std::string err;
  auto window = Window::Open(E(), {.width = 640, .height = 360}, &err);
  ASSERT_TRUE(window) << err;
  ASSERT_NE(window->realFonts(), nullptr);
  EXPECT_EQ(&E().Service<UISystem>().fontMetrics(), window->realFonts());
  const float real = text->preferredWidth();
  EXPECT_NE(real, headless);
  EXPECT_GT(real, 20 * 4.f);
  EXPECT_TRUE(text->missingCharacters().empty());
  ASSERT_TRUE(RunWindowFrames(E(), *window, {.frames = 1, .screenshot = {}}, &err)) << err;
  // Every visible character was rasterised into the atlas once (14 different ones).
  EXPECT_EQ(window->realFonts()->cachedGlyphs(), 14u);
  ASSERT_FALSE(window->realFonts()->pages().empty());

  window.reset();
  EXPECT_EQ(dynamic_cast<const RealFonts*>(&E().Service<UISystem>().fontMetrics()), nullptr);
  EXPECT_FLOAT_EQ(text->preferredWidth(), headless);
}

TEST(FamilyTable, TheShippedTableSortsSpritesAndBadRulesNameTheirCulprit) {
  const std::string bad_family = R"({"families": [{"family": "dragon", "sheets": ["x"]}]})";
  EXPECT_NE(qmtest::MessageOf([&] {
              placeholder::FamilyTable::FromJson(bad_family, "art");
            }).find("Unknown family. Culprit: dragon"),
            std::string::npos);
  const std::string bad_colour = R"({"families": [{"family": "foe", "color": "red"}]})";
  EXPECT_NE(
      qmtest::MessageOf([&] { placeholder::FamilyTable::FromJson(bad_colour, "art"); }).find("Culprit:"),
      std::string::npos);
  const std::string bad_pose = R"({"hero_poses": {"dancing": ["a"]}})";
  EXPECT_NE(qmtest::MessageOf([&] {
              placeholder::FamilyTable::FromJson(bad_pose, "art");
            }).find("Unknown pose. Culprit: dancing"),
            std::string::npos);
}

class FamilyArtTest : public qmtest::EngineTest {};

TEST_F(FamilyArtTest, SpritesAreSortedBySheetParentAndNameAndTheHeroShowsItsPose) {
  auto text = E().resources().LoadText("engine/placeholder_art.json");
  ASSERT_TRUE(text);
  const placeholder::FamilyTable table =
      placeholder::FamilyTable::FromJson(*text, "engine/placeholder_art.json");
  Object* vizu = E().CreateObject("Vizu");
  Object* graphic = E().CreateObject("Graphic", &vizu->transform());
  Object* enemy = E().CreateObject("EnemySlime");
  Object* anim = E().CreateObject("AnimObject", &enemy->transform());
  Object* heart = E().CreateObject("HeartGraphic");
  Object* other = E().CreateObject("Lamp post");
  using placeholder::Family;
  EXPECT_EQ(table.Classify(*graphic, "vizu/1_0", "").family, Family::Hero);
  EXPECT_EQ(table.Classify(*anim, "q1_slime/4_1", "").family, Family::Foe);
  EXPECT_EQ(table.Classify(*anim, "unknown/0", "").family, Family::Foe);  // by its parent
  EXPECT_EQ(table.Classify(*heart, "hud_sprites/0", "").family, Family::Heart);
  EXPECT_EQ(table.Classify(*other, "particle_sprites/2", "").family, Family::Effect);
  EXPECT_EQ(table.Classify(*other, "nothing/2", "").family, Family::Thing);
  // Tile sprite 0, the covers and hazes the rooms tint and fade, is flat white: a white cover
  // shows white and a red haze red (every pixel the tint's colour, no rim).
  const auto cover_rule = table.Classify(*other, "q1_tile_sprites/0", "");
  EXPECT_EQ(cover_rule.family, Family::Fill);
  EXPECT_EQ(table.Classify(*other, "q1_tile_sprites/1", "").family, Family::Thing);
  const auto cover = placeholder::MakeFamilyTexture(
      Family::Fill, placeholder::Pose::Standing,
      cover_rule.color.value_or(placeholder::FamilyColor(Family::Fill)), "AT", 16, 16);
  for (const Color32& c : cover->GetPixels32()) ASSERT_EQ(c, (Color32{255, 255, 255, 255}));
  // Tile 255 is the hazes' picture: the same flat tint, but the room always shows through it, even
  // with the haze at full strength.
  const auto haze_rule = table.Classify(*other, "q1_tile_sprites/255", "");
  EXPECT_EQ(haze_rule.family, Family::Haze);
  EXPECT_EQ(table.Classify(*other, "q1_tile_sprites/25", "").family, Family::Thing);
  const auto haze = placeholder::MakeFamilyTexture(
      Family::Haze, placeholder::Pose::Standing,
      haze_rule.color.value_or(placeholder::FamilyColor(Family::Haze)), "AT", 16, 16);
  for (const Color32& c : haze->GetPixels32()) {
    ASSERT_EQ((Color32{c.r, c.g, c.b, 255}), (Color32{255, 255, 255, 255}));
    ASSERT_LE(c.a, 96);
    ASSERT_GT(c.a, 0);
  }
  // A moving ladder's picture is a ladder as its tiles draw one: two rails down its length, rungs
  // across, nothing between them (the room behind shows).
  Object* shuttle = E().CreateObject("MovingLadder");
  Object* rails = E().CreateObject("Graphic", &shuttle->transform());
  EXPECT_EQ(table.Classify(*rails, "moving_ladder", "").family, Family::Ladder);
  const auto ladder =
      placeholder::MakeFamilyTexture(Family::Ladder, placeholder::Pose::Standing,
                                     placeholder::FamilyColor(Family::Ladder), "Graphic", 16, 80);
  int rail_pixels = 0, rung_rows = 0;
  for (int y = 0; y < 80; ++y) {
    rail_pixels += (ladder->GetPixel32(3, y).a == 255) + (ladder->GetPixel32(12, y).a == 255);
    rung_rows += ladder->GetPixel32(8, y).a == 255;
  }
  EXPECT_EQ(rail_pixels, 160);
  EXPECT_GE(rung_rows, 2 * 15);  // a rung every 5 pixels, two pixels deep
  EXPECT_LT(rung_rows, 40);
  EXPECT_EQ(ladder->GetPixel32(0, 0).a, 0);
  // A crate (a carried thing's sheet) is a box, filled to its corners, in its own colour; a coin
  // (a pickup's tile) and a loot item stay the item's diamond, empty at the corners.
  Object* crate = E().CreateObject("Graphic", &E().CreateObject("Liftable")->transform());
  Object* coin = E().CreateObject("Graphic", &E().CreateObject("Pickup")->transform());
  Object* loot = E().CreateObject("Graphic", &E().CreateObject("Item")->transform());
  EXPECT_EQ(table.Classify(*crate, "liftable_sprites/17", "").family, Family::Crate);
  EXPECT_EQ(table.Classify(*coin, "q1_tiles/5", "").family, Family::Item);
  EXPECT_EQ(table.Classify(*loot, "item_sprites/3", "").family, Family::Item);
  EXPECT_EQ(table.Classify(*other, "fruit_anim/0", "").family, Family::Item);
  const auto box = placeholder::MakeFamilyTexture(Family::Crate, placeholder::Pose::Standing,
                                                  placeholder::FamilyColor(Family::Crate), "L", 16, 16);
  const auto diamond = placeholder::MakeFamilyTexture(Family::Item, placeholder::Pose::Standing,
                                                      placeholder::FamilyColor(Family::Item), "L", 16, 16);
  for (auto [x, y] :
       {std::pair{0, 0}, std::pair{15, 0}, std::pair{0, 15}, std::pair{15, 15}, std::pair{1, 1}}) {
    EXPECT_EQ(box->GetPixel32(x, y).a, 255) << x << "," << y;
    EXPECT_EQ(diamond->GetPixel32(x, y).a, 0) << x << "," << y;
  }
  EXPECT_NE(placeholder::FamilyColor(Family::Crate), placeholder::FamilyColor(Family::Item));
  // Its planks and brace: inside the frame both the wood and its seams show.
  int wood = 0, seams = 0;
  const Color32 body = placeholder::FamilyColor(Family::Crate);
  for (int y = 3; y < 13; ++y)
    for (int x = 3; x < 13; ++x) (box->GetPixel32(x, y) == body ? wood : seams) += 1;
  EXPECT_GT(wood, 40);
  EXPECT_GT(seams, 10);
  // Room pieces with a look of their own rather than the plain thing's flat square: the floating
  // stone tile, both cacti and the campfire's wood. A tile number's rule names that number only
  // (tile 240 is not tile 24), and the tiles beside them stay plain things.
  const struct {
    const char* sprite;
    const char* family;
    bool solid;  // fills its corners (a block of the room), else the room shows round its outline
  } pieces[] = {
      {"q1_tile_sprites/40", "block", true},   {"q1_tile_sprites/44", "cactus", false},
      {"q1_tile_sprites/45", "cactus", false}, {"q1_tile_sprites/24", "logs", false},
      {"q1_tile_sprites/240", "thing", true},  {"q1_tile_sprites/4", "thing", true},
      {"q1_tile_sprites/41", "thing", true},
  };
  for (const auto& piece : pieces) {
    SCOPED_TRACE(piece.sprite);
    const auto match = table.Classify(*other, piece.sprite, "bg_tiles");
    EXPECT_STREQ(placeholder::FamilyName(match.family), piece.family);
    const auto pic = placeholder::MakeFamilyTexture(
        match.family, placeholder::Pose::Standing,
        match.color.value_or(placeholder::FamilyColor(match.family)), "AT", 16, 16);
    EXPECT_EQ(pic->GetPixel32(0, 15).a == 255 && pic->GetPixel32(15, 15).a == 255, piece.solid);
    // Inside its rim a flat square is one colour; these show stones, spines or bark and cut ends.
    std::set<std::tuple<int, int, int, int>> inside;
    for (int y = 2; y < 14; ++y)
      for (int x = 2; x < 14; ++x) {
        const Color32 c = pic->GetPixel32(x, y);
        inside.insert({c.r, c.g, c.b, c.a});
      }
    EXPECT_EQ(inside.size() > 1, std::string_view(piece.family) != "thing") << inside.size();
  }
  // A cactus is green and the logs are brown (red over green over blue), not the name's colour.
  for (auto [name, green] : {std::pair{"cactus", true}, std::pair{"logs", false}}) {
    const Color32 c = placeholder::FamilyColor(placeholder::FamilyFromName(name).value_or(Family::Thing));
    EXPECT_EQ(c.g > c.r && c.g > c.b, green) << name;
    EXPECT_EQ(c.r > c.g && c.g > c.b, !green) << name;
  }
  // The hero's clips by what its states play (run, sprint, jump and fall, ladder, swimming, carrying
  // and the carried jump, the first strike, the throw), then clips the table does not name, by the
  // words of their names.
  using placeholder::Pose;
  const std::pair<const char*, Pose> clips[] = {
      {"vizu_0", Pose::Standing},       {"vizu_1", Pose::Walking},     {"vizu_21", Pose::Walking},
      {"vizu_3", Pose::Jumping},        {"vizu_2", Pose::Jumping},     {"vizu_6", Pose::Climbing},
      {"vizu_30", Pose::Walking},       {"vizu_136", Pose::Swimming},  {"vizu_23", Pose::Carrying},
      {"vizu_25", Pose::Carrying},      {"vizu_17", Pose::Attacking},  {"vizu_26", Pose::Attacking},
      {"hero_attack", Pose::Attacking}, {"hero_idle", Pose::Standing}, {"carry_jump", Pose::Carrying},
      {"ladder_up", Pose::Climbing},    {"air_fall", Pose::Jumping},   {"no clip", Pose::Standing},
  };
  for (const auto& [clip, pose] : clips) EXPECT_EQ(table.PoseOfClip(clip), pose) << clip;

  // Poses draw differently; the hero's own colour is in every pose and no palette slot replaces it.
  auto pixels = [](const Texture2D& t) { return t.GetPixels32(); };
  const auto standing = placeholder::MakeFamilyTexture(
      Family::Hero, placeholder::Pose::Standing, placeholder::FamilyColor(Family::Hero), "Graphic", 24, 32);
  for (placeholder::Pose p :
       {placeholder::Pose::Walking, placeholder::Pose::Jumping, placeholder::Pose::Climbing,
        placeholder::Pose::Swimming, placeholder::Pose::Carrying, placeholder::Pose::Attacking}) {
    SCOPED_TRACE(static_cast<int>(p));
    const auto t = placeholder::MakeFamilyTexture(Family::Hero, p, placeholder::FamilyColor(Family::Hero),
                                                  "Graphic", 24, 32);
    EXPECT_NE(pixels(*t), pixels(*standing));
    const auto index = placeholder::MakeFamilyIndexTexture(Family::Hero, p, "Graphic", 24, 32, 6);
    int own = 0;
    for (const Color32& c : pixels(*index)) own += c == placeholder::kHeroScarf;
    EXPECT_GT(own, 10);
  }
  // A foe's middle is drawn (the picture of a sprite stands where the sprite is).
  const auto foe = placeholder::MakeFamilyTexture(
      Family::Foe, placeholder::Pose::Standing, placeholder::FamilyColor(Family::Foe), "AnimObject", 18, 12);
  EXPECT_EQ(foe->width(), 18);
  EXPECT_EQ(foe->height(), 12);
  EXPECT_EQ(foe->GetPixel32(9, 6).a, 255);
}

}  // namespace
}  // namespace eng
