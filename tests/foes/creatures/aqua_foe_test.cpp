// The fire fish: the surface measured on waking and the top held under it, the attack choice, double
// damage from bombs and fire, the deep retreat after four hits, the charge that skims the surface,
// the fireball sweep of one breath, the defeat timeline at the game's step, and bad words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "foes/creatures/aqua_foe_logic.h"
#include "physics_combat/damage_number_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/loot_logic.h"
#include "tests/foes/creatures/ground_foes_fixture.h"
#include "tests/support/sfx_record.h"

namespace groundfoes {
namespace {

using F = AquaFoeLogic;
using FS = AquaFoeLogic::STATE;

class AquaFoeTest : public GroundFoeTest {
 protected:
  // The pool: columns 8 to 40, rows 2 to 12 (its top at y 125.5); the fish at column 20, row 7.
  static constexpr float kSurface = 125.5f;

  void SetUp() override {
    GroundFoeTest::SetUp();
    ItemGenerator::luck_multiplier = 0;  // every loot roll drops the group's last entry
  }
  void TearDown() override {
    ItemGenerator::luck_multiplier = 1;
    GroundFoeTest::TearDown();
  }
  F* OpenWithFish(const std::string& settings = "", bool water = true) {
    const std::string pool = water ? Named("water", 8, 2, 32, 10, "type=Q1_CLEAR_WATER") : "";
    EXPECT_TRUE(OpenRoom("pool", pool + Foe("type=q1_firefish;" + settings, 20, 7))) << AllErrors();
    F* f = Only<F>();
    EXPECT_NE(f, nullptr) << Live<F>().size() << " " << AllErrors();
    SendPlayerAway();
    return f;
  }
  static Hurtbox_AttackResult HitOnFish(int damage, Hitbox_ATK_EFFECT effect = Hitbox_ATK_EFFECT::PHYSICAL) {
    Hurtbox_AttackResult r;
    r.atk_status = Hitbox_ATK_STATUS::HURT_RECEIVED;
    r.atk_effect1 = effect;
    r.collided_layer_mask = GL::mask_HITBOX;
    r.final_damage_transferred = damage;
    r.knock_back = {2, 1};
    return r;
  }
  static int Plays(const std::string& name) {
    int n = 0;
    for (const qmtest::SfxPlay& p : qmtest::SfxPlays()) n += !p.common && p.name == name;
    return n;
  }
  // The pictures of the newest floating number.
  static std::set<std::string> NewestNumberPictures() {
    DamageNumberLogic* newest = nullptr;
    for (DamageNumberLogic* d : Live<DamageNumberLogic>())
      if (d->_left_sprite->enabled() && (!newest || d->_time_left > newest->_time_left)) newest = d;
    std::set<std::string> out;
    if (!newest) return out;
    for (eng::SpriteRenderer* s : {newest->_left_sprite, newest->_right_sprite})
      if (s && s->enabled() && s->sprite()) out.insert(s->sprite()->name);
    return out;
  }
};

TEST_F(AquaFoeTest, TheSurfaceIsMeasuredOnWakingAndTheFishStalksHalfAUnitUnderIt) {
  F* f = OpenWithFish();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->_water_limit, 0);
  // The player in sight, then above the water.
  ParkPlayer(f->transform().position() + eng::Vec3{-3, 2, 0});  // it faces left
  ASSERT_TRUE(StepUntil([&] { return f->_state == FS::ALERTED; }, 20));
  EXPECT_FLOAT_EQ(f->_water_limit, kSurface);
  const eng::Vec3 above = f->transform().position() + eng::Vec3{-3, 9, 0};
  ParkPlayer(above);
  Seconds(1.02f);
  ASSERT_EQ(f->_state, FS::FOLLOW_PLAYER);
  float highest = -1000;
  for (int i = 0; i < 100 && f->_state == FS::FOLLOW_PLAYER; ++i) {
    ParkPlayer(above);
    Steps(1);
    if (f->_state == FS::FOLLOW_PLAYER) highest = std::max(highest, f->transform().position().y);
  }
  EXPECT_LE(highest, kSurface - 0.5f + 1e-4f);
  EXPECT_GT(highest, kSurface - 1.f);  // it did swim up to the player
  // Later states do not measure again.
  f->transform().SetPosition({20, 110, 0});
  f->_GoToState(FS::FOLLOW_PLAYER, 0);
  EXPECT_FLOAT_EQ(f->_water_limit, kSurface);

