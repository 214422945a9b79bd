// Triggers in built rooms: contact firing and its timeout, removal, the polling behaviours, polygon
// shapes, the tutorial routine's polls, and the spike's errors.
#include "core/db.h"
#include "engine/physics/rigidbody2d.h"
#include "level/trigger_logic.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/item_generator.h"
#include "script/gis_interpreter.h"
#include "tests/level/level_test_support.h"
#include "ui/map_name_logic.h"

using namespace leveltest;

namespace {

// At file scope because the keyword's function stays registered after the fixture that added it is
// gone; SetUp zeroes it for each test.
int fired = 0;  // runs of the keyword "TEST_fire"

// Takes tiles and writes pixels at 16 to a tile: Zone("spike", 2, 2, 2, 1, ...) gives x=32, y=32,
// width=32, height=16. The type attribute carries the trigger's fields as key=value pairs split by
// semicolons.
std::string Zone(const std::string& kind, int tx, int ty, int tw, int th, const std::string& type) {
  return Obj("name=\"" + kind + "\" x=\"" + std::to_string(tx * 16) + "\" y=\"" + std::to_string(ty * 16) +
             "\" width=\"" + std::to_string(tw * 16) + "\" height=\"" + std::to_string(th * 16) +
             "\" type=\"" + type + "\"");
}

class TriggerTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    // The keyword table is shared by the tests in this program, so the keyword is added only when
    // an earlier test has not done so.
    if (!GisInterpreter::HasKeyword("TEST_fire"))
      GisInterpreter::AddKeyword("TEST_fire", [](const GisInterpreter::Call&) {
        ++fired;
        return true;
      });
    fired = 0;
  }
  // A failed ASSERT in here returns from Build alone and the calling test runs on. Build also
  // demands an empty error log, so tests of bad objects go through ExpectBuildError instead.
  void Build(const std::string& room, const std::string& objects) {
    Write(room, MapXml(16, 16, Objects("objects_a", objects)));
    ASSERT_TRUE(Open(room));
    ASSERT_EQ(AllErrors(), "");
  }
  // A kinematic box on a layer, away from every zone until moved.
  eng::Object* Body(int layer, eng::Vec3 at = {-50, -50, 0}) {
    eng::Object* o = E().CreateObject("body");
    o->SetLayer(layer);
    o->transform().SetPosition(at);
    o->AddComponent<eng::Rigidbody2D>()->SetBodyType(eng::RigidbodyType2D::Kinematic);
    o->AddComponent<eng::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    return o;
  }
  // Collected afresh from the pool's live objects on each call, so a trigger that has been
  // recycled drops out of the result. Tests use this to see a removal.
  std::vector<TriggerLogic*> Triggers() {
    std::vector<TriggerLogic*> out;
    for (eng::Object* o : E().pools().Live(builder->trigger_template))
      out.push_back(o->GetComponent<TriggerLogic>());
    return out;
  }
  // The world centre of the zone at tile (tx, ty) of size (tw, th).
  static eng::Vec3 Centre(int tx, int ty, int tw, int th) {
    // Tile y grows downwards and world y upwards, and tile centres lie on whole numbers in x,
    // hence the half. For (2, 2, 2, 2): x = 2 + 1 - 0.5 = 2.5 and y = 127.5 - 2 - 1 = 124.5.
    return {tx + tw / 2.f - 0.5f, 127.5f - ty - th / 2.f, 0};
  }
};

