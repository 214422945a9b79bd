// The shadow in its arena "demo_shadow": the abilities read from the hero's items, the attack choice,
// hits, warps and servants, the defeats, and a few moves (charge time, shotgun, eating, hover,
// headbutt, bad events).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "bosses/second_gen/shadow_logic.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/pool.h"
#include "engine/render/renderer.h"
#include "physics_combat/carcass_logic.h"
#include "physics_combat/projectile_logic.h"
#include "player/vizu_interacter.h"
#include "script/gis_interpreter.h"
#include "world/special_liftable_logic.h"
#include "tests/app/placed_scene.h"

namespace shadowtest {
namespace {

using apptest::Only;
using S = ShadowLogic::SHADOW_STATE;
using EFFECT = Hitbox_ATK_EFFECT;

class ShadowTest : public apptest::PlacedSceneTest {
 protected:
  static constexpr eng::Vec3 kFar{20, 112, 0};  // across the hall from the master, past the tools trigger
  bool Arena() {
    QM2::save_file->ClearObjectCodes(false);
    builder->SetDoorEndId(9000);
    if (!Open("demo_shadow")) return false;
    Park(kFar);
    if (!QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_GOD_MODE))
      QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
    m = Only<ShadowLogic>();
    return m != nullptr;
  }
  void Park(eng::Vec3 at) { QM2::vizu_script->GetTransform()->SetPosition(at); }
  void Steps(int n) { Frames(n, 0.02f); }
  // The master set up anew with these of the tool items owned (and none of the others).
  void Own(const std::string& items) {
    SaveFile& save = *QM2::save_file;
    for (int id : {15, 16, 28, 37, 38, 42, 43}) {
      for (int& v : save._item_IDs) v = v == id ? 0 : v;
      for (int& v : save._tool_IDs) v = v == id ? 0 : v;
      for (int& v : save._status_inventory) v = v == id ? 0 : v;
      ASSERT_FALSE(save.HasItem(id, 1)) << id;
    }
    if (!items.empty()) GisInterpreter::GIS_ProcessInstructions("INIT_VIZU,items," + items, {});
    m->Initialize_Shadow("", "", false, true);
  }
  static Hurtbox_AttackResult Hit(int damage, eng::Vec2 knock = {3, 2}, EFFECT effect = EFFECT::PHYSICAL) {
    Hurtbox_AttackResult r;
    r.atk_status = Hitbox_ATK_STATUS::HURT_RECEIVED;
    r.atk_effect1 = effect;
    r.collided_layer_mask = GL::mask_HITBOX;
    r.final_damage_transferred = damage;
    r.knock_back = knock;
    return r;
  }
  static std::vector<ShadowLogic*> Shadows() {
    std::vector<ShadowLogic*> out;
    for (eng::Object* o : eng::engine().pools().Live(ShadowLogic::kTemplate))
      if (auto* s = o->GetComponent<ShadowLogic>()) out.push_back(s);
    return out;
  }
  static int Projectiles(ProjectileLogic::PROJECTILE_TYPE kind) {
    int n = 0;
    for (ProjectileLogic* p : apptest::Live<ProjectileLogic>()) n += p->projectile_type == kind;
    return n;
  }
  static int Carcasses() { return static_cast<int>(apptest::Live<CarcassLogic>().size()); }
  ShadowLogic* m = nullptr;
};

TEST_F(ShadowTest, TheAbilitiesAreTheItemsOwnedAtSetUp) {
  struct Case {
    const char* items;
    bool headbutt, multi_sling, crossbow, crossbow_multi, kobold, speed, lamp;
  };
  const Case cases[] = {
      {"", false, false, false, false, false, false, false},
      {"38", false, false, true, true, false, false, false},
      {"37", false, false, true, false, false, false, false},
      {"15,16,28,38,42,43", true, true, true, true, true, true, true},
  };
  ASSERT_TRUE(Arena()) << AllErrors();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    Own(c.items);
    EXPECT_EQ(m->CAN_HEADBUTT, c.headbutt);
    EXPECT_EQ(m->CAN_MULTI_SLINGSHOT, c.multi_sling);
    EXPECT_EQ(m->CAN_CROSSBOW, c.crossbow);
    EXPECT_EQ(m->CAN_CROSSBOW_MULTI, c.crossbow_multi);
    EXPECT_EQ(m->CAN_KOBOLD_BLAST, c.kobold);
    EXPECT_EQ(m->CAN_SPEED_CHARGE, c.speed);
    EXPECT_EQ(m->CAN_NEUTRON_LAMP, c.lamp);
  }
}

