// The level file: tile layers, flip flags, group rules and their messages, malformed files.
#include <limits>
#include <optional>
#include <string>

#include "foes/creatures/world_map_foe_logic.h"
#include "port/tv_hud_logic.h"
#include "tests/level/level_test_support.h"

namespace leveltest {
namespace {

// Short names for the orientation bits that Flags() returns, so that the expected values below can
// be written as sums of them.
constexpr uint8_t X = LevelBuildLogic::kFlipX, Y = LevelBuildLogic::kFlipY, R = LevelBuildLogic::kRot90;

// Tile-map layers are handed out in file order, here back_a 0, front_a 1 and front_b 2, while sort
// numbers are counted apart for the back and the front side.
TEST_F(LevelTest, LayersAreNumberedInFileOrderWithSortNumbersPerSide) {
  Write("layers", MapXml(2, 1,
                         Layer("back_a", 2, 1, {11, 0}) + Layer("front_a", 2, 1, {21, 0}) +
                             Layer("front_b", 2, 1, {31, 0}) + Layer("decor", 2, 1, {41, 41})));
  ASSERT_TRUE(Open("layers")) << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  // Ids in the file are one above the tile they name, so 11 reads back as tile 10. An id of 0
  // means an empty cell, which reads back as -1.
  EXPECT_EQ(Tile(0, 0, 0), 10);
  EXPECT_EQ(Tile(0, 0, 1), 20);
  EXPECT_EQ(Tile(0, 0, 2), 30);
  EXPECT_EQ(Tile(0, 0, 3), -1);  // a layer named neither front nor back is read and ignored
  EXPECT_EQ(builder->tile_layers[0]->sort_layer(), int(GL::sort_layer_bg_tiles));
  EXPECT_EQ(builder->tile_layers[0]->sort_number(), 0);
  EXPECT_EQ(builder->tile_layers[1]->sort_layer(), int(GL::sort_layer_fg_tiles));
  EXPECT_EQ(builder->tile_layers[1]->sort_number(), 0);
  EXPECT_EQ(builder->tile_layers[2]->sort_layer(), int(GL::sort_layer_fg_tiles));
  // The second front layer sorts 5 above the first, while the first front layer starts at 0 again
  // although back_a came before it.
  EXPECT_EQ(builder->tile_layers[2]->sort_number(), 5);
  // Slot k sorts tile-map layer k; "Layer 0" is slot 5, the top (fadable) layer.
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(builder->tile_layers[k]->tile_layer_transform(), builder->tile_map->RenderGroup(k));
  EXPECT_EQ(builder->tile_layers[5]->tile_layer_transform()->object()->name(), "Layer 0");
  EXPECT_TRUE(builder->tile_layers[5]->top_tile_layer());
  EXPECT_FALSE(builder->tile_layers[0]->top_tile_layer());
  // The chunks drawn got their layer's sorting.
  eng::TileChunk* chunk = builder->tile_map->Chunk(2, 0);
  // An assertion that ends the test, because the next lines go through the pointer.
  ASSERT_NE(chunk, nullptr);
  // This chunk belongs to front_b, so it must carry the same pair as slot 2 above: the foreground
  // sort layer and number 5.
  EXPECT_EQ(chunk->meshRenderer()->sortingLayerID(), int(GL::sort_layer_fg_tiles));
  EXPECT_EQ(chunk->meshRenderer()->sortingOrder(), 5);
}

// The condition in "ql" is settled before a layer is numbered. front_hidden uses up neither a
// tile-map layer nor a sort number, so front_b becomes layer 1 with tile 30 and sort number 0,
// just as if the hidden layer were not in the file, and layer 2 stays empty.
TEST_F(LevelTest, ALayerWhoseConditionFailsTakesNoNumber) {
  Write("layers_ql", MapXml(1, 1,
                            Layer("back_a", 1, 1, {11}) +
                                Layer("front_hidden", 1, 1, {21}, Property("ql", "ALWAYS_FALSE")) +
                                Layer("front_b", 1, 1, {31}, Property("ql", "ALWAYS_TRUE"))));
  ASSERT_TRUE(Open("layers_ql"));
  EXPECT_EQ(AllErrors(), "");
  EXPECT_EQ(Tile(0, 0, 1), 30);
  EXPECT_EQ(Tile(0, 0, 2), -1);
  EXPECT_EQ(builder->tile_layers[1]->sort_number(), 0);
}

TEST_F(LevelTest, FlipBitsSelectTheTileFlagTable) {
  std::vector<uint32_t> ids;
  // The top three bits of a 32-bit id hold the flips: bit 29 diagonal, bit 30 vertical, bit 31
  // horizontal. The loop makes all eight mixes of them on id 5, one for each column.
  for (uint32_t i = 0; i < 8; ++i) ids.push_back(5u | (i << 29));
  Write("flips", MapXml(8, 1, Layer("front", 8, 1, ids)));
  ASSERT_TRUE(Open("flips"));
  // The diagonal flip alone gives X | R; the horizontal bit then toggles X and the vertical bit
  // toggles Y. Index 5 is horizontal and diagonal, so X cancels out and R is left; index 7 adds
  // the vertical bit to that and gives Y | R.
  const uint8_t expected[8] = {0, X | R, Y, X | Y | R, X, R, X | Y, Y | R};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Tile(i, 0, 0), 4);  // the same tile, whatever the flags
    EXPECT_EQ(Flags(i, 0, 0), expected[i]);
  }
  // The mirrored tile is drawn mirrored in X.
  builder->tile_map->Build();
  // The layer is one row without an empty cell, so the quad index equals the column. Quad 4 is the
  // id with only the horizontal bit, and quad 0 has no flip.
  const auto& quads = builder->tile_map->Chunk(0, 0)->quads();
  ASSERT_GE(quads.size(), 5u);
  EXPECT_FALSE(quads[0].flipX());
  EXPECT_TRUE(quads[4].flipX());
  EXPECT_EQ(quads[0].tile, quads[4].tile);
}

