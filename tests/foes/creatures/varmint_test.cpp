// The varmints placed from level data or sent by scripts: the cave bat, the krill, the bull bee, the
// wall slug, the jellyroid, the aviad and the shield drone.
#include <cmath>

#include "bosses/second_gen/phalanx_logic.h"
#include "engine/physics/physics_world.h"
#include "script/gis_interpreter.h"
#include "tests/foes/creatures/creature_room.h"

namespace creaturetest {
namespace {

using V = VarmintLogic;
using T = VarmintLogic::VARMINT_TYPE;
using VarmintTest = CreatureRoomTest;

// ---- cave bat ----

TEST_F(VarmintTest, ACaveBatHitAsleepAlertsTheBatsAroundItAndAnAwakeOneDoesNot) {
  for (bool asleep : {true, false}) {
    // The first round records the struck bat in the save file. Clearing the records keeps that out
    // of the second round, which needs all three bats in place again.
    QM2::save_file->ClearObjectCodes(false);
    // The struck bat, one 4 units away (inside a 10 by 8 box) and one 7 away (outside it).
    ASSERT_TRUE(Room(Foe("type=q1_cave_bat", 10, 2) + Foe("type=q1_cave_bat", 14, 2) +
                     Foe("type=q1_cave_bat", 17, 2)));
    std::vector<VarmintLogic*> bats = Varmints(T::CAVE_BAT);
    ASSERT_EQ(bats.size(), 3u);
    // The checks below go by distance from the struck bat, so the bats are ordered by x: index 0
    // is struck, 1 is in reach and 2 is out of reach.
    std::sort(bats.begin(), bats.end(),
              [](V* a, V* b) { return a->transform().position().x < b->transform().position().x; });
    // Waking the struck bat first is the sole difference between the rounds. In this one its
    // neighbour must not start waking when it is hit.
    if (!asleep) bats[0]->InformEvent(911);
    const std::string code = bats[0]->_object_code;
    EXPECT_TRUE(bats[0]->ReceiveAttackResult(Hit(1)));
    EXPECT_FALSE(bats[0]->ReceiveAttackResult(Hit(1)));  // the same step: already recycled
    EXPECT_TRUE(QM2::save_file->OC_Exists(code));
    EXPECT_EQ(Carcasses(), 1);
    EXPECT_EQ(bats[1]->_InState(&V::_STATE_BatWaking), asleep) << asleep;
    EXPECT_TRUE(bats[2]->_InState(&V::_STATE_BatAsleep)) << asleep;
  }
}

TEST_F(VarmintTest, AnAlertWakesASleepingBatWithThePlayerFarAwayAndTheBatFliesAtThePlayer) {
  for (int alert : {911, 912}) {
    ASSERT_TRUE(Room(Foe("type=q1_cave_bat", 10, 2)));
    V* bat = Only<V>();
    Steps(100);
    EXPECT_TRUE(bat->_InState(&V::_STATE_BatAsleep)) << alert;  // the player is 45 units away
    bat->InformEvent(alert);
    EXPECT_TRUE(bat->_InState(&V::_STATE_BatWaking)) << alert;
    // Just over a second at 0.02 s a step, enough for the waking to run out and the flight to
    // begin.
    Steps(52);
    EXPECT_TRUE(bat->_InState(&V::_STATE_BatFlying)) << alert;
    // As with the other flyers, the speed 6 is the sum of the components' sizes and not the
    // vector's length.
    EXPECT_NEAR(std::fabs(bat->_velocity.x) + std::fabs(bat->_velocity.y), 6, 1e-4f);
    EXPECT_GT(bat->_velocity.x, 0);  // towards the player on the right
    // An alert to a bat already in flight must change nothing. Falling back to waking would stop
    // it in mid-air.
    bat->InformEvent(alert);
    EXPECT_TRUE(bat->_InState(&V::_STATE_BatFlying)) << alert;
  }
}

TEST_F(VarmintTest, AFlyingBatTurnsUpFourStepsBeforeWaterAndSplashesOnce) {
  // The pool's top is at y 123.5; the bat flies straight down at it.
  ASSERT_TRUE(Room(Foe("type=q1_cave_bat", 10, 0) + Water(8, 4, 2)));
  V* bat = Only<V>();
  bat->InformEvent(911);
  // The player is put straight below the bat, at the same x and far under the pool, before the
  // waking ends, so that the bat's course leads vertically into the water.
  PlayerAt({10, 100});
  Steps(51);
  ASSERT_TRUE(bat->_InState(&V::_STATE_BatFlying));
  qmtest::ClearSfxPlays();
  // Starts above every height in the room, so the first step already replaces it.
  float lowest = 200;
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    lowest = std::min(lowest, bat->transform().position().y);
  }
  EXPECT_GT(bat->_velocity.y, 0);
  EXPECT_GT(lowest, 123.5f);  // it never reached the water
  // At speed 6 the bat covers 0.12 units a step, so four steps ahead of the surface is 0.48 units.
  // The turn must therefore come less than half a unit above the water.
  EXPECT_LT(lowest, 123.5f + 0.5f);
  EXPECT_EQ(CommonPlays(141), 1);
}

// ---- krill ----

TEST_F(VarmintTest, KrillFlyBySentDirectionAndACookedOneDropsCookedLoot) {
  struct Case {
    const char* dir;
    float vx;
  };
  ASSERT_TRUE(Room(""));
  // Any movement to the right needs RIGHT; UP is sent to show that it flies left just as LEFT
  // does.
  for (const Case& c : {Case{"RIGHT", 9}, Case{"LEFT", -9}, Case{"UP", -9}}) {
    GisInterpreter::GIS_ProcessInstructions(std::string("SPAWN_krill,tmx(20/2),") + c.dir, {0, 0, 0});
    std::vector<V*> krill = Varmints(T::KRILL);
    ASSERT_EQ(krill.size(), 1u) << c.dir;
    Steps(8);
    EXPECT_FLOAT_EQ(krill[0]->_velocity.x, c.vx) << c.dir;
    EXPECT_LE(std::fabs(krill[0]->_velocity.y), 1.5f) << c.dir;
    EXPECT_EQ(krill[0]->transform().localScale().x < 0, c.vx < 0) << c.dir;
    // Flame is used on the krill flying right and a plain hit on the others, so one loop covers
    // both the cooked and the raw loot.
    EXPECT_TRUE(krill[0]->ReceiveAttackResult(Hit(1, c.vx > 0 ? EFFECT::FLAME : EFFECT::PHYSICAL)));
    std::vector<CarcassLogic*> carcasses = Live<CarcassLogic>();
    ASSERT_FALSE(carcasses.empty());
    EXPECT_EQ(carcasses.back()->_loot_drop_string, c.vx > 0 ? "Q1_COOKED_KRILL" : "Q1_KRILL") << c.dir;
    // The carcasses are cleared away so that the last one in the list in the next round belongs to
    // that round's krill.
    for (CarcassLogic* k : carcasses) E().pools().Recycle(k->gameObject());
  }
}

TEST_F(VarmintTest, AKrillLeavesOnlyOnceSixSecondsPassedFarFromThePlayer) {
  ASSERT_TRUE(Room(""));
  GisInterpreter::GIS_ProcessInstructions("SPAWN_krill,tmx(2/2),LEFT", {0, 0, 0});
  V* krill = Varmints(T::KRILL).at(0);
  Steps(290);  // 5.8 s, far from the player all along
  EXPECT_FALSE(krill->IsRecycled());
  // Brings the total to 330 steps, or 6.6 seconds, which is past the six-second limit. The absence
  // of a carcass afterwards tells leaving from being defeated.
  Steps(40);
  EXPECT_TRUE(krill->IsRecycled());
  EXPECT_EQ(Carcasses(), 0);
}

// ---- bull bee ----

TEST_F(VarmintTest, ABeeFliesItsWaypointsInTurnAndAfterAHitStartsAgainFromTheFirst) {
  ASSERT_TRUE(Room(
      Foe("type=q1_bee;instruction=tmx(10/3),tmx(12/3),tmx(12/1);defeated_GIS=XOC_WRITE,bee_down", 10, 3)));
  V* bee = Only<V>();
  // The bee keeps the waypoint it is heading for in its destination, so a change there means that
  // it reached one and took up the next.
  auto waypoint = [&] { return eng::Vec2{bee->_destination.x, bee->_destination.y}; };
  std::vector<eng::Vec2> visited{waypoint()};
  // Stops at four entries, the last being the return to the first waypoint. The step limit keeps a
  // stuck bee from hanging the test.
  for (int i = 0; i < 600 && visited.size() < 4; ++i) {
    Steps(1);
    if (waypoint() != visited.back()) visited.push_back(waypoint());
  }
  // A room row becomes a height of 127 minus the row, so tmx(10/3) is (10, 124) and tmx(12/1) is
  // (12, 126).
  EXPECT_EQ(visited, (std::vector<eng::Vec2>{{10, 124}, {12, 124}, {12, 126}, {10, 124}}));

  Steps(10);
  EXPECT_TRUE(bee->ReceiveAttackResult(Hit(2)));
  EXPECT_FALSE(bee->ReceiveAttackResult(Hit(2)));  // within 0.5 s of the counted hit
  EXPECT_EQ(Carcasses(), 1);
  EXPECT_TRUE(QM2::save_file->XOC_Exists("bee_down"));
  EXPECT_EQ(waypoint(), (eng::Vec2{10, 124}));
  EXPECT_GT(bee->transform().position().y, 170);  // lifted 50 up, back on its way calm
  EXPECT_TRUE(bee->_InState(&V::_STATE_BeeTravelling));
  // 30 steps are 0.6 seconds, enough to get past the half second in which further hits do not
  // count. The script's mark is then wiped, so a second run of the defeat script would show up
  // again.
  Steps(30);
  QM2::save_file->XOC_Clear();
  EXPECT_TRUE(bee->ReceiveAttackResult(Hit(2)));
  EXPECT_EQ(Carcasses(), 2);
  EXPECT_FALSE(QM2::save_file->XOC_Exists("bee_down"));  // the defeat script ran once
  // A beaten bee leaves a carcass each time but is itself kept in play, which is why the same
  // pointer can be struck again.
  EXPECT_FALSE(bee->IsRecycled());
}

TEST_F(VarmintTest, AHitBeeAngersEveryBeeAroundAndAnAngryBeeChargesThePlayer) {
  ASSERT_TRUE(Room(Foe("type=q1_bee;instruction=tmx(10/3)", 10, 3) +
                   Foe("type=q1_bee;instruction=tmx(20/3)", 20, 3) +
                   Foe("type=q1_bee;instruction=tmx(40/3);initial_behavior=angry", 40, 3)));
  std::vector<V*> bees = Live<V>();
  ASSERT_EQ(bees.size(), 3u);
  std::sort(bees.begin(), bees.end(),
            [](V* a, V* b) { return a->transform().position().x < b->transform().position().x; });
  EXPECT_TRUE(bees[2]->_InState(&V::_STATE_BeeAngryWait));
  Steps(40);
  EXPECT_TRUE(bees[0]->ReceiveAttackResult(Hit(1)));
  // This bee stands 10 units from the struck one and was calm until then, so its anger can come
  // from nothing but the hit. The third was placed angry and proves nothing here.
  EXPECT_TRUE(bees[1]->_InState(&V::_STATE_BeeAngryWait));
  // The bee placed angry charges within about a second and a half of being placed.
  int waited = 0;
  while (!bees[2]->_InState(&V::_STATE_BeeAngryCharge) && waited < 100) {
    Steps(1);
    ++waited;
  }
  // The 40 steps before the hit count too, so fewer than 40 more means a charge within 80 steps,
  // or 1.6 seconds, of being placed.
  EXPECT_LT(waited, 40);
  EXPECT_GT(bees[2]->_velocity.x, 0);  // towards the player at x 55
}

// ---- wall slug ----

TEST_F(VarmintTest, AFloorSlugCrawlsBetweenItsEndsShiftedOntoTheFloor) {
  // Placed at y 122 with ends (2, 122) and (8, 122): it crawls between (2.4, 121.5) and (7.6, 121.5).
  ASSERT_TRUE(
      Room(Foe("type=q1_slug;dir=DOWN;instruction=vec3(2/122/0),vec3(8/122/0);initial_behavior=3", 5, 5)));
  V* slug = Only<V>();
  EXPECT_FLOAT_EQ(slug->_destination.x, 2.4f);
  EXPECT_FLOAT_EQ(slug->_destination.y, 121.5f);
  // For a crawling slug the velocity field does not hold a speed: it holds the other end of the
  // path, while the destination holds the end it is heading for. Each end is drawn in by 0.4, so 2
  // and 8 become 2.4 and 7.6.
  EXPECT_FLOAT_EQ(slug->_velocity.x, 7.6f);
  EXPECT_FLOAT_EQ(slug->_velocity.y, 121.5f);
  EXPECT_FLOAT_EQ(slug->transform().position().y, 121.5f);  // half a unit below where it was placed
  EXPECT_FLOAT_EQ(slug->transform().localScale().x, -1.f);  // facing its first end, on the left
  float lo = 100, hi = 0;
  // Eight seconds of crawling, in which both ends must be reached. The exact matches afterwards
  // show that the slug neither stops short nor overshoots.
  for (int i = 0; i < 400; ++i) {
    Steps(1);
    lo = std::min(lo, slug->transform().position().x);
    hi = std::max(hi, slug->transform().position().x);
    EXPECT_FLOAT_EQ(slug->transform().position().y, 121.5f);
  }
  EXPECT_FLOAT_EQ(lo, 2.4f);
  EXPECT_FLOAT_EQ(hi, 7.6f);
}

TEST_F(VarmintTest, ASlugShrugsOffWeakHitsAndBreaksAtTwoLeavingMetalOnlyOnce) {
  const std::string slug = "type=q1_slug;dir=DOWN;instruction=tmx(8/5),tmx(14/5)";
  ASSERT_TRUE(Room(Foe(slug, 10, 5)));
  V* s = Only<V>();
  // Copied before the hit, because a weak hit swaps the end the slug is heading for.
  const eng::Vec3 heading = s->_destination;
  EXPECT_FALSE(s->ReceiveAttackResult(Hit(1)));
  EXPECT_TRUE(s->_InState(&V::_STATE_SlugResting));
  EXPECT_NE(s->_destination.x, heading.x);  // turned back
  // 99 steps and then 3 more bracket the rest of two seconds, which is 100 steps of 0.02 s.
  Steps(99);
  EXPECT_TRUE(s->_InState(&V::_STATE_SlugResting));
  Steps(3);
  EXPECT_TRUE(s->_InState(&V::_STATE_SlugCrawling));
  const std::string code = s->_object_code;
  EXPECT_TRUE(s->ReceiveAttackResult(Hit(2)));
  // A broken slug is recorded in the POC list and not in the OC list that the bats use, so a check
  // of the wrong list would miss it.
  EXPECT_TRUE(QM2::save_file->POC_Exists(code));
  EXPECT_FALSE(QM2::save_file->OC_Exists(code));
  EXPECT_EQ(Loot(), 1);
  EXPECT_EQ(Carcasses(), 2);
  // Without ql the broken slug stays away; with a ql it is placed, and breaks without metal.
  ASSERT_TRUE(Room(Foe(slug, 10, 5)));
  // The room is opened again with the record still in the save file, so the slug is left out. The
  // ql setting overrides this, but the metal is not given a second time.
  EXPECT_EQ(Live<V>().size(), 0u);
  ASSERT_TRUE(Room(Foe(slug + ";ql=ALWAYS_TRUE", 10, 5)));
  ASSERT_NE(Only<V>(), nullptr);
  EXPECT_TRUE(Only<V>()->ReceiveAttackResult(Hit(9)));
  EXPECT_EQ(Loot(), 0);
}

TEST_F(VarmintTest, SlugOrientationsOutsideTheFourSidesAreRefused) {
  ASSERT_TRUE(Room(""));
  // A krill object carries the same varmint component, so it can be set up directly as a slug.
  // That way the refusal reaches the test as a message rather than as an error of the room.
  eng::Object* o = builder->CreateObjectAtRuntime(LevelBuildLogic::RUNTIME_OBJ::Q1_KRILL, {5, 122, 0});
  ASSERT_NE(o, nullptr);
  for (DIRECTION d : {DIRECTION::NONE, DIRECTION::LEFT_N_RIGHT})
    EXPECT_EQ(qmtest::MessageOf(
                  [&] { o->GetComponent<V>()->InitializeQ1Slug(d, "tmx(1/5),tmx(4/5)", "", "code", ""); }),
              "Unuseable 'dir' assignment for Q1 SLUG enemy type");
}

TEST_F(VarmintTest, WallSlugsFaceTheWayTheyClimbAndARightWallMirrorsTheTurn) {
  struct Case {
    const char* dir;
    float climbing, descending;  // the sprite's rotation
  };
  for (const Case& c : {Case{"LEFT", 90, 270}, Case{"RIGHT", 270, 90}}) {
    ASSERT_TRUE(
        Room(Foe(std::string("type=q1_slug;dir=") + c.dir + ";instruction=tmx(10/1),tmx(10/5)", 10, 3)));
    V* s = Only<V>();
    ASSERT_NE(s, nullptr);
    // Brings a rotation into the range from 0 to 360, so that a stored -90 compares as 270.
    auto rotation = [&] { return std::fmod(s->_sprite->transform().localEulerAngles().z + 360.f, 360.f); };
    // First up towards row 1 (end A), then down.
    EXPECT_FLOAT_EQ(rotation(), c.climbing) << c.dir;
    EXPECT_LT(s->transform().localScale().x, 0) << c.dir;
    // The two ends lie near heights 126 and 122, so a destination above 124 means that the slug is
    // still heading up. The loop ends once it has turned, or after 400 steps.
    for (int i = 0; i < 400 && s->_destination.y > 124; ++i) Steps(1);
    EXPECT_FLOAT_EQ(rotation(), c.descending) << c.dir;
    EXPECT_GT(s->transform().localScale().x, 0) << c.dir;
  }
}

// ---- jellyroid ----

TEST_F(VarmintTest, AClingingJellyStaysWhileThePlayerIsFarAndAnAlertMakesItFlap) {
  ASSERT_TRUE(Room(Foe("type=q1_jelly;instruction=90", 10, 2)));
  V* jelly = Only<V>();
  PlayerAt({15.5f, 125});  // 5.5 away, then farther as the player falls to the floor
  Steps(200);
  EXPECT_TRUE(jelly->_InState(&V::_STATE_JellyClinging));
  EXPECT_FLOAT_EQ(jelly->transform().position().x, 10.f);
  // The player is moved far away again before the alert, so the flapping can only be put down to
  // the alert.
  PlayerAt({55, 122});
  jelly->InformEvent(912);
  EXPECT_TRUE(jelly->_InState(&V::_STATE_JellyFlapping));
}

TEST_F(VarmintTest, AFlappingJellyOverWaterBouncesAndSplashesAgainOnlySixtyStepsLater) {
  // The pool's top is at y 123.5.
  ASSERT_TRUE(Room(Foe("type=q1_jelly", 10, 3) + Water(8, 4, 2)));
  V* jelly = Only<V>();
  PlayerAt({14, 122});  // near enough to keep it flapping, beside the pool
  jelly->InformEvent(911);
  std::vector<int> splashes;
  qmtest::ClearSfxPlays();
  for (int step = 0; step < 200; ++step) {
    // The speed is overwritten before every step, which cancels the jelly's own bounce and keeps
    // it on the water. The spacing of the splashes then depends on the waiting time alone.
    jelly->_velocity = {0, -1, 0};  // pressed down into the water
    Steps(1);
    // The list grows by one entry for each new splash sound, so its size is the number already
    // noted. A first splash at step 10 would allow the next from step 70 to 72.
    if (CommonPlays(141) > static_cast<int>(splashes.size())) splashes.push_back(step);
  }
  ASSERT_GE(splashes.size(), 2u);
  EXPECT_GE(splashes[1] - splashes[0], 60);
  EXPECT_LE(splashes[1] - splashes[0], 62);
}

TEST_F(VarmintTest, AKilledJellyRunsItsScriptDropsLootAndAlertsTheBatsAround) {
  ASSERT_TRUE(
      Room(Foe("type=q1_jelly;defeated_GIS=XOC_WRITE,jelly_down", 10, 2) + Foe("type=q1_cave_bat", 16, 2)));
  V* jelly = Varmints(T::JELLYROID).at(0);
  V* bat = Varmints(T::CAVE_BAT).at(0);
  EXPECT_TRUE(jelly->ReceiveAttackResult(Hit(1)));
  EXPECT_FALSE(jelly->ReceiveAttackResult(Hit(1)));
  EXPECT_TRUE(QM2::save_file->XOC_Exists("jelly_down"));
  EXPECT_EQ(Loot(), 1);
  // The bat is 6 units away. A struck bat's box of 10 reaches only 5 to each side, so a killed
  // jelly alerts over a wider area.
  EXPECT_TRUE(bat->_InState(&V::_STATE_BatWaking));
  // The jelly must let go of its light when it dies, so that it no longer refers to it once it is
  // out of play.
  EXPECT_EQ(jelly->_my_light, nullptr);
}

// ---- aviad ----

TEST_F(VarmintTest, FlameDoublesTheDamageAnAviadTakes) {
  ASSERT_TRUE(Room(Foe("type=q1_aviad", 10, 2) + Foe("type=q1_aviad", 30, 2)));
  std::vector<V*> aviads = Live<V>();
  ASSERT_EQ(aviads.size(), 2u);
  // An aviad has 12 hit points. A flame hit of 6 counts as 12 and kills at once, while a plain 6
  // leaves 6 and a second one is needed.
  EXPECT_TRUE(aviads[0]->ReceiveAttackResult(Hit(6, EFFECT::FLAME)));
  EXPECT_EQ(Carcasses(), 1);
  EXPECT_FALSE(aviads[1]->ReceiveAttackResult(Hit(6)));
  EXPECT_TRUE(aviads[1]->ReceiveAttackResult(Hit(6)));
}

TEST_F(VarmintTest, AHangingAviadThatSurvivesAHitAlertsAndRecoversWithoutDropping) {
  ASSERT_TRUE(Room(Foe("type=q1_aviad", 10, 2) + Foe("type=q1_cave_bat", 14, 2)));
  V* aviad = Varmints(T::AVIAD).at(0);
  V* bat = Varmints(T::CAVE_BAT).at(0);
  EXPECT_EQ(aviad->transform().localScale().x, -1.f);  // hangs facing left
  EXPECT_FALSE(aviad->ReceiveAttackResult(Hit(3)));
  EXPECT_EQ(aviad->hp, 9);
  EXPECT_TRUE(bat->_InState(&V::_STATE_BatWaking));
  EXPECT_EQ(aviad->_aviad_state, V::AVIAD_STATE::PIERCE_RECOVER);
  // Turned upright: a right-facing aviad turned by 180 degrees, its picture mirrored upright.
  EXPECT_EQ(aviad->transform().localScale().x, 1.f);
  EXPECT_EQ(aviad->_sprite->transform().localScale().y, -1.f);
  // 72 steps are 1.44 seconds, by which time the recovery must have passed into aiming.
  Steps(72);
  EXPECT_EQ(aviad->_aviad_state, V::AVIAD_STATE::FLYING_AIMING);
  EXPECT_EQ(aviad->_velocity, (eng::Vec3{0, 0, 0}));  // never given the drop's speed
}

TEST_F(VarmintTest, AChargingAviadWhoseStrikeEndedItsHitboxRecoversAtOnce) {
  ASSERT_TRUE(Room(Foe("type=q1_aviad", 10, 2)));
  V* aviad = Only<V>();
  PlayerAt({14, 123});
  // Deploying, aiming, backing off: until the dash is on.
  for (int i = 0; i < 500 && !(aviad->_aviad_state == V::AVIAD_STATE::FLYING_ATK && aviad->_misc_count == 2);
       ++i)
    Steps(1);
  // The loop also ends when its 500 steps run out, so this makes sure that the dash was really
  // reached. Without it the recovery below could have another cause.
  ASSERT_EQ(aviad->_misc_count, 2);
  EXPECT_TRUE(aviad->_hitbox->gameObject()->activeSelf());
  aviad->_hitbox->Deactivate(0);  // what a strike does
  Steps(1);
  EXPECT_EQ(aviad->_aviad_state, V::AVIAD_STATE::PIERCE_RECOVER);
}

TEST_F(VarmintTest, ANestBurstWithTwoOtherVarmintsOutAddsTwoAviadsThrownOutward) {
  ASSERT_TRUE(Room(Foe("type=q1_phalanx;name=phalanx", 40, 2) + Foe("type=q1_cave_bat", 5, 2) +
                   Foe("type=q1_jelly", 7, 2)))
      << AllErrors();
  ASSERT_NE(Only<PhalanxLogic>(), nullptr);
  ProjectileLogic* nest =
      QM2::item_gen->SummonProjectile({20, 124, 0})
          ->SetProjectileType(ProjectileLogic::PROJECTILE_TYPE::PHALANX_NEST, nullptr)
          ->SetMovement(ProjectileLogic::PROJECTILE_MOVE::STRAIGHT, {0, -5}, 0, 0, 0, true, 0, 0);
  // The end of the nest's flight is made up as a result against the ground and handed over
  // directly. The burst therefore happens exactly at (20, 124), which the positions below rely on.
  Hurtbox_AttackResult end;
  end.atk_status = Hitbox_ATK_STATUS::PROJ_END;
  end.collided_layer_mask = GL::mask_GROUND;
  nest->InformAttackResult(end);
  std::vector<V*> aviads = Varmints(T::AVIAD);
  ASSERT_EQ(aviads.size(), 2u);
  std::sort(aviads.begin(), aviads.end(),
            [](V* a, V* b) { return a->transform().position().x < b->transform().position().x; });
  // The aviads appear 2 units from the burst, at 225 and 315 degrees. Each offset is 2 times
  // 0.7071, the square root of 2, giving x of about 18.59 and 21.41.
  const float r = std::sqrt(2.f);
  for (int k = 0; k < 2; ++k) {
    const eng::Vec3 at = aviads[k]->transform().position();
    EXPECT_NEAR(at.x, 20 + (k == 0 ? -r : r), 1e-3f);
    EXPECT_NEAR(at.y, 124 - r, 1e-3f);
    EXPECT_EQ(aviads[k]->_aviad_state, V::AVIAD_STATE::DEPLOY);  // thrown out, already aggressive
    // The 15 is again the sum of the components' sizes, so each gets 7.5. As a vector length it
    // would have given about 10.6.
    EXPECT_NEAR(aviads[k]->_velocity.y, -7.5f, 1e-3f);           // 15 at 225 or 315 degrees
    EXPECT_NEAR(aviads[k]->_velocity.x, k == 0 ? -7.5f : 7.5f, 1e-3f);
  }
}

// ---- shield drone ----

// The boss summons them 0.099 s apart; on the 0.02 s step that is five steps, 0.1 s.
TEST_F(VarmintTest, DronesSummonedApartOrbitTheBossInARowAndADesummonedOneFallsAway) {
  ASSERT_TRUE(Room(Foe("type=q1_phalanx;name=phalanx", 30, 4))) << AllErrors();
  PhalanxLogic* boss = Only<PhalanxLogic>();
  ASSERT_NE(boss, nullptr);
  std::vector<V*> drones;
  for (int i = 0; i < 3; ++i) {
    eng::Object* o =
        builder->CreateObjectAtRuntime(LevelBuildLogic::RUNTIME_OBJ::Q1_KRILL, boss->transform().position());
    ASSERT_NE(o, nullptr);
    drones.push_back(o->GetComponent<V>());
    drones.back()->InitializeShieldDrone(false);
    // The gap between summonings sets the gap between the drones on the orbit, so there is no wait
    // after the last one.
    if (i < 2) Steps(5);  // 0.1 s apart
  }
  EXPECT_EQ(boss->NumVarmints(true), 3);
  // Six seconds for the drones to move out from the boss's centre, where they were created, to the
  // full radius of 4.
  Steps(300);
  // The boss's position is taken after the steps, and no step runs until the angles are compared,
  // so drones and centre belong to the same moment.
  const eng::Vec3 centre = boss->transform().position();
  auto angle = [&](V* d) {
    const eng::Vec3 off = d->transform().position() - centre;
    return std::atan2(off.y, off.x) * 57.29578f;
  };
  for (V* d : drones) {
    const eng::Vec3 off = d->transform().position() - centre;
    EXPECT_NEAR(std::sqrt(off.x * off.x + off.y * off.y), 4, 1e-3f);
    EXPECT_TRUE(d->_InState(&V::_STATE_DroneOrbiting));
  }
  // Drones circle at 140 degrees a second, so 0.1 seconds apart is 14 degrees. DeltaAngle keeps
  // this right across the jump from 180 to -180, where a plain difference would be near 346.
  for (int i = 0; i < 2; ++i)
    EXPECT_NEAR(std::fabs(eng::mathf::DeltaAngle(angle(drones[i]), angle(drones[i + 1]))), 0.1f * 140, 0.5f);
  drones[0]->InformStringEvent("desummon");
  EXPECT_FALSE(drones[0]->_hitbox->gameObject()->activeSelf());  // it no longer harms
  // Gives the dismissed drone time to fall out of play. The second must still be orbiting, which
  // shows that the order affects just the one that received it.
  Steps(300);
  EXPECT_TRUE(drones[0]->IsRecycled());
  EXPECT_TRUE(drones[1]->_InState(&V::_STATE_DroneOrbiting));
}

}  // namespace
}  // namespace creaturetest