// The tools are read once, at the set-up: tools handed over afterwards (the room's arrival trigger
// gives them again) are not the master's, also once its battle has started.
TEST_F(ShadowTest, ToolsHandedOverAfterTheSetUpAreNotTheMastersEvenInItsBattle) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Own("");
  GisInterpreter::GIS_ProcessInstructions("INIT_VIZU,items,15,16,28,38,42,43", {});
  Steps(5);
  EXPECT_EQ(m->_state, S::IDLE);
  Park(m->transform().position() - eng::Vec3{4, 0, 0});  // near: it wakes
  for (int i = 0; i < 50 && m->_state == S::IDLE; ++i) Steps(1);
  ASSERT_NE(m->_state, S::IDLE);
  EXPECT_FALSE(m->CAN_HEADBUTT || m->CAN_MULTI_SLINGSHOT || m->CAN_CROSSBOW || m->CAN_CROSSBOW_MULTI ||
               m->CAN_KOBOLD_BLAST || m->CAN_SPEED_CHARGE || m->CAN_NEUTRON_LAMP);
}

TEST_F(ShadowTest, WithoutItemsTheToolMovesAreNeverChosenAndTheChargeTakesLonger) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Own("");
  const S never[] = {S::ATK_HEADBUTT, S::ATK_CROSSBOW, S::ATK_KOBOLD_MISSILE, S::ATK_KOBOLD_SHOTTY,
                     S::ATK_USE_LAMP};
  for (int i = 0; i < 400; ++i) {
    m->_GoToState(S::AGGRO_IDLE);
    m->_ChooseNextAttack();
    EXPECT_EQ(std::count(std::begin(never), std::end(never), m->_state), 0) << static_cast<int>(m->_state);
  }
  // The charge: 0.72 s without the speed charge, 0.38 s with it.
  for (const char* items : {"", "16"}) {
    Own(items);
    m->_GoToState(S::ATK_CHARGED_2);
    int steps = 0;
    while (m->_state_count == 0 && steps < 100) {
      Steps(1);
      ++steps;
    }
    EXPECT_NEAR(steps * 0.02f, *items ? 0.38f : 0.72f, 0.021f) << items;
  }
}

TEST_F(ShadowTest, TheLampIsNeverFirstNorTwiceRunningAndFoodIsTheWoundedMastersOnly) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Own("43");
  std::vector<S> chosen;
  for (int i = 0; i < 300; ++i) {
    m->_GoToState(S::AGGRO_IDLE);
    m->_ChooseNextAttack();
    chosen.push_back(m->_state);
  }
  EXPECT_NE(chosen[0], S::ATK_USE_LAMP);
  EXPECT_GT(std::count(chosen.begin(), chosen.end(), S::ATK_USE_LAMP), 0);
  for (size_t i = 1; i < chosen.size(); ++i)
    EXPECT_FALSE(chosen[i] == S::ATK_USE_LAMP && chosen[i - 1] == S::ATK_USE_LAMP) << i;
  EXPECT_EQ(std::count(chosen.begin(), chosen.end(), S::ATK_EAT_FOOD), 0);  // at full health

  // The bands: exactly 7 is the middle, exactly 12 the far.
  const std::pair<float, int> bands[] = {{6.99f, 0}, {7, 1}, {11.99f, 1}, {12, 2}, {40, 2}};
  for (auto [d, band] : bands) EXPECT_EQ(ShadowLogic::DistanceBand(d), band) << d;
  constexpr size_t kFood = 10;
  m->hp = 280;
  EXPECT_EQ(m->AttackWeights(2, false)[kFood], 30);
  EXPECT_EQ(m->AttackWeights(0, false)[kFood], 10);
  m->hp = 281;
  EXPECT_EQ(m->AttackWeights(2, false)[kFood], 0);
  m->_is_master = false;
  m->hp = 10;
  EXPECT_EQ(m->AttackWeights(2, false)[kFood], 0);
}