// Seven ids are given for a map of four cells. Cells are filled row by row, so cell (0, 1) takes
// the third id and (1, 1) the fourth, and the ids 5, 6 and 7 are dropped without an error.
TEST_F(LevelTest, TileDataLongerThanTheMapIsReadToWidthTimesHeight) {
  Write("long", MapXml(2, 2, Layer("front", 2, 2, {1, 2, 3, 4, 5, 6, 7})));
  ASSERT_TRUE(Open("long"));
  EXPECT_EQ(AllErrors(), "");
  EXPECT_EQ(Tile(0, 1, 0), 2);
  EXPECT_EQ(Tile(1, 1, 0), 3);
}

// Each case is a small room with one group or layer under test. It must either load with an empty
// error log or log exactly one error that holds the expected words and the file's path.
TEST_F(LevelTest, GroupRulesAndTheirMessages) {
  // This object has no name. That is enough for a collision group, but an "objects_a" or "zones"
  // group that holds nothing else is reported as empty, as two cases below rely on.
  const std::string box = "  <object id=\"1\" x=\"0\" y=\"0\" width=\"16\" height=\"16\"/>\n";
  struct Case {
    // Also used as the room's name and its file name, so it has to be a plain level name and
    // differ from the other cases.
    const char* name;
    std::string body;
    std::string message;  // "" = loads without an error
  };
  // The first two cases belong together: a room may do without a "meta" group, but if it has one,
  // no other group may stand before it.
  const std::vector<Case> cases = {
      {"meta_late",
       " <objectgroup name=\"solid_collisions\">\n" + box +
           " </objectgroup>\n <objectgroup name=\"meta\">\n"
           "  <object name=\"config\" x=\"0\" y=\"0\" width=\"16\" height=\"16\"/>\n </objectgroup>\n",
       "'meta' layer must occur first in TMX file!"},
      {"no_meta", " <objectgroup name=\"solid_collisions\">\n" + box + " </objectgroup>\n", ""},
      {"meta_empty", " <objectgroup name=\"meta\">\n </objectgroup>\n",
       "Camera Objects layer contains no configs! This puts the parser in a bad state and messes up level "
       "loading!"},
      {"meta_weird", " <objectgroup name=\"meta\">\n  <object name=\"sun\"/>\n </objectgroup>\n",
       "ERROR: Found an weird meta object layer definition. Could not create object: sun"},
      {"two_packs",
       " <objectgroup name=\"meta\">\n  <object name=\"GIS_PACK\">\n   <properties>\n" +
           Property("0-a", "x") +
           "   </properties>\n  </object>\n  <object name=\"GIS_PACK\">\n   <properties>\n" +
           Property("1-b", "y") + "   </properties>\n  </object>\n </objectgroup>\n",
       "More than 1 GIS_PACK TMX object found in level file!"},
      {"animated_empty", " <objectgroup name=\"animated_water\">\n </objectgroup>\n",
       "Animated Objects layer contains no objects! This puts the parser in a bad state and messes up the "
       "level "
       "loading!"},
      {"animated_ql_fails",
       " <objectgroup name=\"animated\">\n  <object name=\"AT\" type=\"ql=ALWAYS_FALSE;anim=2\" x=\"0\" "
       "y=\"0\" "
       "width=\"16\" height=\"16\"/>\n </objectgroup>\n",
       ""},
      {"animated_prop",
       " <objectgroup name=\"animated\">\n  <properties>\n" + Property("speed", "2") + "  </properties>\n" +
           "  <object name=\"AT\" type=\"anim=2\" x=\"0\" y=\"0\" width=\"16\" height=\"16\"/>\n "
           "</objectgroup>\n",
       "Encountered unrecognized top-level 'animated' property. Culprit: speed"},
      {"animated_kind",
       " <objectgroup name=\"animated\">\n  <object name=\"door\" x=\"0\" y=\"0\" width=\"16\" "
       "height=\"16\"/>\n "
       "</objectgroup>\n",
       "Unrecognized object found in 'animated' layer: door"},
      {"objects_unnamed", " <objectgroup name=\"objects_a\">\n" + box + " </objectgroup>\n",
       "An 'Objects' layer contained no objects! This puts the parser in a bad state and messes up the level "
       "loading!"},
      {"objects_prop",
       " <objectgroup name=\"objects\">\n  <properties>\n" + Property("qlx", "1") +
           "  </properties>\n </objectgroup>\n",
       "Encountered unrecognized top-level 'object_ground' property. Culprit: qlx"},
      {"zones_empty", " <objectgroup name=\"zones\">\n" + box + " </objectgroup>\n",
       "'zones' object layer is empty! That will cause parsing issues!"},
      {"layer_prop", Layer("front", 1, 1, {1}, Property("alpha", "1")),
       "Encountered unrecognized 'graphic tile layer' property. Culprit: alpha"},
      {"map_weird",
       " <objectgroup name=\"map_objects\">\n  <object name=\"loot\" x=\"0\" y=\"0\" width=\"16\" "
       "height=\"16\"/>\n "
       "</objectgroup>\n",
       "WARNING: Found an weird object definition in 'map_objects' layer. Could not create object: loot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.name, MapXml(1, 1, c.body));
    EXPECT_TRUE(Open(c.name));  // the load settles either way
    if (c.message.empty()) {
      EXPECT_EQ(AllErrors(), "");
    } else {
      // The count shows that one mistake is reported once, and it guards the reads of Errors()[0].
      // It relies on Errors() holding only what the latest load logged.
      ASSERT_EQ(Errors().size(), 1u) << AllErrors();
      EXPECT_NE(Errors()[0].find(c.message), std::string::npos) << Errors()[0];
      EXPECT_NE(Errors()[0].find("Levels/" + std::string(c.name) + ".xml"), std::string::npos);
    }
  }
  // The animated tile whose condition failed made nothing; the group still counted as not empty.
  EXPECT_EQ(eng::engine().pools().CountLive(builder->animated_tile_template), 0);
}

// The two rooms mean the same in XML and differ only in how the empty group is written. After the
// self-closing form the next group's box makes no terrain, and nothing is logged; with an end tag
// of its own the box is built. An empty group in a room file therefore needs a separate end tag.
TEST_F(LevelTest, AnEmptyCollisionGroupWrittenAsAnEmptyElementLosesTheNextGroup) {
  const std::string box_group =
      " <objectgroup name=\"solid_collisions\">\n  <object x=\"0\" y=\"0\" width=\"32\" height=\"16\"/>\n "
      "</objectgroup>\n";
  Write("lost_group", MapXml(4, 4, " <objectgroup name=\"solid_collisions\"/>\n" + box_group));
  Write("kept_group",
        MapXml(4, 4, " <objectgroup name=\"solid_collisions\">\n </objectgroup>\n" + box_group));
  ASSERT_TRUE(Open("lost_group"));
  EXPECT_EQ(AllErrors(), "");
  EXPECT_TRUE(LiveTerrain().empty());
  ASSERT_TRUE(Open("kept_group"));
  EXPECT_EQ(LiveTerrain().size(), 1u);
}

TEST_F(LevelTest, AnUnknownKindEndsItsGroupAndNamesItselfInAWarning) {
  // Begins with the quote that closes the name attribute, so each use below is the opening of an
  // object element, its kind, and then this text.
  const std::string obj = "\" x=\"0\" y=\"0\" width=\"16\" height=\"16\"/>\n";
  Write("kinds",
        MapXml(4, 4,
               " <objectgroup name=\"objects_a\">\n  <object name=\"door" + obj + "  <object name=\"bulb" +
                   obj + "  <object name=\"mystery" + obj + "  <object name=\"door" + obj +
                   "  <object name=\"bulb" + obj + " </objectgroup>\n <objectgroup name=\"objects_b\">\n" +
                   "  <object name=\"bulb" + obj + " </objectgroup>\n <objectgroup name=\"camera\">\n" +
                   "  <object name=\"bulb" + obj + " </objectgroup>\n"));
  ASSERT_TRUE(Open("kinds"));
  // An unknown kind is only a warning: the error log stays empty and the room is still usable.
  EXPECT_EQ(AllErrors(), "");
  // The door and bulb before "mystery" and the bulb of the next group; none after it, none in "camera".
  EXPECT_EQ(eng::engine().pools().CountLive(LightEngine::light_unit_template), 2);
  EXPECT_EQ(eng::engine().pools().CountLive(builder->door_template), 1);
  std::vector<std::string> warnings;
  for (const eng::LogEntry& e : eng::Log::Recent())
    if (e.kind == eng::LogKind::Warning) warnings.push_back(e.message);
  // One warning in all, so the door and bulb that follow "mystery", and the bulb in the "camera"
  // group, are passed over in silence.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("'mystery'"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("'kinds'"), std::string::npos) << warnings[0];
}

TEST_F(LevelTest, MalformedFilesEndTheLoadWithAnErrorAndTheGameGoesOn) {
  std::vector<uint32_t> ids(4, 1);
  std::string good = TileData(ids);
  // Sixteen bytes are the four 32-bit cells of a 2 by 2 map. Cutting the compressed stream in half
  // leaves valid base64 around it, so this case fails in the unpacking and not in the decoding
  // before it.
  std::vector<uint8_t> raw(16, 1);
  std::vector<uint8_t> z = eng::Deflate(raw);
  z.resize(z.size() / 2);
  struct Case {
    const char* name;
    std::string text;
    // Empty here means that any wording will do, since a search for an empty string succeeds at
    // once. An error is still required, unlike in the table of the group rules, where empty stands
    // for a load without one.
    std::string message;
  };
  const std::vector<Case> cases = {
      {"bad_xml", "<map width=\"2\" height=\"2\">\n <layer name=\"front\"", ""},
      {"bad_base64", MapXml(2, 2, LayerXml("front", 2, 2, "@@@@not base64")), ""},
      {"cut_zlib", MapXml(2, 2, LayerXml("front", 2, 2, eng::Base64Encode(std::span<const uint8_t>(z)))), ""},
      {"short_data", MapXml(2, 2, Layer("front", 2, 2, {1, 2, 3})), ""},
      {"too_tall", MapXml(2, 200, Layer("front", 2, 1, {1, 2})), "rows high"},
      {"too_wide", MapXml(600, 2, ""), "columns wide"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.name, c.text);
    // Set by hand, as if a room change were under way, so that the check after the load shows that
    // a failed build clears it too.
    QM2::level_load_in_progress = true;
    EXPECT_TRUE(Open(c.name));
    EXPECT_FALSE(QM2::level_load_in_progress);
    ASSERT_EQ(Errors().size(), 1u) << AllErrors();
    EXPECT_NE(Errors()[0].find("Levels/" + std::string(c.name) + ".xml"), std::string::npos) << Errors()[0];
    EXPECT_NE(Errors()[0].find(c.message), std::string::npos) << Errors()[0];
    // The broken room still becomes the current one. Only a name that is refused outright leaves
    // the old name in place.
    EXPECT_EQ(LevelBuildLogic::level_name, c.name);
    // Another room opens afterwards.
    EXPECT_TRUE(Open("limbo"));
    EXPECT_EQ(AllErrors(), "");
    EXPECT_EQ(LevelBuildLogic::level_name, "limbo");
  }
  // A map too tall draws nothing.
  EXPECT_TRUE(Open("too_tall"));
  // The file's first id is 1, which would read back as tile 0, so -1 shows that the layer was not
  // laid out at all.
  EXPECT_EQ(Tile(0, 0, 0), -1);
  // Data cut short draws the tiles that came before the cut.
  EXPECT_TRUE(Open("short_data"));
  EXPECT_EQ(Tile(0, 0, 0), 0);
  EXPECT_EQ(Tile(1, 0, 0), 1);
  EXPECT_EQ(Tile(0, 1, 0), 2);
  EXPECT_EQ(Tile(1, 1, 0), -1);
  // A missing file names itself.
  EXPECT_TRUE(Open("no_such_room"));
  // Open() still returns true for a missing file: the load ends, and the error is the only sign
  // that there was no room to read.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("Levels/no_such_room.xml"), std::string::npos);
}

TEST_F(LevelTest, ABrokenRoomThroughTheFadedChangeStillFadesBack) {
  TVHudLogic* hud = E().CreateObject("TVHud")->AddComponent<TVHudLogic>();
  Frames(1);  // the HUD starts with its clear fade, as in the scene before any room change
  Write("broken", MapXml(2, 2, LayerXml("front", 2, 2, "@@@@")));
  // This test goes through QM2::LoadLevel and not Open(), so it empties the log itself to count
  // only the errors of this load.
  eng::Log::ClearRecent();
  QM2::LoadLevel("broken", 1, {}, false, 0.3f, false, false);
  // The room change runs over several frames. The limit of 600 makes a flag that is never cleared
  // fail the test instead of hanging it.
  ASSERT_TRUE(E().RunUntil([] { return !QM2::level_load_in_progress; }, 600));
  EXPECT_EQ(LevelBuildLogic::level_name, "broken");
  int build_errors = 0;
  // Only errors that name the room's file are counted, so that a message from another part of the
  // faded change does not upset the count.
  for (const std::string& e : Errors()) build_errors += e.find("Levels/broken.xml") != std::string::npos;
  EXPECT_EQ(build_errors, 1);
  Frames(60);
  // An alpha of 0 is a clear screen. If the failed build held up the fade, the player would be
  // left looking at a covered one.
  EXPECT_EQ(hud->fader_alpha, 0.f);
  EXPECT_FALSE(QM2::level_load_in_progress);
  // A second change, to a sound room, shows that the failed one left nothing behind that blocks
  // later loads.
  QM2::LoadLevel("limbo", 1, {}, false, 0.3f, false, false);
  ASSERT_TRUE(E().RunUntil([] { return !QM2::level_load_in_progress; }, 600));
  Frames(2);
  EXPECT_EQ(LevelBuildLogic::level_name, "limbo");
  EXPECT_FALSE(LiveTerrain().empty());
}

TEST_F(LevelTest, OnlyPlainLevelNamesAreOpened) {
  ASSERT_TRUE(Open("limbo"));
  for (const char* bad : {"../Data/ENG_lines", "limbo/../x", "", "lim bo", "/etc/passwd"}) {
    SCOPED_TRACE(bad);
    // Unlike a broken or missing file, a name with a slash, a dot path or a space, or an empty
    // one, makes Open() return false. It is turned down before the current room is touched, which
    // the last two checks of the loop confirm.
    EXPECT_FALSE(Open(bad));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("'" + std::string(bad) + "'"), std::string::npos);
    EXPECT_EQ(LevelBuildLogic::level_name, "limbo");
    EXPECT_FALSE(LiveTerrain().empty());  // the current room stays built
  }
}

