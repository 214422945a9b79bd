// The mines in a walled room: placed rolling mines hang or lie buried, what wakes them (the player's
// place, a lure's eighth sighting), the chase that never turns and its blasts, the desensitised
// mine, hits and landings, loot by origin; the flying mine's sight, homing countdown, hits, words and
// the script that clears every mine.
#include <gtest/gtest.h>

#include <stdexcept>

#include "effects/particles/custom_particle_logic.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderer.h"
#include "foes/machines/mine_logic.h"
#include "foes/machines/viking_logic.h"
#include "level/level_build_logic.h"
#include "script/gis_interpreter.h"
#include "tests/foes/machines/warrior_room.h"

namespace warriortest {
namespace {

using RS = MineLogic::ROLLER_STATE;
using FS = MineLogic::FLYER_STATE;
using RT = LevelBuildLogic::RUNTIME_OBJ;

// Tests drive real rooms through these helpers and read the mine's state between steps. One step
// is 0.02 s, as the nine-second countdown below shows (449 steps are too few, 452 enough), so step
// counts here are times: 12 steps are 0.24 s.
class MineTest : public WarriorRoomTest {
 protected:
  // A rolling mine resting on the floor at the column (its centre at y 116).
  MineLogic* Buried(float col, const std::string& settings = "type=q1_rollo_mine") {
    // Each call opens the room again, so a test that loops over cases gets a fresh mine every pass
    // and must fetch the pointer anew.
    EXPECT_TRUE(OpenRoom(Foe(settings, col, 11))) << AllErrors();
    Steps(5);
    return Only<MineLogic>();
  }
  // The object comes back without any set-up: the caller still has to run GIS_SpawnRollingMine or
  // Initialize_Q1Flyer on it. Null means the builder made nothing.
  MineLogic* Spawned(RT kind, eng::Vec3 at) {
    eng::Object* o = builder->CreateObjectAtRuntime(kind, at);
    return o ? o->GetComponent<MineLogic>() : nullptr;
  }
  // A chasing rolling mine spawned on the floor (from a spawner: it rolls after 1 s).
  MineLogic* Roller(eng::Vec3 at, bool sensitive) {
    // Waits up to 80 steps (1.6 s) for the chase, which covers the one-second delay. The wait's
    // result is dropped, so a mine that never starts rolling is still returned and only the
    // caller's own state checks will show it.
    MineLogic* m = Spawned(RT::Q1_ROLLO_MINE, at);
    if (!m) return nullptr;
    m->GIS_SpawnRollingMine(true, sensitive, false, false);
    StepUntil([&] { return m->_roller_state == RS::CHASING; }, 80);
    return m;
  }
  // Both halves must hold: the body sits on the particle layer and the hurtbox is off the hurtbox
  // layer. A mine with only one of them switched counts as visible.
  static bool Hidden(MineLogic* m) {
    return m->gameObject()->layer() == GL::num_layer_CUSTOMPARTICLE &&
           m->_hurtbox->gameObject()->layer() != GL::num_layer_HURTBOX;
  }
  // Floating numbers on screen.
  static int Shown() {
    int n = 0;
    // Adds 1 per number whose left sprite is enabled; a number without that sprite adds 0. Tests
    // compare the count before and after a hit, so numbers already showing do no harm.
    for (DamageNumberLogic* d : Live<DamageNumberLogic>()) n += d->_left_sprite && d->_left_sprite->enabled();
    return n;
  }
};

TEST_F(MineTest, APlacedMineHangsUnderACeilingAndLiesBuriedOnOpenGround) {
  // A row maps to a height of 127 minus the row, so row 10 is y 117 and row 11 is y 116. The slab
  // covers columns 9 to 11 in row 9, directly over the first mine, while the second has nothing
  // above it.
  ASSERT_TRUE(OpenRoom(Foe("type=q1_rollo_mine", 10, 10) + Foe("type=q1_rollo_mine", 30, 11), Box(9, 9, 3, 1)))
      << AllErrors();
  Steps(5);
  std::vector<MineLogic*> mines = Live<MineLogic>();
  ASSERT_EQ(mines.size(), 2u);
  for (MineLogic* m : mines) {
    // The side of x 20 tells the two mines apart (columns 10 and 30), so the check does not depend
    // on the order in which Live lists them.
    const bool under_ceiling = m->transform().position().x < 20;
    EXPECT_EQ(m->_roller_state, under_ceiling ? RS::HANGING : RS::SEEKING);
    EXPECT_EQ(m->_misc_bool, !under_ceiling);
    EXPECT_TRUE(Hidden(m));
    EXPECT_EQ(m->_mover2->collision_rule, Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GROUND_ONLY);
    // The art is shifted 15/16 of a unit into the surface that hides the mine: up into the ceiling
    // or down into the floor.
    EXPECT_NEAR(m->_sprite->transform().localPosition().y, under_ceiling ? 0.9375f : -0.9375f, 1e-4f);
  }
  EXPECT_THROW(mines[0]->Initialize_Q1RollingMine("", "", "bury", false), std::invalid_argument);
}

TEST_F(MineTest, TheBuriedMinesAreaRunsThreeEachSideOneBelowAndThreeAbove) {
  struct Case {
    float dx, dy;
    bool surfaces;
  };
  // Each failing case leaves the area in one direction only: 4.5 passes the side limit of 3, 4.8
  // the upper limit of 3, and -2.6 the lower limit of 1. A wrong limit therefore points to its own
  // case.
  for (const Case& c : {Case{2.5f, 0, true}, Case{-2.5f, 0.5f, true}, Case{4.5f, 0, false}, Case{0, 2.2f, true},
                        Case{0, 4.8f, false}, Case{1, -2.6f, false}}) {
    MineLogic* m = Buried(20);
    ASSERT_NE(m, nullptr);
    PlayerFrom(m, c.dx, c.dy);
    Steps(12);  // one look at least (every 0.2 s)
    EXPECT_EQ(m->_roller_state != RS::SEEKING, c.surfaces) << c.dx << "," << c.dy;
  }
}

TEST_F(MineTest, ALureInTheAreaIsSeenAtTheEighthLook) {
  MineLogic* m = Buried(20);
  ASSERT_NE(m, nullptr);
  eng::Object* lure = E().CreateObject("lure");
  lure->SetLayer(GL::num_layer_FISHLURE);
  lure->AddComponent<eng::BoxCollider2D>()->SetSize({0.5f, 0.5f});
  lure->GetComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
  lure->transform().SetPosition(m->transform().position() + eng::Vec3{1, 1, 0});
  Steps(1);
  // hp serves as the count of lure sightings while the mine is buried. At one look per 10 steps,
  // seven sightings take about 70 steps, well inside the 200 allowed.
  StepUntil([&] { return m->hp == 7; }, 200);
  EXPECT_EQ(m->_roller_state, RS::SEEKING);
  // Twelve steps hold at least one more look, so the eighth sighting must fall in this window.
  // Still seeking at seven and surfacing at eight pins the threshold exactly.
  StepUntil([&] { return m->_roller_state != RS::SEEKING; }, 12);
  EXPECT_EQ(m->_roller_state, RS::SURFACING);
  EXPECT_EQ(m->hp, 8);
}

TEST_F(MineTest, AChasingMineNeverTurnsAndBlowsAQuarterSecondAfterAWallStopsIt) {
  MineLogic* m = Buried(45);
  ASSERT_NE(m, nullptr);
  PlayerFrom(m, 2.5f);
  ASSERT_TRUE(StepUntil([&] { return m->_roller_state == RS::CHASING; }, 100));
  EXPECT_TRUE(m->_misc_bool);  // toward the player, to the right
  EXPECT_FALSE(Hidden(m));
  // Eight units behind is too far for the player to set the mine off, so only the wall can arm it.
  // The position check below confirms where it stopped.
  PlayerFrom(m, -8);  // the player jumps over: behind it now
  const int loot = Loot();
  ASSERT_TRUE(StepUntil([&] { return m->_roller_state == RS::ARMED; }, 300));
  EXPECT_GT(m->_velocity.x, 0);  // it never turned
  EXPECT_GT(m->transform().position().x, 58);  // at the right wall
  // Brackets the 0.25 s fuse: 11 steps are 0.22 s, still whole, and 13 are 0.26 s, gone.
  Steps(11);
  EXPECT_FALSE(m->IsRecycled());
  Steps(2);
  EXPECT_TRUE(m->IsRecycled());
  EXPECT_EQ(Loot(), loot + 1);  // placed without a defeat script: "Q1_ROLLO_MINE" loot
}

TEST_F(MineTest, AnyHurtboxOneAheadArmsAChasingMine) {
  ASSERT_TRUE(OpenRoom(Foe("type=q1_viking;instruction=sleep", 30))) << AllErrors();
  // The player stands beyond the viking, so the mine rolls right and meets the viking at x 30
  // first. With the player 25 units further on, the viking's hurtbox is what arms it.
  ParkPlayer({55, 117, 0});
  MineLogic* m = Roller({20, 116.1f, 0}, false);
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(StepUntil([&] { return m->_roller_state == RS::ARMED; }, 200));
  const float gap = Only<VikingLogic>()->transform().position().x - m->transform().position().x;
  EXPECT_GT(gap, 1.f);  // armed by the look ahead, before it reached the viking's body
  EXPECT_LT(gap, 2.1f);
}

TEST_F(MineTest, ADesensitisedMineIgnoresAPlayerAboveAndNeedsOneUnit) {
  ASSERT_TRUE(OpenRoom(""));
  ParkPlayer({50, 117, 0});
  MineLogic* m = Roller({20, 116.1f, 0}, false);
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(m->_desensitized);
  // The mine keeps rolling, so the player is put back at the same offset before every step; placed
  // once, it would soon fall behind. The harmless offsets come first because arming ends the
  // chase.
  for (int i = 0; i < 30; ++i) {
    PlayerFrom(m, 0, 2.5f);  // above it: a sensitive mine's look upward would see this
    Steps(1);
  }
  EXPECT_EQ(m->_roller_state, RS::CHASING);
  // This offset is about 1.55 units away (root of 1.5² + 0.4²), between the two ranges. The next
  // loop's offset is about 0.82, inside the single unit a desensitised mine needs.
  for (int i = 0; i < 6; ++i) {
    PlayerFrom(m, -1.5f, 0.4f);  // behind, within 2 but not 1
    Steps(1);
  }
  EXPECT_EQ(m->_roller_state, RS::CHASING);
  for (int i = 0; i < 6 && m->_roller_state == RS::CHASING; ++i) {
    PlayerFrom(m, -0.8f, 0.2f);
    Steps(1);
  }
  EXPECT_EQ(m->_roller_state, RS::ARMED);
}

TEST_F(MineTest, HitsSetARollingMineOffAndSpawnedMinesNeverDropLoot) {
  ASSERT_TRUE(OpenRoom(""));
  ParkPlayer({50, 117, 0});
  GisInterpreter::GIS_ProcessInstructions("SPAWN_rollo,vec3(20/116.1/0)", {0, 0, 0});
  MineLogic* m = Only<MineLogic>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->_roller_state, RS::SURFACING);  // no ceiling: buried art, out at once
  // This defeat script is what keeps the blast from dropping loot; a placed mine without one does
  // drop it, as the wall test shows.
  EXPECT_EQ(m->_defeated_GIS, "NOTHING");
  const int loot = Loot();
  Hurtbox_AttackResult bomb = Hit(4, {2, 2});
  bomb.atk_effect1 = Hitbox_ATK_EFFECT::BOMB;
  const int shown = Shown();
  EXPECT_TRUE(m->ReceiveAttackResult(bomb));
  EXPECT_EQ(Shown(), shown + 1);
  EXPECT_EQ(m->_roller_state, RS::ARMED);
  EXPECT_FLOAT_EQ(m->_velocity.x, 1);
  // Five steps are 0.10 s and seven are 0.14 s, on either side of the 0.125 s fuse.
  Steps(5);
  EXPECT_FALSE(m->IsRecycled());
  Steps(2);
  EXPECT_TRUE(m->IsRecycled());  // 0.125 s after the hit
  EXPECT_EQ(Loot(), loot);
}

TEST_F(MineTest, ALandingPlayerBouncesOffSidewaysAndSetsNothingOff) {
  MineLogic* m = Buried(20);
  ASSERT_NE(m, nullptr);
  for (float side : {1.f, -1.f}) {
    PlayerFrom(m, 0.3f * side, 1);
    // The call rewrites this velocity in place, so it is built anew on each pass. The player's
    // side picks the sign: 0.3 to the right gives x +4, 0.3 to the left gives -4.
    eng::Vec3 v{0, -3, 0};
    EXPECT_EQ(m->ReceiveGalesJump(QM2::vizu_script->GetTransform(), v), VIZU_JUMP_RXN::BOUNCE_REPELLED);
    EXPECT_FLOAT_EQ(v.x, 4 * side);
    EXPECT_FLOAT_EQ(v.y, 7);
  }
  // No step runs after the landings on purpose of the check: the player stands inside the buried
  // mine's area, and the next look would wake it for that reason instead.
  EXPECT_EQ(m->_roller_state, RS::SEEKING);
}

// ---- the flying mine ----

TEST_F(MineTest, NarrowSightMissesAPlayerFourToTheSideThatANormalMineSees) {
  for (const char* word : {"", "narrow_sight"}) {
    ASSERT_TRUE(OpenRoom(Foe(std::string("type=q1_flying_mine") + (*word ? ";instruction=" : "") + word, 20, 6)))
        << AllErrors();
    MineLogic* m = Only<MineLogic>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->_flyer_state, FS::IDLE);
    PlayerFrom(m, 4, 0);
    Steps(12);
    // Compares two truths, so the plain mine must open and the narrow one must not. With only the
    // second half, a mine that saw nothing at all would pass.
    EXPECT_EQ(m->_flyer_state == FS::OPENING, *word == 0) << word;
    EXPECT_EQ(m->transform().position().y, 121.f) << word;  // an idle mine does not move
  }
}