TEST_F(ShadowTest, AHitInIdleStartsTheBattleAndEveryFiftyDamageWarps) {
  ASSERT_TRUE(Arena()) << AllErrors();
  Steps(20);
  EXPECT_EQ(m->_state, S::IDLE);  // the hero is far away
  EXPECT_FALSE(m->HealthBar(0).Held());
  EXPECT_FALSE(m->ReceiveAttackResult(Hit(60)));
  EXPECT_EQ(m->hp, 340);
  EXPECT_TRUE(m->HealthBar(0).Held());
  EXPECT_EQ(m->_state, S::SHUFFLE_WARP_IN);
  EXPECT_EQ(m->warp_hp, 50);  // damage past the 50 does not carry over
  const eng::Vec3 p = m->transform().position();
  EXPECT_GE(p.x, 11);
  EXPECT_LE(p.x, 54);
  EXPECT_GE(p.y, 112);
  EXPECT_LE(p.y, 115);
  EXPECT_EQ(Shadows().size(), 2u);  // a servant was called
  Steps(25);
  EXPECT_EQ(m->_sprite->color(), eng::Color::Black());
  m->_GoToState(S::AGGRO_IDLE);
  m->ReceiveAttackResult(Hit(49));
  EXPECT_EQ(m->warp_hp, 1);
  EXPECT_EQ(m->_state, S::AGGRO_IDLE);
  m->ReceiveAttackResult(Hit(1));
  EXPECT_EQ(m->hp, 290);
  EXPECT_EQ(m->_state, S::SHUFFLE_WARP_IN);
  EXPECT_EQ(m->warp_hp, 50);
}

TEST_F(ShadowTest, LightHitsPushAndHeavyHitsHurtAndTheSigilsComeOnce) {
  ASSERT_TRUE(Arena()) << AllErrors();
  m->ReceiveAttackResult(Hit(1));  // into the battle
  m->_GoToState(S::ATK_BOMB);
  m->ReceiveAttackResult(Hit(5, {3, 2}));
  EXPECT_EQ(m->_state, S::ATK_BOMB);
  EXPECT_FLOAT_EQ(m->_momentum_x, 3);
  Steps(1);
  EXPECT_FLOAT_EQ(m->_momentum_x, 2.7f);
  m->ReceiveAttackResult(Hit(5, {6, 4}));  // magnitude 7.2: heavy
  EXPECT_EQ(m->_state, S::HURTING);
  EXPECT_FLOAT_EQ(m->_wait_time, -0.5f);
  EXPECT_FLOAT_EQ(m->_velocity.y, 8);
  EXPECT_FALSE(m->FacingRight());  // turned toward the hit

  builder->_GIS_PAK_instruction_map[2] = "FILE_MARK_OC,SIGILS_SHOWN";
  m->hp = 170;
  m->warp_hp = 1000;
  m->ReceiveAttackResult(Hit(20));
  EXPECT_TRUE(m->_faded_sigils_in);
  EXPECT_TRUE(QM2::save_file->OC_Exists("SIGILS_SHOWN"));
  QM2::save_file->OC_Erase("SIGILS_SHOWN");
  m->ReceiveAttackResult(Hit(20));
  EXPECT_EQ(m->hp, 130);
  EXPECT_FALSE(QM2::save_file->OC_Exists("SIGILS_SHOWN"));
}

TEST_F(ShadowTest, TheServantCapFollowsTheHerosMaximumHealth) {
  for (int max_hp : {189, 190}) {
    SCOPED_TRACE(max_hp);
    ASSERT_TRUE(Arena()) << AllErrors();
    QM2::vizu_interacter->stats.max_hp = max_hp;
    m->_SpawnNewShadow();
    m->_SpawnNewShadow();
    ASSERT_EQ(Shadows().size(), 3u);
    m->_SpawnNewShadow();
    EXPECT_EQ(Shadows().size(), max_hp > 189 ? 4u : 3u);
    for (ShadowLogic* s : Shadows()) {
      if (s == m) continue;
      EXPECT_EQ(s->hp, 50);
      EXPECT_EQ(s->warp_hp, 1000);
      EXPECT_EQ(s->_state, S::SERVANT_IDLE);
    }
  }
}

