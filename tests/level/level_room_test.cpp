// Rooms: terrain and breakable pieces, lighting, camera configurations, music, level art, template
// memory, the load's timing and the demo rooms.
#include <limits>

#include "engine/render/renderer.h"
#include "foes/creatures/world_map_foe_logic.h"
#include "level/animated_tile_logic.h"
#include "level/parallax_scroller.h"
#include "tests/level/level_test_support.h"
#include "tests/support/sfx_record.h"

namespace leveltest {
namespace {

// The title room stores the largest float as its load time, so an elapsed time computed from it
// stays negative; other rooms store the game clock. Set-up has already opened the title room by
// the time the body starts, so the first checks need no Open call.
TEST_F(LevelTest, TheTitleRoomCountsAsJustLoadedAndOtherRoomsRecordTheirLoadTime) {
  EXPECT_EQ(LevelBuildLogic::level_name, "game_start");
  EXPECT_EQ(LevelBuildLogic::time_level_loaded, std::numeric_limits<float>::max());
  EXPECT_EQ(AllErrors(), "");
  Frames(10);
  ASSERT_TRUE(Open("limbo"));
  EXPECT_FLOAT_EQ(LevelBuildLogic::time_level_loaded, eng::time().time);
  // This tells a real clock value from the title room's huge one: 2 set-up frames, 10 here and 1
  // inside Open come to roughly 0.2 s at 60 frames a second.
  EXPECT_LT(LevelBuildLogic::time_level_loaded, 1.f);
}

// Five stacked rectangles differ only in their type text: none, empty, a profile alone, and the
// same two entries in both orders. The checks go by index, so they depend on the live terrain
// coming back in the order in which the file lists it.
TEST_F(LevelTest, TerrainProfilesAndThePlainGround) {
  Write("terrain", MapXml(8, 8, Objects("solid_collisions",
                                        Obj("x=\"0\" y=\"0\" width=\"32\" height=\"16\"") +
                                            Obj("x=\"0\" y=\"16\" width=\"32\" height=\"16\" type=\"\"") +
                                            Obj("x=\"0\" y=\"32\" width=\"32\" height=\"16\" type=\"profile=HARD_WOOD\"") +
                                            Obj("x=\"0\" y=\"48\" width=\"32\" height=\"16\" type=\"hurt=GLASS;profile=METAL\"") +
                                            Obj("x=\"0\" y=\"64\" width=\"32\" height=\"16\" type=\"profile=METAL;hurt=GLASS\""))));
  ASSERT_TRUE(Open("terrain")) << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  std::vector<TerrainLogic*> t = LiveTerrain();
  // A wrong count must stop the test here, because the lines below index the vector directly.
  ASSERT_EQ(t.size(), 5u);
  for (int i : {0, 1}) {
    EXPECT_EQ(t[i]->terrain_type, TerrainLogic::TERRAIN_TYPE::TILES);
    EXPECT_EQ(t[i]->_hurt_material, Hurtbox_HURTBOX_MATERIAL::ROCK);
    EXPECT_EQ(t[i]->_object_code, "");
    t[i]->DealDmgToTerrain(Bomb());  // plain ground never breaks
  }
  EXPECT_EQ(LiveTerrain().size(), 5u);
  // A profile sets more than a material: HARD_WOOD also changes the terrain type and moves the
  // piece to z 14, while the last piece below stays at z 0.
  EXPECT_EQ(t[2]->terrain_type, TerrainLogic::TERRAIN_TYPE::WOOD);
  EXPECT_FLOAT_EQ(t[2]->transform().position().z, 14.f);
  EXPECT_EQ(t[3]->_hurt_material, Hurtbox_HURTBOX_MATERIAL::LIFT_METAL_W);  // the later profile wins
  EXPECT_FALSE(t[3]->_stickable);
  // Entries are applied from left to right. With METAL first, the later hurt entry leaves GLASS,
  // and the piece ends up stickable, unlike the METAL piece above it.
  EXPECT_EQ(t[4]->_hurt_material, Hurtbox_HURTBOX_MATERIAL::GLASS);
  EXPECT_EQ(t[4]->terrain_type, TerrainLogic::TERRAIN_TYPE::TILES);
  EXPECT_TRUE(t[4]->_stickable);
  EXPECT_FLOAT_EQ(t[4]->transform().position().z, 0.f);
  // A box is centred on its rectangle.
  EXPECT_FLOAT_EQ(t[0]->transform().position().x, 0.5f);
  // Map pixels become world units as x / 16 - 0.5 and 127.5 - y / 16. The 32 x 16 box has its
  // centre at pixel (16, 8), which gives x = 1 - 0.5 = 0.5 and y = 127.5 - 0.5 = 127.
  EXPECT_FLOAT_EQ(t[0]->transform().position().y, 127.f);
  // The start row is a tile-map row, not a world centre: row 0 of the file is row 127 of the tile
  // map, the same turn-over that Tile() does.
  EXPECT_EQ(t[0]->_tmx_start_y, 127);
}

// Follows one breakable piece through its whole life: a hit that does nothing, the breaking hit,
// the record in the save file, and a rebuild of the room from its file with that record in place.
TEST_F(LevelTest, ABrokenPieceErasesItsTilesAndStaysBroken) {
  ASSERT_TRUE(Open("demo_room_01")) << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  // The code is the room name, "destruct" and the world centre. Here the piece covers columns 44
  // and 45 and rows 18 and 19, which are tile-map rows 109 and 108, hence the centre 44.5, 108.5.
  TerrainLogic* block = TerrainWithCode("demo_room_01destruct44.5_108.5");
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(Tile(44, 18, 1), 5);
  EXPECT_EQ(Tile(45, 19, 1), 5);
  Hitbox_AttackStat sword;
  sword.atk_effect1 = Hitbox_ATK_EFFECT::SLASH;
  block->DealDmgToTerrain(sword);
  // A slash leaves the piece in the scene. Checking this before the bomb shows that the effect of
  // the attack decides, not the mere fact of a hit.
  EXPECT_NE(TerrainWithCode("demo_room_01destruct44.5_108.5"), nullptr);
  block->DealDmgToTerrain(Bomb());
  EXPECT_EQ(TerrainWithCode("demo_room_01destruct44.5_108.5"), nullptr);
  // The break is stored under the object code, so the code has to come out the same on the next
  // build or the piece would return.
  EXPECT_TRUE(save_->OC_Exists("demo_room_01destruct44.5_108.5"));
  EXPECT_EQ(Tile(44, 18, 1), -1);
  EXPECT_EQ(Tile(45, 19, 1), -1);
  EXPECT_EQ(Tile(43, 20, 1), 1);  // the floor beside it stays
  EXPECT_EQ(qmtest::LastCommonSfx(), 171);
  EXPECT_TRUE(camera->_shake_on);
  // The next build erases the tiles again and leaves the piece out.
  ASSERT_TRUE(Open("demo_room_02"));
  // Going through another room forces a fresh build. The level file still holds the block and its
  // tiles, so their absence below can only come from the saved code.
  ASSERT_TRUE(Open("demo_room_01"));
  EXPECT_EQ(AllErrors(), "");
  EXPECT_EQ(TerrainWithCode("demo_room_01destruct44.5_108.5"), nullptr);
  EXPECT_EQ(Tile(44, 18, 1), -1);
  EXPECT_EQ(Tile(43, 20, 1), 1);
}

// Covers the two pieces that break without touching the tile map: one names "fx_only" as its
// layers, the other gives no layers and falls back to "-1".
TEST_F(LevelTest, EffectOnlyAndDefaultPiecesBreakWithoutErasing) {
  // Ids in the file start at 1, the tileset's first id, while tile-map cells count from 0 and hold
  // -1 when empty. The 3 written here is therefore read back as 2.
  std::vector<uint32_t> ids(16, 3);
  Write("fx", MapXml(4, 4, Layer("front", 4, 4, ids) +
                               Objects("solid_collisions",
                                       Obj("x=\"0\" y=\"0\" width=\"32\" height=\"32\" type=\"destroyed_by_bomb;layers_to_erase=fx_only\"") +
                                           Obj("x=\"32\" y=\"0\" width=\"32\" height=\"32\" type=\"destroyed_by_bombs\""))));
  ASSERT_TRUE(Open("fx")) << AllErrors();
  std::vector<TerrainLogic*> t = LiveTerrain();
  ASSERT_EQ(t.size(), 2u);
  // The silent piece has to go first. Once the other one has played sound 171, the last common
  // sound could no longer show that this one played nothing.
  t[1]->DealDmgToTerrain(Bomb());  // "-1": no erasing and no effect
  EXPECT_EQ(qmtest::LastCommonSfx(), -1);
  t[0]->DealDmgToTerrain(Bomb());  // "fx_only": the effect without erasing
  EXPECT_EQ(qmtest::LastCommonSfx(), 171);
  EXPECT_TRUE(LiveTerrain().empty());
  for (int c = 0; c < 4; ++c) EXPECT_EQ(Tile(c, 0, 0), 2);
  // Both pieces stay away after a rebuild, so breaking is remembered even when no tiles were
  // erased. The tiles are checked again because the build handles broken pieces on a path of its
  // own.
  ASSERT_TRUE(Open("fx"));
  EXPECT_TRUE(LiveTerrain().empty());
  for (int c = 0; c < 4; ++c) EXPECT_EQ(Tile(c, 1, 0), 2);
}

// Polygon pieces carry an index at the end of their code in addition to their position. The test
// checks the codes, what each piece erases, and that one piece can be restored in the save without
// the other.
TEST_F(LevelTest, EachPolygonPieceHasACodeOfItsOwn) {
  std::vector<uint32_t> ids(64, 0);
  // The layer is stored row by row, so column 1 of row 7 in a map 8 wide is index 7 * 8 + 1 = 57.
  // The id 9 reads back as tile 8.
  ids[7 * 8 + 1] = 9;  // a tile under the first piece's named erase area
  Write("polys", MapXml(8, 8, Layer("front", 8, 8, ids) +
                                  Objects("solid_collisions",
                                          "  <object x=\"16\" y=\"112\" type=\"destroyed_by_bomb;layers_to_erase=0;"
                                          "tiles_to_erase=tmx(1/7),tmx(1/7)\">\n   <polygon points=\"0,0 16,0 16,16\"/>\n  </object>\n"
                                          "  <object x=\"64\" y=\"112\" type=\"destroyed_by_bomb;layers_to_erase=0\">\n"
                                          "   <polygon points=\"0,0 16,0 16,16\"/>\n  </object>\n")));
  ASSERT_TRUE(Open("polys")) << AllErrors();
  std::vector<TerrainLogic*> t = LiveTerrain();
  ASSERT_EQ(t.size(), 2u);
  // A polygon's code uses the object's own corner, not a centre: pixel (16, 112) gives 16 / 16 -
  // 0.5 = 0.5 and 127.5 - 112 / 16 = 120.5. The last number is the piece's index, starting at 0.
  EXPECT_EQ(t[0]->_object_code, "polysdestruct0.5_120.5_0");
  EXPECT_EQ(t[1]->_object_code, "polysdestruct3.5_120.5_1");
  ASSERT_NE(t[0]->_polygon_collider, nullptr);
  EXPECT_EQ(t[0]->_polygon_collider->points().size(), 3u);
  // Points in the file have y growing downwards, while world y grows upwards. The negative scale
  // turns the shape over without rewriting its points.
  EXPECT_EQ(t[0]->transform().lossyScale().y, -1.f);
  t[1]->DealDmgToTerrain(Bomb());  // no erase area of its own: erases nothing
  // The tile belongs to the area named by the first piece, so breaking the second one must leave
  // it alone.
  EXPECT_EQ(Tile(1, 7, 0), 8);
  t[0]->DealDmgToTerrain(Bomb());
  EXPECT_EQ(Tile(1, 7, 0), -1);
  ids[7 * 8 + 1] = 9;
  ASSERT_TRUE(Open("polys"));
  EXPECT_TRUE(LiveTerrain().empty());
  // Removing the code from the save undoes the break of the second piece alone; the first one's
  // code is still there.
  save_->OC_Erase("polysdestruct3.5_120.5_1");
  ASSERT_TRUE(Open("polys"));
  ASSERT_EQ(LiveTerrain().size(), 1u);  // only the broken one is left out
  // The piece keeps index 1 although the one before it is left out of the build. The index must
  // therefore count left-out pieces too: renumbering to 0 would change the code and lose the link
  // to the save.
  EXPECT_EQ(LiveTerrain()[0]->_object_code, "polysdestruct3.5_120.5_1");
}

// Open lines become edge colliders that can be passed from one side. The second object shows that
// the order of child elements matters: with properties ahead of its polygon it is built as a line
// as well, not as the polygon collider of the test above.
TEST_F(LevelTest, OneWayEdgesAndAPolygonWhoseFirstChildIsProperties) {
  Write("edges", MapXml(8, 8, Objects("solid_collisions",
                                      "  <object x=\"0\" y=\"64\">\n   <polyline points=\"0,0 64,0\"/>\n  </object>\n"
                                      "  <object x=\"0\" y=\"96\">\n   <properties>\n" + Property("a", "b") +
                                          "   </properties>\n   <polygon points=\"0,0 16,0 16,16\"/>\n  </object>\n")));
  ASSERT_TRUE(Open("edges")) << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  std::vector<TerrainLogic*> t = LiveTerrain();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0]->_collision_type, TerrainLogic::COLLISION_TYPE::LINE);
  // The physics layer is what sets one-way platforms apart from solid ground.
  EXPECT_EQ(t[0]->object()->layer(), int(GL::num_layer_ONEWAYPLATFORM));
  EXPECT_EQ(t[1]->_collision_type, TerrainLogic::COLLISION_TYPE::LINE);
  // The builder keeps the edges in a list so that colliders created later can be paired with them;
  // the call below depends on it.
  ASSERT_EQ(builder->one_way_colliders.size(), 2u);
  EXPECT_EQ(builder->one_way_colliders[0], t[0]->_edge_collider);
  // A liftable made during play is told to ignore them.
  eng::Object* crate = E().CreateObject("Crate");
  auto* box = crate->AddComponent<eng::BoxCollider2D>();
  builder->_ResolveNewOWPCollider(box);
  // The ignore is set per pair of colliders, so a new box has to be resolved against the edges
  // that already exist in the room.
  EXPECT_TRUE(eng::Physics2D::GetIgnoreCollision(box, t[0]->_edge_collider));
}

