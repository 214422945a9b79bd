// Projectiles: the set-up chain, the eighty kinds as configured, and the flight (motions, ground
// check, trails, end of life, instant advance).
#include <cmath>
#include <set>
#include <string>

#include "core/db.h"
#include "core/i_vizu_script.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "physics_combat/projectile_logic.h"
#include "tests/physics_combat/spawn_hub_fixture.h"
#include "tests/support/sfx_record.h"

namespace qmtest {
namespace {

using PT = ProjectileLogic::PROJECTILE_TYPE;
using MOVE = ProjectileLogic::PROJECTILE_MOVE;
using T = Hitbox_TEAM_ORIENTATION;
using C = ParticleGenerator_C_PART;

class ProjectileTest : public SpawnHubTest {
 protected:
  void SetUp() override {
    SpawnHubTest::SetUp();
    // Runs after the base SetUp, which provides the sprites object. The kind table compares still
    // pictures by these names, and its highest still index is 29, so 40 entries cover it.
    Fill(sprites->projectile_sprites, "projectile_", 40);
  }
  // Stops before SetMovement, so a reused object keeps the motion, velocity and spin of its
  // previous flight. Tests that step a shot and care where it goes must set the motion themselves.
  ProjectileLogic* Shot(PT kind, eng::Vec3 at = {0, 5, 0}) {
    return hub->SummonProjectile(at)->SetProjectileType(kind, nullptr);
  }
  // Facing and velocity are separate arguments: a shot may face left while it flies right. The
  // zeros leave it without tilt, gravity or spin.
  ProjectileLogic* Straight(PT kind, eng::Vec2 v, eng::Vec3 at = {0, 5, 0}, bool face_right = true) {
    return Shot(kind, at)->SetMovement(MOVE::STRAIGHT, v, 0.f, 0.f, 0.f, face_right, 0.f, 0.f);
  }
  int InFlight() { return E().pools().CountLive("Projectile"); }
  // A shot ends by going back to its pool, not by being destroyed, so the pointer can still be
  // read afterwards. It may also be handed out again as the next shot.
  static bool Ended(ProjectileLogic* p) { return eng::engine().pools().IsRecycled(p->gameObject()); }
  // A solid block of ground centred on the point.
  eng::Object* Rock(eng::Vec2 centre, eng::Vec2 size) {
    eng::Object* o = E().CreateObject("Rock");
    o->SetLayer(GL::num_layer_GROUND);
    o->transform().SetPosition({centre.x, centre.y, 0});
    // The size is the full width and height: a {2, 2} rock at (10, 5) fills x from 9 to 11 and y
    // from 4 to 6.
    o->AddComponent<eng::BoxCollider2D>()->SetSize(size);
    return o;
  }
  // Ground that only the ground check sees: the shot's hitbox leaves the ground layer alone.
  static void HitboxIgnoresGround(ProjectileLogic* p) { p->_hitbox->DoNotHarmLayer(GL::num_layer_GROUND); }
  // Cloud requests of a start colour whose puffs are alive (a request may make several puffs).
  int Clouds(const std::string& hex) {
    // Collects request ids in a set, so three puffs of one request count once. Puffs that have
    // already died are not seen, so a test must count while they still live.
    std::set<uint64_t> requests;
    const eng::Color c = GL::C_HexToColor(hex, 255);
    for (CustomParticleLogic* p : E().FindObjectsOfType<CustomParticleLogic>())
      if (p->kind == C::Q1_CLOUD && p->_start_color == c) requests.insert(p->request);
    return static_cast<int>(requests.size());
  }
};

// ---- the set-up chain ----

TEST_F(ProjectileTest, FacingLeftMirrorsPictureAndColliderButNotTheVelocity) {
  ProjectileLogic* p = Straight(PT::Q1_JAVELIN, {10, 0}, {0, 5, 0}, false);
  EXPECT_FLOAT_EQ(p->transform().localScale().x, -1.f);
  EXPECT_LT(p->_sprite_transform->lossyScale().x, 0.f);
  // The mirrored root scale carries the collider offset along: 0 + (-1 * 0.75) = -0.75.
  EXPECT_NEAR(p->_bc->bounds().center().x, -0.75f, 1e-4f);  // the javelin's box sits 0.75 ahead
  Steps(10);
  EXPECT_NEAR(p->transform().position().x, 2.f, 1e-3f);  // 10 units/s for 0.2 s, to the right
  EXPECT_NEAR(p->_bc->bounds().center().x, 2.f - 0.75f, 1e-3f);
}

TEST_F(ProjectileTest, AnEndedShotIgnoresLaterResults) {
  ProjectileLogic* p = Straight(PT::Q1_KOBOLD_BULLET, {1, 0});
  // Shorter than one 0.02 s step, so the next step is certain to run the life out.
  p->_life_duration = 0.01f;
  Steps(1);
  ASSERT_TRUE(Ended(p));
  ASSERT_TRUE(p->_cleaned_up);
  // Both counts are taken after the shot has ended, so sounds or particles of the ending itself
  // are not blamed on the late result.
  const size_t plays = qmtest::SfxPlays().size();
  const int particles = CustomParticleLogic::PARTICLE_COUNTER;
  Hurtbox_AttackResult hit{};
  hit.atk_status = Hitbox_ATK_STATUS::PROJ_END;
  hit.collided_layer_mask = GL::mask_HURTBOX;
  p->InformAttackResult(hit);
  EXPECT_EQ(qmtest::SfxPlays().size(), plays);
  EXPECT_EQ(CustomParticleLogic::PARTICLE_COUNTER, particles);
  EXPECT_TRUE(Ended(p));
}

TEST_F(ProjectileTest, TheNoneKindIsAFriendlyTenthOfASecondThatEndsSilently) {
  ProjectileLogic* p = Shot(PT::NONE);
  Hitbox_AttackStat want = DB::AT_map.at("none");
  // The activation id belongs to this use of the hitbox and not to the sheet, so it is copied over
  // before the two records are compared as a whole.
  want.activation_ID = p->_hitbox->attack_stats.activation_ID;
  EXPECT_EQ(p->_hitbox->attack_stats, want);
  EXPECT_EQ(p->_hitbox->team_orientation, T::FRIENDLY);
  EXPECT_FLOAT_EQ(p->_life_duration, 0.1f);
  // A life of 0.1 s is five steps of 0.02 s: after four (0.08 s) the shot still flies, and the
  // fifth ends it.
  Steps(4);
  EXPECT_FALSE(Ended(p));
  Steps(1);
  EXPECT_TRUE(Ended(p));
  EXPECT_EQ(CustomParticleLogic::PARTICLE_COUNTER, 0);
  EXPECT_TRUE(qmtest::SfxPlays().empty());
}

TEST_F(ProjectileTest, AFailedSetUpLeavesNothingInFlight) {
  // Leaves a moving shot's state in the pool, so that a failed set-up reusing the object would
  // have something to fly on with if it were not taken back.
  ProjectileLogic* p = Straight(PT::Q1_KOBOLD_BULLET, {5, 0});  // a previous shot's motion and velocity
  p->_CleanUp();
  // The kinds run from 0 to 79, so 80 is the first value past the end. The hub has already
  // summoned the object when the kind is refused, so the failure has to return it to the pool.
  EXPECT_EQ(MessageOf([&] { Shot(static_cast<PT>(80)); }),
            "SetProjectileType doesn't recognize requested enum PROJECTILE_TYPE");
  EXPECT_EQ(InFlight(), 0);
  EXPECT_EQ(
      MessageOf([&] {
        // Here the kind is accepted and the motion is refused, so a shot that is already fully
        // configured has to be withdrawn.
        Shot(PT::Q1_KOBOLD_BULLET)->SetMovement(static_cast<MOVE>(3), {5, 0}, 0, 0, 0, true, 0, 0);
      }),
      "Unsupported PROJECTILE_MOVEMENT requested! Make sure you're using the right projectile SetMovement "
      "function!");
  EXPECT_EQ(InFlight(), 0);
  // Steps on after both failures to show that nothing half set up comes back to life or is still
  // being updated.
  Steps(3);
  EXPECT_EQ(InFlight(), 0);
}

TEST_F(ProjectileTest, ModifiersComeAfterTheKindAndTheKindReplacesThemBefore) {
  ProjectileLogic* p = Straight(PT::Q1_BOSS_STAR, {1, 0});
  p->OuterMod_TeamOrientation(T::NEUTRAL)
      ->OuterMod_ImmuneTag("vurav_axe")
      ->OuterMod_AttackEffect(Hitbox_ATK_EFFECT::BOSS_MOVE, true)
      ->OuterMod_SpriteAngle(30.f);
  EXPECT_EQ(p->_hitbox->team_orientation, T::NEUTRAL);
  EXPECT_EQ(p->_hitbox->attack_stats.atk_immune_tag, "vurav_axe");
  EXPECT_EQ(p->_hitbox->attack_stats.atk_effect1, Hitbox_ATK_EFFECT::BOSS_MOVE);
  // The angle modifier turns the sprite child alone. The root stays at 0, so the collider and the
  // flight are not tilted with the picture.
  EXPECT_FLOAT_EQ(p->_sprite_transform->localEulerAngles().z, 30.f);
  EXPECT_FLOAT_EQ(p->transform().localEulerAngles().z, 0.f);
  // Configures the live shot again without recycling it. Team, immune tag and sprite angle all
  // return to the kind's own values, which is why callers must chain modifiers after
  // SetProjectileType.
  p->SetProjectileType(PT::Q1_BOSS_STAR, nullptr);  // a modifier before the kind is lost
  EXPECT_EQ(p->_hitbox->team_orientation, T::ENEMY);
  EXPECT_EQ(p->_hitbox->attack_stats.atk_immune_tag, DB::AT_map.at("q1_boss_drake_star").atk_immune_tag);
  EXPECT_FLOAT_EQ(p->_sprite_transform->localEulerAngles().z, 0.f);
}

TEST_F(ProjectileTest, TheDetonationMessageReachesOnlyTheJavelins) {
  // The three shots stand at x = 0, 5 and 9, far enough apart to tell by position whose effects
  // are whose. No step runs in this test, so they are still there when the message arrives.
  ProjectileLogic* charged = Straight(PT::Q1_JAVELIN_CHARGED, {10, 0}, {0, 5, 0}, false);
  ProjectileLogic* plain = Straight(PT::Q1_JAVELIN, {10, 0}, {5, 5, 0});
  ProjectileLogic* other = Straight(PT::Q1_KOBOLD_BULLET, {10, 0}, {9, 5, 0});
  for (ProjectileLogic* p : {charged, plain, other})
    p->SendOuterMessage(ProjectileLogic::PROJ_OUTER_MSG::Q1_JAV_EXPLODE);
  EXPECT_TRUE(Ended(charged));
  // Its explosion throws two javelin particles from one unit ahead (to the left: it faces left).
  int particles = 0;
  // Looks through the live shots, because the explosion's particles are projectiles themselves,
  // drawn from the same pool as the javelins.
  for (ProjectileLogic* p : Live<ProjectileLogic>("Projectile"))
    if (p->projectile_type == PT::Q1_JAV_PARTICLE) {
      ++particles;
      EXPECT_NEAR(p->transform().position().x, -1.f, 1e-4f);
    }
  EXPECT_EQ(particles, 2);
  EXPECT_TRUE(Ended(plain));
  std::set<uint64_t> puffs;  // the plain one's end-of-life puff request, where it was
  // The window of one unit around x = 5 keeps out clouds from the charged javelin's explosion near
  // x = 0. Distinct request ids are counted because one request may make several puffs.
  for (CustomParticleLogic* c : E().FindObjectsOfType<CustomParticleLogic>())
    if (c->kind == C::Q1_CLOUD && std::fabs(c->_start_pos.x - 5.f) <= 1.f) puffs.insert(c->request);
  EXPECT_EQ(puffs.size(), 1u);
  EXPECT_FALSE(Ended(other));
}

// ---- the kinds ----

struct KindRow {
  PT kind;
  char shape;  // 'c' circle, 'b' box, '-' left as it was
  // For a circle x is the radius and y is unused; for a box both are full side lengths. With shape
  // '-' the size is not looked at.
  eng::Vec2 size;
  float offset_x;
  char picture;  // 'a' animation, 's' still picture, '-' left as it was
  // An animator number when picture is 'a', an index into the projectile sprites when it is 's'.
  // The same number in both columns therefore means different pictures.
  int graphic;
  // Key of the attack record in DB::AT_map. Kinds may share one: the first three fell rocks use
  // the same record and differ in picture.
  const char* key;
  T team;
  // The life is life plus a random part of at most life_random seconds, so Q1_FIRE_SPIT lasts
  // between 0.75 and 1.25 s.
  float life, life_random;
  // Expected starting value of _state_phase, which holds the bounce count when a shot is set up.
  int bounces;
  // Seconds until the hitbox switches its collider on; 0 means at once.
  float delay;
};

// clang-format off
const KindRow kRows[80] = {
    {PT::NONE, '-', {0.f, 0.f}, 0.f, '-', 0, "none", T::FRIENDLY, 0.1f, 0.f, 0, 0.f},
    {PT::BLUE_LASER_BEAM, 'b', {1.f, 0.1875f}, 0.f, 'a', 1, "vizu_jolt_bullet", T::FRIENDLY, 4.f, 0.f, 3, 0.f},
    {PT::VOLT_BALL, 'c', {0.35f, 0.f}, 0.f, 'a', 2, "flysentry_volt_ball", T::ENEMY, 3.f, 0.f, 1, 0.f},
    {PT::RED_LASER_BEAM, 'b', {1.f, 0.1875f}, 0.f, 'a', 3, "keeper_red_laser_beam", T::ENEMY, 3.f, 0.f, 2, 0.f},
    {PT::Q1_SLING_ROCK_0, 'c', {0.15f, 0.f}, 0.f, 'a', 4, "alex_sling_rock", T::FRIENDLY, 1.5f, 0.f, 0, 0.f},
    {PT::Q1_SLING_ROCK, 'c', {0.15f, 0.f}, 0.f, 'a', 4, "vizu_sling_rock", T::FRIENDLY, 4.f, 0.f, 3, 0.f},
    {PT::Q1_SLING_ROCK_2, 'c', {0.15f, 0.f}, 0.f, 'a', 4, "vizu_sling_rock2", T::FRIENDLY, 4.f, 0.f, 3, 0.f},
    {PT::Q1_JAVELIN, 'b', {0.5f, 0.125f}, 0.75f, 'a', 10, "q1_javelin_normal", T::FRIENDLY, 3.f, 0.f, 0, 0.f},
    {PT::Q1_JAVELIN_CHARGED, 'b', {0.5f, 0.125f}, 0.75f, 'a', 11, "q1_javelin_charged", T::FRIENDLY, 3.f, 0.f, 0, 0.f},
    {PT::Q1_SHADOW_JAVELIN, 'b', {1.5f, 0.125f}, 0.2f, 'a', 10, "q1_shadow_javelin", T::ENEMY, 3.f, 0.f, 0, 0.f},
    {PT::Q1_WHELP_ROCK, 'c', {0.25f, 0.f}, 0.f, 'a', 5, "q1_sand_drake_rock", T::ENEMY, 2.f, 0.f, 0, 0.f},
    {PT::Q1_ARBOAR_ROCK, 'c', {0.25f, 0.f}, 0.f, 's', 26, "q1_arboar_rock", T::ENEMY, 2.f, 0.f, 0, 0.f},
    {PT::Q1_BOAR_ROCK, 'c', {0.25f, 0.f}, 0.f, 's', 25, "q1_boar_rock", T::ENEMY, 2.f, 0.f, 0, 0.f},
    {PT::Q1_TROLL_ROCK, 'c', {0.25f, 0.f}, 0.f, 's', 26, "q1_troll_rock", T::ENEMY, 2.f, 0.f, 0, 0.f},
    {PT::Q1_BLOW_DART, 'b', {0.4375f, 0.1875f}, 0.f, 's', 4, "q1_blow_dart", T::NEUTRAL, 3.f, 0.f, 0, 0.05f},
    {PT::Q1_CACTI_DART, 'b', {0.4375f, 0.1875f}, 0.f, 's', 10, "q1_cacti_dart", T::NEUTRAL, 3.f, 0.f, 0, 0.025f},
    {PT::Q1_MUTANT_DART, 'b', {0.4375f, 0.1875f}, 0.f, 's', 10, "q1_mutant_dart", T::NEUTRAL, 3.f, 0.f, 0, 0.025f},
    {PT::Q1_VIZU_ARROW, 'b', {0.8125f, 0.1875f}, 0.f, 's', 12, "vizu_arrow", T::FRIENDLY, 1.f, 0.f, 0, 0.f},
    {PT::Q1_VIZU_ARROW_2, 'b', {0.8125f, 0.1875f}, 0.f, 's', 12, "vizu_arrow2", T::FRIENDLY, 1.f, 0.f, 0, 0.f},
    {PT::Q1_SHADOW_ARROW, 'b', {0.8125f, 0.1875f}, 0.f, 's', 12, "q1_shadow_arrow", T::ENEMY, 3.f, 0.f, 0, 0.f},
    {PT::Q1_KNIGHT_ARROW, 'b', {0.8125f, 0.1875f}, 0.f, 's', 12, "q1_bowknight_arrow", T::ENEMY, 3.f, 0.f, 0, 0.f},
    {PT::Q1_KNIGHT_JAVELIN, 'b', {1.5f, 0.15f}, 0.375f, 's', 13, "q1_spearknight_javelin", T::ENEMY, 3.f, 0.f, 0, 0.f},
    {PT::Q1_PLATE_ARROW, 'b', {0.8125f, 0.1875f}, 0.f, 's', 5, "q1_plate_arrow", T::NEUTRAL, 3.f, 0.f, 0, 0.f},
    {PT::Q1_HARPY_FEATHER, 'b', {0.8125f, 0.1875f}, 0.f, 's', 17, "q1_harpy_feather", T::ENEMY, 1.5f, 0.f, 0, 0.f},
    {PT::Q1_HARPY_ROCK, 'c', {0.5f, 0.f}, 0.f, 's', 19, "q1_harpy_rock", T::ENEMY, 10.f, 0.f, 0, 0.f},
    {PT::Q1_HARPY_WOOD, 'b', {1.f, 1.f}, 0.f, 's', 20, "q1_harpy_wood", T::ENEMY, 10.f, 0.f, 0, 0.f},
    {PT::Q1_HARPY_BOMB, 'c', {0.5f, 0.f}, 0.f, 'a', 13, "q1_harpy_bomb", T::ENEMY, 10.f, 0.f, 0, 0.f},
    {PT::Q1_SHRAPNEL, 'c', {0.21875f, 0.f}, 0.f, 'a', 6, "q1_shrapnel", T::ENEMY, 3.f, 0.f, 0, 0.f},
    {PT::Q1_BIT_BOT_BULLET, 'b', {0.625f, 0.3125f}, 0.f, 'a', 6, "q1_bit_bot_bullet", T::ENEMY, 3.f, 0.f, 0, 0.f},
    {PT::Q1_JAV_PARTICLE, 'b', {0.625f, 0.3125f}, 0.f, 'a', 1, "q1_javelin_particle", T::FRIENDLY, 0.25f, 0.f, 0, 0.f},
    {PT::Q1_TURRET_BULLET, 'b', {0.625f, 0.3125f}, 0.f, 'a', 14, "q1_turret_bullet", T::NEUTRAL, 1.5f, 0.f, 0, 0.f},
    {PT::Q1_SLIME_BOSS_SPIT_1, 'c', {0.5f, 0.f}, 0.f, 's', 9, "q1_slime_boss_spit1", T::ENEMY, 20.f, 0.f, 0, 0.f},
    {PT::Q1_SLIME_BOSS_SPIT_2, 'c', {0.5f, 0.f}, 0.f, 's', 9, "q1_slime_boss_spit2", T::ENEMY, 20.f, 0.f, 0, 0.f},
    {PT::Q1_ACID_SPIT, 'c', {0.3f, 0.f}, 0.f, 'a', 8, "q1_acid_air", T::ENEMY, 20.f, 0.f, 0, 0.f},
    {PT::Q1_ACID_SPIT_V2, 'c', {0.3f, 0.f}, 0.f, 'a', 8, "q1_acid_air", T::ENEMY, 20.f, 0.f, 0, 0.f},
    {PT::Q1_LAVA_ROCK, 'c', {0.5f, 0.f}, 0.f, 's', 0, "q1_lava_rock", T::ENEMY, 20.f, 0.f, 0, 0.f},
    {PT::Q1_CHANDELIER, 'c', {0.925f, 0.f}, 0.f, 's', 15, "q1_chandelier", T::FRIENDLY, 2.f, 0.f, 0, 0.f},
    {PT::Q1_FIRE_SPIT, 'c', {0.1875f, 0.f}, 0.f, 's', 14, "q1_firefish_spit", T::ENEMY, 0.75f, 0.5f, 0, 0.f},
    {PT::Q1_DURI_FRUIT_BULLET, 'c', {0.4f, 0.f}, 0.f, 's', 1, "q1_boss_duri_bullet", T::NEUTRAL, 5.f, 0.f, 0, 0.f},
    {PT::Q1_NINJA_STAR, 'c', {0.3125f, 0.f}, 0.f, 's', 11, "q1_ninja_star", T::ENEMY, 5.f, 0.f, 0, 0.f},
    {PT::Q1_BOSS_STAR, 'c', {0.3125f, 0.f}, 0.f, 's', 11, "q1_boss_drake_star", T::ENEMY, 5.f, 0.f, 0, 0.f},
    {PT::Q1_FELL_ROCK, 'c', {0.46875f, 0.f}, 0.f, 's', 22, "q1_fell_rock", T::ENEMY, 20.f, 0.f, 0, 0.f},
    {PT::Q1_FELL_ROCK_2, 'c', {0.46875f, 0.f}, 0.f, 's', 19, "q1_fell_rock", T::ENEMY, 20.f, 0.f, 0, 0.f},
    {PT::Q1_FELL_ROCK_3, 'c', {0.46875f, 0.f}, 0.f, 's', 23, "q1_fell_rock", T::ENEMY, 20.f, 0.f, 0, 0.f},
    {PT::Q1_FELL_ROCK_4, 'c', {0.46875f, 0.f}, 0.f, 's', 27, "q1_mother_rock", T::ENEMY, 10.f, 0.f, 0, 0.f},
    {PT::Q1_BOSS_TOAD_BOULDER, 'c', {1.f, 0.f}, 0.f, 's', 7, "q1_boss_toad_boulder", T::ENEMY, 20.f, 0.f, 0, 0.f},
    {PT::Q1_BOSS_TOAD_ROCK, 'c', {0.625f, 0.f}, 0.f, 's', 8, "q1_boss_toad_rock", T::ENEMY, 20.f, 0.f, 0, 0.f},
    {PT::Q1_DUG_ROCK, 'c', {0.5f, 0.f}, 0.f, 's', 2, "q1_dug_rock", T::ENEMY, 20.f, 0.f, 0, 0.f},
    {PT::Q1_PERRO_POO, 'b', {0.125f, 0.1875f}, 0.f, 's', 6, "q1_perro_poo", T::ENEMY, 10.f, 0.f, 0, 0.f},
    {PT::Q1_TROLL_NET, 'c', {1.5f, 0.f}, 0.f, 's', 24, "q1_troll_rope", T::ENEMY, 5.f, 0.f, 0, 0.f},
    {PT::Q1_QUEEN_WEB, 'c', {0.4f, 0.f}, 0.f, 's', 29, "q1_bug_queen_web", T::ENEMY, 5.f, 0.f, 0, 0.f},
    {PT::Q1_QUEEN_WEB_2, 'c', {0.4f, 0.f}, 0.f, 's', 29, "q1_bug_queen_web", T::ENEMY, 5.f, 0.f, 0, 0.f},
    {PT::Q1_ARBOAR_SPORE, 'c', {0.21875f, 0.f}, 0.f, 's', 21, "q1_arboar_fire", T::ENEMY, 6.f, 0.f, 0, 0.f},
    {PT::Q1_ARBOAR_SPLINT, 'c', {0.21875f, 0.f}, 0.f, 's', 21, "q1_arboar_splint", T::ENEMY, 6.f, 0.f, 0, 0.f},
    {PT::Q1_BORG_FIRE, 'c', {0.21875f, 0.f}, 0.f, 'a', 17, "q1_borg_fire", T::ENEMY, 6.f, 0.f, 3, 0.f},
    {PT::Q1_SHADOW_ROCK, 'c', {0.21875f, 0.f}, 0.f, 'a', 4, "q1_shadow_rock", T::ENEMY, 6.f, 0.f, 3, 0.f},
    {PT::Q1_KOBOLD_BULLET, 'c', {0.21875f, 0.f}, 0.f, 'a', 9, "q1_kobold_bullet", T::ENEMY, 5.f, 0.f, 0, 0.f},
    {PT::Q1_KOBOLD_BULLET_END, 'c', {0.21875f, 0.f}, 0.f, 'a', 9, "q1_kobold_bullet_end", T::ENEMY, 5.f, 0.f, 0, 0.f},
    {PT::Q1_SCRAPPER_BULLET, 'c', {0.21875f, 0.f}, 0.f, 'a', 9, "q1_scrapper_bullet", T::ENEMY, 5.f, 0.f, 0, 0.f},
    {PT::Q1_SCRAPPER_BULLET_V2, 'c', {0.21875f, 0.f}, 0.f, 'a', 9, "q1_scrapper_bullet", T::ENEMY, 5.f, 0.f, 0, 0.f},
    {PT::Q1_MOTHER_BULLET, 'c', {0.21875f, 0.f}, 0.f, 'a', 34, "q1_mother_bullet", T::ENEMY, 5.f, 0.f, 0, 0.f},
    {PT::Q1_VARIDI_BULLET, 'c', {0.21875f, 0.f}, 0.f, 'a', 19, "q1_varidi_bullet", T::ENEMY, 5.f, 0.f, 0, 0.f},
    {PT::Q1_KOBOLD_MISSILE, 'b', {0.75f, 0.75f}, 0.f, 'a', 12, "q1_kobold_missile", T::ENEMY, 5.f, 0.f, 0, 0.f},
    {PT::Q1_KOBOLD_MISSILE2, 'b', {0.75f, 0.75f}, 0.f, 'a', 12, "q1_kobold_missile", T::ENEMY, 5.f, 0.f, 0, 0.f},
    {PT::Q1_MOTHER_MISSILE, 'b', {0.75f, 0.75f}, 0.f, 'a', 15, "q1_kobold_missile", T::ENEMY, 5.f, 0.f, 0, 0.f},
    {PT::Q1_VIZU_BULLET, 'c', {0.21875f, 0.f}, 0.f, 'a', 9, "q1_vizu_bullet", T::FRIENDLY, 0.6f, 0.f, 0, 0.f},
    {PT::Q1_VIZU_MISSILE, 'b', {0.75f, 0.75f}, 0.f, 'a', 12, "q1_vizu_missile", T::FRIENDLY, 1.1f, 0.f, 0, 0.f},
    {PT::Q1_PLATE_LASER, 'b', {1.f, 0.1875f}, 0.f, 'a', 3, "q1_plate_laser", T::NEUTRAL, 3.f, 0.f, 0, 0.f},
    {PT::Q1_WRECKER_LASER, 'b', {1.f, 0.1875f}, 0.f, 'a', 3, "q1_wrecker_laser", T::ENEMY, 3.f, 0.f, 0, 0.f},
    {PT::Q1_STELLANITE_BEAM, 'b', {1.f, 0.1875f}, 0.f, 'a', 18, "vizu_sling_rock", T::FRIENDLY, 1.f, 0.f, 0, 0.f},
    {PT::PHALANX_BOMBARD, 'b', {0.625f, 0.75f}, 0.f, 'a', 20, "q1_phalanx_bomb", T::ENEMY, 1.4f, 0.25f, 0, 0.f},
    {PT::PHALANX_SHRAPNEL, 'c', {0.21875f, 0.f}, 0.f, 'a', 30, "q1_phalanx_shrap", T::ENEMY, 3.f, 0.f, 0, 0.f},
    {PT::PHALANX_NEST, 'c', {3.f, 0.f}, 0.f, 's', 28, "q1_phalanx_nest", T::ENEMY, 10.f, 0.f, 0, 0.f},
    {PT::PHALANX_FEATHER_CCW, 'b', {2.75f, 0.625f}, 0.f, 'a', 26, "q1_phalanx_feather", T::ENEMY, 10.1f, 0.f, 0, 0.f},
    {PT::PHALANX_FEATHER_CW, 'b', {2.75f, 0.625f}, 0.f, 'a', 26, "q1_phalanx_feather", T::ENEMY, 10.1f, 0.f, 0, 0.f},
    {PT::PHALANX_HOMING, 'c', {0.375f, 0.f}, 0.f, 'a', 21, "q1_phalanx_homing", T::ENEMY, 5.f, 0.f, 0, 0.f},
    {PT::PHALANX_V_SHOT, 'b', {0.75f, 0.4375f}, 0.f, 'a', 22, "q1_phalanx_v_shot", T::ENEMY, 3.f, 0.f, 0, 0.f},
    {PT::PHALANX_CLUSTER, 'c', {0.5f, 0.f}, 0.f, 'a', 23, "q1_phalanx_cluster", T::ENEMY, 8.f, 0.f, 0, 0.f},
    {PT::PHALANX_CLUSTER_SHARD, 'b', {0.75f, 0.4375f}, 0.f, 'a', 24, "q1_phalanx_clust_shard", T::ENEMY, 2.f, 0.f, 0, 0.f},
    {PT::PHALANX_HOMING_ALT, 'c', {0.375f, 0.f}, 0.f, 'a', 25, "q1_phalanx_homing_alt", T::ENEMY, 3.f, 0.f, 0, 0.f},

};
// clang-format on

TEST_F(ProjectileTest, EveryKindIsConfiguredAsItsRowSays) {
  // Each row summons a shot and cleans it up at the end, so the pool can hand the next row the
  // same object. Settings that one kind fails to overwrite then show up as a mismatch in a later
  // row.
  for (const KindRow& row : kRows) {
    const std::string name(ProjectileLogic::PROJECTILE_TYPE_names[static_cast<size_t>(row.kind)]);
    SCOPED_TRACE(name);
    ProjectileLogic* p = hub->SummonProjectile({0, 5, 0});
    p->_rb->SetIsKinematic(false);  // a body a previous use left dynamic
    p->SetProjectileType(row.kind, nullptr);
    // The body was made dynamic just above, so a kinematic one proves that the set-up switched it.
    // NONE and VOLT_BALL are the two kinds that must come out dynamic.
    EXPECT_EQ(p->_rb->isKinematic(), row.kind != PT::NONE && row.kind != PT::VOLT_BALL);
    if (row.shape == 'c') {
      // The rows with a delay are the three darts, all boxes, so for a circle this demands an
      // enabled collider.
      EXPECT_TRUE(p->_cc->enabled() || row.delay > 0.f);
      EXPECT_FALSE(p->_bc->enabled());
      EXPECT_FLOAT_EQ(p->_cc->radius(), row.size.x);
    } else if (row.shape == 'b') {
      EXPECT_TRUE(p->_bc->enabled() || row.delay > 0.f);
      EXPECT_FALSE(p->_cc->enabled());
      EXPECT_EQ(p->_bc->size(), row.size);
      EXPECT_EQ(p->_bc->offset(), (eng::Vec2{row.offset_x, 0.f}));
    }
    if (row.picture != '-') {
      EXPECT_EQ(p->_debug_anim_id, row.graphic);
      EXPECT_EQ(p->_anim->enabled(), row.picture == 'a');
      if (row.picture == 'a') {
        EXPECT_EQ(p->_anim->GetInteger(GL::anim), row.graphic);
      } else {
        // The names come from the Fill call in SetUp: graphic 26 must give the sprite
        // "projectile_26".
        EXPECT_EQ(p->_sprite->sprite()->name, "projectile_" + std::to_string(row.graphic));
      }
    }
    Hitbox_AttackStat want = DB::AT_map.at(row.key);
    want.activation_ID = p->_hitbox->attack_stats.activation_ID;
    EXPECT_EQ(p->_hitbox->attack_stats, want);
    EXPECT_EQ(p->_hitbox->team_orientation, row.team);
    // Together with the next line this is a range check. Where life_random is 0 both bounds are
    // equal, and the life must match exactly.
    EXPECT_GE(p->_life_duration, row.life);
    EXPECT_LE(p->_life_duration, row.life + row.life_random);
    // The hitbox's own timer runs 0.1 s longer than the shot, for example 3.1 s for a life of 3 s,
    // so the shot's end comes first and not a hitbox that goes dead in flight.
    EXPECT_FLOAT_EQ(p->_hitbox->_time_til_deactivation, p->_life_duration + 0.1f);
    EXPECT_EQ(p->_state_phase, row.bounces);
    // A delayed hitbox keeps its collider off until the delay has passed.
    if (row.delay > 0.f) {
      EXPECT_FALSE(p->_bc->enabled());
      p->_rb->SetIsKinematic(true);
      // One millisecond past the delay, so the check does not depend on what happens exactly at
      // the boundary.
      E().Step(row.delay + 0.001f);
      EXPECT_TRUE(p->_bc->enabled());
    }
    p->_CleanUp();
  }
}

TEST_F(ProjectileTest, TheRewrittenKindsKeepTheRequestedKindsRecordLifeAndTrail) {
  ProjectileLogic* rock = Shot(PT::Q1_SLING_ROCK_0);
  // The kind is replaced during set-up, yet record, life and bounces stay those of the requested
  // kind: 1.5 s and no bounces here, where a plain Q1_SLING_ROCK has 4 s and 3.
  EXPECT_EQ(rock->projectile_type, PT::Q1_SLING_ROCK);
  EXPECT_EQ(rock->_hitbox->attack_stats.damage_amount, DB::AT_map.at("alex_sling_rock").damage_amount);
  EXPECT_FLOAT_EQ(rock->_life_duration, 1.5f);
  EXPECT_EQ(rock->_state_phase, 0);

  ProjectileLogic* spit = Shot(PT::Q1_ACID_SPIT_V2);
  EXPECT_EQ(spit->projectile_type, PT::Q1_ACID_SPIT);
  EXPECT_EQ(spit->GraphicEffectFn, &ProjectileLogic::_GraphicEffect_Smoke);
  EXPECT_EQ(spit->_fx_color, "00ff00");
  EXPECT_EQ(spit->_fx_dir, DIRECTION::UP);
  spit->SetMovement(MOVE::STRAIGHT, {0, 0}, 0, 0, 0, true, 0, 0);
  // Set-up does not reset this counter, so it is zeroed by hand. The smoke then comes on the
  // fourth step.
  spit->_misc_graphic_counter = 0;
  Steps(4);
  EXPECT_EQ(Clouds("00ff00"), 1);
}

TEST_F(ProjectileTest, TheBigBulletsShowOnlyTheirOwnGraphic) {
  for (auto [kind, anim] : {std::pair{PT::Q1_MOTHER_BULLET, 34}, std::pair{PT::Q1_VARIDI_BULLET, 19}}) {
    ProjectileLogic* p = Shot(kind);
    EXPECT_EQ(p->_anim->GetInteger(GL::anim), anim);
    EXPECT_EQ(p->_debug_anim_id, anim);
  }
}

TEST_F(ProjectileTest, APooledShotCarriesOnlyWhatTheChainDoesNotSet) {
  ProjectileLogic* p = Shot(PT::Q1_TURRET_BULLET);  // a trail, a box, a light-less bullet
  // Leaves recognisable values behind: a parabolic motion, velocity (3, 4) and a spin of 12. The
  // checks below look for exactly these in the next shot.
  p->SetMovement(MOVE::GRAVITY_THROWN, {3, 4}, 45, 0, -15, true, 12, 0);
  p->_CleanUp();
  ProjectileLogic* q = Shot(PT::NONE);
  ASSERT_EQ(q, p);                         // the pool hands the same object out again
  EXPECT_EQ(q->GraphicEffectFn, nullptr);  // trail cleared by the reset
  // Shot() did not call SetMovement, so the thrown motion of the previous flight is still in
  // place. A caller that leaves out that call gets a shot flying on old data.
  EXPECT_EQ(q->MovementFn, &ProjectileLogic::_MoveFn_Parabolic);
  EXPECT_EQ(q->_velocity, (eng::Vec2{3, 4}));
  EXPECT_FLOAT_EQ(q->_rotate_each_frame, 12.f);
  EXPECT_TRUE(q->_bc->enabled());  // NONE keeps the previous collider
  // The colour outlives the cleared trail function. It has no effect until a kind installs a trail
  // again, and such a kind must set its own colour if it needs one.
  EXPECT_EQ(q->_fx_color, "ff0000");
  ProjectileLogic* light = Shot(PT::BLUE_LASER_BEAM);
  ASSERT_NE(light->proj_light, nullptr);
  EXPECT_EQ(light->proj_light->transform().parent(), &light->transform());
  // The bulb's object is fetched now because the clean-up sets proj_light to null. The light is
  // pooled too and has to go back along with its shot.
  eng::Object* bulb = light->proj_light->gameObject();
  light->_CleanUp();
  EXPECT_EQ(light->proj_light, nullptr);
  EXPECT_TRUE(E().pools().IsRecycled(bulb));
}

// ---- flight ----

TEST_F(ProjectileTest, TheGroundCheckCountsConsecutiveStepsOfTheCentreInsideGround) {
  Rock({10, 5}, {2, 2});
  // Through rock: a record that passes through ground is never ended by the check.
  ProjectileLogic* star = Straight(PT::Q1_BOSS_STAR, {0, 0}, {10, 5, 0});
  ASSERT_EQ(star->_hitbox->attack_stats.proj_rxn_to_ground, Hitbox_PROJ_RXN_TO_GROUND::NO_RXN_PASS_THRU);
  // 0.6 s is far below the star's life of 5 s, so an end here could not be put down to age.
  Steps(30);
  EXPECT_FALSE(Ended(star));
  star->_CleanUp();

  // Two steps in, one out, two in: no end; the third step in a row ends it.
  ProjectileLogic* p = Straight(PT::Q1_KOBOLD_BULLET, {0, 0}, {10, 5, 0});
  ASSERT_NE(p->_hitbox->attack_stats.proj_rxn_to_ground, Hitbox_PROJ_RXN_TO_GROUND::NO_RXN_PASS_THRU);
  // Without this the hitbox could react to the rock first, and the test could not tell which of
  // the two ended the shot.
  HitboxIgnoresGround(p);
  Steps(2);
  // Moving the shot out for a single step must clear the count. If it merely paused, the next two
  // steps inside would bring it to four and end the shot early.
  p->transform().SetPosition({0, 5, 0});
  Steps(1);
  EXPECT_EQ(p->_frames_clipping_thru_ground, 0);
  p->transform().SetPosition({10, 5, 0});
  Steps(2);
  EXPECT_FALSE(Ended(p));
  Steps(1);
  EXPECT_TRUE(Ended(p));

  // A wide shot whose centre stays outside ground is never ended by it.
  ProjectileLogic* wood = Straight(PT::Q1_HARPY_WOOD, {0, 0}, {10, 6.3f, 0});
  HitboxIgnoresGround(wood);
  // Guards the test itself: it confirms that ground really lies under the lower part of the box,
  // so surviving means that only the centre counts.
  ASSERT_TRUE(eng::Physics2D::OverlapArea({9.6f, 5.9f}, {10.4f, 6.2f}, GL::mask_GROUND));
  Steps(30);
  EXPECT_FALSE(Ended(wood));
}

TEST_F(ProjectileTest, AShotEndedByTheGroundCheckAsItsLifeRunsOutEndsOnce) {
  Rock({10, 5}, {2, 2});
  ProjectileLogic* p = Straight(PT::Q1_SLING_ROCK, {0, 0}, {10, 5, 0});
  HitboxIgnoresGround(p);
  Steps(2);
  // Two steps inside ground are already counted, so the next step is the third one and also
  // outlasts this life. Both reasons to end fall into the same step.
  p->_life_duration = 0.01f;
  Steps(1);
  EXPECT_TRUE(Ended(p));
  // White is the colour of the puff a shot gives off when its life runs out. None may appear,
  // because the ground check has already ended the shot and the life branch must not run after it.
  EXPECT_EQ(Clouds(GL::white_color), 0);  // the end-of-life puff did not follow
}

TEST_F(ProjectileTest, TheMotions) {
  // Straight and thrown.
  ProjectileLogic* s = Straight(PT::Q1_KOBOLD_BULLET, {5, -2});
  ProjectileLogic* g =
      Shot(PT::Q1_WHELP_ROCK)->SetMovement(MOVE::GRAVITY_THROWN, {2, 6}, 0, 0, -15, true, 0, 0);
  Steps(10);
  // Ten steps are 0.2 s: x = 5 * 0.2 = 1 and y = 5 - 2 * 0.2 = 4.6.
  EXPECT_NEAR(s->transform().position().x, 1.f, 1e-3f);
  EXPECT_NEAR(s->transform().position().y, 4.6f, 1e-3f);
  // Gravity takes 15 * 0.2 = 3 off the upward speed, leaving 3, while the sideways speed stays 2
  // and gives x = 0.4.
  EXPECT_NEAR(g->_velocity.y, 6.f - 15.f * 0.2f, 1e-4f);
  EXPECT_NEAR(g->transform().position().x, 0.4f, 1e-3f);

  // Build-up: a factor of 1 keeps 1 % of the goal; a factor above 1 snaps to the goal.
  ProjectileLogic* slow =
      Shot(PT::Q1_KOBOLD_BULLET)->SetMovement(MOVE::STRAIGHT_BUILDUP, {10, 0}, 0, 0, 1.f, true, 0, 0);
  ProjectileLogic* fast =
      Shot(PT::Q1_KOBOLD_BULLET)->SetMovement(MOVE::STRAIGHT_BUILDUP, {0, 10}, 0, 0, 1.5f, true, 0, 0);
  // The build-up starts at 1 % of the goal before any step has run: 10 * 0.01 = 0.1.
  EXPECT_FLOAT_EQ(fast->_velocity.y, 0.1f);
  Steps(20);
  EXPECT_FLOAT_EQ(slow->_velocity.x, 0.1f);
  // Twenty steps at the unchanged 0.1 units/s: 0.4 s * 0.1 = 0.04.
  EXPECT_NEAR(slow->transform().position().x, 0.04f, 1e-4f);
  // An exact comparison: the velocity lands on the goal itself and does not overshoot it.
  EXPECT_EQ(fast->_velocity, (eng::Vec2{0, 10}));

  // The sprite spins, the body does not.
  ProjectileLogic* spun = Shot(PT::Q1_BOSS_STAR)->SetMovement(MOVE::STRAIGHT, {0, 0}, 0, 20, 0, true, 10, 0);
  Steps(3);
  // The seventh argument is a spin in degrees per step, so three steps give 3 * 10 = 30 on the
  // sprite. The fourth argument, 20, is a fixed tilt of the root.
  EXPECT_FLOAT_EQ(spun->_sprite_transform->localEulerAngles().z, 30.f);
  EXPECT_FLOAT_EQ(spun->transform().localEulerAngles().z, 20.f);
}

TEST_F(ProjectileTest, SimulateForward) {
  ProjectileLogic* s = Straight(PT::Q1_KOBOLD_BULLET, {5, 0});
  // Advances the flight at once, without running the engine: 4 steps * 0.02 s * 5 units/s = 0.4.
  s->SimulateForward(4, false, 0.f);
  EXPECT_NEAR(s->transform().position().x, 0.4f, 1e-5f);
  // For a straight shot the last argument adds a fraction of steps: 2.5 * 0.02 * 5 = 0.25 on top
  // of the 0.4.
  s->SimulateForward(0, true, 2.5f);
  EXPECT_NEAR(s->transform().position().x, 0.65f, 1e-5f);
  EXPECT_FLOAT_EQ(s->_life_duration, 5.f);  // nothing else advances

  ProjectileLogic* g =
      Shot(PT::Q1_WHELP_ROCK)->SetMovement(MOVE::GRAVITY_THROWN, {2, 6}, 0, 0, -15, true, 0, 0);
  // A zero or negative step count must leave a thrown shot's velocity alone, even when a remainder
  // is passed along.
  for (int n : {0, -1}) {
    g->SimulateForward(n, true, 3.f);
    EXPECT_EQ(g->_velocity, (eng::Vec2{2, 6}));
  }
  g->SimulateForward(3, true, 10.f);
  // Three whole steps of gravity give 6 - 0.9 = 5.1. The remainder of 10 does not touch the
  // velocity; counted as steps it would have brought it down to 2.1.
  EXPECT_NEAR(g->_velocity.y, 6.f - 3 * 15.f * kStep, 1e-4f);
}

TEST_F(ProjectileTest, TrailsEmitOnTheirCountsAndTheCountSurvivesSetUp) {
  ProjectileLogic* lava = Straight(PT::Q1_LAVA_ROCK, {0, 0});
  // The counter may hold any value from earlier use, so a known start is needed. The lava rock
  // then smokes on steps 4 and 8.
  lava->_misc_graphic_counter = 0;
  Steps(3);
  EXPECT_EQ(Clouds("ff0000"), 0);
  Steps(1);
  EXPECT_EQ(Clouds("ff0000"), 1);
  Steps(4);
  EXPECT_EQ(Clouds("ff0000"), 2);
  // Three steps past the last cloud leave the counter at 3, one short of the next. That is the
  // value the following shot inherits.
  Steps(3);
  lava->_CleanUp();
  // The next shot from the same object emits on its first step.
  ProjectileLogic* next = Straight(PT::Q1_ARBOAR_SPORE, {0, 0});
  ASSERT_EQ(next, lava);
  EXPECT_EQ(next->_misc_graphic_counter, 3);
  Steps(1);
  EXPECT_EQ(Clouds(GL::white_color), 1);
}

TEST_F(ProjectileTest, TheShardAndTheVShotTrailInColoursOfTheirOwn) {
  // A previous use leaves a colour and a direction behind.
  ProjectileLogic* p = Straight(PT::Q1_SHRAPNEL, {0, 0});
  // Puts the shrapnel's trail settings into the pool. The shard gets the same object, so it must
  // overwrite both colour and direction rather than rely on defaults.
  p->_CleanUp();
  ProjectileLogic* shard = Shot(PT::PHALANX_CLUSTER_SHARD);
  ASSERT_EQ(shard, p);
  EXPECT_EQ(shard->_fx_color, GL::cyan_color);
  EXPECT_EQ(shard->_fx_dir, DIRECTION::NONE);
  shard->_CleanUp();
  ProjectileLogic* v = Shot(PT::PHALANX_V_SHOT);
  EXPECT_EQ(v->_fx_color, "ffd101");
  EXPECT_EQ(v->_fx_dir, DIRECTION::NONE);
}

// The player as the homing shots see it: a transform.
struct PlayerAt : IVizuScript {
  // Not owned. It points at the transform of an object the test creates, and must be set before a
  // shot steers by it.
  eng::Transform* at = nullptr;
  void SetVizuModeOnLevelLoad(VIZU_MODE) override {}
  void SendVizuCommand(VIZU_CMD, float) override {}
  eng::Transform* GetTransform() override { return at; }
  bool QueryStatus(VIZU_QUERY_STATUS) override { return false; }
  void InformVizuOfJumpRxn(VIZU_JUMP_RXN, eng::Vec3) override {}
};

TEST_F(ProjectileTest, SteeringTurnsFivePercentTowardThePlayerAtConstantSpeed) {
  PlayerAt player;
  player.at = &E().CreateObject("Vizu")->transform();
  player.at->SetPosition({0, 15, 0});
  // A global pointer to a local object, so it has to be in place before the first steering call
  // and cleared before the test returns.
  QM2::vizu_script = &player;
  ProjectileLogic* p = Straight(PT::Q1_KOBOLD_BULLET, {15, 0}, {0, 5, 0});
  // Returns the direction to the player, not that of the new velocity: the player is straight
  // above, hence 90 degrees, although the shot has barely turned.
  EXPECT_FLOAT_EQ(p->_SteerTowardVizu(15.f), 90.f);
  EXPECT_NEAR(p->_velocity.x, 14.25f, 1e-4f);  // 5 % of the way to (0, 15)
  EXPECT_NEAR(p->_velocity.y, 0.75f, 1e-4f);
  p->_velocity = {-3, -1};  // slow and away: the speed comes back at once
  p->_SteerTowardVizu(15.f);
  // Speed here means |x| + |y|, not the vector's length. The 5 % turn alone would give (-2.85,
  // -0.2), a sum of 3.05, which is then scaled up to 15.
  EXPECT_NEAR(std::fabs(p->_velocity.x) + std::fabs(p->_velocity.y), 15.f, 1e-4f);
  // Each turn leaves 95 % of the sideways part, and 0.95 to the power 200 is about 0.000035, so
  // less than 0.001 of 15 remains. The shot does not move, so the target direction stays fixed.
  for (int i = 0; i < 200; ++i) p->_SteerTowardVizu(15.f);
  EXPECT_NEAR(p->_velocity.x, 0.f, 1e-3f);
  EXPECT_NEAR(p->_velocity.y, 15.f, 1e-3f);
  // The player object dies with this test; left in place, the pointer would dangle for whichever
  // test runs next.
  QM2::vizu_script = nullptr;
}

}  // namespace
}  // namespace qmtest