TEST_F(MineTest, AHomingMineThatCannotReachThePlayerBlowsNineSecondsLaterBeepingFaster) {
  // The box fills rows 0 to 11 at columns 25 and 26, closing the room between the mine at 40 and
  // the player at 10. Contact cannot end the homing early, so the countdown has to.
  ASSERT_TRUE(OpenRoom(Foe("type=q1_flying_mine", 40, 8), Box(25, 0, 2, 12))) << AllErrors();
  MineLogic* m = Only<MineLogic>();
  ASSERT_NE(m, nullptr);
  ParkPlayer({10, 117, 0});  // behind a wall
  m->_Flyer_GoToState(FS::HOMING);
  qmtest::ClearSfxPlays();
  int beeps[3] = {0, 0, 0};
  bool red_before_six = false, red_after_six = false;
  const eng::Color red = GL::C_HexToColor("ff6060", 255);
  for (int step = 1; step <= 449; ++step) {
    Steps(1);
    const int b = UncommonPlays("q1_beep");
    // Plays are cleared after every step, so b holds this step's beeps alone and can be put in the
    // right time band.
    qmtest::ClearSfxPlays();
    const float t = m->_wait_time;
    // The bands follow from the step length: 3 to 6 s is 150 steps, or 6 beeps 24 apart; 6 to 8 s
    // is 100 steps, or 8 beeps 12 apart; the last second is 50 steps, or 8 beeps 6 apart.
    beeps[t <= 6 ? 0 : t <= 8 ? 1 : 2] += b;
    (t <= 6 ? red_before_six : red_after_six) |= m->_sprite->color() == red;
  }
  EXPECT_FALSE(m->IsRecycled());
  EXPECT_EQ(beeps[0], 6);  // every 24 steps from 3 s
  EXPECT_EQ(beeps[1], 8);  // every 12 from 6 s
  EXPECT_EQ(beeps[2], 8);  // every 6 from 8 s
  EXPECT_FALSE(red_before_six);
  EXPECT_TRUE(red_after_six);
  Steps(3);
  EXPECT_TRUE(m->IsRecycled());
}

