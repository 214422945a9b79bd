// The drake boss in its arena "demo_drake": set-up and the field, damage by state, the dizzy burst
// that never defeats, the volley sizes, the chomp's hold (food, bombs, a sixth object), the duo
// hand-shake through the object codes, and the defeat's length.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "bosses/first_gen/q1_boss_drake_logic.h"
#include "core/db.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/pool.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/loot_logic.h"
#include "physics_combat/mover2.h"
#include "physics_combat/projectile_logic.h"
#include "tests/app/placed_scene.h"
#include "tests/support/hit_received.h"

namespace drakebosstest {
namespace {

using apptest::Live;
using S = Q1BossDrakeLogic::BOSS_DRAKE_STATE;
using KIND = LevelBuildLogic_RUNTIME_OBJ;

class DrakeBossTest : public apptest::PlacedSceneTest {
 protected:
  // Opens the solo arena from a known start: no object codes, the hero at x 44 and in god mode,
  // and the drake looked up by its object name. It returns false if the room does not open or no
  // drake is found, and a test may call it again for a fresh drake.
  bool Arena() {
    // The drakes signal each other through these codes in the save file, so one left by an earlier
    // opening could release a wait or count as a defeated partner.
    QM2::save_file->ClearObjectCodes(false);
    builder->SetDoorEndId(9000);
    if (!Open("demo_drake")) return false;
    PlayerAt({44, 0, 0});
    PlayerAt({44, QM2::vizu_script->GetTransform()->position().y, 0});
    if (!QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_GOD_MODE))
      QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
    eng::Transform* t = BossFrame::NamedObject("drake");
    drake = t ? t->object()->GetComponent<Q1BossDrakeLogic>() : nullptr;
    return drake != nullptr;
  }
  void PlayerAt(eng::Vec3 p) { QM2::vizu_script->GetTransform()->SetPosition(p); }
  void Steps(int n, float dt = 0.02f) { Frames(n, dt); }
  // The boss_move variant carries the effect that sets the drake's _hit_by_axe; the plain one is
  // physical.
  static Hurtbox_AttackResult Hit(int damage, bool boss_move = false) {
    return qmtest::HitReceived(damage, boss_move ? Hitbox_ATK_EFFECT::BOSS_MOVE : Hitbox_ATK_EFFECT::PHYSICAL);
  }
  // Only the falling rocks of the quake are counted, not other projectiles that happen to be
  // alive.
  static int Rocks() {
    int n = 0;
    for (ProjectileLogic* p : Live<ProjectileLogic>())
      n += p->projectile_type == ProjectileLogic::PROJECTILE_TYPE::Q1_FELL_ROCK_3;
    return n;
  }
  // Spawns loot 110, which the drake accepts as food: it lures the drake out of the ground and
  // heals it when swallowed. The result is null when the generator makes none.
  eng::Object* Fruit(eng::Vec3 at) {
    LootLogic* loot = QM2::item_gen->SpawnLoot(110, 1, at, std::nullopt, {0, 0}, false, false, true, false, 0,
                                               0, std::nullopt, false);
    return loot ? loot->gameObject() : nullptr;
  }
  static bool ColliderOn(eng::Object* o) { return o->GetComponent<eng::Collider2D>()->enabled(); }

  Q1BossDrakeLogic* drake = nullptr;
};

TEST_F(DrakeBossTest, TheSoloDrakeWaitsUnderTheFieldAndBadFieldsNameTheirText) {
  ASSERT_TRUE(Arena()) << AllErrors();
  EXPECT_EQ(drake->_mover2->collision_rule, Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GROUND_ONLY);
  EXPECT_FALSE(drake->_is_duo_variant);
  EXPECT_EQ(drake->hp, 300);
  EXPECT_TRUE(drake->FacingLeft());
  EXPECT_EQ(drake->_state, S::ENTRANCE_A1);
  EXPECT_FALSE(drake->_platbox->enabled());
  // The field is the box between the two map points, widened outwards by 0.4 in x and 0.5 in y.
  // With a left point at x 50 the field would begin at 49.6.
  const eng::Vec3 left = BossFrame::MapPoint("tmx(38/48)"), right = BossFrame::MapPoint("tmx(85/46)");
  EXPECT_FLOAT_EQ(drake->_field_left.x, left.x - 0.4f);
  EXPECT_FLOAT_EQ(drake->_field_left.y, left.y - 0.5f);
  EXPECT_FLOAT_EQ(drake->_field_right.x, right.x + 0.4f);
  EXPECT_FLOAT_EQ(drake->_field_right.y, right.y + 0.5f);
  EXPECT_EQ(drake->_hitbox_circ->attack_stats, DB::AT_map.at("q1_boss_drake_roll"));
  EXPECT_EQ(drake->_hitbox_tail->attack_stats, DB::AT_map.at("q1_boss_drake_tail"));
  // Underground it hangs still: no gravity while the body is off.
  const float y = drake->transform().position().y;
  Steps(30);
  EXPECT_FLOAT_EQ(drake->transform().position().y, y);
  EXPECT_EQ(drake->_state, S::ENTRANCE_A1);
  // A field needs two map points. Given only one, the set-up throws, and the message must quote
  // the text so that a wrong room entry can be found.
  try {
    drake->Initialize_BossDrake("", "", 1, false, "tmx(38/48)", std::nullopt);
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("Culprit: tmx(38/48)"), std::string::npos) << e.what();
  }
}

