// Files as the map editor writes them: the shapes of its collision objects, per-tile shapes in a
// tile set, and the tile-layer formats the game does not read.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/level/level_test_support.h"

namespace leveltest {
namespace {

std::string ReadSample() {
  std::ifstream in(fs::path(qmtest::DataDir()) / "Levels" / "editor_sample.xml", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST_F(LevelTest, TheEditorsSizelessBoxesAndPointsAreRefusedByName) {
  const std::string sample = ReadSample();
  const std::string first_box = "  <object id=\"5\" x=\"0\" y=\"80\" width=\"320\" height=\"16\"/>\n";
  ASSERT_NE(sample.find(first_box), std::string::npos);
  struct Case {
    const char* name;
    std::string object;  // put into the collision group after its first box
    std::string message;
    std::string line_of = "<object id=\"10\"";  // where the reader stood
  };
  const std::vector<Case> cases = {
      // One self-closed element: one object, which does not take the next object as its shape.
      {"sizeless_box", "  <object id=\"10\" x=\"32\" y=\"16\"/>\n",
       "'solid_collisions' object 10 (x 32, y 16) needs the attribute 'width' (a box needs a position and a "
       "size)"},
      {"box_without_height", "  <object id=\"10\" x=\"32\" y=\"16\" width=\"16\"/>\n",
       "'solid_collisions' object 10 (x 32, y 16) needs the attribute 'height'"},
      {"point", "  <object id=\"10\" name=\"spawn\" x=\"32\" y=\"16\">\n   <point/>\n  </object>\n",
       "'solid_collisions' object 10 'spawn' (x 32, y 16) is a point; collision objects are boxes, polygons "
       "and "
       "polylines",
       "<point/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = sample;
    text.insert(text.find(first_box) + first_box.size(), c.object);
    // The room's error points at the object's line (the point's own element).
    ExpectBuildError(c.name, text, c.message, c.line_of);
    // The box before it was built; no empty one-way edge was made of it.
    EXPECT_EQ(LiveTerrain().size(), 1u);
    EXPECT_TRUE(builder->one_way_colliders.empty());
  }
  // The same in a world-map terrain group.
  std::string text = sample;
  text.insert(text.find(first_box) + first_box.size(), cases[0].object);
  text.replace(text.find("name=\"solid_collisions\""), 23, "name=\"map_terrain\"");
  ExpectBuildError("sizeless_zone", text, "'map_terrain' object 10 (x 32, y 16) needs the attribute 'width'",
                   "<object id=\"10\"");
}

TEST_F(LevelTest, ATileSetsPerTileShapesAreNoGroup) {
  // Shapes inside a tile set, then the meta group: the meta group is still the first group.
  const std::string tileset =
      " <tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4\" "
      "columns=\"2\">\n"
      "  <tile id=\"1\">\n   <objectgroup draworder=\"index\" id=\"2\">\n"
      "    <object id=\"1\" x=\"0\" y=\"0\" width=\"16\" height=\"16\"/>\n   </objectgroup>\n  </tile>\n "
      "</tileset>\n";
  const std::string meta =
      " <objectgroup name=\"meta\">\n  <object name=\"config\" type=\"id=1;follow=vertical\" x=\"0\" y=\"0\" "
      "width=\"32\" height=\"32\"/>\n </objectgroup>\n";
  // Unindented: the layer follows the tile set's end tag with no white space between them.
  std::string flat = tileset;
  flat.pop_back();
  Write("tile_shapes", MapXml(2, 1, tileset + meta + Layer("front", 2, 1, {3, 4})));
  Write("tile_shapes_flat", MapXml(2, 1, flat + Layer("front", 2, 1, {3, 4}).substr(1) + meta));
  for (const char* room : {"tile_shapes", "tile_shapes_flat"}) {
    SCOPED_TRACE(room);
    camera->SetOuterboxLimits(1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(Open(room));
    EXPECT_EQ(AllErrors(), "");
    EXPECT_EQ(camera->ConfigValue(1, CameraLogic::FOLLOW_BEHAVIOR), 3.f);
    EXPECT_TRUE(LiveTerrain().empty());
    EXPECT_EQ(Tile(0, 0, 0), 2);
    EXPECT_EQ(Tile(1, 0, 0), 3);
  }
}

TEST_F(LevelTest, TileDataTheGameDoesNotReadNamesTheLayerAndTheAttribute) {
  const std::string fix = " is not read; save the map with Base64 + zlib";
  auto layer = [](const std::string& data) {
    return " <layer name=\"front_ground\" width=\"2\" height=\"1\">\n  " + data + "\n </layer>\n";
  };
  std::string infinite =
      MapXml(2, 1,
             layer("<data encoding=\"base64\" compression=\"zlib\">\n   <chunk x=\"0\" y=\"0\" "
                   "width=\"16\" height=\"16\">eJw=</chunk>\n  </data>"));
  infinite.replace(infinite.find("<map "), 5, "<map infinite=\"1\" ");
  struct Case {
    const char* name;
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"csv", MapXml(2, 1, layer("<data encoding=\"csv\">\n1,2\n</data>")),
       "layer 'front_ground': data encoding 'csv'" + fix},
      {"gzip",
       MapXml(
           2, 1,
           layer(
               "<data encoding=\"base64\" compression=\"gzip\">H4sIAJ9jMWsC/2NkYGBgAmIAfBeBAwgAAAA=</data>")),
       "layer 'front_ground': data compression 'gzip'" + fix},
      {"plain", MapXml(2, 1, layer("<data encoding=\"base64\">AQAAAAIAAAA=</data>")),
       "layer 'front_ground': data without a 'compression' (plain Base64)" + fix},
      {"xml_tiles", MapXml(2, 1, layer("<data>\n   <tile gid=\"1\"/>\n   <tile gid=\"2\"/>\n  </data>")),
       "layer 'front_ground': data without an 'encoding' (tiles written as XML elements)" + fix},
      {"infinite", infinite,
       "layer 'front_ground': tile data in chunks (the map's infinite=\"1\") is not read; save the map with "
       "a fixed "
       "size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectBuildError(c.name, c.text, c.message, "<data");
  }
  // A layer the game does not draw is not read, whatever its format.
  Write("csv_notes",
        MapXml(2, 1,
               " <layer name=\"notes\" width=\"2\" height=\"1\">\n  <data encoding=\"csv\">\n1,2\n"
               "</data>\n </layer>\n" +
                   Layer("front", 2, 1, {5, 6})));
  ASSERT_TRUE(Open("csv_notes"));
  EXPECT_EQ(AllErrors(), "");
  EXPECT_EQ(Tile(1, 0, 0), 5);
}

}  // namespace
}  // namespace leveltest