TEST_F(MineTest, FireTakesThreeTimesTheDamageAndTheSecondHitStartsTheCountdown) {
  ASSERT_TRUE(OpenRoom(Foe("type=q1_flying_mine", 20, 6))) << AllErrors();
  MineLogic* m = Only<MineLogic>();
  ASSERT_NE(m, nullptr);
  Hurtbox_AttackResult fire = Hit(5, {2, 1});
  fire.atk_effect1 = Hitbox_ATK_EFFECT::FLAME;
  const int shown = Shown();
  EXPECT_FALSE(m->ReceiveAttackResult(fire));
  // A hit of 5 costs 15, leaving 5 of 20. The second such hit is more than what is left, so it
  // returns true and starts the countdown.
  EXPECT_EQ(m->hp, 5);
  EXPECT_EQ(Shown(), shown + 1);
  EXPECT_EQ(m->_flyer_state, FS::OPENING);  // a hit wakes an idle mine
  EXPECT_FLOAT_EQ(m->_gravity, -15);
  EXPECT_FLOAT_EQ(m->_momentum.x, 6);
  EXPECT_TRUE(m->ReceiveAttackResult(fire));
  EXPECT_EQ(m->_flyer_state, FS::ABOUT_TO_EXPLODE);
  Steps(20);
  // The 20 steps before this make the timer differ from its starting value, so a restart caused by
  // the next hit would show. No step runs between the two readings.
  const float counted = m->_wait_time;
  EXPECT_TRUE(m->ReceiveAttackResult(Hit(1)));  // counting down: true again, nothing restarts
  EXPECT_FLOAT_EQ(m->_wait_time, counted);
  Steps(35);
  EXPECT_TRUE(m->IsRecycled());
}