TEST_F(DrakeBossTest, FoodInTheFieldOrQuickStartBeginsTheEntrance) {
  ASSERT_TRUE(Arena()) << AllErrors();
  // The food lies 5 units in from the left edge and half a unit above the field's lower edge.
  // Within 8 steps (0.16 s) the drake has to notice it and stand at its x.
  eng::Object* food = Fruit({drake->_field_left.x + 5, drake->_field_left.y + 0.5f, 0});
  ASSERT_NE(food, nullptr);
  Steps(8);
  EXPECT_EQ(drake->_state, S::ENTRANCE_A2);
  EXPECT_NEAR(drake->transform().position().x, food->transform().position().x, 0.3f);
  // The arena is opened again because the food has already started the entrance, and quick_start
  // is to be tested on a drake that still waits.
  ASSERT_TRUE(Arena());
  drake->InformStringEvent("quick_start");
  EXPECT_EQ(drake->_state, S::ENTRANCE_B2);
  Steps(251);
  EXPECT_EQ(drake->_state, S::ENTRANCE_B3);
}

TEST_F(DrakeBossTest, DamageDependsOnTheState) {
  ASSERT_TRUE(Arena()) << AllErrors();
  struct Row {
    S state;
    int damage, lost;
  };
  // The rows fit a third rounded down in ENTRANCE_B3 and B4 (9 costs 3, 2 costs nothing), 5 added
  // in DIZZY_2 (10 costs 15), and the plain amount in LAVA_BREATH.
  for (const Row& r : {Row{S::ENTRANCE_B3, 5, 1}, Row{S::ENTRANCE_B3, 2, 0}, Row{S::ENTRANCE_B4, 9, 3},
                       Row{S::DIZZY_2, 10, 15}, Row{S::LAVA_BREATH, 3, 3}, Row{S::LAVA_BREATH, 4, 4}}) {
    SCOPED_TRACE(static_cast<int>(r.state));
    drake->hp = 300;
    drake->_GoToState(r.state);
    // The return value tells whether the hit defeated the drake, so it is false here; the dizzy
    // test below sees it become true.
    EXPECT_FALSE(drake->ReceiveAttackResult(Hit(r.damage)));
    EXPECT_EQ(drake->hp, 300 - r.lost);
  }
  // Each hit shortens the tail-whip phase by half a second.
  drake->_GoToState(S::TAIL_WHIP_1);
  drake->ReceiveAttackResult(Hit(1));
  drake->ReceiveAttackResult(Hit(1));
  // The phase starts with 2 s, and two hits at half a second each leave 1.
  EXPECT_FLOAT_EQ(drake->_wait_time, 1.f);
  // Only the first boss-move hit of a cycle roars; every one deals damage.
  drake->_hit_by_axe = false;
  drake->hp = 100;
  drake->ReceiveAttackResult(Hit(5, true));
  EXPECT_TRUE(drake->_hit_by_axe);
  drake->ReceiveAttackResult(Hit(5, true));
  EXPECT_EQ(drake->hp, 90);
}

TEST_F(DrakeBossTest, TheDizzyBurstNeverDefeatsButTheNextHitDoes) {
  ASSERT_TRUE(Arena()) << AllErrors();
  // Low enough for the burst to use up all the health: hp has to stop at 0 and the drake must go
  // on to DIZZY_2 instead of a defeat.
  drake->hp = 20;
  drake->_GoToState(S::DIZZY_1);
  Steps(42);
  EXPECT_EQ(drake->hp, 0);
  EXPECT_GE(drake->transform().position().x, drake->_field_left.x);
  EXPECT_LE(drake->transform().position().x, drake->_field_right.x);
  Steps(60);
  EXPECT_EQ(drake->_state, S::DIZZY_2);
  EXPECT_EQ(drake->_hurtbox_circ->hurtbox_material, Hurtbox::HURTBOX_MATERIAL::WEAK_HIDE);
  // The volley depends on the health left: at 0 it is the largest, nine rocks, as in the last row
  // of the quake test.
  EXPECT_EQ(drake->VolleySize(), 9);
  EXPECT_TRUE(drake->ReceiveAttackResult(Hit(1)));
  EXPECT_EQ(drake->_state, S::DEFEAT_B);
  EXPECT_FALSE(drake->ReceiveAttackResult(Hit(50)));  // refused during the defeat
  // From 0, the hit of 1 costs 1 + 5 = 6 while dizzy. The 50 that came after it was refused and
  // took nothing.
  EXPECT_EQ(drake->hp, -6);
}

