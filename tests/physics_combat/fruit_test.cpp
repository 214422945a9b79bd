// Fruits, cacti bombs and grenades: the pooled "PuzzleFruit" body set up by profile, hit through its
// hurtbox, stepped on the fixed step (one frame = one 0.02 s step).
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>

#include "core/db.h"
#include "core/i_vizu_script.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "physics_combat/carcass_logic.h"
#include "physics_combat/fruit_logic.h"
#include "physics_combat/loot_logic.h"
#include "physics_combat/pickup_logic.h"
#include "physics_combat/projectile_logic.h"
#include "tests/physics_combat/spawn_hub_fixture.h"
#include "tests/support/sfx_record.h"

namespace {

using FT = FruitLogic::FRUIT_TYPE;
using EFFECT = Hitbox_ATK_EFFECT;

// The player's outer interface: a body with a box on the player layer that tests move around.
struct Player : IVizuScript {
  // Borrowed from the engine object "Vizu" that SetUp creates; the fixture does not own it, and it
  // is null until then.
  eng::Transform* body = nullptr;
  void SetVizuModeOnLevelLoad(VIZU_MODE) override {}
  void SendVizuCommand(VIZU_CMD, float) override {}
  eng::Transform* GetTransform() override { return body; }
  bool QueryStatus(VIZU_QUERY_STATUS) override { return false; }
};

// A foe the wrecker pulse can hurt.
struct Target : eng::Component, IOwnHurtbox {
  // Counts the results delivered to this foe. The false answer below means "not defeated", so the
  // foe can be hit again.
  int hits = 0;
  bool ReceiveAttackResult(Hurtbox_AttackResult) override {
    ++hits;
    return false;
  }
};

// Time of the last recorded wrecker shock, with -1 meaning none. It sits at file scope because the
// hook set in SetUp is a lambda without captures.
float shock_time = -1.f;

// Fixture for the fruit tests. It registers the fruit content, pools the bodies and installs two
// globals, the player interface and the shock hook, which TearDown has to clear again.
class FruitTest : public qmtest::SpawnHubTest {
 protected:
  void SetUp() override {
    SpawnHubTest::SetUp();
    Fill(sprites->projectile_sprites, "projectile_", 40);  // the darts' pictures
    RegisterFruitContent(E());
    // Some tests assert that the body just recycled is the next one spawned, so they depend on
    // this pool handing it straight back.
    E().pools().CreatePool("PuzzleFruit", 2);
    eng::Object* p = E().CreateObject("Vizu");
    p->SetLayer(GL::num_layer_PLAYER);
    p->transform().SetPosition({-40, -40, 0});  // far from everything
    // The profile table test looks this box up to ask whether a fruit's own collider ignores the
    // player.
    p->AddComponent<eng::BoxCollider2D>()->SetSize({0.8f, 1.5f});
    player.body = &p->transform();
    // A global now points into the fixture, so it must be cleared before the fixture is destroyed.
    QM2::vizu_script = &player;
    // File-scope state outlives a test, so an earlier shock would otherwise satisfy the check in
    // the blast test.
    shock_time = -1.f;
    FruitLogic::record_wrecker_shock = [](float t) { shock_time = t; };
  }
  void TearDown() override {
    // Both globals are cleared before the base teardown, so nothing that runs during it can reach
    // the hook or the player through them.
    FruitLogic::record_wrecker_shock = nullptr;
    QM2::vizu_script = nullptr;
    SpawnHubTest::TearDown();
  }