TEST_F(TriggerTest, AContactTriggerFiresOnEnteringOncePerTimeout) {
  Build("timeout", Zone("trigger", 2, 2, 2, 2, "GIS=TEST_fire;timeout=2"));
  eng::Object* probe = Body(GL::num_layer_INTERACTER);
  // Goes in for three frames and out for three. Leaving matters: a contact trigger fires on
  // entering, so a probe left inside could not fire it again.
  auto touch = [&] {
    probe->transform().SetPosition(Centre(2, 2, 2, 2));
    Frames(3);
    probe->transform().SetPosition({-50, -50, 0});
    Frames(3);
  };
  const float t0 = E().time().time;
  touch();
  EXPECT_EQ(fired, 1);  // fires at once: the last firing was put 2 s back
  E().RunUntil([&] { return E().time().time >= t0 + 1.f; }, 200);
  touch();
  EXPECT_EQ(fired, 1);  // 1 s later: within the timeout
  E().RunUntil([&] { return E().time().time >= t0 + 2.5f; }, 200);
  touch();
  EXPECT_EQ(fired, 2);
  // Staying inside fires no more: contact triggers fire on entering only.
  E().RunUntil([&] { return E().time().time >= t0 + 5.f; }, 300);
  // The second firing came about 2.5 s after t0, so at 5 s the 2 s timeout has run out and this
  // entry fires. The 200 frames that follow last over 3 s, longer than the timeout, so a trigger
  // that fired again while occupied would push the count past 3.
  probe->transform().SetPosition(Centre(2, 2, 2, 2));
  Frames(200);
  EXPECT_EQ(fired, 3);
}

TEST_F(TriggerTest, ARemovingTriggerFiresOnceAndIsRecycled) {
  Build("remove", Zone("trigger", 2, 2, 2, 2, "GIS=TEST_fire;remove;timeout=100;name=gate"));
  ASSERT_EQ(Triggers().size(), 1u);
  EXPECT_EQ(director->name_transform_map.count("gate"), 1u);
  // The body is created already inside the zone, and this first overlap counts as an entry. The
  // 100 s timeout does not delay the first firing.
  Body(GL::num_layer_INTERACTER, Centre(2, 2, 2, 2));
  Frames(3);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(Triggers().empty());
}

TEST_F(TriggerTest, ALootOnlyTriggerPollsForLootAndNeverForThePlayer) {
  Build("loot_zone", Zone("trigger", 2, 2, 2, 2, "GIS=TEST_fire;behavior=LOOT_ONLY;timeout=0.5"));
  ASSERT_EQ(Triggers().size(), 1u);
  EXPECT_EQ(Triggers()[0]->object()->layer(), GL::num_layer_IGNORE);
  eng::Object* player = Body(GL::num_layer_PLAYER, Centre(2, 2, 2, 2));
  Frames(30);
  EXPECT_EQ(fired, 0);
  // The player leaves before the loot arrives, so the firing that follows can only be the loot's
  // doing.
  player->transform().SetPosition({-50, -50, 0});
  Body(GL::num_layer_LOOT, Centre(2, 2, 2, 2));
  Frames(1);
  EXPECT_EQ(fired, 1);
  Frames(60);  // 1 s more in the zone: once per 0.5 s
  // Half-second polls fit one or two more firings into the extra second, depending on where the
  // polls fall against the frames, so a range is checked.
  EXPECT_GE(fired, 2);
  EXPECT_LE(fired, 3);
}

TEST_F(TriggerTest, APolygonTriggerStandsAtTheMapOrigin) {
  Build("poly",
        "  <object name=\"trigger\" x=\"160\" y=\"320\" type=\"GIS=TEST_fire\">\n"
        "   <polygon points=\"0,0 16,0 16,16\"/>\n  </object>\n");
  ASSERT_EQ(Triggers().size(), 1u);
  TriggerLogic* t = Triggers()[0];
  EXPECT_FALSE(t->_is_rectangle);
  const std::vector<eng::Vec2>& path = t->_pc->GetPath(0);
  ASSERT_EQ(path.size(), 3u);
  // Point 1 is (16, 0) pixels from the object at (160, 320), so it lies at pixel (176, 320). In
  // the world that is 176 / 16 - 0.5 = 10.5 and 127.5 - 320 / 16 = 107.5. Going through
  // TransformPoint checks the path and the object's placement together.
  const eng::Vec3 world = t->transform().TransformPoint({path[1].x, path[1].y, 0});
  EXPECT_FLOAT_EQ(world.x, 10.5f);
  EXPECT_FLOAT_EQ(world.y, 107.5f);
}