// The map's own properties are a child of the map wherever they stand (the editor writes its own
// settings first); the build skips them and reads the room.
TEST_F(LevelTest, TheMapsOwnPropertiesAreReadByNameAndSkippedByTheBuild) {
  const std::string props = " <properties>\n" + Property("colour", "blue") +
                            Property("start_GIS", "SAVE|NOTHING") + " </properties>\n";
  std::string with = MapXml(2, 1, Layer("front_a", 2, 1, {21, 0}));
  // Puts the properties ahead of the tile set, the first of the places in which they are tried.
  with.insert(with.find(" <tileset"), props);
  Write("with_props", with);
  Write("late_props", MapXml(2, 1, Layer("front_a", 2, 1, {21, 0}) + props));
  std::string after_settings = with;
  after_settings.insert(
      after_settings.find(" <properties>"),
      " <editorsettings>\n  <export target=\"a.xml\" format=\"tmx\"/>\n </editorsettings>\n");
  Write("after_settings", after_settings);
  // A layer's properties are its own, and an empty element before the map's hides nothing.
  std::string layer_only = MapXml(2, 1, Layer("front_a", 2, 1, {21, 0}, Property("ql", "TRUE")));
  Write("layer_props", layer_only);
  // The finished file has an empty properties element, then a layer with its own "ql", then the
  // map's real properties at the end. A search that stopped at the empty element would miss
  // "colour", and one that ignored nesting would find "ql".
  layer_only.insert(layer_only.find(" <tileset"), " <properties/>\n");
  layer_only.insert(layer_only.find("</map>"), props);
  Write("empty_then_layer", layer_only);
  // The text ends just before the name start_GIS, inside the second property's tag, so the file is
  // not well formed and the property asked for is never reached.
  Write("cut_short", with.substr(0, with.find("start_GIS")));
  struct Case {
    const char* room;
    const char* property;
    // No value means that the property was not found, which is kept apart from a property whose
    // value is an empty string.
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"with_props", "start_GIS", "SAVE|NOTHING"},
      {"WITH_PROPS", "colour", "blue"},                 // a room name in any case reads the same file
      {"with_props", "start", std::nullopt},            // names are whole
      {"late_props", "start_GIS", "SAVE|NOTHING"},      // after the tile set and the layers
      {"after_settings", "start_GIS", "SAVE|NOTHING"},  // after the editor's settings
      {"editor_sample", "author", "level tests"},       // the sample written by the map editor
      {"layer_props", "ql", std::nullopt},
      {"empty_then_layer", "ql", std::nullopt},
      {"empty_then_layer", "colour", "blue"},
      {"cut_short", "start_GIS", std::nullopt},  // a file that ends early
      {"no_such_room", "start_GIS", std::nullopt},
      {"../Levels/with_props", "start_GIS", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + " " + c.property);
    // The property is looked up by room name straight from the file, with no need to open the room
    // first. A missing room or a refused name, even one whose path leads to a real file, gives no
    // value.
    EXPECT_EQ(LevelBuildLogic::MapProperty(c.room, c.property), c.value);
  }
  ASSERT_TRUE(Open("with_props")) << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  EXPECT_EQ(Tile(0, 0, 0), 20);
}

