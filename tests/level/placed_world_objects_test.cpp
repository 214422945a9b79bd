// The other placed objects built in rooms: liftables, loot, pipe nodes, ladders, water, block fields,
// particle emitters, AI zones and song fields, and liftables spawned while a room is played.
#include <memory>

#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "physics_combat/loot_logic.h"
#include "tests/level/level_test_support.h"
#include "tests/level/placed_world_support.h"
#include "world/ai_zone.h"
#include "world/aonc_logic.h"
#include "world/moving_ladder_logic.h"
#include "world/pipe_node_logic.h"
#include "world/water_logic.h"

namespace leveltest {
namespace {

// Builds rooms that hold one or a few placed objects and checks the components that come out of
// the pools, or the error text when a setting is refused. The fixture adds the services these
// objects need to the plain level test; OpenObjects writes and opens a room, and Rect supplies an
// object whose centre and size are known. A test usually goes from a valid room to broken ones
// under the same room name, so each opening replaces the objects and errors of the one before.
// Codes recorded in the save outlast a reopening, which the liftable test relies on.
class PlacedWorldTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    // The services are built on the engine, so the base set-up has to come first.
    services_ = std::make_unique<PlacedObjectServices>(E());
    particles = services_->particles;
  }
  void TearDown() override {
    // The reverse of SetUp: the services go while the engine they were built on is still there.
    // The particles pointer doesn't own its generator and must not be used after this.
    services_.reset();
    LevelTest::TearDown();
  }
  // Writes a room of one objects group and opens it.
  bool OpenObjects(const std::string& room, const std::string& objects) {
    // The map is 40 by 8 tiles. Writing to a name already used replaces that room, so a test can
    // reopen it with other settings.
    Write(room, MapXml(40, 8, Objects("objects", objects)));
    return Open(room);
  }
  // Needed beside the result of Open, since a room can open and still log an error, as the first
  // water room does. The errors are those of the latest opening only.
  bool HasError(const std::string& text) const { return AllErrors().find(text) != std::string::npos; }

  std::unique_ptr<PlacedObjectServices> services_;
  ParticleGenerator* particles = nullptr;
};

// A rectangle object of a kind at pixel (32, 16), 64 by 32 pixels: centre (3.5, 125.5), 4 by 2 tiles.
std::string Rect(const std::string& kind, const std::string& settings) {
  // The centre is pixel (64, 32), which gives x = 64 / 16 - 0.5 = 3.5 and y = 127.5 - 32 / 16 =
  // 125.5.
  return Obj("name=\"" + kind + "\" type=\"" + settings + "\" x=\"32\" y=\"16\" width=\"64\" height=\"32\"");
}
// Leaves the type attribute out altogether, which is a different input from Rect with empty
// settings.
std::string RectWithout(const std::string& kind) {
  return Obj("name=\"" + kind + "\" x=\"32\" y=\"16\" width=\"64\" height=\"32\"");
}

TEST_F(PlacedWorldTest, LiftablesSkipEmptyEntriesAndFollowTheirCode) {
  // The settings end in a semicolon, which leaves an empty last entry; liftables pass over it,
  // while loot reports it as an error.
  ASSERT_TRUE(OpenObjects("crates", Rect("L", "type=Q1_WOOD_S;angle=90;name=crate;"))) << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  BoxLogic* box = Only<BoxLogic>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->_what, BoxLogic_WHAT::Q1_WOOD_S);
  EXPECT_FLOAT_EQ(box->transform().eulerAngles().z, 90.f);
  EXPECT_EQ(director->name_transform_map["crate"], &box->transform());
  // Recorded in the per-visit set: gone on the next build, back with a ql that holds.
  save_->OC_Write("cratesbox3.5_125.5");
  // The recorded code is made of the room name, the word box (not the kind L) and the centre from
  // Rect. Change the room name or the rectangle and it no longer matches this crate.
  ASSERT_TRUE(OpenObjects("crates", Rect("L", "type=Q1_WOOD_S")));
  EXPECT_EQ(Live<BoxLogic>().size(), 0u);
  ASSERT_TRUE(OpenObjects("crates", Rect("L", "type=Q1_WOOD_S;ql=ALWAYS_TRUE")));
  EXPECT_EQ(Live<BoxLogic>().size(), 1u);
  OpenObjects("crates", Rect("L", "type=Q1_WOOD_S;size=2"));
  EXPECT_TRUE(HasError("Liftable 'L' object specified with unrecognized attribute: size")) << AllErrors();
}

