// Spawners in built rooms: the cooldown and the messages that count, the limit over the room's
// liftables and foes, the front loader's output area, NOTHING, and a change of foe before the
// "spawn" event. The foes here are stand-ins (their classes live above world/): plain templates
// under the foe template names, set up by recording rows of the builder's spawner set-ups.
#include <string>

#include "core/enemy_kinds.h"
#include "engine/render/animator.h"
#include "physics_combat/box_logic.h"
#include "tests/world/puzzles/puzzle_room_support.h"
#include "world/spawner_logic.h"

namespace puzzletest {
namespace {

using RT = LevelBuildLogic_RUNTIME_OBJ;

// A foe stand-in that records its spawner set-ups.
struct SpawnedFoe : eng::Component {
  // Counts how often the recorded row ran on this foe, so a test can tell one set-up from none or
  // a repeat.
  int set_ups = 0;
  // The flag passed by the latest set-up; it stays false on a foe that no row touched.
  bool all_bright = false;
};

// Rooms with one spawner on bus id 3. Timing is counted in steps of 0.02 s, so 50 steps are one
// second.
class SpawnerTest : public PuzzleRoomTest {
 protected:
  // The templates and the row have to be in place before a test builds its room and asks for a
  // foe. Only the borg gets a row here; the mine and the flyer are bare templates.
  void SetUp() override {
    PuzzleRoomTest::SetUp();
    for (const char* t : {"EnemyMine", "EnemyRobotFlyer", "EnemyBorg"})
      RegisterComponentTemplate<SpawnedFoe>(E(), t);
    builder->enemy_kinds.AddSpawnerSetUp("Q1_BORG", [](eng::Object& o, bool bright) {
      SpawnedFoe& f = FoeLogic<SpawnedFoe>(o);
      ++f.set_ups;
      f.all_bright = bright;
    });
  }
  // Null unless exactly one spawner is live, so a leftover from an earlier build would show up as
  // a failure.
  SpawnerLogic* Spawner() { return One<SpawnerLogic>("PuzzleSpawner"); }
  static int Anim(const SpawnerLogic* s) { return s->_animator->GetInteger(GL::anim); }
  // Liftables of different kinds share one template, so the live ones have to be sorted out by
  // `_what`.
  std::vector<BoxLogic*> Crates(BoxLogic_WHAT kind) {
    std::vector<BoxLogic*> out;
    for (BoxLogic* b : Live<BoxLogic>(builder->liftable_template.c_str()))
      if (b->_what == kind) out.push_back(b);
    return out;
  }
  // Reaches the spawner only in rooms built with puzzle_id=3.
  static void Send(PUZZLE_MSG m) { LevelBuildLogic::BroadcastPuzzleMsg(3, m); }
};

TEST_F(SpawnerTest, OnlyActivateAndFlipOnPastTheCooldownAreHandled) {
  Build("cooldown", Puzzle(4, 5, "type=p_spawner;profile=0;puzzle_id=3;instruction=NOTHING;spd=1.9", 2, 2));
  SpawnerLogic* s = Spawner();
  ASSERT_NE(s, nullptr);
  // The limit is read from `spd` with its fraction dropped: 1.9 gives 1, not 2.
  EXPECT_EQ(s->_max_limit, 1);
  EXPECT_FLOAT_EQ(s->_time_between_acts, 2.1f);
  // World y grows upwards, so the bottom right corner of a 2 x 2 tile area lies at +2, -2 from the
  // top left one.
  EXPECT_EQ(s->_spawn_area_bottom_right - s->_spawn_area_top_left, eng::Vec2(2, -2));
  SettleFor(2.2f);
  for (PUZZLE_MSG m : {PUZZLE_MSG::FLIP_OFF, PUZZLE_MSG::SHUT_OFF, PUZZLE_MSG::POWER_UP, PUZZLE_MSG::NONE})
    Send(m);
  // Still at its starting 0: ignored messages do not use up the cooldown.
  EXPECT_EQ(s->_prev_activation_time, 0.f);
  Send(PUZZLE_MSG::ACTIVATE);
  const float t = E().time().time;
  EXPECT_EQ(s->_prev_activation_time, t);
  Steps(2);
  EXPECT_EQ(Anim(s), 2);  // printing
  Steps(98);              // T + 2.0: dropped
  Send(PUZZLE_MSG::FLIP_ON);
  // A dropped request must not restart the cooldown. If it did, the request 0.2 s later would be
  // dropped as well.
  EXPECT_EQ(s->_prev_activation_time, t);
  Steps(10);  // T + 2.2: handled
  Send(PUZZLE_MSG::FLIP_ON);
  EXPECT_EQ(s->_prev_activation_time, E().time().time);
}

TEST_F(SpawnerTest, TheLimitCountsTheRoomsCratesAndABrokenOneMakesRoom) {
  Build("limit", Puzzle(8, 5, "type=p_spawner;profile=1;puzzle_id=3;instruction=Q1_WOOD_L;spd=2", 2, 2) +
                     Puzzle(2, 6, "type=Q1_WOOD_L", 1, 1, "L"));
  SpawnerLogic* s = Spawner();
  ASSERT_NE(s, nullptr);
  builder->CreateObjectAtRuntime(RT::Q1_WOOD_L, TileCentre(13, 5));  // one placed, one spawned
  // Left out of the count, which stays at 2: the placed large crate and the spawned one.
  builder->CreateObjectAtRuntime(RT::Q1_WOOD_S, TileCentre(11, 5));  // another kind
  SettleFor(1.1f);
  EXPECT_EQ(s->SpawnedThingItemCount(), 2);
  qmtest::ClearSfxPlays();
  Send(PUZZLE_MSG::ACTIVATE);
  Steps(30);
  EXPECT_EQ(Anim(s), 11);  // refused
  EXPECT_EQ(Plays("computer_denied"), 1);
  EXPECT_EQ(Crates(BoxLogic_WHAT::Q1_WOOD_L).size(), 2u);
  // One breaks: the next request past the cooldown makes a crate that drops nothing.
  E().pools().Recycle(Crates(BoxLogic_WHAT::Q1_WOOD_L)[0]->object());
  // With the 30 steps above, the next request comes 55 steps, or 1.1 s, after the refused one.
  Steps(25);
  particles.requests.clear();
  Send(PUZZLE_MSG::ACTIVATE);
  Steps(2);
  EXPECT_EQ(Anim(s), 12);
  EXPECT_EQ(Plays("spawner_back_open"), 1);
  // Time for the opening animation to reach its "spawn" event; the crate appears then, not when
  // the message arrives.
  Steps(40);
  std::vector<BoxLogic*> crates = Crates(BoxLogic_WHAT::Q1_WOOD_L);
  ASSERT_EQ(crates.size(), 2u);
  EXPECT_EQ(particles.Count(ParticleGenerator_C_PART::Q1_CLOUD), 1);
  bool from_spawner = false;
  // The new crate is known by its column. The spawner covers tiles 8 and 9, so its centre is at x
  // 8.5, while the older crates stood at 2 and 13.
  for (BoxLogic* b : crates)
    if (std::abs(b->transform().position().x - s->transform().position().x) < 0.01f) {
      from_spawner = true;
      EXPECT_FALSE(b->_default_loot_drop_string.has_value());
    }
  EXPECT_TRUE(from_spawner);
}

TEST_F(SpawnerTest, TheHeroInTheOutputAreaStopsAFrontLoaderButNotABackLoader) {
  // Animation 1 is the front loader held back by the hero; 12 is the back loader opening as usual.
  const struct { int profile, anim_after; } cases[] = {{0, 1}, {1, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile);
    Build("output", Puzzle(4, 5,
                           "type=p_spawner;puzzle_id=3;instruction=Q1_WOOD_S;spd=3;profile=" +
                               std::to_string(c.profile),
                           2, 2));
    SpawnerLogic* s = Spawner();
    ASSERT_NE(s, nullptr);
    // Half a tile right of the centre, the 0.5 wide box spans 0.25 to 0.75, well inside the
    // spawner's two tiles.
    PlaceHero(s->transform().position() + eng::Vec3(0.5f, 0, 0));
    // Long enough for the front loader's 2.1 s cooldown, the longer of the two profiles.
    SettleFor(2.2f);
    Send(PUZZLE_MSG::ACTIVATE);
    Steps(2);
    EXPECT_EQ(Anim(s), c.anim_after);
    hero->object()->SetActive(false);
  }
}

TEST_F(SpawnerTest, NothingIsNeverMadeAndWithLimitZeroAlwaysRefused) {
  // The count stays at 0, which already reaches a limit of 0 but never a limit of 1.
  const struct { int limit, anim_after; } cases[] = {{0, 11}, {1, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    Build("nothing",
          Puzzle(4, 5,
                 "type=p_spawner;profile=1;puzzle_id=3;instruction=NOTHING;spd=" + std::to_string(c.limit), 2,
                 2));
    SpawnerLogic* s = Spawner();
    SettleFor(1.1f);
    const int liftables = E().pools().CountLive(builder->liftable_template);
    // The second request shows that an opening that made nothing did not count towards the limit.
    // The 62 steps between the two, 1.24 s, clear the cooldown.
    for (int i = 0; i < 2; ++i) {
      Send(PUZZLE_MSG::FLIP_ON);
      Steps(2);
      EXPECT_EQ(Anim(s), c.anim_after);
      Steps(60);
    }
    EXPECT_EQ(s->SpawnedThingItemCount(), 0);
    EXPECT_EQ(E().pools().CountLive(builder->liftable_template), liftables);
  }
}

TEST_F(SpawnerTest, FoesAreCountedByTheirTemplateAndAChangeBeforeTheSpawnEventMakesABorg) {
  Build(
      "foes",
      Puzzle(4, 5, "type=p_spawner;profile=1;puzzle_id=3;instruction=Q1_FLYING_MINE;spd=1;all_bright", 2, 2));
  SpawnerLogic* s = Spawner();
  ASSERT_NE(s, nullptr);
  // A rolling mine counts against a flying-mine spawner: they share the mine template.
  eng::Object* rolling = builder->CreateObjectAtRuntime(RT::Q1_ROLLO_MINE, TileCentre(12, 3));
  EXPECT_EQ(s->SpawnedThingItemCount(), 1);
  SettleFor(1.1f);
  Send(PUZZLE_MSG::ACTIVATE);
  Steps(2);
  EXPECT_EQ(Anim(s), 11);
  // Switched to borgs between the opening and its "spawn" event: a borg, set up by its row.
  E().pools().Recycle(rolling);
  // A recycled foe leaves the count at once, with no step in between.
  EXPECT_EQ(s->SpawnedThingItemCount(), 0);
  Steps(50);
  Send(PUZZLE_MSG::ACTIVATE);
  Steps(2);
  EXPECT_EQ(Anim(s), 12);
  // Sent while the opening is already running, so the thing to make is looked up at the "spawn"
  // event and not when the request is accepted.
  s->InformStringEvent("change_to_borg");
  Steps(40);
  std::vector<SpawnedFoe*> borgs = Live<SpawnedFoe>("EnemyBorg");
  ASSERT_EQ(borgs.size(), 1u);
  EXPECT_EQ(borgs[0]->set_ups, 1);
  // The room's `all_bright` setting reaches the row even though the foe was changed after the
  // build.
  EXPECT_TRUE(borgs[0]->all_bright);
  EXPECT_EQ(s->SpawnedThingItemCount(), 1);  // now counting borgs
  EXPECT_TRUE(Live<SpawnedFoe>("EnemyMine").empty());
}

TEST_F(SpawnerTest, AnUnknownThingOrProfileFailsTheSetUp) {
  // Names of things are matched by case: `Q1_WOOD_L` is known, the lower-case spelling is not.
  EXPECT_NE(BuildError("bad_thing", Puzzle(4, 5, "type=p_spawner;puzzle_id=3;instruction=q1_wood_l"))
                .find("Requested value 'q1_wood_l' was not found."),
            std::string::npos);
  EXPECT_NE(
      BuildError("bad_profile", Puzzle(4, 5, "type=p_spawner;puzzle_id=3;instruction=NOTHING;profile=2"))
          .find("Culprit: 2"),
      std::string::npos);
  EXPECT_NE(BuildError("no_id", Puzzle(4, 5, "type=p_spawner;instruction=NOTHING"))
                .find("Spawner requires a value to be provided for 'puzzle_id'"),
            std::string::npos);
}

}  // namespace
}  // namespace puzzletest