// Calls EraseTiles directly on a filled 8 x 8 patch of layer 2 instead of going through a level
// file, so the exact bounds can be counted.
TEST_F(LevelTest, EraseTilesWithPaddingClearsTheMarginToo) {
  for (int x = 0; x < 8; ++x)
    for (int y = 90; y < 98; ++y) builder->tile_map->SetTile(x, y, 2, 1);
  // A 2 x 2 area at (3, 93) with a margin of 1 grows by one cell on each side: columns 2 to 5 and
  // rows 92 to 95, which is 4 x 4 = 16 cells.
  builder->EraseTiles("2,-1", 3, 93, 2, 2, 1);
  int cleared = 0;
  for (int x = 0; x < 8; ++x)
    for (int y = 90; y < 98; ++y)
      if (builder->tile_map->IsEmpty(x, y, 2)) ++cleared;
  EXPECT_EQ(cleared, 16);
  EXPECT_TRUE(builder->tile_map->IsEmpty(2, 92, 2));
  EXPECT_TRUE(builder->tile_map->IsEmpty(5, 95, 2));
  // Column 6 is the first one past the margin. Together with the count and the two corners above,
  // this fixes where the cleared square lies.
  EXPECT_FALSE(builder->tile_map->IsEmpty(6, 95, 2));
  // The area given here covers the whole patch, so a cell that is still filled shows that
  // "fx_only" erases no layer, whatever the size.
  builder->EraseTiles("fx_only", 0, 90, 8, 8, 0);
  EXPECT_FALSE(builder->tile_map->IsEmpty(0, 90, 2));
}