TEST_F(MineTest, FlyingMineWordsAreCaseSensitiveAndABadOneLeavesNothingBehind) {
  ASSERT_TRUE(OpenRoom(""));
  MineLogic* m = Spawned(RT::Q1_FLYING_MINE, {20, 120, 0});
  ASSERT_NE(m, nullptr);
  try {
    m->Initialize_Q1Flyer("", "", "left", true);
    ADD_FAILURE() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Unrecognized instruction requested of Flying Mine. Culprit: left");
  }
  // The failed set-up has already given the mine back, so this pointer is finished with and the
  // next try spawns another.
  EXPECT_TRUE(m->IsRecycled());
  m = Spawned(RT::Q1_FLYING_MINE, {20, 120, 0});
  m->Initialize_Q1Flyer("", "", "LEFT", true);
  EXPECT_EQ(m->_flyer_state, FS::OPENING);
  EXPECT_FLOAT_EQ(m->_momentum.x, -12);
}

TEST_F(MineTest, FlyingMinesDropLootOnlyWithoutADefeatScript) {
  ASSERT_TRUE(OpenRoom(""));
  ParkPlayer({50, 117, 0});
  for (const char* defeat : {"", "NOTHING"}) {
    // Spawned 0.3 from the player, the homing mine goes off within two steps, long before any
    // countdown could matter.
    MineLogic* m = Spawned(RT::Q1_FLYING_MINE, {50.3f, 117, 0});
    ASSERT_NE(m, nullptr);
    m->Initialize_Q1Flyer("", defeat, "", true);  // as the ship ("") and a spawner ("NOTHING") set it up
    m->_Flyer_GoToState(FS::HOMING);
    const int loot = Loot();
    Steps(2);
    EXPECT_TRUE(m->IsRecycled()) << defeat;
    EXPECT_EQ(Loot(), loot + (*defeat ? 0 : 1)) << defeat;
  }
}