TEST_F(TriggerTest, ATutorialShowsOnAPollAndLeavesOnTheNext) {
  // The {0} in the table's text comes out as a line break on the display, as the expected text
  // below shows.
  DB::TRANSLATE_map["TEST_TUT"] = "Press{0}to jump";
  auto* display = E().CreateObject("MapDisplay")->AddComponent<MapNameLogic>();
  QM2::map_name = display;
  QM2::services.map_name = display;  // as QM2::Initialize binds the display
  Build("tutorial", Zone("tutorial_trigger", 2, 2, 2, 2,
                         "tut_msg=TEST_TUT;tut_location=tmx(3/4);exit_ql=PUZZLE_ID_EQS,2,NONE"));
  ASSERT_EQ(Triggers().size(), 1u);
  TriggerLogic* tutorial = Triggers()[0];
  // A fresh tutorial's poll timer starts full: its first fixed step polls (and resets it).
  tutorial->SetTrigger("", false, TriggerLogic::kTutorialPoll, "TUTORIAL", false);
  // A rendered frame need not hold a fixed step, and the poll timer moves in fixed steps. The
  // counter lets step() run frames until at least one fixed step has passed.
  int steps = 0;
  struct StepCounter : eng::Component {
    int* n = nullptr;
    void FixedUpdate() override { ++*n; }
  };
  E().CreateObject("counter")->AddComponent<StepCounter>()->n = &steps;
  auto step = [&] {
    const int before = steps;
    while (steps == before) Frames(1);
  };
  step();
  EXPECT_FLOAT_EQ(tutorial->_time_between_retriggers, 0.f);
  tutorial->SetTutorialVariables("TEST_TUT", {3, 4, 0}, "", "PUZZLE_ID_EQS,2,NONE");
  // The player is placed only after the first poll has reset the timer, so the showing happens on
  // a later poll, whose step the loop below finds.
  Body(GL::num_layer_PLAYER, Centre(2, 2, 2, 2));
  int until_shown = 0;
  // The limit of ten steps makes a tutorial that does not show fail the checks below instead of
  // hanging the test.
  while (!display->_fading_in && until_shown < 10) {
    step();
    ++until_shown;
  }
  EXPECT_EQ(display->Text(), "Press\nto jump");
  EXPECT_EQ(display->transform().position(), eng::Vec3(3, 4, 0));
  EXPECT_EQ(display->_map_name_text->fontSize(), 10);
  EXPECT_FALSE(display->_is_use_for_map);
  // A fixed step is 0.02 s, so the next poll at 0.1 s falls on the fifth step. After four steps
  // (0.08 s) the trigger must still be live.
  for (int i = 0; i < 4; ++i) step();
  EXPECT_EQ(Triggers().size(), 1u);  // four steps on: still there
  step();                            // the fifth, 0.1 s after the showing poll
  EXPECT_TRUE(Triggers().empty());
  EXPECT_FALSE(display->_fading_in);  // fading out
  // Both globals are cleared so that neither keeps pointing at this test's display.
  QM2::map_name = nullptr;
  QM2::services.map_name = nullptr;
}