TEST_F(ShadowTest, AServantWaitsTwoAndAHalfSecondsBetweenAttacks) {
  ASSERT_TRUE(Arena()) << AllErrors();
  m->_SpawnNewShadow();
  ShadowLogic* s = nullptr;
  for (ShadowLogic* c : Shadows())
    if (c != m) s = c;
  ASSERT_NE(s, nullptr);
  Steps(120);
  EXPECT_EQ(s->_state, S::SERVANT_IDLE);
  Steps(10);
  EXPECT_NE(s->_state, S::SERVANT_IDLE);
  // After an attack and its aggro idle it waits again.
  s->_GoToState(S::AGGRO_IDLE);
  Steps(30);
  EXPECT_EQ(s->_state, S::SERVANT_IDLE);
  EXPECT_FALSE(s->_attacked_last_time);
}

TEST_F(ShadowTest, TheMastersKillingBlowDecidesItsRemainsAndTakesEveryServant) {
  struct Case {
    const char* what;
    Hurtbox_AttackResult hit;
    int carcasses;  // the master's remains
  };
  const Case cases[] = {
      {"heavy at 45", Hit(400, {8, 8}), 2},          // carcass -74 and the head
      {"heavy at 44", Hit(400, GL::M_AngleToVector2(44, 12)), 6},  // the whole break
      {"bomb at 135", Hit(400, {-1, 1}, EFFECT::BOMB), 2},
      {"light", Hit(400, {3, 2}), 1},                // carcass -73
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Arena()) << AllErrors();
    m->_SpawnNewShadow();
    m->_SpawnNewShadow();
    ASSERT_EQ(Shadows().size(), 3u);
    ShadowLogic* servant = Shadows().back();
    const int before = Carcasses();
    EXPECT_TRUE(m->ReceiveAttackResult(c.hit));
    EXPECT_EQ(Shadows().size(), 0u);
    // A late hit on a servant back in its pool changes its hit points only.
    const S state = servant->_state;
    EXPECT_FALSE(servant->ReceiveAttackResult(Hit(10, {20, 20})));
    EXPECT_EQ(servant->hp, 40);
    EXPECT_EQ(servant->_state, state);
    EXPECT_EQ(Shadows().size(), 0u);
    EXPECT_EQ(Carcasses() - before, c.carcasses + 2);  // each servant leaves a -73
    EXPECT_FALSE(m->ReceiveAttackResult(Hit(10)));    // already back in the pool
    EXPECT_EQ(m->StateFn, nullptr);
  }
}

TEST_F(ShadowTest, AHitToExactlyZeroDefeatsAServantAlone) {
  ASSERT_TRUE(Arena()) << AllErrors();
  m->_SpawnNewShadow();
  ShadowLogic* s = Shadows().back();
  ASSERT_NE(s, m);
  EXPECT_FALSE(s->ReceiveAttackResult(Hit(49)));
  EXPECT_TRUE(s->ReceiveAttackResult(Hit(1)));
  EXPECT_EQ(Shadows().size(), 1u);
  EXPECT_EQ(Shadows()[0], m);
  EXPECT_FALSE(QM2::save_file->OC_Exists(""));  // a servant records no empty object code
}