TEST_F(MineTest, AFallingMineLandsWithAWobbleTwoCloudsAndItsBounce) {
  // Clouds going sideways from the mine's feet: the landing's pair.
  auto side_clouds = [] {
    int n = 0;
    for (CustomParticleLogic* p : Live<CustomParticleLogic>())
      n += p->kind == ParticleGenerator_C_PART::Q1_CLOUD && p->_end_pos.x != p->_start_pos.x;
    return n;
  };
  struct Case {
    const char* origin;
    bool from_ship;
  };
  for (const Case& c : {Case{"egg", false}, Case{"ship", true}}) {
    SCOPED_TRACE(c.origin);
    ASSERT_TRUE(OpenRoom(""));
    ParkPlayer({50, 117, 0});
    MineLogic* m = nullptr;
    // The two origins take different routes, a direct call and a script line, yet both must start
    // in FROM_EGG and land alike.
    if (c.from_ship) {
      m = Spawned(RT::Q1_ROLLO_MINE, {20, 122, 0});
      ASSERT_NE(m, nullptr);
      m->GIS_SpawnRollingMine(true, true, true, true);
    } else {
      GisInterpreter::GIS_ProcessInstructions("SPAWN_rollo,vec3(20/122/0),from_egg", {0, 0, 0});
      m = Only<MineLogic>();
      ASSERT_NE(m, nullptr);
    }
    EXPECT_EQ(m->_roller_state, RS::FROM_EGG);
    const int bounces = UncommonPlays("rollo_bounce");
    ASSERT_TRUE(StepUntil([&] { return m->_mover2->collision_info.below; }, 50));
    EXPECT_EQ(UncommonPlays("rollo_bounce"), bounces);
    // Counted after the touch-down but before the following step, because the landing effects come
    // one step later. Reading the clouds earlier could mix in others made during the fall.
    const int clouds = side_clouds();
    Steps(1);  // the step after the touch-down
    EXPECT_EQ(UncommonPlays("rollo_bounce"), bounces + 1);
    EXPECT_EQ(side_clouds(), clouds + 2);
    EXPECT_EQ(m->hp, 0);
    Steps(2);
    EXPECT_NE(m->_sprite->transform().localScale().y, 1.f);  // the squash
    // Resting on the floor is no landing.
    Steps(30);
    // The mine still touches the floor on each of these steps, so an unchanged count shows that
    // the landing fires on arrival and not on contact.
    EXPECT_EQ(UncommonPlays("rollo_bounce"), bounces + 1);
    EXPECT_NEAR(m->transform().position().y, 116, 0.1f);
  }
}

TEST_F(MineTest, TheScriptRemovesEveryMineWithoutBlastOrLoot) {
  // The three mines cover a buried one, an idle flyer and a script-spawned one already surfacing,
  // so the message is tried against different kinds and states.
  ASSERT_TRUE(OpenRoom(Foe("type=q1_rollo_mine", 10, 11) + Foe("type=q1_flying_mine", 20, 6)));
  GisInterpreter::GIS_ProcessInstructions("SPAWN_rollo,vec3(30/116.1/0)", {0, 0, 0});
  Steps(5);
  ASSERT_EQ(Live<MineLogic>().size(), 3u);
  const int loot = Loot();
  // Loot and projectiles are both counted just before the message, so mines that went off instead
  // of simply vanishing would show as a change in either.
  const size_t projectiles = Live<ProjectileLogic>().size();
  GisInterpreter::GIS_ProcessInstructions("send_message_all,EnemyMine,66", {0, 0, 0});
  Steps(2);
  EXPECT_EQ(Live<MineLogic>().size(), 0u);
  EXPECT_EQ(Loot(), loot);
  EXPECT_EQ(Live<ProjectileLogic>().size(), projectiles);
}

}  // namespace
}  // namespace warriortest