TEST_F(TriggerTest, ASpikeHitsThePlayerAndIsDisarmedForAFewTenths) {
  // The spike's script borrows a hitbox from the spawn hub with its attack turned to its angle.
  ItemGenerator* hub = E().CreateObject("ItemGenerator")->AddComponent<ItemGenerator>();
  Hitbox_AttackStat spikes;
  // The table's angle of 10 differs from the zone's 45 on purpose: the checks below can then tell
  // that the hitbox got the turned angle while the table's record stayed as it was.
  spikes.knock_back_angle = 10;
  spikes.knock_back_force = 3;
  DB::AT_map["SPIKES"] = spikes;
  Build("spikes", Zone("spike", 2, 2, 2, 1, "attack=SPIKES;kb_angle=45"));
  TriggerLogic* spike = Triggers()[0];
  eng::Object* player = Body(GL::num_layer_INTERACTER, Centre(2, 2, 2, 1));
  // The spike's script finds its target as name(vizu), so the body must be entered in the name map
  // by hand before the frames run.
  director->name_transform_map["vizu"] = &player->transform();
  Frames(3);
  const std::vector<eng::Object*> hits = E().pools().Live(hub->borrowed_hitbox_template);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0]->transform().position(), player->transform().position());
  const Hitbox_AttackStat& used = hits[0]->GetComponent<Hitbox>()->attack_stats;
  EXPECT_FLOAT_EQ(used.knock_back_angle, 45.f);
  EXPECT_FLOAT_EQ(used.knock_back_force, 3.f);
  EXPECT_FLOAT_EQ(DB::AT_map["SPIKES"].knock_back_angle, 10.f);  // the table keeps its own
  EXPECT_FALSE(spike->_bc->enabled());
  const float fired_at = spike->_time_of_last_trigger;
  E().RunUntil([&] { return spike->_bc->enabled(); }, 120);
  // The collider is looked at between frames, so it may be seen enabled up to one frame of 1/60 s
  // late.
  EXPECT_NEAR(E().time().time - fired_at, 0.6f, 1.f / 60.f);
  // The attack table and the hub pointer are globals, so they are emptied before the next test.
  DB::AT_map.clear();
  QM2::item_gen = nullptr;
}

TEST_F(TriggerTest, SpikeAndTriggerErrors) {
  ExpectBuildError("no_angle", MapXml(8, 8, Objects("objects_a", Zone("spike", 0, 0, 1, 1, "attack=SPIKES"))),
                   "'spike' object must have 'attack' and 'kb_angle' fields completed!", "SPIKES");
  // Both required keys are present here, so the error comes from name, which a polygon spike does
  // not accept.
  ExpectBuildError(
      "poly_name",
      MapXml(8, 8,
             Objects("objects_a",
                     "  <object name=\"spike\" x=\"0\" y=\"0\" type=\"attack=A;kb_angle=90;name=s\">\n"
                     "   <polygon points=\"0,0 16,0 16,16\"/>\n  </object>\n")),
      "Unrecognized attribute on 'spike' object. Offender: name", "kb_angle=90;name=s");
  ExpectBuildError("no_gis", MapXml(8, 8, Objects("objects_a", Zone("trigger", 0, 0, 1, 1, "timeout=2"))),
                   "Triggers must have their 'GIS' field supplied", "timeout");
  ExpectBuildError("stray",
                   MapXml(8, 8, Objects("objects_a", Zone("trigger", 0, 0, 1, 1, "GIS=NOTHING;colour=red"))),
                   "Unrecognized attribute on 'trigger' object. Offender: colour", "colour");
  // A spike with both keys is a SPIKE trigger running its hit on the player.
  Build("spike", Zone("spike", 0, 0, 1, 1, "attack=SPIKES;kb_angle=45;hurt=ROCK"));
  ASSERT_EQ(Triggers().size(), 1u);
  // The script is put together from the fields: attack gives the third argument and kb_angle=45
  // becomes kb_angle$45. The hurt field is accepted but leaves no trace in the script.
  EXPECT_EQ(Triggers()[0]->_GIS, "HIT,name(vizu),SPIKES,kb_angle$45");
  EXPECT_TRUE(Triggers()[0]->_is_spike);
  // No timeout was given, so this is the spike's own wait, the same 0.6 s for which its collider
  // stays off after a hit.
  EXPECT_FLOAT_EQ(Triggers()[0]->_time_between_retriggers, 0.6f);
}

}  // namespace
