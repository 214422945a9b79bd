// Hit resolution: hitboxes touching hurtboxes, other hitboxes, water and ground in a room stepped
// on the fixed step; the same-attack guard, damage after defence, clashes and the damage budget.
#include <gtest/gtest.h>

#include "physics_combat/box_logic.h"
#include "tests/physics_combat/hit_fixture.h"
#include "tests/support/sfx_record.h"

namespace hittest {
namespace {

TEST_F(HitTest, AHitReachesBothOwnersWithTheirOwnCopies) {
  // The key is the attack's material followed by the target's. The fixture leaves this pair
  // silent, so the test gives it a sound to look for.
  Hurtbox::_ipeas_map["VIZU_METAL_WPNHIDE"] = "common_sfx,10";
  Target t = MakeTarget({5, 0});
  t.hurtbox->limb_number = 2;
  // Damage 4 less defence 1 gives the 3 expected in both owners' copies.
  t.hurtbox->defense = 1;
  t.hurtbox->poise = 2;
  Hitbox_AttackStat s = Stat(4);
  s.atk_class = CLASS::DISJOINT;
  s.atk_effect1 = EFFECT::SLASH;
  s.side_effects = "STUN,1";
  s.atk_immune_tag = "spin";
  s.collide_calc_mode = Hitbox_COLLIDE_PT_CALC_MODE::HURTBOX;
  Attack a = MakeAttack({5, 0}, s);
  a.hitbox->Activate(1, 0);
  // Three frames are 0.05 s, enough for the contact and too short for the same attack to count
  // again.
  Frames(3);

  ASSERT_EQ(t.owner->got.size(), 1u);
  const Hurtbox_AttackResult& got = t.owner->got[0];
  EXPECT_EQ(got.atk_status, STATUS::HURT_RECEIVED);
  EXPECT_EQ(got.atk_effect1, EFFECT::SLASH);
  EXPECT_EQ(got.side_effects, "STUN,1");
  // Each copy names the other side's layer: HITBOX for the target, HURTBOX for the attacker.
  EXPECT_EQ(got.collided_layer_mask, int(GL::mask_HITBOX));
  EXPECT_EQ(got.final_damage_transferred, 3);
  EXPECT_EQ(got.dmg_to_limb, 2);
  EXPECT_NEAR(got.knock_back.x, 5.f, 1e-4f);  // force 10 along 0 degrees, poise 2
  EXPECT_EQ(got.atk_immune_tag, "spin");
  EXPECT_EQ(got.damaged_party, t.hurtbox);

  ASSERT_EQ(a.owner->got.size(), 1u);
  const Hurtbox_AttackResult& mine = a.owner->got[0];
  EXPECT_EQ(mine.atk_status, STATUS::ATK_SUCCESS);
  EXPECT_EQ(mine.collided_layer_mask, int(GL::mask_HURTBOX));
  EXPECT_EQ(mine.final_damage_transferred, 3);
  EXPECT_EQ(mine.dmg_to_limb, 2);  // the attacker's copy gets the limb afterwards
  // Side effects, knock-back and the immune tag concern the target alone, so the attacker's copy
  // leaves them empty.
  EXPECT_FALSE(mine.side_effects);
  EXPECT_EQ(mine.knock_back.x, 0.f);
  EXPECT_FALSE(mine.atk_immune_tag);
  // Against a hurtbox the budget is charged with the damage after defence, 3, not with the nominal
  // 4.
  EXPECT_EQ(a.hitbox->_max_damage_counter, 9999 - 3);

  ASSERT_EQ(qmtest::SfxPlays().size(), 1u);
  EXPECT_EQ(qmtest::SfxPlays()[0].slot, 10);
  EXPECT_FLOAT_EQ(qmtest::SfxPlays()[0].position.x, 5.f);  // HURTBOX mode: at the hurtbox
}

TEST_F(HitTest, TheSameAttackCountsOnceWithinTheWindowAndANewActivationAtOnce) {
  Target t = MakeTarget({5, 0});
  // Placed far from the target, so the only hits are the direct calls below.
  Attack a = MakeAttack({20, 0}, Stat(3));
  a.hitbox->Activate(5, 0);
  const Vec3 from{4, 0, 0};
  EXPECT_EQ(t.hurtbox->DoDamageToHurtbox(a.hitbox->attack_stats, from).atk_status, STATUS::ATK_SUCCESS);
  Frames(5);  // 0.083 s
  // A repeat inside the window returns a default result, and the owner is not told, as the
  // unchanged count shows.
  EXPECT_EQ(t.hurtbox->DoDamageToHurtbox(a.hitbox->attack_stats, from), Hurtbox_AttackResult{});
  EXPECT_EQ(t.owner->got.size(), 1u);
  // Together the two waits bracket the window: 0.083 s is too early and 0.117 s is late enough.
  Frames(2);  // 0.117 s after the first
  EXPECT_EQ(t.hurtbox->DoDamageToHurtbox(a.hitbox->attack_stats, from).atk_status, STATUS::ATK_SUCCESS);
  // Activation stamps a new ID, and the guard compares IDs as well as time, so no waiting is
  // needed.
  a.hitbox->Activate(5, 0);  // a new attack, even at the same moment
  EXPECT_EQ(t.hurtbox->DoDamageToHurtbox(a.hitbox->attack_stats, from).atk_status, STATUS::ATK_SUCCESS);
  // The first hit, the one after the window and the new activation; the dropped repeat is missing.
  EXPECT_EQ(t.owner->got.size(), 3u);

  // The guard reads scaled game time: during a hit-stop the window never passes.
  director->ActionPause(1);
  a.hitbox->Activate(5, 0);
  t.hurtbox->DoDamageToHurtbox(a.hitbox->attack_stats, from);
  // Half a second of frames, which would be well past the window if the guard used unscaled time.
  Frames(30);
  EXPECT_EQ(t.hurtbox->DoDamageToHurtbox(a.hitbox->attack_stats, from).atk_status, STATUS::NONE);
}

TEST_F(HitTest, DamageAfterDefence) {
  // 3 against 5 would be negative and is raised to 1. IGNORE_DEF in either slot skips the defence.
  // WIND_PUSH lowers the minimum to 0 only when it is in both slots, and 7 against 5 still deals
  // 2.
  struct Case {
    int damage, defense;
    EFFECT e1, e2;
    int dealt;
  } cases[] = {
      {3, 5, EFFECT::NONE, EFFECT::NONE, 1},           {3, 5, EFFECT::IGNORE_DEF, EFFECT::NONE, 3},
      {3, 5, EFFECT::NONE, EFFECT::IGNORE_DEF, 3},     {3, 5, EFFECT::WIND_PUSH, EFFECT::WIND_PUSH, 0},
      {3, 5, EFFECT::WIND_PUSH, EFFECT::NONE, 1},      {7, 5, EFFECT::NONE, EFFECT::NONE, 2},
      {7, 5, EFFECT::WIND_PUSH, EFFECT::WIND_PUSH, 2},
  };
  Target t = MakeTarget({5, 0});
  int id = 0;
  for (const Case& c : cases) {
    t.hurtbox->defense = c.defense;
    Hitbox_AttackStat s = Stat(c.damage);
    s.atk_effect1 = c.e1;
    s.atk_effect2 = c.e2;
    // No time passes between the cases, so with a repeated ID the guard would drop all but the
    // first.
    s.activation_ID = ++id;
    EXPECT_EQ(t.hurtbox->DoDamageToHurtbox(s, {0, 0, 0}).final_damage_transferred, c.dealt)
        << c.damage << " against " << c.defense;
    // The value returned to the attacker's side and the one the owner received must agree.
    EXPECT_EQ(t.owner->got.back().final_damage_transferred, c.dealt);
  }
}

TEST_F(HitTest, TheContactPointByMode) {
  using MODE = Hitbox_COLLIDE_PT_CALC_MODE;
  // The contact point is read from where the sound plays, so the pair must not be silent here.
  Hurtbox::_ipeas_map["VIZU_METAL_WPNHIDE"] = "common_sfx,1";
  Target t = MakeTarget({5, 0});
  // The target's box is 1 by 1 around (5, 0). A line from (2, 0) meets its left side at 4.5, and
  // one from (5, 9) meets its top at 0.5. DEFAULT drops the z of 7, while HITBOX hands the
  // striking point back unchanged.
  struct Case {
    MODE mode;
    Vec3 from, contact;
  } cases[] = {
      {MODE::DEFAULT, {2, 0, 7}, {4.5f, 0, 0}},  // where the line from the hitbox meets this hurtbox
      {MODE::DEFAULT, {5, 9, 0}, {5, 0.5f, 0}},      {MODE::HITBOX, {2, 0, 7}, {2, 0, 7}},
      {MODE::HITBOX_OFFSET_B, {2, 1, 0}, {2, 1, 0}}, {MODE::HURTBOX, {2, 0, 7}, {5, 0, 0}},
  };
  int id = 0;
  for (const Case& c : cases) {
    Hitbox_AttackStat s = Stat(1);
    s.collide_calc_mode = c.mode;
    s.activation_ID = ++id;
    // Leaves just the sound of this case, so that index 0 is the right one.
    qmtest::ClearSfxPlays();
    t.hurtbox->DoDamageToHurtbox(s, c.from);
    ASSERT_EQ(qmtest::SfxPlays().size(), 1u);
    EXPECT_EQ(qmtest::SfxPlays()[0].position, c.contact) << int(c.mode);
  }
  // HITBOX_OFFSET_B strikes from the box offset, mirrored with the hitbox.
  Hitbox_AttackStat s = Stat(1);
  s.collide_calc_mode = MODE::HITBOX_OFFSET_B;
  Attack a = MakeAttack({6, 3}, s);
  // The offset (1, -3) is mirrored in x by the scale of -1 set next: 6 - 1 = 5 and 3 - 3 = 0,
  // which lies exactly on the target.
  a.hitbox->SetColliderSize(true, 1, 1, {1, -3});
  a.hitbox->transform().SetLocalScale({-1, 1, 1});
  qmtest::ClearSfxPlays();
  a.hitbox->Activate(1, 0);
  Frames(3);
  ASSERT_EQ(qmtest::SfxPlays().size(), 1u);
  EXPECT_EQ(qmtest::SfxPlays()[0].position, Vec3(5, 0, 0));
}

TEST_F(HitTest, WhoIsNeverHit) {
  // One tagged attack serves four of the pairs. These are three units apart, so each unit-sized
  // hitbox can touch only its own target.
  Hitbox_AttackStat tagged = Stat(1);
  tagged.atk_immune_tag = "bite";
  Target same_team = MakeTarget({0, 0}, TEAM::FRIENDLY);
  Target immune = MakeTarget({0, 3});
  immune.hurtbox->immune_tag = "bite";
  // The control case: the same attack must land here, or the empty lists of the others would prove
  // nothing.
  Target other_team = MakeTarget({0, 6});
  Target ignored = MakeTarget({0, 9});
  ignored.hurtbox->gameObject()->SetLayer(GL::num_layer_IGNORE);
  Attack a1 = MakeAttack({0, 0}, tagged);
  Attack a2 = MakeAttack({0, 3}, tagged);
  Attack a3 = MakeAttack({0, 6}, tagged);
  Attack a4 = MakeAttack({0, 9}, tagged);
  // its own holder: a hitbox under the target's own object
  Target self = MakeTarget({0, 12});
  // NEUTRAL rules the team out as a reason, which leaves the shared logic holder as the only thing
  // that prevents the hit.
  Attack a5 = MakeAttack({0, 12}, Stat(1), TEAM::NEUTRAL);
  a5.hitbox->SetLogicHolder(self.hurtbox->logic_holder);
  for (Attack* a : {&a1, &a2, &a3, &a4, &a5}) a->hitbox->Activate(1, 0);
  Frames(3);
  EXPECT_TRUE(same_team.owner->got.empty());
  EXPECT_TRUE(immune.owner->got.empty());
  EXPECT_EQ(other_team.owner->got.size(), 1u);
  EXPECT_TRUE(ignored.owner->got.empty());
  EXPECT_TRUE(self.owner->got.empty());

  // A neutral attack reaches every team; a tag set replaces the single tag.
  Hitbox_AttackStat neutral = tagged;
  neutral.atk_immune_tag = "claw";
  Attack n = MakeAttack({0, 0}, neutral, TEAM::NEUTRAL);
  // On its own this tag would block the attack. Adding "fang" creates the set, which lacks "claw",
  // so the hit lands.
  same_team.hurtbox->immune_tag = "claw";
  same_team.hurtbox->IMMUNE_TAG_add("fang");
  n.hitbox->Activate(1, 0);
  Frames(3);
  EXPECT_EQ(same_team.owner->got.size(), 1u);
}

TEST_F(HitTest, ImmuneTagsFromTheSingleTagToTheSet) {
  Target t = MakeTarget({0, 0});
  Hurtbox* h = t.hurtbox;
  EXPECT_FALSE(h->IMMUNE_TAG_contains("a"));
  h->immune_tag = "a";
  EXPECT_TRUE(h->IMMUNE_TAG_contains("a"));
  // Removing and clearing act on the set alone, so the single tag survives both calls.
  h->IMMUNE_TAG_remove("a");  // no set yet: nothing to remove
  h->IMMUNE_TAG_clear();
  EXPECT_TRUE(h->IMMUNE_TAG_contains("a"));
  // The first add creates the set, and from here on lookups use it in place of the single tag.
  h->IMMUNE_TAG_add("b");
  EXPECT_TRUE(h->IMMUNE_TAG_contains("b"));
  EXPECT_FALSE(h->IMMUNE_TAG_contains("a"));  // the single tag is no longer consulted
  h->IMMUNE_TAG_remove("b");
  EXPECT_FALSE(h->IMMUNE_TAG_contains("b"));
  h->IMMUNE_TAG_add("c");
  h->IMMUNE_TAG_clear();
  EXPECT_FALSE(h->IMMUNE_TAG_contains("c"));
}

TEST_F(HitTest, AnIpeasOnlyHurtboxPlaysAndTellsItsOwnerButNotTheAttacker) {
  Hurtbox::_ipeas_map["VIZU_METAL_WPNHIDE"] = "common_sfx,10";
  Target t = MakeTarget({5, 0});
  t.hurtbox->ipeas_only = true;
  // The budget equals the damage, so an ordinary hit would spend it and switch the hitbox off. The
  // hitbox staying active with 3 left shows that nothing was charged.
  Attack a = MakeAttack({5, 0}, Stat(3, 3));
  a.hitbox->Activate(1, 0);
  Frames(3);
  EXPECT_EQ(t.owner->got.size(), 1u);
  EXPECT_EQ(CommonSlots(), std::vector<int>{10});
  EXPECT_TRUE(a.owner->got.empty());
  EXPECT_EQ(a.hitbox->_max_damage_counter, 3);
  EXPECT_TRUE(a.hitbox->gameObject()->activeSelf());
  // SetColliderSize and Activate clear the flag.
  t.hurtbox->SetColliderSize({2, 2}, {0, 0});
  EXPECT_FALSE(t.hurtbox->ipeas_only);
}

TEST_F(HitTest, TheBudgetEndsAHitboxAndTurnsAProjectileToItsEnd) {
  MakeTarget({0, 0});
  MakeTarget({0, 5});
  // Damage and budget are both 4, so one hit spends the hitbox.
  Attack melee = MakeAttack({0, 0}, Stat(4, 4));
  Hitbox_AttackStat shot = Stat(4, 4);
  shot.atk_class = CLASS::PROJECTILE;
  Attack proj = MakeAttack({0, 5}, shot);
  melee.hitbox->Activate(1, 0);
  proj.hitbox->Activate(1, 0);
  Frames(3);
  ASSERT_EQ(melee.owner->got.size(), 1u);
  EXPECT_EQ(melee.owner->got[0].atk_status, STATUS::ATK_SUCCESS);
  EXPECT_FALSE(melee.hitbox->gameObject()->activeSelf());  // spent: switched off at once
  ASSERT_EQ(proj.owner->got.size(), 1u);
  // PROJ_END takes the place of ATK_SUCCESS, since the owner has to learn that its projectile is
  // finished.
  EXPECT_EQ(proj.owner->got[0].atk_status, STATUS::PROJ_END);
  EXPECT_TRUE(proj.hitbox->gameObject()->activeSelf());  // the projectile ends itself
}

TEST_F(HitTest, WithNoBudgetEvenAGroundContactEndsAHitbox) {
  Ground({0, -1}, {10, 1});
  // A budget of 0 counts as spent from the start, so the first contact that is handled ends the
  // hitbox, even one that deals no damage.
  Attack melee = MakeAttack({0, -0.5f}, Stat(4, 0));
  Hitbox_AttackStat shot = Stat(4, 0);
  shot.atk_class = CLASS::PROJECTILE;
  Attack proj = MakeAttack({3, -0.5f}, shot);
  melee.hitbox->Activate(1, 0);
  proj.hitbox->Activate(1, 0);
  Frames(3);
  ASSERT_EQ(melee.owner->got.size(), 1u);
  // Ground is no reaction for a melee attack, so the status is NONE; the layer mask still tells
  // the owner what was touched.
  EXPECT_EQ(melee.owner->got[0].atk_status, STATUS::NONE);
  EXPECT_EQ(melee.owner->got[0].collided_layer_mask, int(GL::mask_GROUND));
  EXPECT_FALSE(melee.hitbox->gameObject()->activeSelf());
  ASSERT_EQ(proj.owner->got.size(), 1u);
  EXPECT_EQ(proj.owner->got[0].atk_status, STATUS::PROJ_END);  // not PROJ_CONTINUE
}

TEST_F(HitTest, AProjectileMeetsGroundByItsGroundReaction) {
  Attack a = MakeAttack({0, 0}, Stat(1));
  Hitbox_AttackStat s = Stat(1);
  s.atk_class = CLASS::PROJECTILE;
  eng::BoxCollider2D* ground = Ground({0, 0}, {1, 1});
  // Calls the lookup directly, without activation or frames, so just the mapping from reaction to
  // status is tested.
  for (auto [rxn, status] : {std::pair{Hitbox_PROJ_RXN_TO_GROUND::NO_RXN_PASS_THRU, STATUS::PROJ_CONTINUE},
                             std::pair{Hitbox_PROJ_RXN_TO_GROUND::EXTINGUISH, STATUS::PROJ_END},
                             std::pair{Hitbox_PROJ_RXN_TO_GROUND::REFLECT, STATUS::PROJ_REFLECTED}}) {
    s.proj_rxn_to_ground = rxn;
    a.hitbox->attack_stats = s;
    EXPECT_EQ(a.hitbox->_GetAttackResultForGroundRxn(ground).atk_status, status);
  }
  // The ground reaction applies to projectiles only; the default class gets NONE.
  a.hitbox->attack_stats = Stat(1);
  EXPECT_EQ(a.hitbox->_GetAttackResultForGroundRxn(ground).atk_status, STATUS::NONE);
}

TEST_F(HitTest, WaterAndInteractiveObjectsDoNothingEvenForAProjectile) {
  Water({0, 0}, {4, 4});
  Box("switch", GL::num_layer_INTERACTIVE, {6, 0}, {2, 2});
  // No budget and EXTINGUISH would each end this projectile on ground, so the silence below shows
  // that these layers are skipped before either is looked at.
  Hitbox_AttackStat s = Stat(4, 0);
  s.atk_class = CLASS::PROJECTILE;
  s.proj_rxn_to_ground = Hitbox_PROJ_RXN_TO_GROUND::EXTINGUISH;
  Attack in_water = MakeAttack({0, 0}, s);
  Attack at_switch = MakeAttack({6, 0}, s);
  in_water.hitbox->Activate(1, 0);
  at_switch.hitbox->Activate(1, 0);
  Frames(3);
  EXPECT_TRUE(in_water.owner->got.empty());
  EXPECT_TRUE(at_switch.owner->got.empty());
  EXPECT_EQ(in_water.hitbox->_max_damage_counter, 0);
  // An ignored layer likewise.
  Target t = MakeTarget({12, 0});
  Attack a = MakeAttack({12, 0}, Stat(1));
  a.hitbox->Activate(1, 0);
  // Set before the first frame runs, so it is already in force when the contact is found.
  a.hitbox->DoNotHarmLayer(GL::num_layer_HURTBOX);
  Frames(3);
  EXPECT_TRUE(t.owner->got.empty());
}

TEST_F(HitTest, ALiftableTakesTheHitByItsOwnRules) {
  // Three sounds joined by '#'. A liftable that survives plays the first two.
  Hurtbox::_ipeas_map["BOMB_BLASTLIFT_WOOD_S"] = "common_sfx,5#common_sfx,6#common_sfx,7";
  eng::BoxCollider2D* crate_box = Box("crate", GL::num_layer_LIFTABLE, {5, 0}, {1, 1});
  auto* crate = crate_box->gameObject()->AddComponent<BoxLogic>();
  crate->_hurtbox_material = HURT_M::LIFT_WOOD_S;
  // The bomb's 3 is tripled to 9, leaving 1, so the crate is damaged but not destroyed.
  crate->hp = crate->max_hp = 10;
  Hitbox_AttackStat bomb = Stat(3, 10, HIT_M::BOMB_BLAST);
  bomb.atk_effect1 = EFFECT::BOMB;
  Attack a = MakeAttack({4.5f, 0}, bomb);
  a.hitbox->Activate(1, 0);
  Frames(3);
  EXPECT_EQ(crate->hp, 1);  // a bomb deals triple
  ASSERT_EQ(a.owner->got.size(), 1u);
  EXPECT_EQ(a.owner->got[0].atk_status, STATUS::ATK_SUCCESS);
  EXPECT_EQ(a.owner->got[0].collided_layer_mask, int(GL::mask_LIFTABLE));
  EXPECT_EQ(a.hitbox->_max_damage_counter, 7);                // the nominal damage counts
  EXPECT_EQ(CommonSlots(), (std::vector<int>{5, 6}));         // it survived
  EXPECT_EQ(qmtest::SfxPlays()[0].position, Vec3(4.5f, 0, 0));  // the line from the hitbox meets the crate

  // Body contact leaves a liftable the player threw alone.
  crate->set_thrown_by_player(true);
  Hitbox_AttackStat body = Stat(1);
  body.atk_class = CLASS::BODY;
  Attack b = MakeAttack({5.5f, 0}, body, TEAM::ENEMY);
  b.hitbox->Activate(1, 0);
  Frames(3);
  EXPECT_TRUE(b.owner->got.empty());
  EXPECT_EQ(crate->hp, 1);
}

// ---- clashes ----

TEST_F(HitTest, AClashIsWonByThreeOrMorePriority) {
  // Priority is knock_back_force plus extra_priority, and a lead of 3 wins: 10 beats 7, but 10
  // against 7.5 leaves both without a win. Without a win a projectile ends and other attacks
  // rebound. A winning projectile continues, as 10 + 3 against 10 shows.
  struct Case {
    float touched_force, touched_extra, toucher_force;
    CLASS touched_class, toucher_class;
    STATUS touched, toucher;
  } cases[] = {
      {10, 0, 7, CLASS::DISJOINT, CLASS::DISJOINT, STATUS::ATK_SUCCESS, STATUS::ATK_REBOUND},
      {7, 0, 10, CLASS::DISJOINT, CLASS::DISJOINT, STATUS::ATK_REBOUND, STATUS::ATK_SUCCESS},
      {7.5f, 0, 10, CLASS::DISJOINT, CLASS::DISJOINT, STATUS::ATK_REBOUND, STATUS::ATK_REBOUND},
      {5, 2.5f, 10, CLASS::PROJECTILE, CLASS::DISJOINT, STATUS::PROJ_END, STATUS::ATK_REBOUND},
      {10, 3, 10, CLASS::PROJECTILE, CLASS::PROJECTILE, STATUS::PROJ_CONTINUE, STATUS::PROJ_END},
  };
  for (const Case& c : cases) {
    Hitbox_AttackStat touched = Stat(1), toucher = Stat(1);
    touched.knock_back_force = c.touched_force;
    touched.extra_priority = c.touched_extra;
    touched.atk_class = c.touched_class;
    touched.atk_immune_tag = "o";
    toucher.knock_back_force = c.toucher_force;
    toucher.atk_class = c.toucher_class;
    toucher.atk_immune_tag = "t";
    // Only the touched side exists as an object; the toucher is just its stats. A new one is made
    // for each case, so its owner holds exactly one result.
    Attack o = MakeAttack({0, 0}, touched);
    // The touched owner is informed inside the call, while the toucher's own result comes back as
    // the return value.
    const Hurtbox_AttackResult r = o.hitbox->ResolveHitboxesClang(toucher);
    ASSERT_EQ(o.owner->got.size(), 1u);
    EXPECT_EQ(o.owner->got[0].atk_status, c.touched) << c.touched_force << " vs " << c.toucher_force;
    EXPECT_EQ(o.owner->got[0].atk_immune_tag, "t");
    EXPECT_EQ(o.owner->got[0].collided_layer_mask, int(GL::mask_HITBOX));
    EXPECT_EQ(r.atk_status, c.toucher);
    // The tags are exchanged: each side receives the one carried by the other.
    EXPECT_EQ(r.atk_immune_tag, "o");
    EXPECT_EQ(r.final_damage_transferred, 0);
  }
}

TEST_F(HitTest, TouchingHitboxesClashUnlessBodyOrOneTeam) {
  // Three overlapping pairs, ten units apart: a real clash, one with a body attack, and one within
  // a single team.
  Hitbox_AttackStat strong = Stat(1), weak = Stat(1), body = Stat(1);
  strong.knock_back_force = 10;
  weak.knock_back_force = 7;
  body.atk_class = CLASS::BODY;
  // Were body attacks counted, 20 against 10 would win clearly, so the empty lists show that the
  // class excludes them.
  body.knock_back_force = 20;
  Attack a = MakeAttack({0, 0}, strong, TEAM::FRIENDLY);
  Attack b = MakeAttack({0.5f, 0}, weak, TEAM::ENEMY);
  Attack c = MakeAttack({10, 0}, strong, TEAM::FRIENDLY);
  Attack d = MakeAttack({10.5f, 0}, body, TEAM::ENEMY);
  Attack e = MakeAttack({20, 0}, strong, TEAM::ENEMY);
  Attack f = MakeAttack({20.5f, 0}, weak, TEAM::ENEMY);
  for (Attack* x : {&a, &b, &c, &d, &e, &f}) x->hitbox->Activate(1, 0);
  Frames(3);
  // Each side touches the other: each owner hears its result as the touched one and as the toucher.
  ASSERT_EQ(a.owner->got.size(), 2u);
  EXPECT_EQ(a.owner->got[0].atk_status, STATUS::ATK_SUCCESS);
  EXPECT_EQ(a.owner->got[1].atk_status, STATUS::ATK_SUCCESS);
  ASSERT_EQ(b.owner->got.size(), 2u);
  EXPECT_EQ(b.owner->got[0].atk_status, STATUS::ATK_REBOUND);
  // The winner's budget is untouched, so a clash does not shorten what the hitbox can still deal.
  EXPECT_EQ(a.hitbox->_max_damage_counter, 9999);  // no damage changes hands
  for (Attack* x : {&c, &d, &e, &f}) EXPECT_TRUE(x->owner->got.empty());
}

// ---- activation, borrowing and the end ----

TEST_F(HitTest, ActivationStampsIdsArmsTheBudgetAndEndsOnTime) {
  Attack a = MakeAttack({0, 0}, Stat(1, 7));
  EXPECT_FALSE(a.hitbox->gameObject()->activeSelf());  // a hitbox starts inactive
  EXPECT_EQ(a.hitbox->gameObject()->layer(), int(GL::num_layer_HITBOX));
  // The ID is taken before the counter moves on: the fixture resets the counter to 0, so the two
  // activations get 0 and 1 and leave it at 2.
  a.hitbox->Activate(0.1f, 0);
  EXPECT_EQ(a.hitbox->attack_stats.activation_ID, 0);
  EXPECT_EQ(a.hitbox->_max_damage_counter, 7);
  a.hitbox->Activate(0.1f, 0);
  EXPECT_EQ(a.hitbox->attack_stats.activation_ID, 1);
  EXPECT_EQ(Hitbox::_GLOBAL_ACTIVATION_ID, 2);
  // Five frames are 0.083 s, inside the 0.1 s lifetime; the two more below make 0.117 s, past it.
  Frames(5);
  EXPECT_TRUE(a.hitbox->gameObject()->activeSelf());
  Frames(2);
  EXPECT_FALSE(a.hitbox->gameObject()->activeSelf());
  a.hitbox->Activate(5, 0);
  // Replaces the 5 s that were left with 0.5 s. A delay of 0 switches the hitbox off within the
  // call.
  a.hitbox->Deactivate(0.5f);
  EXPECT_FLOAT_EQ(a.hitbox->_time_til_deactivation, 0.5f);
  a.hitbox->Deactivate(0);
  EXPECT_FALSE(a.hitbox->gameObject()->activeSelf());
}

TEST_F(HitTest, ADelayedActivationSwitchesItsColliderOnLater) {
  Target t = MakeTarget({0, 0});
  Attack a = MakeAttack({0, 0}, Stat(1));
  a.hitbox->Activate(1, 0.1f);
  // During the delay only the collider is off, so the hitbox object can go on counting towards the
  // moment it strikes.
  EXPECT_FALSE(a.hitbox->_bc->enabled());
  EXPECT_EQ(a.hitbox->_collision_type, Hitbox::COLLISION_TYPE::BOX);
  // Four frames are 0.067 s, before the 0.1 s delay has passed; eight are 0.133 s, after it.
  Frames(4);
  EXPECT_TRUE(t.owner->got.empty());
  Frames(4);
  EXPECT_TRUE(a.hitbox->_bc->enabled());
  EXPECT_EQ(t.owner->got.size(), 1u);
}

TEST_F(HitTest, ABorrowedHitboxIsSetUpActivatedAndHandedBackToItsPool) {
  // The template carries both a box and a circle, because the borrower chooses the shape on each
  // use and the other collider is disabled.
  E().templates().Register("borrowed_hitbox", [](eng::Engine& e) {
    eng::Object* o = e.CreateObject("borrowed_hitbox");
    o->AddComponent<eng::Rigidbody2D>()->SetIsKinematic(true);
    o->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
    o->AddComponent<eng::CircleCollider2D>()->SetIsTrigger(true);
    o->AddComponent<Hitbox>();
    return o;
  });
  E().pools().CreatePool("borrowed_hitbox", 1);
  Target t = MakeTarget({0, 0});
  eng::Object* holder = E().CreateObject("bomb");
  auto* owner = holder->AddComponent<AttackerOwner>();
  auto* hb = E().pools().Spawn<Hitbox>("borrowed_hitbox", {0, 0, 0});
  // With the box flag false the circle is used, and only the x of the size counts, as its radius.
  hb->SetBorrowedHitboxProperties(0.1f, false, {1.5f, 0}, Stat(2), &holder->transform(), TEAM::NEUTRAL, 30);
  // This is what sends the hitbox back to its pool when its time is up, where an ordinary one is
  // merely switched off.
  EXPECT_EQ(hb->_cleanup_method, Hitbox::CLEANUP_METHOD::BORROWED);
  EXPECT_FALSE(hb->_bc->enabled());
  EXPECT_TRUE(hb->_cc->enabled());
  EXPECT_FLOAT_EQ(hb->_cc->radius(), 1.5f);
  EXPECT_FLOAT_EQ(hb->transform().eulerAngles().z, 30.f);
  EXPECT_EQ(hb->_my_hit, owner);
  Frames(3);
  EXPECT_EQ(t.owner->got.size(), 1u);
  EXPECT_EQ(owner->got.size(), 1u);
  // Eight frames in all, 0.133 s, which is past the 0.1 s it was borrowed for.
  Frames(5);
  EXPECT_TRUE(E().pools().IsRecycled(hb->gameObject()));
  // Without a holder nobody is told, and the hit still lands.
  hb = E().pools().Spawn<Hitbox>("borrowed_hitbox", {0, 0, 0});
  // The earlier borrowing left an owner in _my_hit, so a null holder has to clear it, or the bomb
  // would hear about a hit that is not its own.
  hb->SetBorrowedHitboxProperties(0.1f, true, {1, 1}, Stat(2), nullptr, TEAM::NEUTRAL, 0);
  EXPECT_EQ(hb->_my_hit, nullptr);
  Frames(3);
  EXPECT_EQ(t.owner->got.size(), 2u);
}

TEST_F(HitTest, AHurtboxSwitchesLayersNowOrLater) {
  Target t = MakeTarget({0, 0});
  eng::Object* o = t.hurtbox->gameObject();
  t.hurtbox->ipeas_only = true;
  // The layer is IGNORE at once, HURTBOX after 0.05 s and IGNORE again after 0.2 s. Both times
  // count from this call: the last check comes at 14 frames, 0.233 s, earlier than 0.05 + 0.2.
  t.hurtbox->Activate(false, 0.05f, 0.2f);
  EXPECT_FALSE(t.hurtbox->ipeas_only);
  EXPECT_EQ(o->layer(), int(GL::num_layer_IGNORE));
  Frames(4);
  EXPECT_EQ(o->layer(), int(GL::num_layer_HURTBOX));
  Frames(10);
  EXPECT_EQ(o->layer(), int(GL::num_layer_IGNORE));
}

}  // namespace
}  // namespace hittest