TEST_F(DrakeBossTest, QuakeVolleysGrowAsTheDrakeWeakens) {
  ASSERT_TRUE(Arena()) << AllErrors();
  struct Row {
    int hp, rocks;
  };
  for (const Row& r : {Row{300, 5}, Row{150, 5}, Row{100, 7}, Row{0, 9}}) {
    SCOPED_TRACE(r.hp);
    // The rocks of the row before are put back into their pools, so that Rocks() starts this row
    // at 0.
    for (ProjectileLogic* p : Live<ProjectileLogic>()) eng::engine().pools().Recycle(p->gameObject());
    drake->hp = r.hp;
    drake->_GoToState(S::QUAKE);
    // The first rock falls on step 90, 1.8 s into the quake; the counter then holds the rocks
    // still to come, one fewer than the volley.
    Steps(89);
    EXPECT_EQ(Rocks(), 0);
    Steps(1);
    EXPECT_EQ(Rocks(), 1);
    EXPECT_EQ(drake->_num_rocks_to_drop, r.rocks - 1);
    // One rock every 0.175 s, whatever the drake does meanwhile: the volley of n lasts (n - 1) x 0.175 s.
    drake->_GoToState(S::TAIL_WHIP_1);
    // For seven rocks the six gaps make 1.05 s, or 52.5 steps, rounded up to 53. After 52 steps
    // one rock is still due, and after 54 none is, which leaves one step for rounding.
    const int last = static_cast<int>(std::ceil((r.rocks - 1) * 0.175f / 0.02f));
    Steps(last - 1);
    EXPECT_EQ(drake->_num_rocks_to_drop, 1);
    Steps(2);
    EXPECT_EQ(drake->_num_rocks_to_drop, 0);
  }
}

TEST_F(DrakeBossTest, AChompSwallowsFoodAndTheHoldGivesEveryColliderBack) {
  ASSERT_TRUE(Arena()) << AllErrors();
  // Only 10 below the full 300, so that the food's healing runs into the cap.
  drake->hp = 290;
  drake->_GoToState(S::CHOMP_3);
  eng::Object* food = Fruit(drake->transform().position());
  ASSERT_NE(food, nullptr);
  // The catch is made by hand, so the test does not depend on the jaws meeting the fruit. Holding
  // an object switches its collider off, which keeps it from being collected meanwhile.
  drake->_AddNewEnsnaredObjectToArray(&food->transform());
  EXPECT_FALSE(ColliderOn(food));
  drake->_SwallowOrBiteTargets();
  EXPECT_EQ(drake->hp, 300);  // capped
  EXPECT_FALSE(drake->_swallowed_bomb);
  EXPECT_FALSE(food->activeSelf());
  EXPECT_TRUE(ColliderOn(food));  // its next life can be collected

  // A sixth object is not held and keeps its collider.
  drake->_GoToState(S::CHOMP_3);
  std::vector<eng::Object*> fruits;
  // The hold has five places: fruits 0 to 4 fill them and number 5 is turned away.
  for (int i = 0; i < 6; ++i) {
    fruits.push_back(Fruit(drake->transform().position() + eng::Vec3{0.1f * i, 0, 0}));
    ASSERT_NE(fruits.back(), nullptr);
    drake->_AddNewEnsnaredObjectToArray(&fruits.back()->transform());
  }
  EXPECT_TRUE(ColliderOn(fruits[5]));
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(ColliderOn(fruits[static_cast<size_t>(i)]));
  // Held objects get their colliders back when the chomp ends without a swallow.
  Steps(151);
  EXPECT_NE(drake->_state, S::CHOMP_3);
  // A fruit may have left the scene by now, so an inactive one passes too; one that is still there
  // must be collectable again.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(!fruits[static_cast<size_t>(i)]->activeSelf() ||
                                          ColliderOn(fruits[static_cast<size_t>(i)]));
}