// The rooms are opened in a fixed order, because some results depend on the room before: a
// lighting object that is skipped leaves the earlier values standing.
TEST_F(LevelTest, LightingOfTheRoom) {
  // No lighting object: unlit, black ambient light.
  ASSERT_TRUE(Open("limbo"));
  // The saved fields hold what the room asked for. The mode in use would not show it, since the
  // lighting option starts out disabled in these tests.
  EXPECT_EQ(lights->_saved_desired_light, LightEngine::LIGHTING::UNLIT);
  EXPECT_EQ(lights->_saved_ambient_light_val, eng::Color::Black());
  EXPECT_EQ(lights->_saved_sun_intensity, 0.f);
  ASSERT_TRUE(Open("demo_room_01"));
  EXPECT_EQ(lights->_saved_desired_light, LightEngine::LIGHTING::DIFFUSE);
  EXPECT_EQ(lights->_saved_ambient_light_val, GL::C_HexToColor("404860", 255));
  EXPECT_FLOAT_EQ(LevelBuildLogic::gales_max_light_intensity, 12.f);
  EXPECT_FALSE(LevelBuildLogic::no_additional_lights);
  // A lighting object whose condition fails keeps the previous room's lighting.
  Write("ql_light", MapXml(2, 2, Objects("meta", Obj("name=\"lighting\" type=\"shader=unlit;ql=ALWAYS_FALSE\""))));
  ASSERT_TRUE(Open("ql_light"));
  EXPECT_EQ(AllErrors(), "");
  // DIFFUSE and 404860 come from demo_room_01. Had the builder treated the skipped object as a
  // missing one, the room would be unlit and black like "limbo".
  EXPECT_EQ(lights->_saved_desired_light, LightEngine::LIGHTING::DIFFUSE);
  EXPECT_EQ(lights->_saved_ambient_light_val, GL::C_HexToColor("404860", 255));
  // "no_add_lights" sets the lamp limit to 0.
  ASSERT_TRUE(Open("demo_room_02"));
  EXPECT_TRUE(LevelBuildLogic::no_additional_lights);
  EXPECT_EQ(LevelBuildLogic::gales_max_light_intensity, 0.f);
  Write("bad_light", MapXml(2, 2, Objects("meta", Obj("name=\"lighting\" type=\"glow=1\""))));
  ASSERT_TRUE(Open("bad_light"));
  // An unknown attribute is reported once and the load still completes, which is why Open returns
  // true above.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("Unrecognized attribute while parsing 'lighting' object. Culprit: glow"), std::string::npos);
}

