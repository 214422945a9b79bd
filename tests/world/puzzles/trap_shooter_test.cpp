// Trap shooters in built rooms: the arrow plate's one shot a second, the laser plate's beat and its
// shared shot sound, the snake statue's volley, a statue broken by a bomb, the set-up errors, and a
// room change during a laser beat.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/save_file.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/loot_logic.h"
#include "physics_combat/projectile_logic.h"
#include "tests/world/puzzles/puzzle_room_support.h"
#include "world/trap_shooter_logic.h"

namespace puzzletest {
namespace {

using PT = ProjectileLogic::PROJECTILE_TYPE;

// Builds small rooms from settings text, sends puzzle messages to the trap shooters in them and
// looks at what comes out: live projectiles by kind, particle requests and sound plays. Build
// places a trap, BroadcastPuzzleMsg addresses it by puzzle_id, and Steps or SettleFor then advance
// time, at 0.02 s a step. A freshly built trap holds its fire for a while, so the firing tests
// settle first. Laser shots are counted from the particle log, which keeps them on record after
// the projectile has gone.
class TrapShooterTest : public PuzzleRoomTest {
 protected:
  TrapShooterLogic* Trap() { return One<TrapShooterLogic>("PuzzleTrapShooter"); }
  static std::vector<ProjectileLogic*> Shots(PT kind) {
    std::vector<ProjectileLogic*> out;
    for (ProjectileLogic* p : eng::engine().FindObjectsOfType<ProjectileLogic>())
      if (p->projectile_type == kind) out.push_back(p);
    return out;
  }
  // Laser shots so far: each leaves one cloud at its plate (impacts elsewhere have clouds too).
  int Clouds() {
    // The log is cumulative, so a test clears it before the first shot it wants to count. Matching
    // the exact plate position leaves impact clouds out; two plates on one spot would each count
    // the same cloud.
    int n = 0;
    for (TrapShooterLogic* t : Live<TrapShooterLogic>("PuzzleTrapShooter"))
      for (const ParticleLog::Request& r : particles.requests)
        n += r.kind == ParticleGenerator_C_PART::Q1_CLOUD && r.at == t->transform().position();
    return n;
  }
};

TEST_F(TrapShooterTest, AnArrowPlateFiresAtMostOnceASecond) {
  // At 0.02 s a step, 25 steps are 0.5 s, so the second message comes too early and gives no
  // arrow; 51 steps are 1.02 s, just past the limit, and give a second one.
  const struct { int gap_steps, arrows; } cases[] = {{25, 1}, {51, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gap_steps);
    Build("arrows", Puzzle(4, 3, "type=p_trapshooter;profile=0;puzzle_id=3;dir=UP"));
    ASSERT_NE(Trap(), nullptr);
    EXPECT_FLOAT_EQ(Trap()->transform().localEulerAngles().z, 90.f);
    // Nothing fires in the first second after the set-up.
    LevelBuildLogic::BroadcastPuzzleMsg(3, PUZZLE_MSG::FLIP_ON);
    Steps(10);
    EXPECT_TRUE(Shots(PT::Q1_PLATE_ARROW).empty());
    SettleFor(1.1f);
    LevelBuildLogic::BroadcastPuzzleMsg(3, PUZZLE_MSG::FLIP_ON);
    Steps(c.gap_steps);
    LevelBuildLogic::BroadcastPuzzleMsg(3, PUZZLE_MSG::FLIP_ON);
    // Time for the last arrow to appear. In the longer case the first arrow must still be live 51
    // + 8 = 59 steps after its message, or the count would fall short.
    Steps(8);
    std::vector<ProjectileLogic*> arrows = Shots(PT::Q1_PLATE_ARROW);
    EXPECT_EQ(static_cast<int>(arrows.size()), c.arrows);
    for (ProjectileLogic* a : arrows) EXPECT_EQ(a->_velocity, eng::Vec2(0, 20));  // upwards
  }
}

TEST_F(TrapShooterTest, LaserPlatesKeepTheirBeatWhileTheMessageHoldsWithOneShotSound) {
  Build("lasers", Puzzle(3, 3, "type=p_trapshooter;profile=1;puzzle_id=3;dir=LEFT") +
                      Puzzle(9, 3, "type=p_trapshooter;profile=1;puzzle_id=3;dir=RIGHT"));
  SettleFor(0.7f);
  qmtest::ClearSfxPlays();
  particles.requests.clear();
  LevelBuildLogic::BroadcastPuzzleMsg(3, PUZZLE_MSG::FLIP_ON);
  EXPECT_EQ(Clouds(), 2);                  // both fire at once ...
  EXPECT_EQ(Plays("q1_kobold_shoot"), 1);  // ... with one sound
  std::vector<ProjectileLogic*> shots = Shots(PT::Q1_PLATE_LASER);
  ASSERT_EQ(shots.size(), 2u);
  for (ProjectileLogic* p : shots) EXPECT_FLOAT_EQ(std::abs(p->_velocity.x), 20.f);
  // A second FLIP_ON inside the beat starts no second beat; ACTIVATE keeps it going.
  Steps(10);
  LevelBuildLogic::BroadcastPuzzleMsg(3, PUZZLE_MSG::FLIP_ON);
  EXPECT_EQ(Clouds(), 2);
  LevelBuildLogic::BroadcastPuzzleMsg(3, PUZZLE_MSG::ACTIVATE);
  // With the ten steps above this makes 32 since the first volley, enough for one more volley but
  // not for two; 30 more steps bring the third.
  Steps(22);  // 0.64 s
  EXPECT_EQ(Clouds(), 4);
  EXPECT_EQ(Plays("q1_kobold_shoot"), 2);
  Steps(30);
  EXPECT_EQ(Clouds(), 6);
  // FLIP_OFF ends the beat at its next tick.
  LevelBuildLogic::BroadcastPuzzleMsg(3, PUZZLE_MSG::FLIP_OFF);
  // 90 steps are 1.8 s, longer than the 62 steps that gave three volleys, so a beat still running
  // would show up here.
  Steps(90);
  EXPECT_EQ(Clouds(), 6);
}

TEST_F(TrapShooterTest, ASnakeStatueFiresThreeDartsFromThreePoints) {
  Build("snake", Puzzle(4, 2, "type=p_trapshooter;profile=2;puzzle_id=3;dir=RIGHT", 1, 2));
  TrapShooterLogic* snake = Trap();
  ASSERT_NE(snake, nullptr);
  const eng::Vec3 at = snake->transform().position();
  SettleFor(1.1f);
  LevelBuildLogic::BroadcastPuzzleMsg(3, PUZZLE_MSG::ACTIVATE);
  // Each new dart, where it appeared and when.
  std::vector<ProjectileLogic*> seen;
  std::vector<eng::Vec3> origins;
  std::vector<float> times;
  // Stepping one at a time catches each dart on the step it appears. At speed 20 a dart covers 0.4
  // units a step, so its position has to be read before its first move to match the origin within
  // 1e-4.
  for (int i = 0; i < 40; ++i) {
    Steps(1);
    for (ProjectileLogic* d : Shots(PT::Q1_BLOW_DART)) {
      if (std::find(seen.begin(), seen.end(), d) != seen.end()) continue;
      seen.push_back(d);
      EXPECT_EQ(d->_velocity, eng::Vec2(20, 0));
      origins.push_back(d->transform().position());
      times.push_back(E().time().time);
    }
  }
  ASSERT_EQ(origins.size(), 3u);
  const std::vector<eng::Vec3> expected{
      {at.x - 0.125f, at.y - 0.125f, at.z}, {at.x + 0.5f, at.y + 0.25f, at.z}, {at.x, at.y + 0.8125f, at.z}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(origins[i].x, expected[i].x, 1e-4f);
    EXPECT_NEAR(origins[i].y, expected[i].y, 1e-4f);
  }
  // 0.15 s is 7.5 steps, so a gap comes out as 7 or 8 steps, 0.14 or 0.16 s; the tolerance allows
  // one step and a little rounding.
  EXPECT_NEAR(times[1] - times[0], 0.15f, 0.021f);
  EXPECT_NEAR(times[2] - times[1], 0.15f, 0.021f);
}

TEST_F(TrapShooterTest, AStatueBrokenByABombDropsItsLootAndIsNotPlacedAgain) {
  const std::string statue = Puzzle(4, 5, "type=p_trapshooter;profile=3;puzzle_id=3;dir=LEFT", 1, 2);
  Build("statue", statue);
  TrapShooterLogic* face = Trap();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->hp, 20);
  EXPECT_EQ(face->_hurtbox->defense, 4);
  EXPECT_EQ(face->transform().localScale(), GL::flipped_x);
  Hitbox_AttackStat hit;
  hit.damage_amount = 14;  // 10 through the defence
  hit.activation_ID = 1;
  face->_hurtbox->DoDamageToHurtbox(hit, face->transform().position());
  EXPECT_EQ(face->hp, 10);
  EXPECT_FALSE(E().pools().IsRecycled(face->object()));
  // A bomb doubles it: 20, and the statue breaks.
  const float luck = ItemGenerator::luck_multiplier;
  // The multiplier is shared state that outlives the test, so it is put back right after the blow;
  // an ASSERT failing in between would return early and leave it at 0.
  ItemGenerator::luck_multiplier = 0.f;  // the group's last entry: its loot
  const int loot_before = static_cast<int>(E().FindObjectsOfType<LootLogic>().size());
  Hitbox_AttackStat bomb = hit;
  bomb.atk_effect1 = Hitbox_ATK_EFFECT::BOMB;
  bomb.activation_ID = 2;
  // Copied while the statue still stands, since the blow recycles the object and the code is
  // needed afterwards for the save file.
  const std::string code = face->_object_code;
  face->_hurtbox->DoDamageToHurtbox(bomb, face->transform().position());
  ItemGenerator::luck_multiplier = luck;
  EXPECT_TRUE(E().pools().IsRecycled(face->object()));
  EXPECT_TRUE(save_->OC_Exists(code));
  EXPECT_EQ(static_cast<int>(E().FindObjectsOfType<LootLogic>().size()), loot_before + 1);
  Build("statue", statue);
  EXPECT_EQ(Trap(), nullptr);
}

TEST_F(TrapShooterTest, BadSettingsFailWithTheirMessages) {
  const struct {
    const char* settings;
    const char* message;
  } cases[] = {
      {"type=p_trapshooter;profile=2;puzzle_id=3;dir=UP",
       "Q1 Face/Snake Statues can only face in the LEFT or RIGHT directions!"},
      {"type=p_trapshooter;profile=0", "Trapshooter requires a 'puzzle_id' specification."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    EXPECT_NE(BuildError("bad_trap", Puzzle(4, 5, c.settings)).find(c.message), std::string::npos)
        << AllErrors();
  }
}

TEST_F(TrapShooterTest, ARoomChangeDuringALaserBeatLeavesNoShotInTheNextRoom) {
  Build("beat", Puzzle(3, 6, "type=p_trapshooter;profile=1;puzzle_id=3;dir=RIGHT"));
  SettleFor(0.7f);
  LevelBuildLogic::BroadcastPuzzleMsg(3, PUZZLE_MSG::FLIP_ON);
  // Stops 0.2 s into the beat, with the next volley still due; no FLIP_OFF is sent, so the room
  // change alone has to end it.
  Steps(10);
  Build("after_beat", Puzzle(8, 6, "type=p_hitswitch;profile=0;puzzle_id=1"));
  particles.requests.clear();
  Steps(100);
  // Clouds() looks at live traps and would give 0 here whatever was fired, because this room has
  // none; the whole log is counted instead.
  EXPECT_EQ(particles.Count(ParticleGenerator_C_PART::Q1_CLOUD), 0);
  EXPECT_TRUE(Shots(PT::Q1_PLATE_LASER).empty());
}

}  // namespace
}  // namespace puzzletest