  // Without water, its own height + 5.
  F* dry = OpenWithFish("", false);
  ASSERT_NE(dry, nullptr);
  const float y = dry->transform().position().y;
  dry->_GoToState(FS::ALERTED, 0);
  EXPECT_FLOAT_EQ(dry->_water_limit, y + 5);
}

TEST_F(AquaFoeTest, NearThePlayerItStalksTwentyFiresTenChargesTenAndSpinsSeventyOf110) {
  F* f = OpenWithFish();
  ASSERT_NE(f, nullptr);
  ParkPlayer(f->transform().position() + eng::Vec3{2, 0, 0});
  const F::AttackWeights near = f->_AttackWeights();
  EXPECT_EQ(near.fire, 30);
  EXPECT_EQ(near.slam, 10);
  EXPECT_EQ(near.spin, 70);
  ParkPlayer(f->transform().position() + eng::Vec3{8, 20, 0});  // far and out of the water
  const F::AttackWeights far = f->_AttackWeights();
  EXPECT_EQ(far.fire, 90);
  EXPECT_EQ(far.slam, 10);
  EXPECT_EQ(far.spin, 10);

  ParkPlayer(f->transform().position() + eng::Vec3{2, 0, 0});
  E().random().Seed(41);
  int stalk = 0, fire = 0, slam = 0, spin = 0;
  const int n = 4400;
  for (int i = 0; i < n; ++i) {
    f->_GoToState(FS::FOLLOW_PLAYER, 0);
    f->_ChooseNextAttack();
    stalk += f->_state == FS::FOLLOW_PLAYER && f->_wait_time == 1;
    fire += f->_state == FS::FIRE_BREATH_1;
    slam += f->_state == FS::BODY_SLAM_1;
    spin += f->_state == FS::SPIN_ATTACK_1;
  }
  EXPECT_EQ(stalk + fire + slam + spin, n);
  EXPECT_NEAR(stalk, n * 20 / 110, n * 0.02);
  EXPECT_NEAR(fire, n * 10 / 110, n * 0.02);
  EXPECT_NEAR(slam, n * 10 / 110, n * 0.02);
  EXPECT_NEAR(spin, n * 70 / 110, n * 0.02);
}

TEST_F(AquaFoeTest, BombsAndFlameDoDoubleDamageShownAsTheDoubledNumber) {
  struct Case {
    Hitbox_ATK_EFFECT effect;
    int taken;
  } cases[] = {
      {Hitbox_ATK_EFFECT::BOMB, 16}, {Hitbox_ATK_EFFECT::FLAME, 16}, {Hitbox_ATK_EFFECT::PHYSICAL, 8}};
  for (const Case& c : cases) {
    F* f = OpenWithFish();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->ReceiveAttackResult(HitOnFish(8, c.effect)));
    EXPECT_EQ(f->_hp, 50 - c.taken);
    EXPECT_EQ(f->_state, FS::HURT);
    const std::set<std::string> digits = c.taken == 16
                                             ? std::set<std::string>{"hud_sprites/6", "hud_sprites/11"}
                                             : std::set<std::string>{"hud_sprites/13"};
    EXPECT_EQ(NewestNumberPictures(), digits);
  }
}

TEST_F(AquaFoeTest, TheFourthHitSendsItToAHomeFiftyLowerWhereItIdlesAgain) {
  F* f = OpenWithFish();
  ASSERT_NE(f, nullptr);
  const eng::Vec3 home = f->_home_position;
  for (int hit = 1; hit <= 4; ++hit) {
    f->ReceiveAttackResult(HitOnFish(1));
    Seconds(1.04f);
    if (hit < 4) {
      EXPECT_EQ(f->_state, FS::FOLLOW_PLAYER) << hit;  // the player is far away
    }
  }
  EXPECT_FLOAT_EQ(f->_home_position.y, home.y - 50);
  EXPECT_TRUE(f->_state == FS::GO_HOME || f->_state == FS::GO_HOME_TURN);
  Seconds(4);
  EXPECT_NE(f->_state, FS::IDLE);  // still on its way down
  ASSERT_TRUE(StepUntil([&] { return f->_state == FS::IDLE; }, 1000));
  EXPECT_LE(eng::Vec2::Distance({f->transform().position().x, f->transform().position().y},
                                {f->_home_position.x, f->_home_position.y}),
            2.f);
}

TEST_F(AquaFoeTest, AChargeThatBreaksTheSurfaceSkimsAlongItGainingHalfItsClimb) {
  for (float vx : {4.f, -4.f}) {
    F* f = OpenWithFish();
    ASSERT_NE(f, nullptr);
    f->_GoToState(FS::ALERTED, 0);  // measures the surface
    f->transform().SetPosition({20, kSurface - 0.1f, 0});
    f->_GoToState(FS::BODY_SLAM_2, 0);
    EXPECT_TRUE(f->_hitbox->gameObject()->activeSelf());
    f->_velocity = {vx, 16, 0};
    Steps(1);
    EXPECT_FLOAT_EQ(f->transform().position().y, kSurface);
    EXPECT_FLOAT_EQ(f->_velocity.x, vx + (vx > 0 ? 8 : -8));
    EXPECT_EQ(f->_velocity.y, 0);
    ASSERT_TRUE(StepUntil([&] { return f->_state == FS::BODY_SLAM_3; }, 60));
  }
}