// Some rooms are lit even while the lighting option is disabled. Their names are compared with
// regard to case, although the level file is found without regard to it.
TEST_F(LevelTest, ForcedLightRoomsAreMatchedExactly) {
  Write("q1_daea_tunnel_01", MapXml(2, 2, Objects("meta", Obj("name=\"lighting\" type=\"shader=diffuse;intensity=1\""))));
  ASSERT_TRUE(builder->OPT_LIGHTING_DISABLED);
  ASSERT_TRUE(Open("q1_daea_tunnel_01"));
  EXPECT_EQ(lights->current_mode, LightEngine::LIGHTING::DIFFUSE);
  ASSERT_TRUE(Open("Q1_daea_tunnel_01"));
  EXPECT_EQ(lights->current_mode, LightEngine::LIGHTING::DIFFUSE);
  ASSERT_TRUE(Open("Q1_DAEA_TUNNEL_01"));  // the same file, not a forced-light name
  EXPECT_EQ(LevelBuildLogic::level_name, "q1_daea_tunnel_01");
  // The stored level name is lower case here too, yet the room is unlit. The comparison therefore
  // has to use the name as it was requested; using the stored name would light this room.
  EXPECT_EQ(lights->current_mode, LightEngine::LIGHTING::UNLIT);
  // The option: the parameter carries the "disabled" sense.
  builder->VideoSettings_Set("lighting_effects", false);
  EXPECT_FALSE(builder->OPT_LIGHTING_DISABLED);
  // The setting is kept in two places with opposite senses: the preference is 1 when lights are
  // on, while the save flag is true when they are disabled. Both must change together.
  EXPECT_EQ(E().prefs().GetInt("OPT_LIGHTS_OPEN", -1), 1);
  EXPECT_FALSE(save_->GetBoolByName("OPT_LIGHTS_DISABLED"));
  // The change takes effect without a reload: the diffuse mode the room asked for comes back as
  // soon as the option allows it.
  EXPECT_EQ(lights->current_mode, LightEngine::LIGHTING::DIFFUSE);
  builder->VideoSettings_Set("lighting_effects", true);
  EXPECT_EQ(E().prefs().GetInt("OPT_LIGHTS_OPEN", -1), 0);
  EXPECT_TRUE(save_->GetBoolByName("OPT_LIGHTS_DISABLED"));
  EXPECT_EQ(lights->current_mode, LightEngine::LIGHTING::UNLIT);
  builder->VideoSettings_Set("vsync", false);
  // Another video setting passed with false must not reach the lighting option, which still holds
  // the value set just before.
  EXPECT_TRUE(builder->OPT_LIGHTING_DISABLED);
}