TEST_F(PlacedWorldTest, LootNeedsItsIdAndRefusesATrailingSemicolon) {
  ASSERT_TRUE(OpenObjects("hoard", Rect("loot", "id=2;quantity=3;name=gem"))) << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  LootLogic* loot = Only<LootLogic>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->quantity, 3);
  EXPECT_EQ(director->name_transform_map["gem"], &loot->transform());
  // With no type attribute there is no id either, and loot has no default to fall back on.
  OpenObjects("hoard", RectWithout("loot"));
  EXPECT_TRUE(HasError("LOOT specification MUST have 'id' field specified!")) << AllErrors();
  // The semicolon leaves an empty second entry, so the message ends with nothing after its colon.
  OpenObjects("hoard", Rect("loot", "id=2;"));
  EXPECT_TRUE(HasError("LOOT specification encounterend an unknown arg: ")) << AllErrors();
}

TEST_F(PlacedWorldTest, PipeNodesTakeTheirSlotAndBadIdsAreCheckedErrors) {
  ASSERT_TRUE(OpenObjects("pipes", Rect("pipe", "id=3;U=4;profile=RELAY;tiles_per_sec=8;exitable")))
      << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  PipeNodeLogic* node = Only<PipeNodeLogic>();
  ASSERT_NE(node, nullptr);
  // The id is also the index in this static table, through which a node is found by its number.
  EXPECT_EQ(PipeNodeLogic::pipes_array[3], node);
  EXPECT_EQ(node->_this_node_id, 3);
  EXPECT_EQ(node->_profile, PipeNodeLogic::PIPE_TYPE::RELAY);
  EXPECT_EQ(node->_U, 4);
  // Only U was given; a side without a link holds -1, because 0 is a valid id.
  EXPECT_EQ(node->_D, -1);
  EXPECT_EQ(node->_L, -1);
  EXPECT_EQ(node->_R, -1);
  EXPECT_EQ(node->_gales_sort_order, "game_objects,50");
  EXPECT_TRUE(node->_user_exitable);
  // Three ways to lack a usable id: no settings at all, settings without an id, and 20, one past
  // the last slot.
  for (const std::string& o : {RectWithout("pipe"), Rect("pipe", "profile=RELAY"), Rect("pipe", "id=20")}) {
    OpenObjects("pipes", o);
    EXPECT_TRUE(HasError("A 'pipe' needs an 'id' from 0 to 19")) << AllErrors();
  }
  // Id 0 is the lowest valid one, so the id check passes and the missing profile is what gets
  // reported.
  OpenObjects("pipes", Rect("pipe", "id=0"));
  EXPECT_TRUE(HasError("Unsupported PIPE_TYPE requested of PipeNode! Culprit: NONE")) << AllErrors();
  ASSERT_TRUE(OpenObjects("pipes", Rect("pipe", "id=0;profile=PNEUMO_NODE")));
  EXPECT_EQ(PipeNodeLogic::pipes_array[3], nullptr);  // the room load emptied the table
  OpenObjects("pipes", Rect("pipe", "id=1;up=2"));
  EXPECT_TRUE(HasError("Malformed TUBE DOOR object! Unrecognized property : up")) << AllErrors();
}