TEST_F(LevelTest, ReturnFromMapBattleReopensTheEncounterRoom) {
  LevelBuildLogic::MAP_WHERE_BATTLE_OCCURRED = "LIMBO";
  LevelBuildLogic::X_WHERE_BATTLE_OCCURRED = 12.5f;
  LevelBuildLogic::Y_WHERE_BATTLE_OCCURRED = -3.f;
  // This name stands for whichever room MAP_WHERE_BATTLE_OCCURRED holds. The stored "LIMBO" opens
  // limbo: level_name takes the lower-case form, while requested_level_name() keeps the spelling
  // that was stored.
  ASSERT_TRUE(Open("RETURN_FROM_MAP_BATTLE"));
  EXPECT_EQ(LevelBuildLogic::level_name, "limbo");
  EXPECT_EQ(builder->requested_level_name(), "LIMBO");
  // The map view marks the encounter's room and place by them.
  ASSERT_TRUE(QM2::services.map_where_battle_occurred && QM2::services.battle_position);
  EXPECT_EQ(*QM2::services.map_where_battle_occurred, "LIMBO");
  EXPECT_EQ(QM2::services.battle_position->x, 12.5f);
  EXPECT_EQ(QM2::services.battle_position->y, -3.f);
  // These are static and outlive the test, so they are put back for the tests that run after it in
  // the same process.
  LevelBuildLogic::X_WHERE_BATTLE_OCCURRED = LevelBuildLogic::Y_WHERE_BATTLE_OCCURRED = 0.f;
  LevelBuildLogic::MAP_WHERE_BATTLE_OCCURRED.clear();
}