// The object's name selects the light type, intensity, range and depth. The fourth object fails
// its condition, so three lights are expected from four objects.
TEST_F(LevelTest, LightObjectsTakeTheirKindsDefaults) {
  const std::string at = "x=\"32\" y=\"32\" width=\"16\" height=\"16\"";
  Write("lamps", MapXml(4, 4, Objects("objects", Obj("name=\"bulb\" " + at) + Obj("name=\"bulb2\" " + at) +
                                                       Obj("name=\"spotlight\" " + at + " type=\"angle=200;name=spot\"") +
                                                       Obj("name=\"bulb\" " + at + " type=\"ql=ALWAYS_FALSE\""))));
  ASSERT_TRUE(Open("lamps")) << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  std::vector<eng::Object*> live = E().pools().Live(LightEngine::light_unit_template);
  // The lights are read by index in file order, so the count is asserted before they are used.
  ASSERT_EQ(live.size(), 3u);
  auto* bulb = live[0]->GetComponent<eng::Light2D>();
  auto* bulb2 = live[1]->GetComponent<eng::Light2D>();
  auto* spot = live[2]->GetComponent<eng::Light2D>();
  EXPECT_EQ(bulb->type(), eng::LightType::Point);
  EXPECT_FLOAT_EQ(bulb->intensity(), 1.5f);
  EXPECT_FLOAT_EQ(bulb->range(), 8.f);
  EXPECT_FLOAT_EQ(bulb->transform().position().z, -2.f);
  EXPECT_EQ(bulb2->type(), eng::LightType::Spot);
  EXPECT_FLOAT_EQ(bulb2->intensity(), 15.f);
  EXPECT_FLOAT_EQ(bulb2->range(), 10.f);
  EXPECT_FLOAT_EQ(bulb2->spotAngle(), 70.f);
  EXPECT_FLOAT_EQ(bulb2->transform().position().z, -8.f);
  EXPECT_FLOAT_EQ(bulb2->transform().eulerAngles().z, 90.f);
  EXPECT_FLOAT_EQ(spot->transform().eulerAngles().x, 20.f);
  EXPECT_FLOAT_EQ(spot->transform().position().x, 2.f);
  // The centre of the 16 x 16 object is pixel (40, 40), or 2.5 tiles: x = 2.5 - 0.5 = 2 and y =
  // 127.5 - 2.5 = 125.
  EXPECT_FLOAT_EQ(spot->transform().position().y, 125.f);
  // The name attribute enters the light in the director's map, through which it can be looked up
  // by that name.
  EXPECT_EQ(director->name_transform_map.at("spot"), &spot->transform());
  // The next room's tear-down recycles them.
  ASSERT_TRUE(Open("limbo"));
  // Lights come from a pool, so a room change has to return them; otherwise they would add up from
  // room to room.
  EXPECT_EQ(E().pools().CountLive(LightEngine::light_unit_template), 0);
}

// Without an explicit setting the zoom allowance follows from the height in tiles: 10 gives 0, 14
// gives 1 and 20 gives 2. The last two configurations override that value.
TEST_F(LevelTest, CameraConfigurationsTakeTheirZoomAllowanceFromTheirHeight) {
  auto config = [](int id, int tiles_high, const std::string& extra) {
    return Obj("name=\"config\" x=\"16\" y=\"32\" width=\"320\" height=\"" + std::to_string(tiles_high * 16) +
               "\" type=\"id=" + std::to_string(id) + extra + "\"");
  };
  Write("cams", MapXml(4, 4, Objects("meta", config(0, 10, "") + config(1, 14, "") + config(2, 20, "") +
                                                 config(3, 20, ";no_zoom=1.5") + config(4, 10, ";zoom_allowance=3;follow=vertical"))));
  ASSERT_TRUE(Open("cams")) << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  auto c = [this](int id, CameraLogic::CONFIG_SLOT slot) { return camera->ConfigValue(id, slot); };
  EXPECT_EQ(c(0, CameraLogic::ZOOM_ALLOWANCE), 0.f);
  EXPECT_EQ(c(1, CameraLogic::ZOOM_ALLOWANCE), 1.f);
  EXPECT_EQ(c(2, CameraLogic::ZOOM_ALLOWANCE), 2.f);
  // The height of 20 tiles would give 2, but no_zoom=1.5 takes its place.
  EXPECT_EQ(c(3, CameraLogic::ZOOM_ALLOWANCE), 1.5f);
  // Here the override raises the value: 10 tiles would give 0.
  EXPECT_EQ(c(4, CameraLogic::ZOOM_ALLOWANCE), 3.f);
  EXPECT_EQ(c(4, CameraLogic::FOLLOW_BEHAVIOR), 3.f);
  EXPECT_FLOAT_EQ(c(0, CameraLogic::CONFIG_WIDTH), 20.f);
  EXPECT_FLOAT_EQ(c(0, CameraLogic::CONFIG_HEIGHT), 10.f);
  EXPECT_FLOAT_EQ(c(0, CameraLogic::OUTER_MIN_X), 0.5f);
  EXPECT_FLOAT_EQ(c(0, CameraLogic::OUTER_MAX_X), 20.5f);
  EXPECT_FLOAT_EQ(c(0, CameraLogic::OUTER_MAX_Y), 125.5f);
  // The top edge is 127.5 - 32 / 16 = 125.5, and the bottom lies 10 tiles lower at 115.5. The
  // maximum is the upper edge, since world y grows upwards.
  EXPECT_FLOAT_EQ(c(0, CameraLogic::OUTER_MIN_Y), 115.5f);
  // A configuration without a no_zoom entry keeps -1 in that slot.
  EXPECT_EQ(c(0, CameraLogic::NO_ZOOM), -1.f);
}