TEST_F(DrakeBossTest, ASwallowedBombMakesTheDrakeDizzyEvenWithFood) {
  ASSERT_TRUE(Arena()) << AllErrors();
  drake->_num_chomp_attacks = 0;
  drake->_GoToState(S::CHOMP_3);
  drake->InformEvent(-20);  // surfaced: the clip's own events are not waited for
  eng::Object* bomb = QM2::level_builder->CreateObjectAtRuntime(KIND::Q1_VIZU_BOMB, drake->transform().position(),
                                                                DIRECTION::NONE);
  ASSERT_NE(bomb, nullptr);
  eng::Object* food = Fruit(drake->transform().position());
  drake->_AddNewEnsnaredObjectToArray(&bomb->transform());
  drake->_AddNewEnsnaredObjectToArray(&food->transform());
  drake->_SwallowOrBiteTargets();
  EXPECT_TRUE(drake->_swallowed_bomb);
  EXPECT_TRUE(ColliderOn(bomb));
  // Stops at the first step outside CHOMP_3, because DIZZY_1 is short and a fixed wait could run
  // on into DIZZY_2. The limit of 160 steps (3.2 s) ends the loop if the chomp never finishes.
  for (int i = 0; i < 160 && drake->_state == S::CHOMP_3; ++i) Steps(1);
  EXPECT_EQ(drake->_state, S::DIZZY_1);
}

TEST_F(DrakeBossTest, ADuoDrakeWaitsAtTheHandShakeForItsPartner) {
  ASSERT_TRUE(Arena()) << AllErrors();
  drake->Initialize_BossDrake("", "", 1, false, "tmx(38/48),tmx(85/46)", std::string("drake1"));
  EXPECT_TRUE(drake->_is_duo_variant);
  EXPECT_TRUE(drake->_is_drake1);
  EXPECT_FALSE(drake->FacingLeft());  // drake1 faces right whatever the room says
  QM2::save_file->OC_Write("drake1_CHOMP_DUO");  // an old code of its own is removed
  drake->_GoToState(S::BURROW_TO_QUAKE_ATK);
  // After 3.02 s the burrowing is over: the drake has written its own code, drake1_QUAKE, and
  // waits for the same phase name under drake2.
  Steps(151);
  EXPECT_TRUE(drake->_InState(&Q1BossDrakeLogic::_STATE_SyncWaiting));
  EXPECT_TRUE(QM2::save_file->OC_Exists("drake1_QUAKE"));
  EXPECT_FALSE(QM2::save_file->OC_Exists("drake1_CHOMP_DUO"));
  Steps(150);
  EXPECT_TRUE(drake->_InState(&Q1BossDrakeLogic::_STATE_SyncWaiting));  // no partner: waits on
  // The test plays the partner by writing its code. The waiting drake looks for it only now and
  // then, and 55 steps (1.1 s) are enough for one such check.
  QM2::save_file->OC_Write("drake2_QUAKE");
  Steps(55);
  EXPECT_EQ(drake->_state, S::QUAKE);
  // With the partner defeated it moves on at its next check, and surfaces anywhere.
  drake->_GoToState(S::BURROW_TO_QUAKE_ATK);
  Steps(151);
  // The partner's phase code goes first, so that only the defeated code can end this wait.
  QM2::save_file->OC_Erase("drake2_QUAKE");
  QM2::save_file->OC_Write("drake2_defeated");
  Steps(55);
  EXPECT_EQ(drake->_state, S::QUAKE);
}

TEST_F(DrakeBossTest, Drake1SurfacesInTheLeftHalf) {
  ASSERT_TRUE(Arena()) << AllErrors();
  drake->Initialize_BossDrake("", "", 1, false, "tmx(38/48),tmx(85/46)", std::string("drake1"));
  const float mid = (drake->_field_left.x + drake->_field_right.x) / 2;
  // Several rounds, since one surfacing in the left half would say little about the next.
  for (int round = 0; round < 6; ++round) {
    drake->_num_chomp_attacks = 1;
    drake->_GoToState(S::CHOMP_DUO);
    Steps(48);
    EXPECT_LT(drake->transform().position().x, mid + 0.01f);
  }
}

TEST_F(DrakeBossTest, DefeatALastsFourSecondsAndDefeatBFive) {
  for (S kind : {S::DEFEAT_A, S::DEFEAT_B}) {
    SCOPED_TRACE(static_cast<int>(kind));
    ASSERT_TRUE(Arena()) << AllErrors();
    drake->_GoToState(kind);
    EXPECT_TRUE(drake->IsDefeated());
    const int steps = kind == S::DEFEAT_A ? 200 : 250;
    // 200 steps are 4 s and 250 are 5 s. The drake must still be there on that last step and be
    // gone two steps later.
    Steps(steps);
    EXPECT_FALSE(drake->IsRecycled());
    Steps(2);
    EXPECT_TRUE(drake->IsRecycled());
  }
}

}  // namespace
}  // namespace drakebosstest