namespace qmtest {
namespace {

// A pooled shot's next life starts clean: the spit's growth and a wobble of the last life end with
// it, whether it ended by itself or was recycled by a room load.
TEST_F(ProjectileTest, ARecycledShotRespawnsWithoutItsLastLifesGrowthOrWobble) {
  // Taken before the spit exists, so the later comparison shows that the growth tween is gone and
  // not merely finished with its effect.
  const int tweens_before = E().tweens().ActiveCount();
  ProjectileLogic* spit = Shot(PT::Q1_SLIME_BOSS_SPIT_1);
  eng::Transform* sprite = spit->_sprite_transform;
  Frames(12);  // 0.2 s of the 0.5 s growth
  // These two checks make sure the clean-up interrupts the growth midway. With a growth not yet
  // begun or already complete, the test would prove nothing.
  ASSERT_GT(sprite->localScale().x, 0.3f);
  ASSERT_LT(sprite->localScale().x, 0.95f);
  spit->_CleanUp();
  ProjectileLogic* next = Shot(PT::Q1_JAVELIN);
  ASSERT_EQ(next, spit);  // the same pooled object
  EXPECT_EQ(sprite->localScale(), (eng::Vec3{1, 1, 1}));
  EXPECT_EQ(E().tweens().ActiveCount(), tweens_before);
  // A tween still running would write the scale again on one of these frames, even if the respawn
  // had just set it to 1.
  Frames(6);
  EXPECT_EQ(sprite->localScale(), (eng::Vec3{1, 1, 1}));
  next->_CleanUp();

  // A wobbling bullet recycled by a room load (no end of its own), then spawned as a javelin.
  ProjectileLogic* bullet = Shot(PT::Q1_DURI_FRUIT_BULLET);
  Frames(6);
  // Confirms that the wobble is really running before the recycle; otherwise the zero below would
  // hold trivially.
  EXPECT_EQ(juice->ActiveSlaves(), 1);
  // Returns the object to the pool without a call to the shot's _CleanUp, so the wobble has to be
  // stopped by the recycling or by the next set-up.
  E().pools().RecycleAll("Projectile");
  ProjectileLogic* javelin = Shot(PT::Q1_JAVELIN);
  ASSERT_EQ(javelin, bullet);
  EXPECT_EQ(juice->ActiveSlaves(), 0);
  Frames(6);
  EXPECT_EQ(bullet->_sprite_transform->localScale(), (eng::Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace qmtest