  // Takes a body from the pool and gives it its kind. Initialize has to follow each spawn, because
  // a reused body still carries its former kind. A tumbleweed (profile 3) rejects a direction such
  // as UP, so its callers pass RIGHT.
  FruitLogic* Spawn(int profile, eng::Vec3 at, const std::string& instruction = "",
                    const std::string& code = "", const std::string& gis = "",
                    DIRECTION dir = DIRECTION::NONE) {
    FruitLogic* f = E().pools().Spawn("PuzzleFruit", at)->GetComponent<FruitLogic>();
    f->Initialize(profile, instruction, code, gis, dir);
    return f;
  }
  // Tells whether the fruit has ended. An ended fruit goes back to its pool instead of being
  // deleted, so the pointer stays readable and tests may go on asking it.
  bool Pooled(FruitLogic* f) { return E().pools().IsRecycled(f->gameObject()); }
  int Anim(FruitLogic* f) { return f->_anim->GetInteger(GL::anim); }
  // A hit through the fruit's hurtbox from `from`, a fresh activation each time.
  Hurtbox_AttackResult Hit(FruitLogic* f, int damage, EFFECT e1 = EFFECT::PHYSICAL, EFFECT e2 = EFFECT::NONE,
                           eng::Vec3 from = {-1, 0, 0}) {
    Hitbox_AttackStat a;
    a.damage_amount = damage;
    a.atk_effect1 = e1;
    a.atk_effect2 = e2;
    a.knock_back_force = 3.f;
    // The hurtbox drops a repeat of the same activation inside a short window, so two hits in one
    // step need different numbers to both count.
    a.activation_ID = ++activation;
    // `from` is an offset from the fruit, not a world position. The default of one unit to the
    // left makes the knock-back push to the right.
    return f->_hurtbox->DoDamageToHurtbox(a, f->transform().position() + from);
  }
  // A result handed to the fruit as its hurtbox would.
  bool Result(FruitLogic* f, int final_damage, EFFECT e1 = EFFECT::PHYSICAL) {
    // Skips the hurtbox, so neither defence, team nor the same-attack guard applies: final_damage
    // is exactly what the fruit receives.
    Hurtbox_AttackResult r;
    r.atk_status = Hitbox_ATK_STATUS::HURT_RECEIVED;
    r.atk_effect1 = e1;
    r.final_damage_transferred = final_damage;
    // A fixed push, which a loosened fruit is expected to take over as its velocity.
    r.knock_back = {2, 3};
    return f->ReceiveAttackResult(r);
  }
  int LiveCount(const std::string& t) { return E().pools().CountLive(t); }

  Player player;
  int activation = 100;
};

TEST_F(FruitTest, EachProfileSetsUpItsKind) {
  struct Row {
    // The table below has one row per valid profile. Points are given as a range because profiles
    // 0 and 5 do not start with a fixed number; for the others both ends are equal.
    int profile;
    FT type;
    int anim;
    int hp_lo, hp_hi;
    float gravity;
    const std::string& tag;
    float plat_radius;
    bool hitbox_on;
    Hitbox_TEAM_ORIENTATION hurt_team;
    // True when the fruit's platform collider ignores the player's box. In the table this goes
    // together with the ghost tag and an ENEMY hurtbox, on profiles 3 and 5.
    bool passes_player;
  };
  using T = Hitbox_TEAM_ORIENTATION;
  const Row rows[] = {
      {0, FT::DURI, 0, 12, 23, 0.f, GL::tag_enemy_wall, 0.42f, true, T::NEUTRAL, false},
      {1, FT::CACTI_BOMB, 2, 10, 10, 4.f, GL::tag_enemy_wall, 0.35f, true, T::NEUTRAL, false},
      {2, FT::WRECKER_GRENADE, 3, 0, 0, 4.f, GL::tag_enemy_wall, 0.25f, false, T::NEUTRAL, false},
      {3, FT::TUMBLE_WEED, 6, 20, 20, 1.f, GL::tag_enemy_ghost, 0.75f, true, T::ENEMY, true},
      {4, FT::CACTI_BOMB_V2, 7, 10, 10, 4.f, GL::tag_enemy_wall, 0.35f, true, T::NEUTRAL, false},
      {5, FT::MOONFRUIT, 8, 20, 38, 0.f, GL::tag_enemy_ghost, 0.42f, false, T::ENEMY, true},
      {6, FT::KOBOLD_GRENADE, 11, 0, 0, 4.f, GL::tag_enemy_wall, 0.25f, false, T::NEUTRAL, false},
      {7, FT::DEKEA_NUT, 13, 30, 30, 0.f, GL::tag_enemy_wall, 0.42f, true, T::NEUTRAL, false},
  };
  auto* vizu_box = player.body->object()->GetComponent<eng::BoxCollider2D>();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.profile);
    // RIGHT is passed to every profile for the sake of the tumbleweed.
    FruitLogic* f = Spawn(row.profile, {0, 5, 0}, "", "", "", DIRECTION::RIGHT);
    EXPECT_EQ(f->_fruit_type, row.type);
    EXPECT_EQ(Anim(f), row.anim);
    EXPECT_GE(f->hp, row.hp_lo);
    EXPECT_LE(f->hp, row.hp_hi);
    EXPECT_EQ(f->_rb->gravityScale(), row.gravity);
    EXPECT_EQ(f->gameObject()->tag(), row.tag);
    EXPECT_EQ(f->_platbox->radius(), row.plat_radius);
    EXPECT_EQ(f->_hitbox->gameObject()->activeSelf(), row.hitbox_on);
    EXPECT_EQ(f->_hurtbox->team_orientation, row.hurt_team);
    EXPECT_EQ(f->_hurtbox->gameObject()->layer(), GL::num_layer_HURTBOX);
    EXPECT_EQ(eng::Physics2D::GetIgnoreCollision(f->_platbox, vizu_box), row.passes_player);
    // Recycling between rows makes each profile start on a used body. Profile 4 follows the
    // tumbleweed, for example, and must be back on the wall tag and colliding with the player.
    E().pools().Recycle(f->gameObject());
  }
  // The records of the armed kinds.
  EXPECT_EQ(Spawn(0, {0, 5, 0})->_hitbox->attack_stats.damage_amount,
            DB::AT_map.at("q1_duri_fruit").damage_amount);
  // The same profile takes a different attack record when its instruction is "boss_fruit"; its
  // gravity stays at 0.
  FruitLogic* boss = Spawn(0, {3, 5, 0}, "boss_fruit");
  EXPECT_EQ(boss->_hitbox->attack_stats.damage_amount, DB::AT_map.at("q1_duri_fruit_boss").damage_amount);
  EXPECT_EQ(boss->_rb->gravityScale(), 0.f);
  EXPECT_EQ(boss->StateFn, nullptr);  // hangs without a routine
}