TEST_F(ShadowTest, AHoveringServantFallsSilentOneStepAfterTheMaster) {
  ASSERT_TRUE(Arena()) << AllErrors();
  m->_SpawnNewShadow();
  ShadowLogic* s = Shadows().back();
  s->_GoToState(S::ATK_ROCKETS);
  for (int i = 0; i < 200 && s->_state_count == 0; ++i) Steps(1);
  ASSERT_EQ(s->_state_count, 1);
  // No gravity in the hover: the fall only slows.
  const float vy = s->_velocity.y;
  Steps(1);
  EXPECT_NEAR(s->_velocity.y, std::fabs(vy * 0.87f) < 0.1f ? 0 : vy * 0.87f, 1e-4f);
  ASSERT_TRUE(s->_my_looping_audio2);
  LoopingAudioLogic* hover = s->_my_looping_audio2.get();
  m->ReceiveAttackResult(Hit(400));
  EXPECT_TRUE(hover->_client_to_follow != nullptr);  // not released by the servant itself
  Steps(1);
  EXPECT_FALSE(s->_my_looping_audio2);
}

TEST_F(ShadowTest, TheShotgunFiresFivePelletsAndEatingHealsUntilHurt) {
  ASSERT_TRUE(Arena()) << AllErrors();
  m->ReceiveAttackResult(Hit(1));
  m->warp_hp = 1000;
  const int before = Projectiles(ProjectileLogic::PROJECTILE_TYPE::Q1_VIZU_BULLET);
  m->_GoToState(S::ATK_KOBOLD_SHOTTY);
  Steps(30);
  EXPECT_EQ(Projectiles(ProjectileLogic::PROJECTILE_TYPE::Q1_VIZU_BULLET) - before, 5);

  m->hp = 270;
  m->_GoToState(S::ATK_EAT_FOOD);
  std::vector<int> bites;  // the step of each bite
  for (int i = 1; i <= 300 && m->_state == S::ATK_EAT_FOOD; ++i) {
    const int hp = m->hp;
    Steps(1);
    if (m->hp > hp) bites.push_back(i);
  }
  EXPECT_EQ(m->hp, 310);
  ASSERT_EQ(bites.size(), 4u);
  for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(bites[k] * 0.02f, 2.f + static_cast<float>(k), 0.021f) << k;

  m->_GoToState(S::ATK_EAT_FOOD);
  Steps(10);
  m->ReceiveAttackResult(Hit(5));
  Steps(1);
  EXPECT_EQ(m->_state, S::AGGRO_IDLE);
}

TEST_F(ShadowTest, AHeadbuttSkidsAtAWallAndSpeedsUpIntoTheHero) {
  ASSERT_TRUE(Arena()) << AllErrors();
  m->ReceiveAttackResult(Hit(1));
  m->warp_hp = 1000;
  // The wall: the hero far behind the wall's side is never in the box.
  m->transform().SetPosition({52, 112, 0});
  Steps(20);
  Park({54.5f, 119, 0});
  m->_GoToState(S::ATK_HEADBUTT);
  bool skid = false;
  for (int i = 0; i < 100 && !skid; ++i) {
    Park({54.5f, 119, 0});
    Steps(1);
    skid = m->_state == S::WEAKENED_SKIDDING;
    EXPECT_NE(m->_state_count, 2);
  }
  EXPECT_TRUE(skid);
  // The hero ahead: the sprint speeds up and the head hitbox lives for 0.5 s.
  m->transform().SetPosition({20, 112, 0});
  Park({30, 111.9f, 0});
  Steps(20);
  m->_GoToState(S::ATK_HEADBUTT);
  for (int i = 0; i < 200 && m->_state_count < 2 && m->_state == S::ATK_HEADBUTT; ++i) Steps(1);
  ASSERT_EQ(m->_state, S::ATK_HEADBUTT);
  EXPECT_FLOAT_EQ(m->_velocity.x, m->_max_vx_sprint * 1.3f);
  // A reported hit on a hurtbox stuns it.
  Hurtbox_AttackResult r = Hit(0);
  r.collided_layer_mask = GL::mask_HURTBOX;
  m->InformAttackResult(r);
  EXPECT_EQ(m->_state, S::WEAKENED_HEADBUTT);
}