TEST_F(LevelTest, MusicTakesTheFirstCandidateThatHolds) {
  ASSERT_TRUE(Open("demo_room_01"));
  EXPECT_EQ(qmtest::ActiveSongs(), std::vector<std::string>{"q1_demo_day"});
  save_->MarkBool(save_->TranslateSaveIndex("GAME_CLR"), true);
  // Candidates are judged while a room loads, so the room has to be opened again before the
  // changed flag can select the night song.
  ASSERT_TRUE(Open("demo_room_01"));
  EXPECT_EQ(qmtest::ActiveSongs(), std::vector<std::string>{"q1_demo_night"});
  // A room whose candidates all fail keeps the music.
  Write("quiet", MapXml(2, 2, " <objectgroup name=\"meta\">\n  <object name=\"music\">\n   <properties>\n" +
                                  Property("a", "ql=ALWAYS_FALSE;q1_other") + "   </properties>\n  </object>\n </objectgroup>\n"));
  ASSERT_TRUE(Open("quiet"));
  EXPECT_EQ(qmtest::ActiveSongs(), std::vector<std::string>{"q1_demo_night"});
}

// Follows one song from its start through its fade-in to its fade-out after a room change, and
// checks that the room's sound packs are resident.
TEST_F(LevelTest, TheDemoRoomsMusicFadesInAndItsMemoryKeepsItsPacks) {
  ASSERT_TRUE(Open("demo_room_01")) << AllErrors();
  const auto& record = E().Service<eng::AudioMixer>().record();
  ASSERT_FALSE(record.empty());
  auto song = std::find_if(record.begin(), record.end(),
                           [](const eng::AudioPlayRecord& r) { return r.clip == "Music/q1_demo_day"; });
  ASSERT_NE(song, record.end());
  EXPECT_EQ(song->source, "MusicPlayer");
  EXPECT_TRUE(song->loop);
  // The pointer is taken now because the next room puts another song among the active players.
  // Later checks need the player that still carries the old song.
  MusicPlayerLogic* player = sound->ACTIVE_MUSIC_PLAYERS[0];
  Frames(30);  // half a second at the phrase's rate of 2 a second: at the target of 0.7
  EXPECT_FLOAT_EQ(player->audio_src->volume(), 0.7f);
  for (const char* name : {"bee_buzz", "bee_sting", "slime_hop", "bone_crack", "scorp_death"})
    EXPECT_EQ(sound->_uncommon_sfx_audioclip_map.count(name), 1u) << name;
  // The next room plays another song: the first fades out on the bench.
  ASSERT_TRUE(Open("cutscene_intro")) << AllErrors();
  EXPECT_EQ(qmtest::ActiveSongs(), std::vector<std::string>{"q1_intro"});
  Frames(30);
  // The volume falls from 0.7 by 0.25 in half a second, a rate of 0.5 a second. One frame is worth
  // about 0.008, so the tolerance allows for a frame more or less.
  EXPECT_NEAR(player->audio_src->volume(), 0.45f, 0.01f);
}