TEST_F(FruitTest, BadProfilesAndDirectionsNameThemselves) {
  FruitLogic* f = E().pools().Spawn("PuzzleFruit", {0, 5, 0})->GetComponent<FruitLogic>();
  try {
    // Valid profiles run from 0 to 7, so 8 is the first one past the end.
    f->Initialize(8, "", "", "", DIRECTION::NONE);
    // FAIL returns from the test instead of throwing, so the catch below sees just what Initialize
    // throws.
    FAIL() << "profile 8 was accepted";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Unrecognized FRUIT type id: 8");
  }
  EXPECT_EQ(f->_hurtbox->gameObject()->layer(), GL::num_layer_HURTBOX);  // the common steps ran
  try {
    // Uses the same body again, which shows that a rejected profile does not stop a later
    // Initialize from getting as far as the direction check.
    f->Initialize(3, "", "", "", DIRECTION::UP);
    FAIL() << "a tumbleweed facing up was accepted";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Unrecognized Direction ENUM requested of Tumble Weed!");
  }
}

TEST_F(FruitTest, DuriFruitSmashesBelowMinusTwoAndCracksAtZeroToMinusTwo) {
  DB::DROP_map["Q1_DURI_FRUIT"] = "1#SPAWN_loot,3";
  // final hp: -3 smashes, 0, -1 and -2 crack
  for (int end_hp : {-3, 0, -1, -2}) {
    // Names the case in any failure message, since all four run through the same lines.
    SCOPED_TRACE(end_hp);
    // Each pass has its own code, such as "fruit_-3", so a record written by one pass cannot
    // satisfy the check of another.
    const std::string code = "fruit_" + std::to_string(end_hp);
    // Loot and coins from earlier passes are still live, so each pass compares with the counts
    // taken before it.
    const int loot_before = LiveCount("Loot"), coins_before = LiveCount("Pickup");
    FruitLogic* f = Spawn(0, {0, 5, 0}, "", code, "SPAWN_pickup,Q1_RAI,1");
    // The starting points of this kind vary, so they are fixed here to make the final value exact.
    f->hp = 10;
    // the defence of 2 comes off the attack's damage
    EXPECT_EQ(Hit(f, 10 - end_hp + 2).final_damage_transferred, 10 - end_hp);
    EXPECT_TRUE(Pooled(f));
    // The limit is strict: -2 still cracks, dropping loot and recording its code, while -3 smashes
    // and does neither.
    const bool smashed = end_hp < -2;
    EXPECT_EQ(LiveCount("Loot") - loot_before, smashed ? 0 : 1);
    EXPECT_EQ(S().POC_Exists(code), !smashed);
    EXPECT_EQ(LiveCount("Pickup") - coins_before, 1);  // the destroyed script ran either way
    EXPECT_EQ(UncommonPlays(smashed ? "q1_duri_smash" : "q1_duri_crack").empty(), false);
    // The sound check asks only for a non-empty list, so plays left from this pass could make the
    // next one succeed wrongly.
    qmtest::ClearSfxPlays();
  }
}