TEST_F(ShadowTest, TheBombIsKnockedHarderTheFartherTheHeroAndKeepsItsShortFuse) {
  ASSERT_TRUE(Arena()) << AllErrors();
  m->ReceiveAttackResult(Hit(1));
  m->warp_hp = 1000;
  m->transform().SetPosition({20, 112, 0});
  Steps(20);
  const std::pair<float, float> cases[] = {{40, 14}, {23, 8}};  // the hero's x, the knock force
  for (auto [hero_x, force] : cases) {
    SCOPED_TRACE(hero_x);
    std::vector<SpecialLiftableLogic*> before = apptest::Live<SpecialLiftableLogic>();
    m->_GoToState(S::ATK_BOMB);
    Park({hero_x, 111.9f, 0});
    for (int i = 0; i < 40 && m->_state_count < 1; ++i) Steps(1);
    SpecialLiftableLogic* bomb = nullptr;
    for (SpecialLiftableLogic* b : apptest::Live<SpecialLiftableLogic>())
      if (std::find(before.begin(), before.end(), b) == before.end()) bomb = b;
    ASSERT_NE(bomb, nullptr);
    EXPECT_GE(bomb->_wait_frames, 100);
    EXPECT_LE(bomb->_wait_frames, 102);
    Hitbox* knock = nullptr;
    for (int i = 0; i < 40 && !knock; ++i) {
      Park({hero_x, 111.9f, 0});
      Steps(1);
      for (Hitbox* h : apptest::Live<Hitbox>())
        if (h->attack_stats.knock_back_angle == 25 && h->gameObject()->activeInHierarchy() &&
            h->transform().parent() == nullptr)
          knock = h;
    }
    ASSERT_NE(knock, nullptr);
    EXPECT_FLOAT_EQ(knock->attack_stats.knock_back_force, force);
    Steps(60);
  }
}

