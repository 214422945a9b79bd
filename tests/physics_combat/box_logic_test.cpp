// Liftables: hits, immunities, results, kinds, damage frames, break effects, contacts, one-way
// platforms and water.
#include <gtest/gtest.h>

#include <cmath>

#include "core/db.h"
#include "core/save_file.h"
#include "engine/physics/collider2d.h"
#include "physics_combat/hurtbox.h"
#include "tests/physics_combat/liftable_fixture.h"
#include "tests/support/sfx_record.h"

namespace lifttest {
namespace {

using EFFECT = Hitbox_ATK_EFFECT;
using STATUS = Hitbox_ATK_STATUS;

// The counter is read from the save file, so the tests see a broken box as the rest of the game
// would, not through the box itself.
class BoxLogicTest : public LiftableTest {
 protected:
  int BoxesBroken() const { return QM2::save_file->GeneralInt(SaveFile::SAVE_ENUMS::BOXES_BROKEN); }
};

TEST_F(BoxLogicTest, DamageByKindAndEffect) {
  struct Case {
    W kind;
    Hitbox_AttackStat attack;
    bool thrown;
    int hp_after;
    bool recycled;
  };
  // A small or large boulder and the flint start at 10 hp, the large wooden crate at 26. A bomb
  // hit of 2 takes 2 x 3 x 10 = 60, leaving -50, and a BOMB in both slots takes no more than in
  // one. LIGHT takes nothing when it fills both slots, but with one slot free the 9 counts in
  // full: 26 - 9 = 17. hp may end below zero, and an indestructible kind stays in play even then.
  const Case cases[] = {
      {W::Q1_BOULDER_S_BLUE, Attack(5), false, 10, false},                 // no BOMB: nothing
      {W::Q1_FLINT, Attack(5, EFFECT::FLAME), false, 10, false},           // nor any other effect
      {W::Q1_BOULDER_L_BROWN, Attack(2, EFFECT::BOMB), false, -50, true},  // 2 x 3 x 10
      {W::Q1_FLINT, Attack(2, EFFECT::BOMB, EFFECT::BOMB), false, -50, true},
      {W::Q1_BOULDER_S_BROWN, Attack(0), true, -990, true},                // thrown: 1000 at once
      {W::Q1_WOOD_L, Attack(1, EFFECT::BOX_DESTROYER), false, 0, true},    // weak, but a destroyer
      {W::Q1_METAL_L, Attack(1, EFFECT::BOX_DESTROYER), false, 0, false},  // indestructible
      {W::Q2_MIRROR_L, Attack(50, EFFECT::BOMB), false, -150, false},
      {W::Q1_WOOD_L, Attack(9, EFFECT::LIGHT, EFFECT::LIGHT), false, 26, false},  // light only
      {W::Q1_WOOD_L, Attack(9, EFFECT::LIGHT), false, 17, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    BoxLogic* b = Spawn(c.kind, {0, 5, 0});
    Hurtbox_AttackResult r = b->GetAttackResultAgainstLiftable(c.attack, {-1, 5, 0}, c.thrown);
    EXPECT_EQ(b->hp, c.hp_after);
    EXPECT_EQ(Recycled(b), c.recycled);
    EXPECT_EQ(r.atk_status, STATUS::ATK_SUCCESS);
    // The result reports what the attacker dealt, not what the box lost: the first boulder keeps
    // its 10 hp and still reports 5.
    EXPECT_EQ(r.final_damage_transferred, c.attack.damage_amount);  // the nominal damage
    EXPECT_EQ(r.collided_layer_mask, int(GL::mask_LIFTABLE));
    // Survivors are handed back by hand because every case spawns at the same place. A box that
    // broke is already in the pool and must not be returned twice.
    if (!Recycled(b)) E().pools().Recycle(b->object());
  }
}

TEST_F(BoxLogicTest, TheImmunityRuleKeepsTheLargestMultiplierAndTruncates) {
  BoxLogic* b = Spawn(W::Q1_WOOD_L, {0, 5, 0});
  b->_immunities = "FLAME,0.5;BOMB,1.5;SLASH,0.25";
  // The rule is a list of effect,multiplier pairs split by semicolons. FLAME and BOMB both match,
  // the larger 1.5 wins, and 7 x 1.5 = 10.5 is cut to 10. FLAME alone gives 3.5, cut to 3, and an
  // effect that is not listed gives 0.
  EXPECT_EQ(b->_CalculateDamageFromImmunitiesString(7, Attack(7, EFFECT::FLAME, EFFECT::BOMB), false), 10);
  EXPECT_EQ(b->_CalculateDamageFromImmunitiesString(7, Attack(7, EFFECT::FLAME), false), 3);
  EXPECT_EQ(b->_CalculateDamageFromImmunitiesString(7, Attack(7, EFFECT::ELECTRIC), false), 0);
  b->_immunities = "FLAME,1;NOT_AN_EFFECT,2";
  // The attack has no effect at all, yet the unknown name still throws: the list is read through
  // to its bad entry. A pair with no multiplier throws as well.
  EXPECT_ANY_THROW(b->_CalculateDamageFromImmunitiesString(7, Attack(7), false));
  b->_immunities = "FLAME";
  EXPECT_ANY_THROW(b->_CalculateDamageFromImmunitiesString(7, Attack(7), false));
}

TEST_F(BoxLogicTest, OnlyAReflectableProjectileIsReflected) {
  BoxLogic* mirror = Spawn(W::Q2_MIRROR_L, {0, 5, 0});
  BoxLogic* crate = Spawn(W::Q2_METAL_L, {5, 5, 0});
  Hitbox_AttackStat shot = Attack(3);
  shot.atk_class = Hitbox_ATK_CLASS::PROJECTILE;
  // Reflection needs two things, a mirror and a shot marked reflectable. Here the mirror alone is
  // not enough, and below the reflectable shot passes on at a metal crate.
  EXPECT_EQ(mirror->GetAttackResultAgainstLiftable(shot, {}, false).atk_status, STATUS::PROJ_CONTINUE);
  shot.reflectable = true;
  EXPECT_EQ(mirror->GetAttackResultAgainstLiftable(shot, {}, false).atk_status, STATUS::PROJ_REFLECTED);
  EXPECT_EQ(crate->GetAttackResultAgainstLiftable(shot, {}, false).atk_status, STATUS::PROJ_CONTINUE);
}

TEST_F(BoxLogicTest, AKnockBackPushesUnlessHeldOrAtTheOrigin) {
  Hitbox_AttackStat hit = Attack(5);
  hit.knock_back_angle = 45;
  hit.knock_back_force = 8;
  BoxLogic* free_box = Spawn(W::Q1_WOOD_L, {0, 5, 0});
  free_box->GetAttackResultAgainstLiftable(hit, {-3, 5, 0}, false);
  Vec2 v = free_box->_rb->velocity();
  // A force of 8 over 2 gives a speed of 4. Only the length is checked, not the direction.
  EXPECT_NEAR(std::hypot(v.x, v.y), 8.f / 2.f, 1e-3);  // the knock-back over the poise
  EXPECT_EQ(ShownSprite(free_box), 19);                // 5 of 26 lost: first frame
  EXPECT_EQ(Hooks(free_box)->calls, std::vector<std::string>{"damage"});

  BoxLogic* grounded = Spawn(W::Q1_WOOD_L, {10, 5, 0});
  // The box stands at {10, 5, 0}; it is the hit position handed in that lies at the origin. Such a
  // hit must leave the vertical speed at zero.
  grounded->GetAttackResultAgainstLiftable(hit, {0, 0, 0}, false);
  EXPECT_EQ(grounded->_rb->velocity().y, 0.f);

  // A held large crate shows its damage frames and does not move.
  BoxLogic* held = Spawn(W::Q1_WOOD_L, {20, 5, 0});
  // Setting the mover's liftable is what makes this crate count as held. The attack is otherwise
  // the same kind that pushed the free crate.
  mover->_logic = held;
  hit.damage_amount = 20;
  held->GetAttackResultAgainstLiftable(hit, {17, 5, 0}, false);
  EXPECT_EQ(held->_rb->velocity().x, 0.f);
  EXPECT_EQ(held->_rb->velocity().y, 0.f);
  // Frames step with the share of hp lost. 20 of 26 is 0.77, past the 0.75 mark of the fourth
  // frame, while the 5 of 26 above is 0.19 and stays on the first.
  EXPECT_EQ(ShownSprite(held), 19 + 3);  // 20 of 26 lost: 1 - 6/26 >= 0.75
  EXPECT_EQ(Hooks(held)->calls, std::vector<std::string>{"damage"});
}

TEST_F(BoxLogicTest, ADestroyedLiftableRunsItsScriptOrDropsItsLoot) {
  BoxLogic* with_loot = Spawn(W::Q1_WOOD_S, {0, 5, 0});
  with_loot->GetAttackResultAgainstLiftable(Attack(1), {}, false);
  EXPECT_TRUE(Recycled(with_loot));
  EXPECT_TRUE(QM2::save_file->OC_Exists("test_box"));
  // The baseline for the rest of the test. Drops made by the first crate stay live, so the next
  // two boxes are judged by the total not growing.
  const int loot_after_drop = E().pools().CountLive("Loot") + E().pools().CountLive("Pickup");

  BoxLogic* scripted = E().pools().Spawn<BoxLogic>(kTemplate, {3, 5, 0});
  // Set up directly so that a script can be passed. A box with a script runs it in place of its
  // loot, and since this script does nothing, the total must stay the same.
  scripted->MasterSetWhat(W::Q1_WOOD_S, "scripted_box", "NOTHING", false, false, 0);
  scripted->GetAttackResultAgainstLiftable(Attack(1), {}, false);
  EXPECT_TRUE(Recycled(scripted));
  EXPECT_EQ(E().pools().CountLive("Loot") + E().pools().CountLive("Pickup"), loot_after_drop);

  BoxLogic* plain = Spawn(W::Q1_WOOD_S, {6, 5, 0});
  // Has to come before the hit, because the drop is made inside the damage call.
  plain->BoxDoesNotDropAnything();
  plain->GetAttackResultAgainstLiftable(Attack(1), {}, false);
  EXPECT_EQ(E().pools().CountLive("Loot") + E().pools().CountLive("Pickup"), loot_after_drop);
}

TEST_F(BoxLogicTest, KindsSetEveryColumn) {
  // The last argument is the starting hp, so the crate enters play already damaged: 5 of 26, with
  // the matching frame shown before any hit.
  BoxLogic* b = Spawn(W::Q1_WOOD_L, {0, 5, 0}, 5);
  EXPECT_EQ(b->max_hp, 26);
  EXPECT_EQ(b->hp, 5);
  EXPECT_EQ(ShownSprite(b), 22);  // 1 - 5/26 >= 0.75: the fourth frame at once
  EXPECT_EQ(b->_damage_frame_start, 19);
  EXPECT_FLOAT_EQ(b->weight, 4.f);
  EXPECT_EQ(b->_sprite->sortingOrder(), 55);
  EXPECT_EQ(*b->_attack_stat_string, "q1_liftable_large");
  EXPECT_EQ(*b->_default_loot_drop_string, "Q1_BOX_L");
  EXPECT_TRUE(b->always_fixed_angle);
  EXPECT_FLOAT_EQ(b->_rb->mass(), 2.f);
  EXPECT_FLOAT_EQ(b->_half_width, 1.f);

  // The same pooled body as another kind: every column rewritten.
  E().pools().Recycle(b->object());
  BoxLogic* again = Spawn(W::TEST_PING_PONG, {0, 5, 0});
  // The checks below mean something only if the pool gives back the same body: a value left over
  // from the crate, such as its box collider, fixed angle or loot name, would then show up.
  ASSERT_EQ(again, b);
  EXPECT_FALSE(b->_is_box);
  EXPECT_FALSE(b->_box_collider->enabled());
  EXPECT_FLOAT_EQ(b->_circle_collider->radius(), 0.5f);
  EXPECT_FLOAT_EQ(b->_half_height, 0.5f);
  EXPECT_TRUE(b->is_indestructible);
  EXPECT_EQ(b->_damage_frame_start, 0);
  EXPECT_FALSE(b->always_fixed_angle);
  EXPECT_FALSE(b->_default_loot_drop_string.has_value());
  EXPECT_EQ(b->_buoy_type, BoxLogic::BUOYANCY::SINK_METAL);

  BoxLogic* gud = Spawn(W::Q1_RUST_BATTERY_GUD, {4, 5, 0});
  BoxLogic* bad = Spawn(W::Q1_RUST_BATTERY_BAD, {6, 5, 0});
  // The good battery is turned into the plain battery kind while the bad one keeps its own. Both
  // show sprite 67, so a player cannot tell them apart by that frame.
  EXPECT_EQ(gud->_what, W::Q1_BATTERY);
  EXPECT_EQ(bad->_what, W::Q1_RUST_BATTERY_BAD);
  EXPECT_EQ(ShownSprite(gud), 67);
  EXPECT_EQ(ShownSprite(bad), 67);

  BoxLogic* bomb1 = Spawn(W::Q1_VIZU_BOMB, {8, 5, 0});
  BoxLogic* bomb2 = Spawn(W::Q1_VIZU_BOMB, {9, 5, 0});
  // Two bombs of one kind get different sorting orders, so neither ties with the other when they
  // overlap.
  EXPECT_NE(bomb1->_sprite->sortingOrder(), bomb2->_sprite->sortingOrder());
  EXPECT_EQ(bomb1->_artificial_bounces, 1);
  EXPECT_TRUE(bomb1->_rb->isKinematic());
  EXPECT_EQ(Hooks(bomb1)->behaviors.back(), SpecialLiftableLogic_SPECIAL_BEHAVIOR::Q1_VIZU_BOMB);
  // A kind with no special behaviour still sends NONE. A pooled body could otherwise keep the
  // behaviour of its last kind.
  EXPECT_EQ(Hooks(gud)->behaviors.back(), SpecialLiftableLogic_SPECIAL_BEHAVIOR::NONE);
}

TEST_F(BoxLogicTest, AKindOutsideTheTableFails) {
  BoxLogic* b = E().pools().Spawn<BoxLogic>(kTemplate, {0, 5, 0});
  // The message gives the enumerator's name where there is one, and the bare number for a value
  // such as 55.
  EXPECT_EQ(qmtest::MessageOf([&] { b->MasterSetWhat(W::NONE, "", std::nullopt, false, false, 0); }),
            "Requested Liftable Type is not implemented! Culprit: NONE");
  EXPECT_EQ(
      qmtest::MessageOf([&] { b->MasterSetWhat(static_cast<W>(55), "", std::nullopt, false, false, 0); }),
      "Requested Liftable Type is not implemented! Culprit: 55");
  // The kind is stored before the lookup fails, so after the throw the box holds the rejected
  // value.
  EXPECT_EQ(b->_what, static_cast<W>(55));
}

TEST_F(BoxLogicTest, BreakingCountsCratesNotBouldersAndOnlyWhenDestroyed) {
  BoxLogic* crate = Spawn(W::Q1_WOOD_S, {0, 5, 0});
  // This one is a large wooden crate of 26 hp, despite the variable's name. A hit of 3 leaves it
  // standing, so neither the counter nor the wood chips may react.
  BoxLogic* metal = Spawn(W::Q1_WOOD_L, {3, 5, 0});
  metal->GetAttackResultAgainstLiftable(Attack(3), {}, false);  // survives
  EXPECT_EQ(BoxesBroken(), 0);
  EXPECT_EQ(Requests(ParticleGenerator_C_PART::Q1_DEBRIS_WOOD_CHIPS), 0);
  crate->GetAttackResultAgainstLiftable(Attack(3), {}, false);
  EXPECT_EQ(BoxesBroken(), 1);
  EXPECT_GT(Requests(ParticleGenerator_C_PART::Q1_DEBRIS_WOOD_CHIPS), 0);
  BoxLogic* boulder = Spawn(W::Q1_BOULDER_L_BLUE, {6, 5, 0});
  // The attack carries no BOMB, which a boulder would shrug off; the last argument, thrown, is
  // what breaks it. The count stays at the crate's 1, while the sound and the camera shake belong
  // to this break.
  boulder->GetAttackResultAgainstLiftable(Attack(1), {}, true);
  EXPECT_TRUE(Recycled(boulder));
  EXPECT_EQ(BoxesBroken(), 1);
  EXPECT_EQ(CommonPlays(171).size(), 1u);
  EXPECT_TRUE(camera->_shake_on);
}

TEST_F(BoxLogicTest, ACrystalSparklesAndFlashesAndIsNotCounted) {
  BoxLogic* crystal = Spawn(W::Q1_TOWER_CRYSTAL, {0, 5, 0});
  crystal->GetAttackResultAgainstLiftable(Attack(1), {}, false);
  ASSERT_TRUE(Recycled(crystal));
  EXPECT_EQ(BoxesBroken(), 0);
  EXPECT_EQ(E().pools().CountLive(LightEngine::light_unit_template), 1);  // the spark light
  // At 0.02 s a step this is 0.5 s, past the light's 0.4 s. The next 30 steps bring the total to
  // 1.1 s, past the end of the one-second sparkle, so the five requests are the full number.
  Steps(25);
  EXPECT_EQ(E().pools().CountLive(LightEngine::light_unit_template), 0);  // 0.4 s
  Steps(30);
  EXPECT_EQ(Requests(ParticleGenerator_C_PART::LINGERING_PARTICLE), 5);  // 5 a second for 1 s
  EXPECT_EQ(Requests(ParticleGenerator_C_PART::Q1_DEBRIS_CRYSTAL_CHIP), 1);
}

TEST_F(BoxLogicTest, TheBombBoxBlowsUpWhereItBrokeAnEighthOfASecondLater) {
  BoxLogic* box = Spawn(W::Q1_BOMB_BOX, {4, 5, 0});
  box->GetAttackResultAgainstLiftable(Attack(1), {}, false);
  ASSERT_TRUE(Recycled(box));
  EXPECT_GT(Requests(ParticleGenerator_C_PART::Q1_DEBRIS_WOOD_CHIPS), 0);
  // The pooled body is used again elsewhere before the blast.
  BoxLogic* reused = Spawn(W::Q1_WOOD_S, {-20, 5, 0});
  // Makes sure that the body waiting in the pool is the one now standing at x = -20. The blast
  // must use the place noted at the break, x = 4, and not ask the body where it is.
  ASSERT_EQ(reused, box);
  Steps(5);  // 0.1 s
  EXPECT_EQ(E().pools().CountLive("BorrowedHitbox"), 0);
  // Seven steps in all make 0.14 s, just past the eighth of a second (0.125 s); after five, at 0.1
  // s, there must be no blast yet.
  Steps(2);
  std::vector<eng::Object*> blast = E().pools().Live("BorrowedHitbox");
  ASSERT_EQ(blast.size(), 1u);
  EXPECT_NEAR(blast[0]->transform().position().x, 4.f, 1e-4);
}

// ---- contacts ----

class ContactTest : public BoxLogicTest {
 protected:
  // Gives the player a hurtbox linked both ways, with the player as its logic holder and the
  // hurtbox as the player's hurtbox_object. The contact tests hand its collider to the crate. The
  // crate has no gravity, so nothing but Touch sets its speed.
  void SetUp() override {
    BoxLogicTest::SetUp();
    // The player's hurtbox, on the hurtbox layer.
    eng::Object* hb = E().CreateObject("VizuHurtbox", &vizu->transform());
    hb->SetLayer(GL::num_layer_HURTBOX);
    hb->AddComponent<eng::BoxCollider2D>()->SetSize({1, 2});
    vizu_hurtbox = hb->AddComponent<Hurtbox>();
    vizu_hurtbox->SetLogicHolder(&vizu->transform());
    vizu_hurtbox->team_orientation = Hitbox_TEAM_ORIENTATION::FRIENDLY;
    vizu->hurtbox_object = hb;
    crate = Spawn(W::Q1_WOOD_L, {2, 0, 0});
    crate->_rb->SetGravityScale(0);
  }
  // The crate moving at `now` after a step at `before`, touching the collider.
  void Touch(Vec2 before, Vec2 now, eng::Collider2D* other) {
    // The contact handler looks at two speeds, the one stored at the last step and the body's
    // present one, so both are set before it is called. No physics step runs: the contact is made
    // by the direct call.
    crate->previous_velocity = before;
    crate->_rb->SetVelocity(now);
    crate->_TriggerContact(other);
  }
  Hurtbox* vizu_hurtbox = nullptr;
  BoxLogic* crate = nullptr;
};

TEST_F(ContactTest, SpeedDecidesWhetherACrateHurtsThePlayer) {
  eng::Collider2D* player = vizu_hurtbox->GetComponent<eng::Collider2D>();
  // Both limits must be passed. Here the present speed of 30 is ample but the stored 17.9 is under
  // 18; next the stored 19 will do, but exactly 20 is not more than 20. The third touch passes
  // both.
  Touch({17.9f, 0}, {30, 0}, player);  // slower than 18 at the last step
  EXPECT_TRUE(Hooks(crate)->calls.empty());
  Touch({19, 0}, {20, 0}, player);  // not faster than 20
  EXPECT_TRUE(Hooks(crate)->calls.empty());
  Touch({19, 0}, {21, 0}, player);
  EXPECT_EQ(Hooks(crate)->calls, std::vector<std::string>{"collision"});
  EXPECT_EQ(vizu->hits.size(), 1u);
  EXPECT_LT(crate->hp, 26);  // the crate took the record's damage too
}

TEST_F(ContactTest, APlayerThrownCrateSparesThePlayerBodyHitboxesAndMines) {
  eng::Collider2D* player = vizu_hurtbox->GetComponent<eng::Collider2D>();
  crate->set_thrown_by_player(true);
  // 30 is beyond both limits, so the missing hit is due to the thrown flag alone. The flag also
  // survives this contact, so the crate goes on sparing the player.
  Touch({30, 0}, {30, 0}, player);
  EXPECT_TRUE(Hooks(crate)->calls.empty());
  EXPECT_TRUE(crate->thrown_by_player());
  EXPECT_TRUE(vizu->hits.empty());

  // A foe's body hitbox: told, but no alert, damage or clearing of the flag.
  eng::Object* body = E().CreateObject("Body");
  body->SetLayer(GL::num_layer_HITBOX);
  auto* body_col = body->AddComponent<eng::BoxCollider2D>();
  Hitbox* hb = body->AddComponent<Hitbox>();
  // The BODY class sets this hitbox apart. The crate's hook is told of the collision, but its hp
  // and its thrown flag stay as they were.
  hb->attack_stats.atk_class = Hitbox_ATK_CLASS::BODY;
  Touch({30, 0}, {30, 0}, body_col);
  EXPECT_EQ(Hooks(crate)->calls, std::vector<std::string>{"collision"});
  EXPECT_TRUE(crate->thrown_by_player());
  EXPECT_EQ(crate->hp, 26);

  // A mine on the hurtbox layer: the flag is cleared, nothing is hurt.
  eng::Object* mine = E().CreateObject("Mine");
  mine->SetLayer(GL::num_layer_HURTBOX);
  mine->SetTag(GL::tag_vizu_mine);
  auto* mine_col = mine->AddComponent<eng::BoxCollider2D>();
  // The mine shares the hurtbox layer with the player and is told apart by its tag. Unlike the two
  // contacts before, this one ends the throw.
  Touch({30, 0}, {30, 0}, mine_col);
  EXPECT_FALSE(crate->thrown_by_player());
  EXPECT_EQ(crate->hp, 26);
}

TEST_F(BoxLogicTest, AThrownBoulderBreaksAtItsFirstImpactADroppedOneDoesNot) {
  Block({30, -1}, {20, 2});  // floor: top at y = 0
  BoxLogic* thrown = Spawn(W::Q1_BOULDER_S_BROWN, {26, 2, 0});
  BoxLogic* dropped = Spawn(W::Q1_BOULDER_S_BLUE, {34, 1.5f, 0});
  // The flag is the difference that counts: a thrown boulder takes the 1000 damage of a throw at
  // its first impact, while the dropped one falls on the same floor and keeps its 10 hp. They
  // stand 8 apart so that they do not hit each other.
  thrown->set_thrown_by_player(true);
  thrown->_rb->SetVelocity({0, -20});
  Steps(20);
  EXPECT_TRUE(Recycled(thrown));
  EXPECT_FALSE(Recycled(dropped));
  EXPECT_EQ(dropped->hp, 10);
  EXPECT_EQ(BoxesBroken(), 0);  // boulders are not counted
}

// ---- one-way platforms and water ----

TEST_F(BoxLogicTest, AThrownBombRebouncesOnceOnAOneWayPlatformThenRests) {
  eng::Object* owp = Platform(-5, 5, 0);
  BoxLogic* bomb = Spawn(W::Q1_VIZU_BOMB, {0, 0.3f, 0});
  // This kind starts kinematic, so it must be freed before a speed can act on it as on a thrown
  // bomb.
  bomb->_rb->SetIsKinematic(false);
  // Starts with the platform ignored, as for a body it has not caught yet. _OneWayPlatforms then
  // has to find the platform by itself and store it in _my_owp.
  eng::Physics2D::IgnoreCollision(bomb->ActiveCollider(), owp->GetComponent<eng::Collider2D>(), true);
  bomb->_rb->SetVelocity({3, -10});
  bomb->_OneWayPlatforms();
  EXPECT_EQ(bomb->_my_owp, owp->GetComponent<eng::Collider2D>());
  // The rebound keeps 0.67 of the sideways speed, 3 to 2.01, and turns half the fall upwards, -10
  // to 5. It uses up the single bounce, so the second call below leaves -10 unchanged.
  EXPECT_NEAR(bomb->_rb->velocity().x, 0.67f * 3, 1e-4);
  EXPECT_NEAR(bomb->_rb->velocity().y, 5.f, 1e-4);
  EXPECT_EQ(bomb->_artificial_bounces, 0);
  // A second landing does not rebound.
  bomb->_my_owp = nullptr;
  bomb->_rb->SetVelocity({3, -10});
  bomb->_OneWayPlatforms();
  EXPECT_NEAR(bomb->_rb->velocity().y, -10.f, 1e-4);
  // It then rests on the platform.
  bomb->_rb->SetVelocity({0, 0});
  Steps(100);
  EXPECT_NEAR(bomb->transform().position().y, 0.175f, 0.05f);
  EXPECT_EQ(bomb->_my_owp, owp->GetComponent<eng::Collider2D>());
}

TEST_F(BoxLogicTest, ARisingLiftablePassesThroughOneWayPlatforms) {
  eng::Object* owp = Platform(-5, 5, 2);
  BoxLogic* crate = Spawn(W::Q1_WOOD_S, {0, 0.5f, 0});
  eng::Physics2D::IgnoreCollision(crate->ActiveCollider(), owp->GetComponent<eng::Collider2D>(), true);
  // At 12 a second for 10 steps (0.2 s) the crate climbs up to 2.4 from 0.5, less what gravity
  // takes. It ends above 2 only if the platform there lets it through.
  crate->_rb->SetVelocity({0, 12});
  Steps(10);
  EXPECT_GT(crate->transform().position().y, 2.f);
}

TEST_F(BoxLogicTest, WaterFloatsWoodSinksMetalAndSplashesOnlyAfterTheFirstSecond) {
  Water(0, 20);
  BoxLogic* wood = Spawn(W::Q1_WOOD_S, {20, 3, 0});
  BoxLogic* metal = Spawn(W::Q1_METAL_S, {26, 3, 0});
  wood->set_thrown_by_player(true);
  Steps(40);
  // Either answer will do, because a floating crate may be under or back near the surface at this
  // moment. The later check, after 100 more steps, looks at where it settles.
  EXPECT_TRUE(wood->_in_deep_water_last_frame || wood->transform().position().y > -1.f);
  EXPECT_FLOAT_EQ(metal->_rb->gravityScale(), 1.5f);
  EXPECT_FLOAT_EQ(metal->_rb->drag(), 4.2f);
  // Reaching the water ends a throw, just as a landing would end the danger of a thrown crate.
  EXPECT_FALSE(wood->thrown_by_player());
  // One splash for each of the two boxes.
  EXPECT_EQ(CommonPlays(141).size(), 2u);
  Steps(100);
  EXPECT_GT(wood->transform().position().y, -1.5f);  // floats up to the surface
  EXPECT_LT(metal->transform().position().y, -1.f);  // sinks

  // A liftable placed in water just after a room load does not splash.
  level_loaded_at = E().time().time;
  qmtest::ClearSfxPlays();
  Spawn(W::Q1_METAL_S, {30, 3, 0});
  Steps(30);
  EXPECT_EQ(CommonPlays(141).size(), 0u);
}

}  // namespace
}  // namespace lifttest