TEST_F(FruitTest, OnlyExactlyBossFruitBurstsOnItsOwnHitAndATutorialFruitWritesItsInstruction) {
  Hurtbox_AttackResult hit;
  hit.atk_status = Hitbox_ATK_STATUS::HURT_RECEIVED;
  FruitLogic* boss = Spawn(0, {0, 5, 0}, "boss_fruit");
  // The longer name also hangs without a routine, but it must not burst on its own hit. It is
  // informed first, so the single smash counted below can only be the boss fruit's.
  FruitLogic* near_boss = Spawn(0, {3, 5, 0}, "boss_fruit_2");
  EXPECT_EQ(near_boss->StateFn, nullptr);  // hangs without a routine
  near_boss->InformAttackResult(hit);
  EXPECT_FALSE(Pooled(near_boss));
  boss->InformAttackResult(hit);
  EXPECT_TRUE(Pooled(boss));
  EXPECT_EQ(UncommonPlays("q1_duri_smash").size(), 1u);

  FruitLogic* tutorial = Spawn(0, {6, 5, 0}, "tutorial_fruit_1", "ignored_code");
  // For a tutorial fruit the instruction takes the place of the code argument, which is dropped.
  EXPECT_EQ(tutorial->_object_code, "tutorial_fruit_1");
  // Moving it 0.3 up counts as being knocked loose. The next step notices, ends the routine and
  // writes the code.
  tutorial->transform().SetPosition({6, 5.3f, 0});
  Steps(1);
  EXPECT_EQ(tutorial->StateFn, nullptr);
  EXPECT_TRUE(S().OC_Exists("tutorial_fruit_1"));
}

TEST_F(FruitTest, GrenadeBouncesAlwaysSoundAt2p4AndAWreckerBouncingAfter8SecondsShutsDown) {
  Floor(0.f);
  FruitLogic* f = Spawn(6, {0, 2, 0});
  // Thrown down hard from a height of 2, so that at least two bounces fit into the 60 steps (1.2
  // s).
  f->_rb->SetVelocity({0, -10});
  for (int i = 0; i < 60; ++i) Steps(1);
  auto bounces = UncommonPlays("wrecker_grenade_bounce");
  ASSERT_GE(bounces.size(), 2u);
  for (const auto& b : bounces) EXPECT_FLOAT_EQ(b.volume, 1.f);  // asked at 2.4: a source caps at full volume
  EXPECT_GT(bounces.front().pitch, bounces.back().pitch);  // falling as the grenade ages
  // The bounces heard above have not used up the allowance, unlike a loose fruit, which sounds
  // only twice.
  EXPECT_EQ(f->_allowed_bounces, 10);

  FruitLogic* w = Spawn(2, {10, 2, 0});
  // _wait_time holds the grenade's age, so setting it skips about 405 steps of waiting.
  w->_wait_time = 8.1f;
  w->_rb->SetVelocity({0, -10});
  // At most 30 steps bring the age to 8.7 s, short of the 10 s at which a wrecker shuts down
  // anyway, so it must be the bounce that ends it.
  for (int i = 0; i < 30 && !Pooled(w); ++i) Steps(1);
  EXPECT_TRUE(Pooled(w));
  EXPECT_EQ(Live<CarcassLogic>("Carcass").size(), 1u);
}

TEST_F(FruitTest, HitFruitShowsItsDamageAndTurnsLooseAndRipe) {
  FruitLogic* f = Spawn(0, {0, 5, 0});
  // 14 less 4 gives exactly 10, the highest value that shows the ripe picture.
  f->hp = 14;
  EXPECT_FALSE(Result(f, 4));
  EXPECT_EQ(f->_rb->gravityScale(), 4.f);
  EXPECT_EQ(f->_allowed_bounces, 2);
  // The velocity is the knock_back that Result supplies, taken over unchanged.
  EXPECT_EQ(f->_rb->velocity(), (eng::Vec2{2, 3}));
  EXPECT_EQ(Anim(f), 1);                 // at 10 or less
  EXPECT_EQ(hub->_damage_num_index, 0);  // the number shown
  // A box destroyer takes 100 more: a boss always smashes a fruit.
  FruitLogic* g = Spawn(0, {4, 5, 0}, "", "boss_killed");
  // 23 is the most this kind starts with. A further 100 damage still leaves it far below -2, so it
  // smashes and records no code.
  g->hp = 23;
  g->KilledByBoss();
  EXPECT_TRUE(Pooled(g));
  EXPECT_FALSE(S().POC_Exists("boss_killed"));
  // A result for a fruit already back in its pool only lowers its points.
  EXPECT_FALSE(Result(g, 5));
}

