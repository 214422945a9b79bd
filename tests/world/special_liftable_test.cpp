// Special liftables on the game's liftable template: the bomb's fuse and its shortcuts, the
// dandelion's hits, look and glide, and the flint's sparks.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/db.h"
#include "effects/audio/looping_audio_logic.h"
#include "effects/sound_generator.h"
#include "engine/audio/audio.h"
#include "physics_combat/hitbox.h"
#include "tests/physics_combat/liftable_fixture.h"
#include "world/liftable_content.h"
#include "world/special_liftable_logic.h"

namespace lifttest {
namespace {

using EFFECT = Hitbox_ATK_EFFECT;
using SB = SpecialLiftableLogic::SPECIAL_BEHAVIOR;

// Runs special liftables through fuses, hits, throws, water and carrying, and checks them against
// exact step counts. Make takes a box from the Liftable pool and gives it a kind;
// SpecialLiftableLogic sits on the same object and holds the kind's own state. Attacks enter
// through BoxLogic, while throws, collisions and messages are handed straight to the special
// component. Much of the outcome is read from outside, as puffs, sounds, live hitboxes and whether
// the object went back to its pool. Generic fields such as _int_01 and _is_remote_bomb change
// meaning with the kind.
class SpecialLiftableTest : public LiftableTest {
 protected:
  void SetUp() override {
    LiftableTest::SetUp();
    RegisterLiftableContent(E());
  }
  BoxLogic* Make(W kind, Vec3 at) {
    BoxLogic* b = E().pools().Spawn<BoxLogic>("Liftable", at);
    // A pooled box may have been another kind before, so its kind is set anew after the spawn.
    b->MasterSetWhat(kind, "special", std::nullopt, false, false, 0);
    return b;
  }
  static SpecialLiftableLogic* Special(BoxLogic* b) { return b->GetComponent<SpecialLiftableLogic>(); }
  // The fuse's smoke puffs asked for so far, by colour.
  int Puffs(const std::string& color) const {
    int n = 0;
    for (const auto& r : particle_requests.requests)
      n += r.kind == ParticleGenerator_C_PART::Q1_CLOUD && r.intensity == -1 && r.color == color;
    return n;
  }
  // Counts live borrowed hitboxes whatever lent them, so a flint's spark counts as well as a
  // bomb's blast.
  int Blasts() { return E().pools().CountLive("BorrowedHitbox"); }
  // Starts of a common slot on the bombs' looping sources (not the positional or global ones).
  std::vector<eng::AudioPlayRecord> LoopPlays(int slot) {
    std::vector<eng::AudioPlayRecord> out;
    SoundGenerator* sg = QM2::sound_g;
    if (!sg->_common_sfx[slot]) return out;
    for (const eng::AudioPlayRecord& r : E().Service<eng::AudioMixer>().record()) {
      // A play counts when its source is one of the looping ones; the clip path alone would also
      // match the same sound played elsewhere.
      bool on_loop = false;
      for (LoopingAudioLogic* l : sg->_looping_audio_sources)
        on_loop = on_loop || l->_audio_src->serial() == r.source_serial;
      if (on_loop && r.clip == sg->_common_sfx[slot]->path) out.push_back(r);
    }
    return out;
  }
};

TEST_F(SpecialLiftableTest, APlainBombSmokesCountsDownAndExplodesAt240) {
  BoxLogic* bomb = Make(W::Q1_VIZU_BOMB, {5, 5, 0});
  SpecialLiftableLogic* s = Special(bomb);
  EXPECT_EQ(s->type, SB::Q1_VIZU_BOMB);
  EXPECT_TRUE(s->enabled());
  ASSERT_EQ(LoopPlays(25).size(), 1u);  // on the bomb's own looping source, once
  EXPECT_FALSE(LoopPlays(25)[0].loop);
  EXPECT_TRUE(s->_my_looping_audio);
  // The fuse puffs every 12 steps: 132 / 12 = 11 black puffs. From step 144 they are red, and (228
  // - 144) / 12 + 1 = 8 of them have come by step 239.
  Steps(132);
  EXPECT_EQ(Puffs("000000"), 11);  // steps 12 to 132
  EXPECT_EQ(Puffs("ff0000"), 0);
  Steps(6);
  EXPECT_FLOAT_EQ(s->_anim->speed(), 1.5f);  // step 138
  Steps(6);
  EXPECT_EQ(Puffs("ff0000"), 1);  // step 144
  Steps(35);
  EXPECT_EQ(LoopPlays(26).size(), 0u);
  Steps(1);
  EXPECT_EQ(LoopPlays(26).size(), 1u);  // step 180
  Steps(59);
  EXPECT_FALSE(Recycled(bomb));
  EXPECT_EQ(Blasts(), 0);
  EXPECT_EQ(Puffs("ff0000"), 8);  // 144 to 228
  Steps(1);                       // step 240: a last puff, then the blast
  EXPECT_TRUE(Recycled(bomb));
  EXPECT_EQ(Blasts(), 1);
  EXPECT_FALSE(s->_my_looping_audio);  // handed back with the blast
}

TEST_F(SpecialLiftableTest, FireShortensTheFuseOnlyWhileSixStepsRemainOrMore) {
  Hitbox_AttackStat flame = Attack(1, EFFECT::FLAME);
  BoxLogic* early = Make(W::Q1_VIZU_BOMB, {0, 5, 0});
  BoxLogic* late = Make(W::Q1_VIZU_BOMB, {8, 5, 0});
  Steps(100);
  // Fire leaves 6 steps on the fuse: hit at 100, this bomb blows at 106 instead of 240.
  early->GetAttackResultAgainstLiftable(flame, {}, false);
  EXPECT_EQ(CommonPlays(28).size(), 1u);
  Steps(5);
  EXPECT_FALSE(Recycled(early));
  Steps(1);
  EXPECT_TRUE(Recycled(early));  // 6 steps later
  Steps(130);
  // At step 236 just 4 steps remain. Setting the fuse to 6 left would put the blast off to 242, so
  // the flame has to leave this one alone.
  late->GetAttackResultAgainstLiftable(flame, {}, false);  // at step 236
  Steps(3);
  EXPECT_FALSE(Recycled(late));
  Steps(1);
  EXPECT_TRUE(Recycled(late));  // its own count: step 240
}

TEST_F(SpecialLiftableTest, ABombThrownHardExplodesOnContactAndFizzlesInWater) {
  BoxLogic* hurled = Make(W::Q1_VIZU_BOMB, {0, 5, 0});
  hurled->thrown_with_great_force = true;
  Special(hurled)->OUTSIDE_Collision();
  Steps(1);
  EXPECT_TRUE(Recycled(hurled));
  EXPECT_EQ(Blasts(), 1);

  BoxLogic* dropped = Make(W::Q1_VIZU_BOMB, {10, 5, 0});
  Special(dropped)->OUTSIDE_Collision();
  Special(dropped)->OUTSIDE_Thrown();
  EXPECT_EQ(dropped->_artificial_bounces, 1);
  Steps(1);
  EXPECT_FALSE(Recycled(dropped));
  Special(dropped)->OUTSIDE_WaterSubmerged();
  EXPECT_TRUE(Recycled(dropped));
  EXPECT_EQ(CommonPlays(156).size(), 1u);
  // Longer than a full 240-step fuse, so a fizzled bomb that still counted would have blown by
  // now.
  Steps(250);
  EXPECT_EQ(Blasts(), 0);  // the first blast's hitbox is gone and the fizzled bomb never blew
}

TEST_F(SpecialLiftableTest, ARemoteBombWaitsUntilDetonatedWhileALitBombKeepsItsFuse) {
  BoxLogic* remote = Make(W::Q1_VIZU_BOMB, {0, 5, 0});
  Special(remote)->MakeIntoRemoteBomb(false);
  ASSERT_EQ(LoopPlays(213).size(), 1u);
  EXPECT_TRUE(LoopPlays(213)[0].loop);
  BoxLogic* lit = Make(W::Q1_VIZU_BOMB, {10, 5, 0});
  Steps(100);
  Special(remote)->MakeIntoRemoteBomb(true);
  Special(lit)->MakeIntoRemoteBomb(true);  // at step 100: its own fuse runs on
  // 240 - 226 = 14 steps are left after the trigger, which the 13 and 1 steps below check from
  // both sides.
  EXPECT_EQ(Special(remote)->_wait_frames, 226);
  EXPECT_EQ(Puffs("ff0000"), 1);  // only the remote one puffs
  Steps(13);
  EXPECT_FALSE(Recycled(remote));
  Steps(1);
  EXPECT_TRUE(Recycled(remote));  // 14 steps after the trigger
  EXPECT_FALSE(Recycled(lit));
  Steps(126);
  EXPECT_TRUE(Recycled(lit));  // step 240
}

TEST_F(SpecialLiftableTest, AFreeDandelionLosesPointsPerHitAndPopsOnTheFourth) {
  BoxLogic* dandy = Make(W::Q2_DANDY_FREE, {0, 20, 0});
  SpecialLiftableLogic* s = Special(dandy);
  EXPECT_EQ(s->_int_01, 400);
  EXPECT_TRUE(dandy->object()->CompareTag(GL::tag_dandy_puff));
  for (int i = 0; i < 3; ++i) dandy->GetAttackResultAgainstLiftable(Attack(1), {}, false);
  // Each hit costs 101 points: 400 - 3 * 101 = 97. The remaining 97 do not cover a fourth, which
  // pops it.
  EXPECT_EQ(s->_int_01, 97);
  EXPECT_EQ(ShownSprite(dandy), 14);
  dandy->GetAttackResultAgainstLiftable(Attack(1), {}, false);
  EXPECT_FALSE(Recycled(dandy));  // the pop's wobble first
  Steps(20);
  EXPECT_TRUE(Recycled(dandy));
  EXPECT_EQ(UncommonPlays("pop_01").size(), 1u);

  // A blast pops one at once; a dandelion on its stem comes off it first.
  BoxLogic* attached = Make(W::Q2_DANDY_ATTACHED, {5, 20, 0});
  EXPECT_EQ(Special(attached)->type, SB::DANDY_ATTACHED);
  // This hit is spent on the stem: the dandelion comes free with its full 400 points.
  attached->GetAttackResultAgainstLiftable(Attack(1), {}, false);
  EXPECT_EQ(Special(attached)->type, SB::DANDY_FREE);
  EXPECT_EQ(Special(attached)->_int_01, 400);
  EXPECT_FLOAT_EQ(attached->_rb->gravityScale(), 0.5f);
  attached->GetAttackResultAgainstLiftable(Attack(1, EFFECT::BOMB), {}, false);
  EXPECT_EQ(Special(attached)->_int_01, -101);
}

TEST_F(SpecialLiftableTest, ACarriedDandelionGlides399StepsAndLetsGoOnThe400th) {
  BoxLogic* dandy = Make(W::Q2_DANDY_FREE, {0, 2.1125f, 0});
  vizu->answer = true;
  vizu->on_ground = false;
  mover->SnapObject(dandy->object(), &vizu->transform());
  mover->SetBehavior(MB::SKIP_TO_TOP_OF_VIZU);
  // Gliding uses up the 400 points one a step: after 399 steps one is left, and the 400th ends the
  // carry instead of slowing the fall.
  Steps(399);
  EXPECT_EQ(vizu->Count(VIZU_CMD::SLOW_DESCENT), 399);
  EXPECT_EQ(vizu->Count(VIZU_CMD::LIFT_CONNECTION_BROKE), 0);
  EXPECT_EQ(ShownSprite(dandy), 14);
  Steps(1);
  EXPECT_EQ(vizu->Count(VIZU_CMD::SLOW_DESCENT), 399);
  EXPECT_EQ(vizu->Count(VIZU_CMD::LIFT_CONNECTION_BROKE), 1);
  EXPECT_FALSE(mover->enabled());  // the player let go
  Steps(20);
  EXPECT_TRUE(Recycled(dandy));
}

TEST_F(SpecialLiftableTest, AStruckFlintLendsAFriendlySparkThatSparesLiftables) {
  BoxLogic* flint = Make(W::Q1_FLINT, {3, 5, 0});
  EXPECT_FALSE(Special(flint)->enabled());
  // The component is off, yet a hit still takes effect through BoxLogic. Wind in both effect slots
  // strikes no spark; in the first slot alone it does.
  flint->GetAttackResultAgainstLiftable(Attack(1, EFFECT::WIND_PUSH, EFFECT::WIND_PUSH), {}, false);
  EXPECT_EQ(Blasts(), 0);
  flint->GetAttackResultAgainstLiftable(Attack(1, EFFECT::WIND_PUSH), {}, false);
  std::vector<Hitbox*> sparks = Live<Hitbox>("BorrowedHitbox");
  ASSERT_EQ(sparks.size(), 1u);
  EXPECT_EQ(sparks[0]->team_orientation, Hitbox_TEAM_ORIENTATION::FRIENDLY);
  EXPECT_EQ(sparks[0]->attack_stats.damage_amount, DB::AT_map.at("q1_flint").damage_amount);
  // Keeps the spark from hitting liftables, the flint it came from among them.
  EXPECT_TRUE(sparks[0]->_can_ignore_a_hurt_layer);
  EXPECT_EQ(sparks[0]->_num_layer_to_ignore, int(GL::num_layer_LIFTABLE));
  EXPECT_NEAR(sparks[0]->transform().position().x, 3.f, 1e-4);
  EXPECT_EQ(Requests(ParticleGenerator_C_PART::SPARK_RAYS), 1);
  Steps(6);
  EXPECT_EQ(Blasts(), 0);  // 0.1 s
}

TEST_F(SpecialLiftableTest, AnOrdinaryKindSwitchesTheComponentOff) {
  BoxLogic* bomb = Make(W::Q1_VIZU_BOMB, {0, 5, 0});
  E().pools().Recycle(bomb->object());
  BoxLogic* crate = Make(W::Q1_WOOD_S, {0, 5, 0});
  // The test needs the very object that was a bomb, since its old type and fuse are what could
  // linger. The 300 steps below outlast that 240-step fuse.
  ASSERT_EQ(crate, bomb);
  EXPECT_EQ(Special(crate)->type, SB::NONE);
  EXPECT_FALSE(Special(crate)->enabled());
  Steps(300);
  EXPECT_FALSE(Recycled(crate));
}

TEST_F(SpecialLiftableTest, AHeldRemoteBombSmokesNothingAndBlowsAsARemoteBomb) {
  BoxLogic* remote = Make(W::Q1_VIZU_BOMB, {0, 5, 0});
  Special(remote)->MakeIntoRemoteBomb(false);
  // 600 steps are two and a half plain fuses, so the held bomb's count must be standing still.
  Steps(600);
  EXPECT_FALSE(Recycled(remote));
  EXPECT_EQ(Puffs("000000") + Puffs("ff0000"), 0);
  EXPECT_EQ(Special(remote)->_anim->GetInteger(GL::anim), 2);
  Special(remote)->MakeIntoRemoteBomb(true);
  Steps(13);
  EXPECT_FALSE(Recycled(remote));
  Steps(1);
  ASSERT_TRUE(Recycled(remote));
  bool remote_blast = false;
  for (eng::Object* o : E().pools().Live("BorrowedHitbox"))
    remote_blast = remote_blast || o->GetComponent<Hitbox>()->attack_stats.damage_amount ==
                                       DB::AT_map.at("q1_remote_bomb").damage_amount;
  EXPECT_TRUE(remote_blast);

  // The trigger message sets a running fuse (a held remote one too) to its end.
  BoxLogic* lit = Make(W::Q1_VIZU_BOMB, {10, 5, 0});
  Steps(10);
  // Ten steps into a 240-step fuse, the message makes the next step the last.
  Special(lit)->OUTSIDE_SendMessage(SpecialLiftableLogic::SPECIAL_LIFTABLE_MSG::TRIGGER_EXPLOSION);
  Steps(1);
  EXPECT_TRUE(Recycled(lit));
}

TEST_F(SpecialLiftableTest, ABucketFillsOnlyUprightAndStaysFull) {
  BoxLogic* bucket = Make(W::Q2_WALNUT_BUCKET, {0, 5, 0});
  SpecialLiftableLogic* s = Special(bucket);
  EXPECT_EQ(ShownSprite(bucket), 8);
  struct Pour {
    float angle;
    int amount;
    int water_after;
  };
  // One bucket takes the pours in turn, so the amounts build on each other: 30, then spilled to 0
  // at 40 degrees, 30 again, and 30 + 20 = 50. 330 degrees is a tilt of 30 the other way and still
  // counts as upright.
  for (const Pour& p : {Pour{0, 30, 30}, Pour{40, 10, 0}, Pour{-20, 30, 30}, Pour{330, 20, 50}}) {
    bucket->transform().SetEulerAngles({0, 0, p.angle});
    s->AddWaterToBucket(p.amount);
    EXPECT_EQ(s->_int_01, p.water_after) << p.angle;
  }
  // _is_remote_bomb serves the bucket as its full mark; 50 leaves it clear and 51 sets it.
  EXPECT_FALSE(s->_is_remote_bomb);  // 50 is not yet full
  s->AddWaterToBucket(1);
  EXPECT_TRUE(s->_is_remote_bomb);
  EXPECT_EQ(ShownSprite(bucket), 9);
  bucket->transform().SetEulerAngles({0, 0, 90});
  s->AddWaterToBucket(5);
  EXPECT_EQ(s->_int_01, 51);  // full stays full, however it is tilted
}

TEST_F(SpecialLiftableTest, TheSquashRunsItsLengthAndRestoresTheScale) {
  BoxLogic* bucket = Make(W::Q2_WALNUT_BUCKET, {0, 5, 0});
  SpecialLiftableLogic* s = Special(bucket);
  s->Juice(0);
  Steps(3);
  EXPECT_NE(s->_sprite_transform->localScale().x, 1.f);
  // What one axis gains the other loses, so x and y still add up to 2.
  EXPECT_FLOAT_EQ(s->_sprite_transform->localScale().x + s->_sprite_transform->localScale().y, 2.f);
  Steps(8);
  EXPECT_EQ(s->_sprite_transform->localScale(), Vec3(1, 1, 1));
  s->Juice(1);
  Steps(40);
  EXPECT_NE(s->_sprite_transform->localScale().x, 1.f);  // still running at 0.8 s
  // Juice(0) is over within 11 steps, 0.22 s; Juice(1) lasts past 40 and is over by 55, 1.1 s.
  Steps(15);
  EXPECT_EQ(s->_sprite_transform->localScale(), Vec3(1, 1, 1));
  // A number with no squash of its own leaves the scale alone.
  s->Juice(7);
  Steps(3);
  EXPECT_EQ(s->_sprite_transform->localScale(), Vec3(1, 1, 1));
}

}  // namespace
}  // namespace lifttest