TEST_F(PlacedWorldTest, TheLastExistQlOfALadderDecides) {
  // The outline is a child element, so Rect can't express it. Its points are pixel offsets from
  // the object's corner.
  auto ladder = [](const std::string& settings) {
    return "  <object name=\"ladder\" type=\"" + settings +
           "\" x=\"160\" y=\"320\">\n   <polyline points=\"0,0 16,0 16,64\"/>\n  </object>\n";
  };
  ASSERT_TRUE(OpenObjects("climb", ladder("exist_ql=ALWAYS_FALSE;exist_ql=ALWAYS_TRUE;name=up")))
      << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  ASSERT_EQ(E().pools().CountLive(builder->ladder_template), 1);
  eng::Transform* t = director->name_transform_map["up"];
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->object()->layer(), int(GL::num_layer_LADDER));
  auto* poly = t->object()->GetComponent<eng::PolygonCollider2D>();
  ASSERT_NE(poly, nullptr);
  // The outline is the triangle (9.5, 107.5), (10.5, 107.5), (10.5, 103.5). At y = 106 its slanted
  // side is at x = 9.5 + 1.5 / 4 = 9.875, so 10.25 lies inside and 9.75 outside.
  EXPECT_TRUE(poly->OverlapPoint({10.25f, 106.f}));  // inside the outline, in world units
  EXPECT_FALSE(poly->OverlapPoint({9.75f, 106.f}));
  // The same two conditions in the other order build nothing: a later entry replaces the earlier
  // answer, and the two are not combined.
  ASSERT_TRUE(OpenObjects("climb", ladder("exist_ql=ALWAYS_TRUE;exist_ql=ALWAYS_FALSE")));
  EXPECT_EQ(E().pools().CountLive(builder->ladder_template), 0);
  OpenObjects("climb", ladder("rungs=3"));
  EXPECT_TRUE(HasError("Unrecognized property requested of 'ladder' object. Culprit: rungs")) << AllErrors();
}

// A moving ladder: its rectangle is its climbing area on the ladder layer and its picture; it runs
// with the room's speed and starts afresh when a later room takes it from the pool again.
TEST_F(PlacedWorldTest, AMovingLadderIsItsRectangleOnTheLadderLayerAndRunsWithItsSpeed) {
  ASSERT_TRUE(OpenObjects("shuttle", Rect("moving_ladder", "vx=2.5;name=shuttle"))) << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  eng::Transform* t = director->name_transform_map["shuttle"];
  ASSERT_NE(t, nullptr);
  auto* ladder = t->object()->GetComponent<MovingLadderLogic>();
  ASSERT_NE(ladder, nullptr);
  EXPECT_EQ(t->object()->layer(), int(GL::num_layer_LADDER));
  // At 2.5 tiles a second a step of 0.02 s moves it 0.05, so the tolerance leaves room for about
  // five steps. With no vertical speed, y can be compared exactly.
  EXPECT_NEAR(t->position().x, 3.5f, 0.25f);  // it runs from the room's first step
  EXPECT_EQ(t->position().y, 125.5f);
  auto* box = t->object()->GetComponent<eng::BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(box->size(), eng::Vec2(4, 2));
  const auto picture = t->Find("Graphic")->object()->GetComponent<eng::SpriteRenderer>()->sprite();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->size(), eng::Vec2(4, 2));
  EXPECT_EQ(ladder->vx, 2.5f);
  EXPECT_EQ(ladder->vy, 0.f);
  // 150 steps of 0.02 s make 3 s, enough for one turn but not for a second, which would make vx
  // positive again.
  for (int i = 0; i < 150; ++i) E().Step(0.02f);  // past its first turn
  EXPECT_LT(ladder->vx, 0.f);
  // The same ladder from the pool in the next room: the template's speeds, its run from the start.
  ASSERT_TRUE(OpenObjects("shuttle", Rect("moving_ladder", "")));
  ASSERT_EQ(Live<MovingLadderLogic>().size(), 1u);
  ladder = Live<MovingLadderLogic>().front();
  // The previous room left this ladder with a negative speed, so 4 shows that the template's value
  // was put back and not just kept.
  EXPECT_EQ(ladder->vx, 4.f);
  EXPECT_LT(ladder->wait_frames, 10);  // the old run was 49 steps on
  EXPECT_EQ(ladder->_attached_entity, nullptr);

  // The error is a piece of the expected message. The last two rows differ in kind: one has no
  // size at all, the other has a width of 0, reported as width x height.
  struct Bad {
    std::string object, error;
  } bad[] = {
      {Rect("moving_ladder", "rungs=3"),
       "Unrecognized property requested of 'moving_ladder' object. Culprit: rungs"},
      {Rect("moving_ladder", "vx=fast"), "vx"},
      {Obj("name=\"moving_ladder\" x=\"32\" y=\"16\""), "needs a width and a height (its climbing area)"},
      {Obj("name=\"moving_ladder\" x=\"32\" y=\"16\" width=\"0\" height=\"32\""), "above 0. Culprit: 0x32"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.object);
    OpenObjects("shuttle", b.object);
    EXPECT_TRUE(HasError(b.error)) << AllErrors();
  }
}