// The moves the fight picks at random, each from its state with the master a few steps from the
// hero and the tools named owned: the shots (count, kind, speed, aim), the swings (the box that
// comes on), the jump attack's landing at the hero and the lamp's five seconds, cut short by a hit.
TEST_F(ShadowTest, EachToolShotSwingJumpAndTheLampFromItsState) {
  using PT = ProjectileLogic::PROJECTILE_TYPE;
  struct Case {
    const char* what;
    const char* items;
    S state;
    PT shot;  // NONE: no shot
    int shots;
    float speed;                // |x| + |y| of each shot as it leaves
    std::vector<float> spread;  // the shots' angles about the first (empty: not checked)
    bool aimed;                 // the first shot flies at the hero
    Hitbox* ShadowLogic::*box;  // a swing's box, or null
  };
  const Case cases[] = {
      {"slingshot", "", S::ATK_SLINGSHOT, PT::Q1_SHADOW_ROCK, 1, 18, {0}, false, nullptr},
      {"multi-slingshot", "28", S::ATK_SLINGSHOT, PT::Q1_SHADOW_ROCK, 3, 18, {0, -6, 6}, false, nullptr},
      {"crossbow", "37", S::ATK_CROSSBOW, PT::Q1_SHADOW_ARROW, 1, 25, {0}, true, nullptr},
      {"double crossbow", "38", S::ATK_CROSSBOW, PT::Q1_SHADOW_ARROW, 2, 25, {0, 0}, true, nullptr},
      {"javelins", "", S::ATK_JAVELIN, PT::Q1_SHADOW_JAVELIN, 3, 16, {0, 0, 0}, true, nullptr},
      {"kobold missile", "42", S::ATK_KOBOLD_MISSILE, PT::Q1_VIZU_MISSILE, 1, 30, {0}, true, nullptr},
      {"tilt swing", "", S::ATK_RUN_UP_TILT_1, PT::NONE, 0, 0, {}, false, &ShadowLogic::_hitbox_front},
      {"jump attack", "", S::ATK_JUMP, PT::NONE, 0, 0, {}, false, &ShadowLogic::_hitbox_air},
      {"lamp", "43", S::ATK_USE_LAMP, PT::NONE, 0, 0, {}, false, nullptr},
  };
  const eng::Vec3 hero{30, 111.9f, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Arena()) << AllErrors();
    Own(c.items);
    m->ReceiveAttackResult(Hit(1));  // into the battle
    m->warp_hp = 1000;
    // the swing's roll may call the attack off: the tilt gets a few tries
    bool swung = false, back_to_idle = false;
    for (int attempt = 0; attempt < (c.box == &ShadowLogic::_hitbox_front ? 8 : 1) && !swung; ++attempt) {
      m->transform().SetPosition({36, 112, 0});
      Park(hero);
      m->_GoToState(S::AGGRO_IDLE);  // lands before its next choice
      Steps(10);
      // a shot is a projectile not live the step before (a javelin that hit comes back from the pool)
      std::set<const ProjectileLogic*> before;
      for (ProjectileLogic* p : apptest::Live<ProjectileLogic>()) before.insert(p);
      std::vector<eng::Vec2> shots;
      m->_con_count = 0;  // as the choice starts a javelin run
      m->_GoToState(c.state);
      const int hp = m->hp;
      int steps = 0;
      for (; steps < 400 && m->_state != S::AGGRO_IDLE; ++steps) {
        Park({hero.x, QM2::vizu_script->GetTransform()->position().y, 0});
        Steps(1);
        std::set<const ProjectileLogic*> live;
        for (ProjectileLogic* p : apptest::Live<ProjectileLogic>()) {
          live.insert(p);
          if (!before.count(p) && p->projectile_type == c.shot) {
            // the missile speeds up to its goal
            shots.push_back(c.shot == PT::Q1_VIZU_MISSILE ? p->_goal_velocity : p->_velocity);
          }
        }
        before = live;
        if (c.box && (m->*c.box)->gameObject()->activeSelf()) swung = true;
      }
      back_to_idle = m->_state == S::AGGRO_IDLE;
      ASSERT_EQ(static_cast<int>(shots.size()), c.shots);
      const float toward = hero.x > m->transform().position().x ? 1.f : -1.f;
      for (size_t k = 0; k < shots.size(); ++k) {
        EXPECT_NEAR(std::fabs(shots[k].x) + std::fabs(shots[k].y), c.speed, 0.5f) << k;
        EXPECT_EQ(shots[k].x > 0 ? 1.f : -1.f, toward) << "shot " << k << " flies away from the hero";
        if (k < c.spread.size()) {
          const float a0 = std::atan2(shots[0].y, shots[0].x) * 180 / 3.14159265f;
          const float a = std::atan2(shots[k].y, shots[k].x) * 180 / 3.14159265f;
          EXPECT_NEAR(std::fabs(eng::mathf::DeltaAngle(a0, a)), std::fabs(c.spread[k]), 1) << k;
        }
      }
      if (c.aimed && !shots.empty()) {
        // at the hero's height (the javelin and the missile fly level from the hand)
        EXPECT_LT(std::fabs(shots[0].y), 0.2f * c.speed);
      }
      if (c.state == S::ATK_JUMP) {
        // it lands beside the hero, a little short of him
        EXPECT_NEAR(m->transform().position().x, hero.x - 0.3f * toward, 0.6f);
      }
      if (c.state == S::ATK_USE_LAMP) {
        EXPECT_NEAR(steps * 0.02f, 5, 0.05f);
        EXPECT_EQ(m->hp, hp);
        m->_GoToState(S::ATK_USE_LAMP);
        Steps(20);
        m->ReceiveAttackResult(Hit(1));
        Steps(1);
        EXPECT_EQ(m->_state, S::AGGRO_IDLE) << "a hit ends the lamp at once";
      }
    }
    EXPECT_TRUE(back_to_idle);
    if (c.box) {
      EXPECT_TRUE(swung);
    }
  }
}

TEST_F(ShadowTest, AnUnknownTextEventThrowsAndUnknownNumbersAreIgnored) {
  ASSERT_TRUE(Arena()) << AllErrors();
  try {
    m->InformStringEvent("dance");
    FAIL() << "no throw";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Unrecognized animation event requested for ShadowVizu. Culprit: dance");
  }
  EXPECT_NO_THROW(m->InformEvent(77));
  EXPECT_NO_THROW(m->InformStringEvent("hover_loop"));
  EXPECT_EQ(m->_anim ? 68 : 0, m->_anim ? m->_anim->GetInteger(GL::anim) : 0);
}

}  // namespace
}  // namespace shadowtest