TEST_F(AquaFoeTest, OneBreathFiresShotsZeroToSevenSweepingAroundTheAim) {
  const float sweep[] = {0, 7.5f, 15, 7.5f, 0, -7.5f, -15, -7.5f, 0};
  for (int n = 0; n < 9; ++n) EXPECT_EQ(F::_SweepOf(n), sweep[n]) << n;
  F* f = OpenWithFish();
  ASSERT_NE(f, nullptr);
  f->_GoToState(FS::ALERTED, 0);
  ParkPlayer(f->transform().position() + eng::Vec3{6, 8, 0});
  qmtest::ClearSfxPlays();
  f->_GoToState(FS::FIRE_BREATH_3, 0);
  ASSERT_TRUE(StepUntil([&] { return f->_state != FS::FIRE_BREATH_3; }, 200));
  EXPECT_EQ(f->_state, FS::FIRE_BREATH_4);
  EXPECT_EQ(Plays("fire_fish_spit"), 8);
}

TEST_F(AquaFoeTest, ADefeatedFishFloatsUpFadesDropsThreeLootAndIsRemovedAtFiveSeconds) {
  F* f = OpenWithFish();
  ASSERT_NE(f, nullptr);
  f->_GoToState(FS::ALERTED, 0);
  f->_GoToState(FS::FOLLOW_PLAYER, 0);
  const std::string code = f->_object_code;
  EXPECT_TRUE(f->ReceiveAttackResult(HitOnFish(50)));
  // A second hit in the same step runs nothing twice.
  EXPECT_FALSE(f->ReceiveAttackResult(HitOnFish(50)));
  EXPECT_EQ(f->_hp, 0);
  EXPECT_EQ(f->_num_times_struck, 1);
  EXPECT_TRUE(QM2::save_file->OC_Exists(code));  // written at the defeat, not when it leaves
  const int anim = f->_anim->GetInteger(GL::anim);
  f->InformStringEvent("play_swim");
  EXPECT_EQ(f->_anim->GetInteger(GL::anim), anim);
  ASSERT_TRUE(StepUntil([&] { return f->_state == FS::DEFEAT_3; }, 800));
  const float x = f->transform().position().x;
  EXPECT_GE(f->transform().position().y, kSurface - 0.15f);
  const int loot = static_cast<int>(Live<LootLogic>().size());
  Seconds(4.52f);
  const eng::Color dark = f->_sprite->color();
  EXPECT_LT(dark.r + dark.g + dark.b, 0.1f);
  EXPECT_EQ(static_cast<int>(Live<LootLogic>().size()), loot);
  ASSERT_TRUE(StepUntil([&] { return static_cast<int>(Live<LootLogic>().size()) > loot; }, 20));
  EXPECT_NEAR(f->_wait_time, 4.8f, 0.03f);
  std::vector<float> xs;
  for (LootLogic* l : Live<LootLogic>()) xs.push_back(l->transform().position().x);
  ASSERT_EQ(static_cast<int>(xs.size()), loot + 3);
  std::sort(xs.begin(), xs.end());
  const float expected[] = {x - 0.65f, x, x + 0.65f};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(xs[xs.size() - 3 + i], expected[i], 0.1f) << i;
  EXPECT_FALSE(f->IsRecycled());
  ASSERT_TRUE(StepUntil([&] { return f->IsRecycled(); }, 12));
  EXPECT_LT(f->_sprite->color().a, 0.1f);  // cleared before it went
}

TEST_F(AquaFoeTest, AHomesickDistanceThatIsNoNumberAndAStateOutOfRangeThrow) {
  F* f = OpenWithFish("instruction=12");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->_homesick_distance, 12);
  f->InitializeFireFish(true, "", std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(f->_homesick_distance, 25);
  EXPECT_ANY_THROW(f->InitializeFireFish(true, "", std::nullopt, std::nullopt, std::string("far")));
  try {
    f->_GoToState(static_cast<FS>(20), 0);
    ADD_FAILURE() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Unrecognized!");
  }
}

TEST_F(AquaFoeTest, TheDemoRoomsFishIdlesInItsPoolAndWakesWhenThePlayerSwimsNear) {
  builder->SetDoorEndId(9000);  // the player arrives on the left bank
  ASSERT_TRUE(Open("demo_fire_fish")) << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  Steps(40);
  F* f = Only<F>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->_state, FS::IDLE);
  EXPECT_TRUE(f->FacesRight());
  // The pool's top is at row 7 (y 120.5); the fish waits 5 rows down.
  const eng::Vec3 at = f->transform().position();
  EXPECT_LT(at.y, 120.5f - 3);
  ParkPlayer(at + eng::Vec3{4, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return f->_state == FS::ALERTED; }, 20));
  EXPECT_FLOAT_EQ(f->_water_limit, 120.5f);
}

}  // namespace
}  // namespace groundfoes
