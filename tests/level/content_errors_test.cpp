// Bad content in a room: numbers out of range in collision objects, breakable pieces that name
// areas far beyond the map, and settings texts whose values lack pieces or numbers.
#include <algorithm>
#include <climits>

#include "tests/level/level_test_support.h"
#include "tests/support/sfx_record.h"

namespace leveltest {
namespace {

TEST_F(LevelTest, CollisionBoxNumbersOutOfRangeNameTheAttributeAndTheObject) {
  // The same box goes before and after object 3, so a build that gets through yields three pieces
  // and one that stops at object 3 yields one. At y 112 with height 16 it ends at pixel 128, the
  // bottom edge of an 8-row map of 16-pixel tiles.
  const std::string box = "  <object id=\"1\" x=\"0\" y=\"112\" width=\"16\" height=\"16\"/>\n";
  struct Case {
    const char* name;
    std::string attributes;  // of object 3
    // Some rows give only a part of the text, such as the attribute and the object, so these
    // expectations don't pin down the wording in front of it.
    std::string message;     // "" = builds
  };
  // Two limits are told apart. 1e30 fits a float, whose largest value is about 3.4e38, but is no
  // tile cell; 1e40 already fails as a float and gets the "Single" message. x_far stays inside
  // both: 1600000 / 16 is column 100000, which an int holds easily.
  const std::vector<Case> cases = {
      {"x_huge", "x=\"1e30\" y=\"0\" width=\"16\" height=\"16\"",
       "Value was either too large or too small for a tile cell: \"1e30\"; attribute 'x' of "
       "'solid_collisions' object 3"},
      {"y_huge", "x=\"0\" y=\"-1e30\" width=\"16\" height=\"16\"",
       "attribute 'y' of 'solid_collisions' object 3"},
      {"width_huge", "x=\"0\" y=\"0\" width=\"1e30\" height=\"16\"",
       "attribute 'width' of 'solid_collisions' object 3"},
      {"height_nan", "x=\"0\" y=\"0\" width=\"16\" height=\"NaN\"",
       "attribute 'height' of 'solid_collisions' object 3"},
      {"x_infinite", "x=\"Infinity\" y=\"0\" width=\"16\" height=\"16\"",
       "attribute 'x' of 'solid_collisions' object 3"},
      {"x_beyond_float", "x=\"1e40\" y=\"0\" width=\"16\" height=\"16\"",
       "Value was either too large or too small for a Single: \"1e40\"; attribute 'x' of 'solid_collisions' "
       "object 3"},
      {"x_not_a_number", "x=\"12px\" y=\"0\" width=\"16\" height=\"16\"",
       "Input string was not in a correct format: \"12px\"; attribute 'x' of 'solid_collisions' object 3"},
      // Far off the map is no error: the box stands where it is told.
      {"x_far", "x=\"1600000\" y=\"-80000\" width=\"320000\" height=\"16\"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text =
        MapXml(8, 8, Objects("solid_collisions", box + "  <object id=\"3\" " + c.attributes + "/>\n" + box));
    if (c.message.empty()) {
      // The case's name is also the room's name, so names in the table must differ or one room
      // would be written over another.
      Write(c.name, text);
      ASSERT_TRUE(Open(c.name));
      EXPECT_EQ(AllErrors(), "");
      EXPECT_EQ(LiveTerrain().size(), 3u);
      continue;
    }
    ExpectBuildError(c.name, text, c.message, "<object id=\"3\"");
    // The build stops at the bad object, so the copy behind it is not made. A count of 1 also
    // shows that no pieces of the previous case's room are still live.
    EXPECT_EQ(LiveTerrain().size(), 1u);  // the box before it
  }
}

TEST_F(LevelTest, BreakingAPieceThatNamesAHugeAreaErasesTheMapOnly) {
  // Every cell is filled with id 3, which reads back from the tile map as 2, one less; an erased
  // cell reads -1.
  std::vector<uint32_t> ids(64, 3);
  const std::string layer = Layer("front", 8, 8, ids);
  // The piece covers cell (1, 1). Grown by 2000000000 on both sides, the area would be 4000000001
  // cells wide, more than the 2147483647 an int holds, although each edge still fits.
  Write("shave",
        MapXml(8, 8,
               layer + Objects("solid_collisions",
                               "  <object x=\"16\" y=\"16\" width=\"16\" height=\"16\" "
                               "type=\"destroyed_by_bomb;layers_to_erase=0;shave_extra=2000000000\"/>\n")));
  // tiles_to_erase takes the place of the piece's own cell: the area runs from (2, 2) past the
  // map's end, so the piece's cell (1, 1) keeps its tile.
  Write("far_area",
        MapXml(
            8, 8,
            layer + Objects("solid_collisions",
                            "  <object x=\"16\" y=\"16\" width=\"16\" height=\"16\" type=\"destroyed_by_bomb;"
                            "layers_to_erase=0;tiles_to_erase=tmx(2/2),tmx(100000/100000)\"/>\n")));
  // These corners fit a float but no int. They have to be limited to the map before they serve as
  // cell numbers, since converting such a float to int is undefined in C++.
  Write("huge_area",
        MapXml(
            8, 8,
            layer + Objects("solid_collisions",
                            "  <object x=\"16\" y=\"16\" width=\"16\" height=\"16\" type=\"destroyed_by_bomb;"
                            "layers_to_erase=0;tiles_to_erase=tmx(-1e30/-1e30),tmx(1e30/1e30)\"/>\n")));
  struct Case {
    const char* room;
    int first_row, first_column;  // the erased cells: these rows and columns to the map's end
  };
  for (const Case& c : {Case{"shave", 0, 0}, Case{"far_area", 2, 2}, Case{"huge_area", 0, 0}}) {
    SCOPED_TRACE(c.room);
    ASSERT_TRUE(Open(c.room)) << AllErrors();
    // One live piece means the room starts unbroken; the index 0 below relies on it too.
    ASSERT_EQ(LiveTerrain().size(), 1u) << AllErrors();
    LiveTerrain()[0]->DealDmgToTerrain(Bomb());
    EXPECT_EQ(qmtest::LastCommonSfx(), 171);
    // For far_area the 6 x 6 block from (2, 2) to (7, 7) must read -1 and the remaining 28 cells
    // 2; for the other two rooms all 64 cells are gone.
    for (int r = 0; r < 8; ++r)
      for (int col = 0; col < 8; ++col)
        ASSERT_EQ(Tile(col, r, 0), r >= c.first_row && col >= c.first_column ? -1 : 2) << col << "," << r;
    // The broken state is remembered: the next build erases the same again and leaves the piece out.
    ASSERT_TRUE(Open(c.room));
    EXPECT_EQ(AllErrors(), "");
    EXPECT_TRUE(LiveTerrain().empty());
    // Cell (7, 7) lies in the erased area of all three rooms, so a single probe is enough to show
    // that the rebuild erased again.
    EXPECT_EQ(Tile(7, 7, 0), -1);
  }
  // Any numbers: only the map's cells are visited, and no sum overflows.
  for (int x = 0; x < 4; ++x) builder->tile_map->SetTile(x, 0, 1, 1);
  // The builder still holds huge_area, the loop's last room, whose layer 0 is empty by now; that
  // is why the tiles were put on layer 1. This area lies wholly past the map, so nothing may be
  // erased.
  builder->EraseTiles("1", INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0);
  EXPECT_FALSE(builder->tile_map->IsEmpty(0, 0, 1));
  // Now the area covers everything and the last argument is at its limit as well. INT_MIN less
  // INT_MAX is -4294967295, which would overflow if it were worked out in int.
  builder->EraseTiles("1", INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX);
  EXPECT_TRUE(builder->tile_map->IsEmpty(0, 0, 1));
  // Column 3 is the last of the four tiles set above, so the erasing did not end after the first
  // cell.
  EXPECT_TRUE(builder->tile_map->IsEmpty(3, 0, 1));
}

TEST_F(LevelTest, SettingsErrorsNameTheObjectTheKeyAndTheCount) {
  // Position and size are valid in all these objects, so only the settings text can make the build
  // fail.
  const std::string at = " x=\"32\" y=\"32\" width=\"16\" height=\"16\"";
  auto object = [&](const std::string& kind, const std::string& type) {
    return Objects("objects", "  <object name=\"" + kind + "\" type=\"" + type + "\"" + at + "/>\n");
  };
  struct Case {
    const char* name;
    std::string body;
    std::string message;
  };
  // Counts leave out the leading word: "pulsate_range,1" has one number of the three needed. Piece
  // numbers include it and start at 1, so in "rotate,1,fast" the word "fast" is piece 3. The
  // values 64 and 14 are the first ones past their ranges, 0 to 63 and 0 to 13.
  const std::vector<Case> cases = {
      {"bulb_behavior", object("bulb", "color=ffffff;behavior=pulsate_range,1"),
       "'behavior' of 'bulb' needs 3 numbers after 'pulsate_range'. Culprit: pulsate_range,1"},
      {"spot_colors", object("spotlight", "color_behavior=sine,ff0000,00ff00,1"),
       "'color_behavior' of 'spotlight' needs 4 values after 'sine'. Culprit: sine,ff0000,00ff00,1"},
      {"bulb2_flag", object("bulb2", "range"), "'range' of 'bulb2' needs a value (range=...)"},
      {"bulb_word", object("bulb", "behavior=rotate,1,fast"),
       "'behavior' of 'bulb': piece 3 needs a number: Input string was not in a correct format: \"fast\". "
       "Culprit: "
       "rotate,1,fast"},
      {"lighting_word", object("lighting", "intensity=bright"),
       "'intensity' of 'lighting' needs a number: Input string was not in a correct format: \"bright\""},
      {"at_sort", object("AT", "anim=2;sort=bg_tiles"), "'sort' of 'AT' needs 2 values. Culprit: bg_tiles"},
      {"at_control", object("AT", "anim=2;control_id=64"),
       "'control_id' of 'AT' must be 0 to 63. Culprit: 64"},
      {"terrain_shave",
       Objects("solid_collisions",
               "  <object x=\"0\" y=\"0\" width=\"16\" height=\"16\" "
               "type=\"destroyed_by_bomb;shave_extra=lots\"/>\n"),
       "'shave_extra' of 'terrain' needs an integer: Input string was not in a correct format: \"lots\""},
      {"art_anim",
       Objects("meta", "  <object name=\"level_art\">\n   <properties>\n" +
                           Property("bg0", "graphic=sky;anim=3") + "   </properties>\n  </object>\n"),
       "'anim' of 'level_art' needs 2 numbers. Culprit: 3"},
      {"pack_number",
       Objects("meta", "  <object name=\"GIS_PACK\">\n   <properties>\n" + Property("14-late", "x") +
                           "   </properties>\n  </object>\n"),
       "'GIS_PACK' names script pack 14; the packs are 0 to 13. Culprit: 14-late"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The line of the object, or of the property that failed.
    const std::string needle = c.body.find("<property ") != std::string::npos ? "<property " : "<object ";
    // The space at the end of "<object " matters: without it the text would also match the
    // "<objectgroup" line that comes before the object.
    ExpectBuildError(c.name, MapXml(4, 4, c.body), c.message, needle);
  }
  // A script's control number names itself too.
  EXPECT_EQ(qmtest::MessageOf([&] { builder->GetControlledAnimTile(64); }),
            "An animated tile's control number is 0 to 63. Culprit: 64");
}

// Shapes the editor lets through: a polygon of fewer than 3 points or a polyline of 1 builds no
// collider, and numbers whose tile cells no int holds (polygon points, the camera area) or zoom
// levels outside -1 to 3 fail naming the object; a terrain enumeration that is no name of its list
// names kind, key and value.
TEST_F(LevelTest, EditorShapesAndNumbersOutOfRangeNameTheirObject) {
  // No width or height is given here: a polygon or polyline takes its extent from its points,
  // unlike a box.
  auto shape = [](const std::string& attrs, const std::string& child) {
    return Objects("solid_collisions", "  <object id=\"7\" " + attrs + ">\n   " + child + "\n  </object>\n");
  };
  auto config = [](const std::string& attrs) {
    return Objects("meta", "  <object name=\"config\" " + attrs + "/>\n");
  };
  struct Case {
    const char* name;
    std::string body;
    std::string message;
    // Faults in the points are found once the reader has moved on to the child element, so those
    // rows give "<poly", which fits both shapes. polygon_x_huge fails on the object's own
    // attribute and keeps the default.
    const char* needle = "<object ";  // the line the reader was on
  };
  // "nan" needs its own row because it compares false with both bounds: a test like v < -1 || v >
  // 3 would let it through. 999 shows that a terrain enumeration given as a number is held to its
  // list as well.
  const std::vector<Case> cases = {
      {"polygon_2", shape("x=\"0\" y=\"0\"", "<polygon points=\"0,0 16,0\"/>"),
       "A polygon needs at least 3 points; its 'points' hold 2. Culprit: 0,0 16,0; 'solid_collisions' object "
       "7",
       "<poly"},
      {"polyline_1", shape("x=\"0\" y=\"0\"", "<polyline points=\"0,0\"/>"),
       "A polyline needs at least 2 points; its 'points' hold 1. Culprit: 0,0; 'solid_collisions' object 7",
       "<poly"},
      {"polygon_huge", shape("x=\"0\" y=\"0\"", "<polygon points=\"0,0 1e30,0 0,16\"/>"),
       "Value was either too large or too small for a tile cell: \"1e30\" in the 'points' of a polygon. "
       "Culprit: 0,0 1e30,0 0,16; 'solid_collisions' object 7",
       "<poly"},
      {"polygon_x_huge", shape("x=\"-1e30\" y=\"0\"", "<polygon points=\"0,0 16,0 0,16\"/>"),
       "Value was either too large or too small for a tile cell: \"-1e30\"; attribute 'x' of "
       "'solid_collisions' "
       "object 7"},
      {"polyline_nan", shape("x=\"0\" y=\"0\"", "<polyline points=\"0,0 nan,0\"/>"),
       "in the 'points' of a polyline", "<poly"},
      {"config_huge", config("type=\"id=0\" x=\"0\" y=\"0\" width=\"1e30\" height=\"64\""),
       "Value was either too large or too small for a tile cell: \"1e30\"; attribute 'width' of 'config'"},
      {"config_no_zoom", config("type=\"id=0;no_zoom=1e20\" x=\"0\" y=\"0\" width=\"64\" height=\"64\""),
       "'no_zoom' of 'config' must be a zoom level from -1 to 3. Culprit: 1e20"},
      {"config_allowance",
       config("type=\"id=0;zoom_allowance=nan\" x=\"0\" y=\"0\" width=\"64\" height=\"64\""),
       "'zoom_allowance' of 'config' must be a zoom level from -1 to 3. Culprit: nan"},
      {"terrain_profile",
       Objects("solid_collisions", Obj("x=\"0\" y=\"0\" width=\"16\" height=\"16\" type=\"profile=MUD\"")),
       "'profile' of 'terrain' names no value of its list (TILES, ... or a number from 0 to "},
      {"terrain_fx",
       Objects("solid_collisions",
               Obj("x=\"0\" y=\"0\" width=\"16\" height=\"16\" type=\"destroyed_FX=999\"")),
       "'destroyed_FX' of 'terrain' names no value of its list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectBuildError(c.name, MapXml(4, 4, c.body), c.message, c.needle);
  }
  // A triangle and a two-point edge build as before.
  Write("shapes_ok", MapXml(4, 4,
                            shape("x=\"0\" y=\"0\"", "<polygon points=\"0,0 16,0 0,16\"/>") +
                                Objects("solid_collisions",
                                        "  <object id=\"8\" x=\"0\" y=\"32\">\n   "
                                        "<polyline points=\"0,0 32,0\"/>\n  </object>\n")));
  ASSERT_TRUE(Open("shapes_ok"));
  EXPECT_EQ(AllErrors(), "");
  // The triangle and the edge sit in two groups, both named solid_collisions, and each group adds
  // one collider.
  EXPECT_EQ(LiveTerrain().size(), 2u);
}

}  // namespace
}  // namespace leveltest