TEST_F(LevelTest, LevelArtLoadsItsLayersAndHidesTheRest) {
  // Until a room brings art, no layer is drawn (a quad without a picture would show as a blank).
  ASSERT_TRUE(Open("road_01")) << AllErrors();
  // The number of layers is fixed: the builder has five scrollers whether or not the room brings
  // art, and it shows or hides them.
  ASSERT_EQ(builder->parallax_scrollers.size(), 5u);
  for (ParallaxScroller* layer : builder->parallax_scrollers) EXPECT_FALSE(layer->IsShown());
  ASSERT_TRUE(Open("demo_room_01")) << AllErrors();
  ASSERT_EQ(builder->parallax_scrollers.size(), 5u);
  ParallaxScroller** p = builder->parallax_scrollers.data();
  EXPECT_TRUE(p[0]->IsShown());
  EXPECT_TRUE(p[1]->IsShown());
  EXPECT_FALSE(p[2]->IsShown());  // "start_off"
  EXPECT_FALSE(p[3]->IsShown());
  EXPECT_FALSE(p[4]->IsShown());
  EXPECT_EQ(p[1]->_mesh_render->sortingLayerID(), int(GL::sort_layer_back_parallax));
  EXPECT_EQ(p[1]->_mesh_render->sortingOrder(), 5);
  // A layer that starts off is still fully set up, including its sorting, so that showing it later
  // needs no further loading.
  EXPECT_EQ(p[2]->_mesh_render->sortingLayerID(), int(GL::sort_layer_front_parallax));
  EXPECT_EQ(p[2]->_mesh_render->sortingOrder(), 0);
  // An unused slot keeps the default sorting layer 0.
  EXPECT_EQ(p[4]->_mesh_render->sortingLayerID(), 0);
  EXPECT_FLOAT_EQ(p[1]->scroll_speed_x, 0.05f);
  EXPECT_FLOAT_EQ(p[1]->scroll_speed_y, ParallaxScroller::LOCK_SCROLL_Y);
  // An animated layer steps a quarter of the texture down per frame time.
  p[0]->LoadNewArt("demo_sky", false, 1, 1, 0, 0, 0, 0, 0, 0, 4, 0.1f, 0);
  // Seven frames last about 0.117 s. That passes the frame time of 0.1 s once but not twice, so
  // exactly one step of 1 / 4 is expected.
  Frames(7, 1.f / 60.f);
  EXPECT_FLOAT_EQ(p[0]->_auto_scroll_y_total, 0.25f);
}

// Stub templates stand in for the real creatures, since only their registration and pool sizes
// matter. The rooms build on one another: each check starts from the templates and sounds that the
// previous room left in memory.
TEST_F(LevelTest, MemoryObjectsKeepTheListedTemplates) {
  for (const char* t : {"EnemyVarmint", "EnemySlime", "OpeningMenu", "EnemyKobold"})
    E().templates().Register(t, [t](eng::Engine& en) { return en.CreateObject(t); });
  // These two are loaded by hand so that the first room has something to release; neither is in
  // its list.
  builder->_LoadTemplate("OpeningMenu", 1);
  builder->_LoadTemplate("EnemyKobold", LevelBuildLogic::_GetInitialPoolAmount("EnemyKobold"));
  EXPECT_EQ(E().pools().CountPooled("EnemyKobold"), 5);
  auto memory = [](const std::string& kind, const std::string& props) {
    return "  <object name=\"" + kind + "\" x=\"0\" y=\"0\" width=\"16\" height=\"16\">\n   <properties>\n" + props +
           "   </properties>\n  </object>\n";
  };
  // The order of the properties counts. Sound entries are collected until "templates" is read,
  // which is when the sounds are sent, so a sound entry has to come before it to have an effect.
  Write("mem", MapXml(2, 2, Objects("meta", memory("memory", Property("_snd_packs", "q1_cave_bat") +
                                                                 Property("templates", "q1_bee,q1_jelly,q1_slug,q1_krill") +
                                                                 Property("_snd_solos", "late")))));
  ASSERT_TRUE(Open("mem")) << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  // The four creature types in the list share the template EnemyVarmint, so they make one entry,
  // not four.
  ASSERT_EQ(LevelBuildLogic::templates_in_memory.size(), 1u);  // "OpeningMenu" and "EnemyKobold" released
  EXPECT_EQ(LevelBuildLogic::templates_in_memory.count("EnemyVarmint"), 1u);
  EXPECT_EQ(E().pools().CountPooled("EnemyVarmint"), 15);  // one pool for every varmint type
  EXPECT_FALSE(E().pools().HasPool("OpeningMenu"));
  std::set<std::string> resident;
  for (const auto& [name, clip] : sound->_uncommon_sfx_audioclip_map) resident.insert(name);
  // Comparing the whole set, not single names, also proves that no other sound is resident.
  EXPECT_EQ(resident, (std::set<std::string>{"q1_foe_flap", "cave_bat_screech", "bomb_ipeas_rxn", "bone_crack",
                                             "bone_break", "q1_burrowing", "scorp_death"}));  // "late": read after
                                                                                             // "templates", not sent
  // "memory_add" releases nothing; an empty list updates the sounds only.
  Write("mem_add", MapXml(2, 2, Objects("objects", memory("memory_add", Property("templates", "q1_slime")))));
  ASSERT_TRUE(Open("mem_add")) << AllErrors();
  // EnemyVarmint stays from the room before and EnemySlime joins it.
  EXPECT_EQ(LevelBuildLogic::templates_in_memory.size(), 2u);
  EXPECT_EQ(E().pools().CountPooled("EnemySlime"), 5);
  Write("mem_empty", MapXml(2, 2, Objects("meta", memory("memory", Property("_snd_solos", "drip") + Property("templates", "")))));
  ASSERT_TRUE(Open("mem_empty"));
  EXPECT_EQ(AllErrors(), "");
  // A "memory" object would normally release what it does not list. An empty list is the
  // exception: both templates stay, while the sounds below are replaced.
  EXPECT_EQ(LevelBuildLogic::templates_in_memory.size(), 2u);
  EXPECT_EQ(sound->_uncommon_sfx_audioclip_map.count("drip"), 1u);
  EXPECT_EQ(sound->_uncommon_sfx_audioclip_map.count("cave_bat_screech"), 0u);
  // Errors: no "templates" entry, an unknown category, a type without a template.
  Write("mem_none", MapXml(2, 2, Objects("meta", memory("memory", Property("_snd_packs", "x")))));
  Write("mem_cat", MapXml(2, 2, Objects("meta", memory("memory", Property("voices", "x")))));
  Write("mem_type", MapXml(2, 2, Objects("meta", memory("memory", Property("templates", "q1_unicorn")))));
  for (auto [level, message] : {std::pair{"mem_none", "'templates'"},
                                {"mem_cat", "'memory' object has an unrecognized memory category! Culprit = voices"},
                                {"mem_type", "q1_unicorn"}}) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(Open(level));
    // A faulty memory object costs one message and not the load, so each of the three rooms still
    // opens.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find(message), std::string::npos) << Errors()[0];
  }
  // These sizes pin the two tables; adding or removing an entry means changing the numbers here as
  // well.
  EXPECT_EQ(LevelBuildLogic::TEMPLATE_NAME_MAP.size(), 92u);
  EXPECT_EQ(LevelBuildLogic::INITIAL_POOL_AMT_MAP.size(), 23u);
}