namespace drakebosstest {
namespace {

// The pair in "demo_drake_duo": both placed and named, and through one cycle's two hand-shakes the
// two drakes enter the quake and the lava breath within a second of each other.
// Every drake is drawn on the objects' layer, in front of the room's back tiles: the solo one among
// the room's objects, the pair at 46 (drake1) and 47.
TEST_F(DrakeBossTest, TheDrakesAreDrawnOnTheObjectsLayer) {
  ASSERT_TRUE(Arena()) << AllErrors();
  ASSERT_NE(drake->_sprite, nullptr);
  EXPECT_EQ(drake->_sprite->sortingLayerName(), "game_objects");
  EXPECT_GE(drake->_sprite->sortingOrder(), 40);
  EXPECT_LE(drake->_sprite->sortingOrder(), 47);
  // The pair's room is not opened through Arena(), so the codes have to be cleared here.
  QM2::save_file->ClearObjectCodes(false);
  ASSERT_TRUE(Open("demo_drake_duo")) << AllErrors();
  for (const char* name : {"drake1", "drake2"}) {
    eng::Transform* t = BossFrame::NamedObject(name);
    ASSERT_NE(t, nullptr) << name;
    auto* d = t->object()->GetComponent<Q1BossDrakeLogic>();
    ASSERT_NE(d, nullptr) << name;
    EXPECT_EQ(d->_sprite->sortingLayerName(), "game_objects") << name;
    EXPECT_EQ(d->_sprite->sortingOrder(), d->_is_drake1 ? 46 : 47) << name;
  }
}

TEST_F(DrakeBossTest, ThePairKeepsItsPhasesInStep) {
  QM2::save_file->ClearObjectCodes(false);
  builder->SetDoorEndId(9000);
  ASSERT_TRUE(Open("demo_drake_duo")) << AllErrors();
  if (!QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_GOD_MODE))
    QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
  auto named = [](const char* n) {
    eng::Transform* t = BossFrame::NamedObject(n);
    return t ? t->object()->GetComponent<Q1BossDrakeLogic>() : nullptr;
  };
  Q1BossDrakeLogic* d1 = named("drake1");
  Q1BossDrakeLogic* d2 = named("drake2");
  ASSERT_NE(d1, nullptr);
  ASSERT_NE(d2, nullptr);
  // Both names must lead to separate drakes; otherwise the phase times below would be compared
  // with themselves.
  ASSERT_NE(d1, d2);
  EXPECT_TRUE(d1->_is_drake1);
  EXPECT_TRUE(d2->_is_duo_variant);
  EXPECT_FALSE(d2->_is_drake1);
  EXPECT_FALSE(d1->FacingLeft());
  // Start the first one late: it must catch up at the hand-shake, the other waiting for it.
  d2->InformStringEvent("quick_start");
  // A lead of 200 steps is 4 s, far more than the 51 steps allowed below, so the test passes only
  // if the second drake really waits at the hand-shake.
  Steps(200);
  d1->InformStringEvent("quick_start");
  // Each holds the step at which its drake first entered the phase, and -1 means not yet seen.
  int quake1 = -1, quake2 = -1, lava1 = -1, lava2 = -1;
  // Ends once both drakes have reached the lava breath, the later of the two phases, or after 6000
  // steps (120 s). A phase that never came is still -1 and fails the checks below.
  for (int i = 0; i < 6000 && (lava1 < 0 || lava2 < 0); ++i) {
    Steps(1);
    if (quake1 < 0 && d1->_state == S::QUAKE) quake1 = i;
    if (quake2 < 0 && d2->_state == S::QUAKE) quake2 = i;
    if (lava1 < 0 && d1->_state == S::RISE_FOR_LAVA_BREATH) lava1 = i;
    if (lava2 < 0 && d2->_state == S::RISE_FOR_LAVA_BREATH) lava2 = i;
  }
  ASSERT_GE(quake1, 0);
  ASSERT_GE(quake2, 0);
  // 51 steps are 1.02 s: the drake that waits may notice its partner's code up to about a second
  // late.
  EXPECT_LE(std::abs(quake1 - quake2), 51);
  ASSERT_GE(lava1, 0);
  ASSERT_GE(lava2, 0);
  EXPECT_LE(std::abs(lava1 - lava2), 51);
}

}  // namespace
}  // namespace drakebosstest