TEST_F(FruitTest, HangingFruitFallsWithACrackOnceKnockedLooseAndBouncesTwiceAloud) {
  Floor(0.f);
  FruitLogic* f = Spawn(7, {0, 3, 0});
  // 3.75 a second over 0.02 s is 0.075 a step: 0.15 after two steps, within the 0.2 limit, and
  // 0.30 after four, beyond it.
  f->_rb->SetVelocity({0.15f / 0.02f * 0.5f, 0});  // 0.075 a step
  Steps(2);
  EXPECT_EQ(f->StateFn, &FruitLogic::_STATE_FruitHanging);  // less than 0.2 away
  EXPECT_TRUE(UncommonPlays("q1_duri_crack").empty());
  Steps(2);
  EXPECT_EQ(f->StateFn, nullptr);
  EXPECT_EQ(f->_rb->gravityScale(), 4.f);
  EXPECT_EQ(UncommonPlays("q1_duri_crack").size(), 1u);
  // Four seconds, enough to fall, use up both audible bounces and show that no third one sounds.
  for (int i = 0; i < 200; ++i) Steps(1);
  std::vector<float> volumes;
  for (const auto& p : UncommonPlays("q1_duri_impact")) volumes.push_back(p.volume);
  ASSERT_EQ(volumes.size(), 2u);
  EXPECT_FLOAT_EQ(volumes[0], 0.8f);
  EXPECT_FLOAT_EQ(volumes[1], 0.6f);
  eng::Vec3 v{0, -5, 0};
  EXPECT_EQ(f->ReceiveGalesJump(player.body, v), VIZU_JUMP_RXN::NOTHING);

  // Recycled while moving, the same body comes back as a hanging fruit that stays.
  f->_rb->SetVelocity({3, -6});
  E().pools().Recycle(f->gameObject());
  FruitLogic* again = Spawn(5, {5, 6, 0});
  // The reuse check below means something only if this is the very body that was moving.
  ASSERT_EQ(again, f);
  // Had the velocity {3, -6} survived, ten steps would carry the fruit about 1.3 units, well past
  // the 0.2 that ends the hanging.
  Steps(10);
  EXPECT_EQ(again->StateFn, &FruitLogic::_STATE_FruitHanging);
}

TEST_F(FruitTest, TumbleweedRollsPausesWhenHitAndFadesOutAfterAFlame) {
  DB::DROP_map["Q1_TUMBLEWEED"] = "1#SPAWN_loot,3";
  Floor(0.f, 0.f, 200.f);
  // With a radius of 0.75 the weed starts just 0.05 above the floor.
  FruitLogic* f = Spawn(3, {0, 0.8f, 0}, "", "weed", "", DIRECTION::RIGHT);
  Steps(60);
  EXPECT_GT(f->_rb->velocity().x, 2.f);
  // A negative spin is clockwise, which matches rolling to the right.
  EXPECT_LT(f->_rb->angularVelocity(), 0.f);
  Result(f, 0);
  // A hit that deals no damage still interrupts the roll: the clock is set back below zero, and
  // the points stay at 20.
  EXPECT_EQ(f->_wait_time, -0.5f);
  EXPECT_EQ(f->hp, 20);
  // A flame takes 100 more: the hurtbox goes off at once and the weed ends 0.5 s later.
  EXPECT_TRUE(Result(f, 1, EFFECT::FLAME));
  EXPECT_EQ(f->_hurtbox->gameObject()->layer(), GL::num_layer_IGNORE);
  // 24 steps are 0.48 s, just inside the 0.5 s fade; the two further steps below reach 0.52 s.
  Steps(24);
  EXPECT_FALSE(Pooled(f));
  EXPECT_LT(f->_sprite->color().a, 1.f);
  Steps(2);
  EXPECT_TRUE(Pooled(f));
  EXPECT_EQ(LiveCount("Loot"), 1);
  // A weed is recorded as OC and not as POC, where a cracked duri fruit writes POC.
  EXPECT_TRUE(S().OC_Exists("weed"));
  EXPECT_FALSE(S().POC_Exists("weed"));
}