TEST_F(PlacedWorldTest, WaterReadsItsQlAfterEveryEntry) {
  ASSERT_TRUE(
      OpenObjects("pool", Rect("water", "surface_color=112233;fill_alpha=0.5;spd=2;use_flat_corners;name=w")))
      << AllErrors();
  // A width of 4 tiles with corners leaves 2 tiles over: the water's own width check.
  EXPECT_TRUE(HasError("WATER TYPE 'Q1_CLEAR_WATER' can not be used with the requested width of 4"))
      << AllErrors();
  // The same water without its corners: the width check no longer objects, and the error of the
  // room before is gone.
  ASSERT_TRUE(OpenObjects("pool", Rect("water", "surface_color=112233;fill_alpha=0.5;spd=2;name=w")))
      << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  WaterLogic* water = Only<WaterLogic>();
  ASSERT_NE(water, nullptr);
  // No type was given, so this is the default; the splash colour below falls back in the same way.
  EXPECT_EQ(water->_type, WaterLogic::WATER_TYPE::Q1_CLEAR_WATER);
  EXPECT_EQ(water->surface_color_string, "112233");
  EXPECT_EQ(water->fill_color_string, "112233");  // the fill takes the surface colour
  EXPECT_EQ(water->_water_splash_color_string, WaterLogic::default_water_splash_color);
  EXPECT_FLOAT_EQ(water->width, 4.f);
  EXPECT_FLOAT_EQ(water->height, 2.f);
  EXPECT_FLOAT_EQ(water->water_anim_spd, 2.f);
  EXPECT_FLOAT_EQ(water->fill_alpha, 0.5f);
  // The surface is the top edge of the rectangle: the centre 125.5 plus half the height of 2.
  EXPECT_FLOAT_EQ(water->_surface_y_pos, 126.5f);
  EXPECT_EQ(director->name_transform_map["w"], &water->transform());
  EXPECT_EQ(water->object()->layer(), int(GL::num_layer_WATER));

  ASSERT_TRUE(OpenObjects("pool", Rect("water", "ql=ALWAYS_FALSE")));
  EXPECT_EQ(Live<WaterLogic>().size(), 0u);
  // The false condition comes first, yet the unknown entry after it is still reported: water reads
  // all its settings before it decides not to build.
  OpenObjects("pool", Rect("water", "ql=ALWAYS_FALSE;depth=3"));
  EXPECT_TRUE(HasError("Unrecognized property requested of 'water' object. Culprit: depth")) << AllErrors();
}