// The expected tiles are worked out from each cell's place, so the formulas below and the sample
// file must be changed together.
TEST_F(LevelTest, AnEditorWrittenFileLoadsWithTheTilesTheEditorShows) {
  ASSERT_TRUE(Open("editor_sample"));
  EXPECT_EQ(AllErrors(), "");
  const int W = 20, H = 6;
  for (int r = 0; r < H; ++r) {
    for (int c = 0; c < W; ++c) {
      int i = r * W + c;
      // Every fourth diagonal of the front layer is empty; the other cells count up and wrap at
      // 37. Row 2, column 15 has i = 55: 17 % 4 is 1, so it holds a tile, 55 % 37 = 18, and it is
      // flipped in X because 55 divides by 5 but not by 7.
      int front = (r + c) % 4 == 0 ? -1 : i % 37;
      uint8_t flags = (i % 5 == 0 ? X : 0) | (i % 7 == 0 ? Y : 0);
      // Assertions that stop at the first wrong cell, so that a misread layer gives one message
      // and not one for each of the 120 cells.
      ASSERT_EQ(Tile(c, r, 1), front) << c << "," << r;
      // Flags are compared only where there is a tile, since the formula gives flags for the empty
      // cells as well.
      if (front >= 0) {
        ASSERT_EQ(Flags(c, r, 1), flags) << c << "," << r;
      }
      // The back layer is empty in the top three rows; below them each column repeats one tile,
      // from 99 at the left to 118 at the right.
      ASSERT_EQ(Tile(c, r, 0), r >= 3 ? 99 + c : -1) << c << "," << r;
    }
  }
  // Two boxes, a polygon and a one-way edge; the per-tile shapes of the tile set and the camera
  // group made nothing, and the meta group after the tile set was taken as the first group.
  EXPECT_EQ(LiveTerrain().size(), 4u);
  // The one-way edge is counted twice, among the four pieces of terrain above and in this list of
  // its own.
  EXPECT_EQ(builder->one_way_colliders.size(), 1u);
  EXPECT_EQ(camera->ConfigValue(0, CameraLogic::FOLLOW_BEHAVIOR), 2.f);
}

}  // namespace
}  // namespace leveltest