TEST_F(FruitTest, MoonFruitInWaterKeepsItsWaterGravityWhenHit) {
  Water(0.f);
  FruitLogic* f = Spawn(5, {0, -1.f, 0});
  // Fixed, because a moonfruit's starting points vary.
  f->hp = 30;
  Steps(2);
  EXPECT_TRUE(f->_in_deep_water_last_frame);
  EXPECT_TRUE(f->_did_submersion_splash);
  // Negative gravity makes it float up. A hit would normally set gravity to 4, which in water
  // would sink the fruit.
  EXPECT_EQ(f->_rb->gravityScale(), -1.5f);
  EXPECT_EQ(CommonPlays(141).size(), 1u);
  Result(f, 0);  // a zero still shows as a number
  EXPECT_EQ(f->_rb->gravityScale(), -1.5f);
  EXPECT_EQ(Anim(f), 9);
  // Floating up out of the water: the exit splash and gravity 4.
  for (int i = 0; i < 200 && f->_did_submersion_splash; ++i) Steps(1);
  EXPECT_FALSE(f->_did_submersion_splash);
  EXPECT_EQ(CommonPlays(144).size(), 1u);
  EXPECT_EQ(f->_rb->gravityScale(), 4.f);
}

TEST_F(FruitTest, LeavingWaterSplashesOnceWhenTheBodyLeavesWhicheverColliderLeavesFirst) {
  Water(0.f);
  // The cacti bomb's hitbox is larger than its body (it leaves the water last), the tumbleweed's
  // smaller (it leaves first); both report their water contacts to the fruit.
  for (int profile : {1, 3}) {
    SCOPED_TRACE(profile);
    qmtest::ClearSfxPlays();
    FruitLogic* f = Spawn(profile, {0, -1.f, 0}, "", "", "", DIRECTION::RIGHT);
    ASSERT_TRUE(f->_hitbox->gameObject()->activeSelf());
    Steps(2);
    ASSERT_TRUE(f->_in_deep_water_last_frame);
    // Bobbing partly under for 1.2 s must not count as leaving, even if one of the two colliders
    // comes clear of the surface.
    Steps(60);  // floating at the surface, partly under
    EXPECT_EQ(CommonPlays(144).size(), 0u);
    // A throw strong enough to lift the whole body out. The loop then goes one step at a time to
    // catch the first step on which the exit is reported.
    f->_rb->SetVelocity({0, 15});
    for (int i = 0; i < 15; ++i) {
      Steps(1);
      if (CommonPlays(144).size() == 1u && f->_rb->gravityScale() == 4.f && !f->_did_submersion_splash) {
        EXPECT_GE(f->_platbox->bounds().min.y, 0.f);  // never while the body is still in
      }
    }
    EXPECT_GT(f->transform().position().y, 1.f);
    EXPECT_EQ(CommonPlays(144).size(), 1u);
    EXPECT_EQ(f->_rb->gravityScale(), 4.f);
    // Falls back in. The total of two entry splashes is one from spawning under water and one from
    // here.
    Steps(40);
    EXPECT_EQ(CommonPlays(141).size(), 2u);  // back in: the entry splash again
    E().pools().Recycle(f->gameObject());
  }
}

TEST_F(FruitTest, CactiBombFiresFiveDartsOnGroundAndEightInTheAir) {
  Floor(0.f);
  for (bool ground : {true, false}) {
    SCOPED_TRACE(ground);
    // Darts of the first pass may still be flying and would be counted with those of the second.
    for (ProjectileLogic* p : Live<ProjectileLogic>("Projectile")) E().pools().Recycle(p->gameObject());
    // The ground bomb's centre is at its radius, 0.35, so it rests on the floor from the start.
    FruitLogic* f = Spawn(ground ? 1 : 4, ground ? eng::Vec3{0, 0.35f, 0} : eng::Vec3{30, 200, 0});
    // The clock starts at a varying value below 0.5, so times are checked as start plus steps, not
    // as steps alone.
    const float start = f->_wait_time;
    EXPECT_LT(start, 0.5f);
    int steps = 0, inflate_at = -1;
    while (!Pooled(f) && steps < 400) {
      Steps(1);
      ++steps;
      // Keeps the first step on which the bomb is seen inflating; the burst follows about 1.2 s
      // later on the same clock.
      if (inflate_at < 0 && f->_multi_var1 == 1) inflate_at = steps;
    }
    ASSERT_TRUE(Pooled(f));
    EXPECT_NEAR(start + 0.02f * static_cast<float>(inflate_at), 4.01f, 0.02f);
    EXPECT_NEAR(start + 0.02f * static_cast<float>(steps), 5.21f, 0.02f);
    auto darts = Live<ProjectileLogic>("Projectile");
    ASSERT_EQ(darts.size(), ground ? 5u : 8u);
    for (ProjectileLogic* d : darts) {
      const eng::Vec2 v = d->_velocity;
      EXPECT_EQ(d->projectile_type, ground ? ProjectileLogic::PROJECTILE_TYPE::Q1_CACTI_DART
                                           : ProjectileLogic::PROJECTILE_TYPE::Q1_MUTANT_DART);
      // The two components share 20 between them, so speed depends on direction: a level dart has
      // 20 on one axis, one at 45 degrees has 10 on each.
      EXPECT_NEAR(std::fabs(v.x) + std::fabs(v.y), 20.f, 0.01f);
      if (ground) {
        EXPECT_GE(v.y, -0.01f);
      }
    }
  }
}