TEST_F(LevelTest, AnimatedTilesAndTheirSettings) {
  ASSERT_TRUE(Open("demo_room_01")) << AllErrors();
  std::vector<eng::Object*> tiles = E().pools().Live(builder->animated_tile_template);
  ASSERT_EQ(tiles.size(), 2u);
  auto* torch = tiles[0]->GetComponent<AnimatedTileLogic>();
  auto* sign = tiles[1]->GetComponent<AnimatedTileLogic>();
  EXPECT_EQ(torch->anim->GetInteger(GL::anim), 3);
  EXPECT_EQ(torch->spriteRenderer()->sortingLayerName(), "fg_tiles");
  EXPECT_EQ(torch->spriteRenderer()->sortingOrder(), 20);
  // Number 2 is the handle under which the torch can be fetched later; the last line of the test
  // looks it up again after a room change.
  EXPECT_EQ(builder->GetControlledAnimTile(2), torch->animator());
  // The scale is the object's size in tiles: 48 / 16 = 3 across and 32 / 16 = 2 down.
  EXPECT_EQ(sign->transform().localScale().x, 3.f);  // "adapt" on a 48 x 32 object
  EXPECT_EQ(sign->transform().localScale().y, 2.f);
  EXPECT_EQ(director->name_transform_map.at("demo_sign"), &sign->transform());
  Write("at_bad", MapXml(2, 2, Objects("animated", Obj("name=\"AT\" x=\"0\" y=\"0\" width=\"16\" height=\"16\" type=\"anim=1;sprite=2\""))));
  ASSERT_TRUE(Open("at_bad"));
  // Either "anim" or "sprite" may choose the graphics. Giving both is reported at the second one.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("'AT' (Animated Tile) object can only have its graphics type set once!"), std::string::npos);
  EXPECT_EQ(builder->GetControlledAnimTile(2), nullptr);  // emptied by the tear-down
}

// Opens the shipped rooms one after another in the same scene, so leftovers of one room would show
// up as errors or stray tiles in the next.
TEST_F(LevelTest, TheDemoRoomsLoadCleanly) {
  for (const char* room : {"demo_room_01", "demo_room_02", "cutscene_intro", "limbo", "game_start"}) {
    SCOPED_TRACE(room);
    ASSERT_TRUE(Open(room));
    EXPECT_EQ(AllErrors(), "");
    EXPECT_FALSE(LiveTerrain().empty());
  }
  ASSERT_TRUE(Open("demo_room_01"));
  EXPECT_EQ(builder->curr_level_width, 48);
  EXPECT_EQ(builder->curr_level_height, 24);
  EXPECT_EQ(LiveTerrain().size(), 10u);
  EXPECT_EQ(builder->one_way_colliders.size(), 2u);  // the platform and the puzzle wall's edge
  // The walls of the last, wider room are cleared when a smaller room is built.
  ASSERT_TRUE(Open("demo_room_02"));
  // Column 46 lies inside the 48 columns of demo_room_01 but outside the smaller room, so without
  // clearing, the old wall would still stand there.
  EXPECT_EQ(Tile(46, 10, 1), -1);
  EXPECT_EQ(Tile(38, 10, 1), 2);
  EXPECT_EQ(Tile(4, 17, 2), -1);  // the detail layer waits for GAME_CLR
  EXPECT_EQ(Tile(24, 16, 1), 4);
  // The mirroring is kept in the cell's flags, apart from the tile number, which is why the line
  // above reads a plain 4.
  EXPECT_EQ(Flags(24, 16, 1), LevelBuildLogic::kFlipX);
  EXPECT_EQ(Flags(31, 16, 1), 0);
}

}  // namespace
}  // namespace leveltest
