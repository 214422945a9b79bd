// Explosions: what each kind shows, sounds and alerts, graphics-only explosions, the two stages,
// fragments, lights in rooms without extra lights, a hit on a target and a missing attack key.
#include <gtest/gtest.h>

#include "core/db.h"
#include "core/i_message_interface.h"
#include "physics_combat/projectile_logic.h"
#include "tests/physics_combat/spawn_hub_fixture.h"
#include "tests/support/sfx_record.h"

namespace {

using qmtest::MessageOf;
using K = ItemGenerator::COMPLEX_THING;
using C = ParticleGenerator_C_PART;

// A foe that listens for alerts.
struct Listener : eng::Component, IMessageInterface {
  // Ids in the order they arrive, so a test can check both which alert came and that it came once.
  std::vector<int> events;
  void InformEvent(int id) override { events.push_back(id); }
  void InformStringEvent(const std::string&) override {}
};

// A target that records its hits.
struct Target : eng::Component, IOwnHurtbox {
  // Keeps each result, so a repeated hit would show up in the count.
  std::vector<Hurtbox_AttackResult> got;
  bool ReceiveAttackResult(Hurtbox_AttackResult r) override {
    got.push_back(r);
    return false;
  }
};

// Explosions are made through the hub and judged by what they leave behind: recorded sounds, live
// pooled objects, particle counts, the camera shake and the alerts a nearby foe receives. Tests
// that set off several explosions call Clear between them, because these records add up and the
// checks expect exact counts.
class ExplosionTest : public qmtest::SpawnHubTest {
 protected:
  // The foe stands 4 units from the origin, where the alert cases explode. It needs the enemy
  // layer and a collider for the alert to find it, and the collider is a trigger so that it blocks
  // nothing.
  void SetUp() override {
    SpawnHubTest::SetUp();
    eng::Object* foe = E().CreateObject("Foe");
    foe->SetLayer(GL::num_layer_ENEMY);
    foe->transform().SetPosition({4, 0, 0});
    foe->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
    listener = foe->AddComponent<Listener>();
  }
  // Clears what the last explosion left.
  void Clear() {
    hub->CleanAllObjects();
    juice->ReclaimAll_JSLs();
    E().pools().RecycleAll(LightEngine::light_unit_template);  // as a room load does
    for (CustomParticleLogic* p : E().FindObjectsOfType<CustomParticleLogic>()) E().Destroy(p->gameObject());
    qmtest::ClearSfxPlays();
    listener->events.clear();
    camera->ClearActions();
    Steps(1);
  }
  int LiveCount(const std::string& t) { return E().pools().CountLive(t); }
  int Lights() { return E().pools().CountLive(LightEngine::light_unit_template); }