TEST_F(FruitTest, CactiBombPoppedByDamageFiresNoDarts) {
  FruitLogic* f = Spawn(1, {0, 5, 0});
  EXPECT_FALSE(Result(f, 0));  // the ZERO symbol
  EXPECT_TRUE(Result(f, 10));
  EXPECT_TRUE(Pooled(f));
  // Six seconds, past the 5.21 s at which an untouched bomb fires, so no timer may outlive the
  // pooling.
  Steps(300);
  EXPECT_EQ(LiveCount("Projectile"), 0);
}

TEST_F(FruitTest, KoboldGrenadeNeverNearThePlayerExplodesAbout6p6SecondsIn) {
  FruitLogic* f = Spawn(6, {0, 300, 0});
  int steps = 0;
  while (!Pooled(f) && steps < 500) {
    Steps(1);
    ++steps;
    // 300 steps are exactly 6 s, still seeking; at 302 steps (6.04 s) it has armed itself, and
    // about 0.6 s later it explodes.
    if (steps == 300) {
      EXPECT_EQ(f->StateFn, &FruitLogic::_STATE_KoboldGrenadeSeeking);
    }
    if (steps == 302) {
      EXPECT_EQ(f->StateFn, &FruitLogic::_STATE_KoboldGrenadeArmed);
    }
  }
  EXPECT_NEAR(0.02f * static_cast<float>(steps), 6.62f, 0.03f);
  EXPECT_EQ(LiveCount("BorrowedHitbox"), 1);  // the explosion's blast
  EXPECT_EQ(UncommonPlays("kobold_grenade_armed").size(), 1u);
}

TEST_F(FruitTest, GrenadeNoticesThePlayerOnlyEverySixthStep) {
  FruitLogic* f = Spawn(2, {0, 300, 0});
  // Without gravity the grenade stays put, so its distance to the player, about 1.4, does not
  // change while the steps are counted.
  f->_rb->SetGravityScale(0.f);
  player.body->SetPosition({1, 301, 0});
  Steps(5);
  EXPECT_EQ(f->StateFn, &FruitLogic::_STATE_WreckerGrenadeSeeking);
  Steps(1);
  EXPECT_EQ(f->StateFn, &FruitLogic::_STATE_WreckerGrenadeArmed);
  EXPECT_EQ(Anim(f), 4);
  EXPECT_EQ(UncommonPlays("wrecker_bomb_alarm").size(), 1u);
}

TEST_F(FruitTest, WreckerGrenadeWarnsAt4SecondsAndShutsDownAt10LeavingItsCarcass) {
  FruitLogic* f = Spawn(2, {0, 300, 0});
  int steps = 0;
  while (!Pooled(f) && steps < 600) {
    Steps(1);
    ++steps;
    // 199 steps are 3.98 s and 202 are 4.04 s, on either side of the 4 s warning.
    if (steps == 199) {
      EXPECT_EQ(Anim(f), 3);
    }
    if (steps == 202) {
      EXPECT_EQ(Anim(f), 5);
    }
  }
  EXPECT_NEAR(0.02f * static_cast<float>(steps), 10.f, 0.03f);
  auto carcasses = Live<CarcassLogic>("Carcass");
  ASSERT_EQ(carcasses.size(), 1u);
  EXPECT_EQ(carcasses[0]->_bounce_sound, CarcassLogic::BOUNCE_SOUND::METAL_HOLLOW);  // profile -25's row
  EXPECT_NEAR(carcasses[0]->_time_to_exit, CarcassLogic::FindProfile(-25)->life, 0.05f);
  EXPECT_EQ(UncommonPlays("wrecker_grenade_off").size(), 1u);
}