TEST_F(PlacedWorldTest, ParticleEmittersZonesAndBlockFields) {
  ASSERT_TRUE(OpenObjects("glade", Rect("particle_emitter", "type=FOREST_POLLEN;name=p;color=ffffff") +
                                       Rect("particle_emitter", "type=LIGHT_SNOW;target=vizu,2,3;pps=4") +
                                       Rect("particle_emitter", "ql=ALWAYS_FALSE;wind=1") +
                                       Rect("AIZ", "stay_out") + Rect("song_field", "desired_song=1") +
                                       RectWithout("block_field")))
      << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  // Emitters take their slots in the order of the objects in the room, so index 0 is the pollen
  // and index 1 the snow.
  const ParticleEmitterLogic& e0 = *particles->particle_emitters[0];
  EXPECT_EQ(e0._emission_type, ParticleEmitterLogic_EMISSION_TYPE::FOREST_POLLEN);
  EXPECT_EQ(e0.emitter_name, "p");
  EXPECT_FLOAT_EQ(e0.transform().position().x, 3.5f);
  EXPECT_FLOAT_EQ(e0.transform().position().y, 125.5f);
  // The flow rate checked below is the time between two particles: 4 by 2 tiles at 0.25 each give
  // 2 a second, so one every 0.5 s.
  EXPECT_FLOAT_EQ(e0._emit_range_width, 4.f);
  // Neither rate given: 0.25 a tile a second over the box.
  EXPECT_FLOAT_EQ(e0._particle_flow_rate, 1.f / (e0._emit_range_width * e0._emit_range_height * 0.25f));
  const ParticleEmitterLogic& e1 = *particles->particle_emitters[1];
  // The target entry carries a name, a width and a height; its 2 by 3 replaces the rectangle's 4
  // by 2, while the position stays at the rectangle's centre.
  EXPECT_EQ(e1._target_name, "vizu");
  EXPECT_FLOAT_EQ(e1._emit_range_width, 2.f);
  EXPECT_FLOAT_EQ(e1._emit_range_height, 3.f);
  EXPECT_FLOAT_EQ(e1.transform().position().x, 3.5f);
  EXPECT_FLOAT_EQ(e1._particle_flow_rate, 1.f / 4.f);  // pps 4
  EXPECT_EQ(particles->_particle_emitter_index, 2);    // the third stopped at its false ql

  // AI zones and song fields share one component and differ by a flag and their layer. The loop
  // asks the flag, so the order in the pool doesn't matter.
  std::vector<AIZone*> zones = Live<AIZone>();
  ASSERT_EQ(zones.size(), 2u);
  int songs = 0;
  for (AIZone* z : zones) {
    songs += z->is_song_field;
    EXPECT_EQ(z->message, z->is_song_field ? "" : "stay_out");  // a song field's text is parsed, not kept
    EXPECT_EQ(z->object()->layer(), int(z->is_song_field ? GL::num_layer_SongField : GL::num_layer_AIZone));
    EXPECT_FLOAT_EQ(z->width, 4.f);
  }
  EXPECT_EQ(songs, 1);
  // A block field needs no settings: the kind alone picks the type, and the hurtbox takes the
  // rectangle's size.
  AONCLogic* field = Only<AONCLogic>();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->_type, AONCLogic::AONC_TYPE::BLOCK_FIELD);
  EXPECT_EQ(field->_hurtbox->_bc->size(), eng::Vec2(4.f, 2.f));

  OpenObjects("glade", Rect("particle_emitter", "speed=2"));
  EXPECT_TRUE(HasError("Unrecognized attribute on 'particle emitter' object. Offender: speed"))
      << AllErrors();
}

TEST_F(PlacedWorldTest, RunTimeLiftablesAreSetUpUnrotatedAndPassOneWayPlatforms) {
  ASSERT_TRUE(Open("demo_room_01")) << AllErrors();
  // With an empty list the loops below would pass without checking anything.
  ASSERT_FALSE(builder->one_way_colliders.empty());
  eng::Object* o = builder->CreateObjectAtRuntime(LevelBuildLogic::RUNTIME_OBJ::Q1_WOOD_L, {5, 110, 0});
  ASSERT_NE(o, nullptr);
  BoxLogic* box = o->GetComponent<BoxLogic>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->_what, BoxLogic_WHAT::Q1_WOOD_L);
  EXPECT_FLOAT_EQ(o->transform().eulerAngles().z, 0.f);
  auto* collider = o->GetComponent<eng::BoxCollider2D>();
  // The list can hold null entries, which are skipped; each remaining platform must be ignored by
  // this very collider, since ignoring is set for a pair.
  for (eng::Collider2D* owp : builder->one_way_colliders)
    if (owp) {
      EXPECT_TRUE(eng::Physics2D::GetIgnoreCollision(collider, owp));
    }
  eng::Object* battery =
      builder->CreateObjectAtRuntime(LevelBuildLogic::RUNTIME_OBJ::TEST_BATTERY, {6, 110, 0});
  ASSERT_NE(battery, nullptr);
  EXPECT_EQ(battery->GetComponent<BoxLogic>()->_what, BoxLogic_WHAT::Q1_BATTERY);
  // The battery collides with a circle where the crate has a box, so the platforms have to be
  // ignored by the collider its kind uses.
  auto* circle = battery->GetComponent<eng::CircleCollider2D>();
  for (eng::Collider2D* owp : builder->one_way_colliders)
    if (owp) {
      EXPECT_TRUE(eng::Physics2D::GetIgnoreCollision(circle, owp));
    }
}

}  // namespace
}  // namespace leveltest