  // Belongs to the foe object made in SetUp. Clear empties its events but leaves the foe in place,
  // so one listener serves every case of a loop.
  Listener* listener = nullptr;
};

TEST_F(ExplosionTest, GraphicsOnlyKeepsEverythingButTheAttack) {
  struct Case {
    K kind;
    int slot;  // -1: an uncommon sound
    bool alert;
    int clouds;  // table clouds + ring clouds
  };
  // The same sound does not mean the same alert: both missiles play slot 114, but only the first
  // alerts the foe. The phalanx bomb is the one kind here without a light.
  for (const Case& c : {Case{K::Q1_BOMB, 27, true, 2}, Case{K::Q1_REMOTE_BOMB, 27, true, 2},
                        Case{K::Q1_MOTH_BOMB, 27, true, 2}, Case{K::Q1_JAVELIN_EXPLOSION, 104, true, 2},
                        Case{K::Q1_VIZU_MISSILE, 114, true, 6}, Case{K::Q1_KOBOLD_MISSILE, 114, false, 6},
                        Case{K::Q1_SHRAPNEL_BOMB_1, -1, false, 4}, Case{K::Q1_PHALANX_BOMB, -1, false, 1},
                        Case{K::Q1_BUG_BOMB_1, -1, false, 4}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Clear();
    hub->CreateExplosion(c.kind, {0, 0, 0}, true);
    EXPECT_TRUE(camera->_shake_on);
    ASSERT_EQ(qmtest::SfxPlays().size(), 1u);
    EXPECT_EQ(qmtest::SfxPlays()[0].common, c.slot >= 0);
    if (c.slot >= 0) {
      EXPECT_EQ(qmtest::SfxPlays()[0].slot, c.slot);
    }
    EXPECT_EQ(Lights(), c.kind == K::Q1_PHALANX_BOMB ? 0 : 1);
    EXPECT_EQ(Particles(C::Q1_CLOUD), c.clouds);
    EXPECT_EQ(Particles(C::POW_BLASTS), 1);
    EXPECT_GT(Particles(C::SPARK_RAYS), 0);
    EXPECT_EQ(listener->events, c.alert ? std::vector<int>{911} : std::vector<int>{});
    // A graphics-only explosion makes no hitbox and throws nothing, neither now nor after the
    // second stage's delay of 0.1 s.
    EXPECT_EQ(LiveCount("BorrowedHitbox"), 0);
    EXPECT_EQ(LiveCount("Projectile"), 0);
    Steps(10);  // 0.2 s: a second stage would have come
    EXPECT_EQ(LiveCount("Projectile"), 0);
  }
}

TEST_F(ExplosionTest, StageTwoKindsThrowOnlyFragments) {
  // Graphics-only makes no difference to these kinds: asked for directly, they throw their
  // fragments either way. It is the first stage that holds the second one back.
  for (bool graphics_only : {false, true}) {
    for (auto [kind, fragments, type] :
         {std::tuple{K::Q1_SHRAPNEL_BOMB_2, 5, ProjectileLogic::PROJECTILE_TYPE::Q1_SHRAPNEL},
          std::tuple{K::Q1_PHALANX_BOMB_2, 5, ProjectileLogic::PROJECTILE_TYPE::PHALANX_SHRAPNEL},
          std::tuple{K::Q1_BUG_BOMB_2, 3, ProjectileLogic::PROJECTILE_TYPE::Q1_ACID_SPIT}}) {
      SCOPED_TRACE(static_cast<int>(kind));
      Clear();
      hub->CreateExplosion(kind, {10, 5, 0}, graphics_only);
      std::vector<ProjectileLogic*> shots = Live<ProjectileLogic>("Projectile");
      ASSERT_EQ(static_cast<int>(shots.size()), fragments);
      for (ProjectileLogic* p : shots) {
        EXPECT_EQ(p->projectile_type, type);
        EXPECT_EQ(p->MovementFn, &ProjectileLogic::_MoveFn_Parabolic);
        EXPECT_EQ(p->_gravity, -22.f);
        // A fragment faces the way it flies, and one with no sideways speed faces left.
        EXPECT_EQ(p->transform().localScale().x, p->_velocity.x > 0 ? 1.f : -1.f);
        EXPECT_EQ(p->_hitbox->team_orientation, Hitbox_TEAM_ORIENTATION::ENEMY);
      }
      // The sound, smoke and light belong to the first stage, so repeating them here would double
      // the effect.
      EXPECT_TRUE(qmtest::SfxPlays().empty());
      EXPECT_EQ(Particles(C::Q1_CLOUD), 0);
      EXPECT_EQ(Lights(), 0);
    }
  }
  // Out-of-range kinds do nothing.
  for (int k : {16, -1}) {
    Clear();
    hub->CreateExplosion(static_cast<K>(k), {0, 0, 0}, false);
    EXPECT_TRUE(qmtest::SfxPlays().empty());
    EXPECT_EQ(CustomParticleLogic::PARTICLE_COUNTER, 0);
  }
}

TEST_F(ExplosionTest, AShrapnelBombBlastsThenThrowsItsSecondStage) {
  hub->CreateExplosion(K::Q1_SHRAPNEL_BOMB_1, {2.5f, -1.25f, 0}, false);
  ASSERT_EQ(LiveCount("BorrowedHitbox"), 1);
  Hitbox* blast = Live<Hitbox>("BorrowedHitbox")[0];
  EXPECT_EQ(blast->_cc->radius(), 1.8f);
  // Compared with the attack table rather than a fixed number, so retuning the damage does not
  // break the test.
  EXPECT_EQ(blast->attack_stats.damage_amount, DB::AT_map.at("q1_shrapnel_blast").damage_amount);
  EXPECT_EQ(LiveCount("Projectile"), 0);
  // The second stage is due at 0.1 s: four steps stop short of it, and six steps, 0.12 s, are past
  // it.
  Steps(4);  // 0.08 s
  EXPECT_EQ(LiveCount("Projectile"), 0);
  Steps(2);  // past 0.1 s
  std::vector<ProjectileLogic*> shots = Live<ProjectileLogic>("Projectile");
  ASSERT_EQ(shots.size(), 5u);
  for (ProjectileLogic* p : shots)
    EXPECT_EQ(p->projectile_type, ProjectileLogic::PROJECTILE_TYPE::Q1_SHRAPNEL);
  EXPECT_EQ(LiveCount("BorrowedHitbox"), 0);  // the blast lasted 0.1 s
}

TEST_F(ExplosionTest, ABombHurtsATargetAndAJavelinBlastFiresTwoSparks) {
  eng::Object* t = E().CreateObject("Target");
  Target* target = t->AddComponent<Target>();
  // The hurtbox is a child of the target, so it moves along when the target is placed below. The
  // logic holder is what leads the hit from the hurtbox to the Target component on the parent.
  eng::Object* hurt = E().CreateObject("Hurtbox", &t->transform());
  hurt->SetLayer(GL::num_layer_HURTBOX);
  hurt->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
  auto* hurtbox = hurt->AddComponent<Hurtbox>();
  hurtbox->SetLogicHolder(&t->transform());
  hurtbox->team_orientation = Hitbox_TEAM_ORIENTATION::ENEMY;
  hurtbox->hurtbox_material = Hurtbox_HURTBOX_MATERIAL::HIDE;
  t->transform().SetPosition({1, 0, 0});
  hub->CreateExplosion(K::Q1_BOMB, {0, 0, 0}, false);
  Steps(2);
  // Two steps have run by now, yet the blast is reported once.
  ASSERT_EQ(target->got.size(), 1u);
  EXPECT_EQ(target->got[0].atk_status, Hitbox_ATK_STATUS::HURT_RECEIVED);
  EXPECT_TRUE(target->got[0].HasAttackEffect(Hitbox_ATK_EFFECT::BOMB));
  Clear();
  // Set off at x 20, well away from the target at x 1. The Clear before it removes the bomb's
  // hitbox, so the blast read below is the javelin's own.
  hub->CreateExplosion(K::Q1_JAVELIN_EXPLOSION, {20, 0, 0}, false);
  std::vector<ProjectileLogic*> sparks = Live<ProjectileLogic>("Projectile");
  ASSERT_EQ(sparks.size(), 2u);
  EXPECT_EQ(sparks[0]->_velocity.x, 0.f);
  EXPECT_EQ(std::fabs(sparks[0]->_velocity.y), 30.f);
  // With the check on the absolute value, this means one spark goes up at 30 and the other down at
  // 30, whichever was made first.
  EXPECT_EQ(sparks[0]->_velocity.y, -sparks[1]->_velocity.y);
  EXPECT_EQ(sparks[0]->_hitbox->team_orientation, Hitbox_TEAM_ORIENTATION::FRIENDLY);
  EXPECT_EQ(Live<Hitbox>("BorrowedHitbox")[0]->team_orientation, Hitbox_TEAM_ORIENTATION::FRIENDLY);
}

TEST_F(ExplosionTest, OnlyTheClusterLightShowsWhereExtraLightsAreOffAndMothersSoundAtTheHub) {
  bool no_lights = true;
  // The service holds a pointer to this local flag, so it is set back to null at the end, before
  // the flag goes out of scope.
  QM2::services.no_additional_lights = &no_lights;
  for (int k = 0; k <= 15; ++k) {
    SCOPED_TRACE(k);
    Clear();
    hub->CreateExplosion(static_cast<K>(k), {0, 0, 0}, true);
    // Kind 15 keeps its light even with extra lights off, while kinds 0 to 14 show none.
    EXPECT_EQ(Lights(), k == 15 ? 1 : 0);
  }
  for (K k : {K::Q1_MOTHER_EXPLOSION, K::PHALANX_CLUSTER_BOMB}) {
    Clear();
    hub->CreateExplosion(k, {3, 3, 0}, true);
    ASSERT_EQ(UncommonPlays("mother_missile").size(), 1u);
    // The explosion is at (3, 3), but the sound is placed at the hub object.
    EXPECT_EQ(UncommonPlays("mother_missile")[0].position, hub_object->transform().position());
    EXPECT_EQ(Particles(C::Q1_CLOUD), 6);  // two of the table and the four of the ring
  }
  QM2::services.no_additional_lights = nullptr;
}

TEST_F(ExplosionTest, AMissingAttackKeyFailsAfterTheGraphics) {
  // The attack is looked up only once the sound and the alert are out. Both are therefore still
  // found after the error, while no hitbox has been left behind.
  DB::AT_map.erase("q1_bomb");
  EXPECT_EQ(MessageOf([&] {
              hub->CreateExplosion(K::Q1_BOMB, {0, 0, 0}, false);
            }),
            "The given key 'q1_bomb' was not present in the dictionary.");
  EXPECT_EQ(CommonPlays(27).size(), 1u);
  EXPECT_EQ(listener->events, std::vector<int>{911});
  EXPECT_EQ(LiveCount("BorrowedHitbox"), 0);
}

}  // namespace