TEST_F(FruitTest, OrdinaryHitArmsASeekingKoboldGrenadeAndOnlyPushesAWreckerGrenade) {
  FruitLogic* kobold = Spawn(6, {0, 300, 0});
  FruitLogic* wrecker = Spawn(2, {10, 300, 0});
  // A status of NONE would mean that the hurtbox dropped the hit and the grenades never heard of
  // it.
  EXPECT_FALSE(Hit(kobold, 5).atk_status == Hitbox_ATK_STATUS::NONE);
  EXPECT_FALSE(Hit(wrecker, 5).atk_status == Hitbox_ATK_STATUS::NONE);
  EXPECT_EQ(kobold->StateFn, &FruitLogic::_STATE_KoboldGrenadeArmed);
  // Arming takes away the gravity of 4 that a seeking grenade falls with.
  EXPECT_EQ(kobold->_rb->gravityScale(), 0.f);
  EXPECT_EQ(wrecker->StateFn, &FruitLogic::_STATE_WreckerGrenadeSeeking);
  EXPECT_GT(wrecker->_rb->velocity().x, 0.f);  // pushed away from the hit
  EXPECT_EQ(UncommonPlays("wrecker_grenade_ping").size(), 2u);

  // A flame sends a seeking kobold grenade off on the next step.
  FruitLogic* lit = Spawn(6, {20, 300, 0});
  // The result already reports the grenade as defeated, yet it is still live: the explosion itself
  // waits for the next step.
  EXPECT_TRUE(Result(lit, 1, EFFECT::FLAME));
  EXPECT_FALSE(Pooled(lit));
  Steps(1);
  EXPECT_TRUE(Pooled(lit));
}

TEST_F(FruitTest, BombBlastBurstsAWreckerGrenadeOnTheNextStepWherePulseStaysAndRecordsItsShock) {
  FruitLogic* f = Spawn(2, {0, 300, 0});
  f->_rb->SetGravityScale(0.f);
  eng::Object* t = E().CreateObject("Target");
  t->transform().SetPosition({1.5f, 300, 0});
  // A foe 1.5 units from the grenade. The hurtbox is a child object whose logic holder points back
  // here, which is how a pulse hit reaches the counter.
  auto* target = t->AddComponent<Target>();
  eng::Object* hurt = E().CreateObject("Hurtbox", &t->transform());
  hurt->SetLayer(GL::num_layer_HURTBOX);
  hurt->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
  auto* h = hurt->AddComponent<Hurtbox>();
  h->SetLogicHolder(&t->transform());
  h->team_orientation = Hitbox_TEAM_ORIENTATION::ENEMY;

  EXPECT_TRUE(Result(f, 5, EFFECT::BOMB));
  // Taken before the step that recycles the grenade, as the reference point for the whole pulse.
  const eng::Vec3 burst_at = f->transform().position();
  Steps(1);
  ASSERT_TRUE(Pooled(f));
  EXPECT_EQ(UncommonPlays("wrecker_emp_burst").size(), 1u);
  // The same pooled body comes straight back as a tumbleweed rolling right, far away.
  FruitLogic* again = Spawn(3, {20, 250, 0}, "", "", "", DIRECTION::RIGHT);
  ASSERT_EQ(again, f);
  std::set<int> bolts;
  int bursts = 0;
  std::set<uint64_t> seen;  // spawns (a pooled particle lives many)
  for (int i = 0; i < 40; ++i) {
    for (CustomParticleLogic* p : E().FindObjectsOfType<CustomParticleLogic>()) {
      // Keyed by spawn number, so a particle seen on several steps counts once and a pooled one
      // that is reused counts again.
      if (!seen.insert(p->spawn).second) continue;
      const eng::Vec3 at = p->transform().position();
      if (p->cline_kind == static_cast<int>(ParticleGenerator::CLINE_PART::WRECKER_BOLT)) {
        // A bolt looks the same turned by half a circle, so angles are folded: 225 becomes 45.
        bolts.insert(static_cast<int>(std::lround(p->transform().localEulerAngles().z)) % 180);
        EXPECT_NEAR(at.x, burst_at.x, 1e-3f);
        EXPECT_NEAR(at.y, burst_at.y, 1e-3f);
      }
      if (p->graphic_burst) {
        ++bursts;
        EXPECT_NEAR(at.y, burst_at.y, 1e-3f);
      }
    }
    Steps(1);
  }
  EXPECT_EQ(bolts.size(), 4u);       // 0°, 45°, 90° and 135°
  EXPECT_EQ(bursts, 5);              // four in the first half, one white at n = 4
  // The pulse must leave this variable alone, since the tumbleweed now uses it for its direction.
  EXPECT_EQ(again->_multi_var1, 1);  // the tumbleweed still rolls right
  EXPECT_GE(target->hits, 1);
  // SetUp left -1 here, so a value of zero or more proves that the hook was called.
  EXPECT_GE(shock_time, 0.f);
}

}  // namespace
