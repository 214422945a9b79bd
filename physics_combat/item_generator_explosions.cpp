// Explosions: the sixteen kinds as data, and the steps every kind runs.
#include <array>
#include <optional>
#include <span>
#include <string>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"

namespace {

using C = ParticleGenerator_C_PART;
using TEAM = Hitbox_TEAM_ORIENTATION;
using Kind = ItemGenerator::COMPLEX_THING;

// One particle emission: kind, place (here, or an offset from the position's x and y with z 0),
// intensity, deviation, direction and colour (null: the particle's own).
struct Emission {
  // Rows are filled by position, so the order of these fields must match the tables below.
  C kind;
  // When true the position is used whole, its z included, and offset is ignored.
  bool here;
  eng::Vec2 offset;
  int intensity;
  eng::Vec2 deviation;
  DIRECTION dir;
  const char* color;
};

// What happens after the hitbox: nothing more, two javelin projectiles, or a delayed script
// command that throws the fragments. A graphics-only explosion never gets this far.
enum class FollowUp { NONE, JAVELIN_SPARKS, STAGE_2 };

// The rows in Kinds() are positional as well: a field added or moved here shifts the values of
// every row behind it, sometimes without a compile error, since many neighbours are plain numbers
// or flags.
struct Explosion {
  float shake;             // camera shake seconds
  // Any value from 0 up is played as a common sound, and uncommon is then null in the rows. With
  // -1 the name in uncommon must be set.
  int common_slot;         // -1: the uncommon sound
  const char* uncommon;    // uncommon sound name
  bool sound_at_hub;       // the sound plays at the hub's own position
  float blend;             // spatial blend
  float pitch, pitch_dev;  // M_RandomPitch(pitch, pitch_dev); a deviation of 0 plays `pitch` as it is
  bool light;
  eng::Color light_color;
  float light_peak;
  bool light_always;  // shown even where the level forbids extra lights
  bool ring;
  bool alert;
  float radius;  // the borrowed circle hitbox
  TEAM team;
  // Must exist in DB::AT_map. It is looked up only when the explosion really hits, so a wrong key
  // goes unnoticed in graphics-only use.
  const char* key;  // attack record in DB::AT_map
  FollowUp follow_up;
  // Spelled as in COMPLEX_THING_names, because it is pasted into a SPAWN_explosion command. Null
  // unless follow_up is STAGE_2.
  const char* stage_2;  // the kind that stage 2 spawns
  // Only a view; the emissions belong to the arrays below, which live as long as the program.
  std::span<const Emission> particles;
};

constexpr eng::Color kCyan{0, 1, 1, 1};
constexpr eng::Color kRed{1, 0, 0, 1};
// Computed by a call, so it is not constexpr. The table that uses it is a function-local static
// built on the first explosion, after this value is ready, provided no static initialiser sets off
// an explosion.
const eng::Color kPurple = GL::C_HexToColor("c20ef4", 255);
constexpr eng::Vec2 kZero{0, 0};
constexpr eng::Vec2 kOne{1, 1};
constexpr eng::Vec2 kNine{0.9f, 0.9f};

// Shared by the first three kinds, so a change here shows in all of them.
constexpr Emission kBombParticles[] = {
    {C::Q1_CLOUD, true, {}, 2, kOne, DIRECTION::UP, "e98c1d"},
    {C::Q1_CLOUD, true, {}, 4, kNine, DIRECTION::UP, "ed1c24"},
    {C::POW_BLASTS, true, {}, 1, kZero, DIRECTION::RIGHT, nullptr},
    {C::SPARK_RAYS, true, {}, 2, kZero, DIRECTION::UP, "fff200"},
};
constexpr Emission kJavelinParticles[] = {
    {C::Q1_CLOUD, true, {}, 4, kNine, DIRECTION::UP, "ffffff"},
    {C::Q1_CLOUD, true, {}, 0, kNine, DIRECTION::UP, "00ffff"},
    {C::POW_BLASTS, true, {}, 1, kZero, DIRECTION::NONE, "6dcff6"},
    {C::SPARK_RAYS, true, {}, 2, kZero, DIRECTION::UP, "00ffff"},
};
// Shared by kinds 4 to 7, which differ in attack key and, for kind 6, in having the ring.
constexpr Emission kMissileParticles[] = {
    {C::Q1_CLOUD, true, {}, 2, kOne, DIRECTION::UP, "ff395a"},
    {C::Q1_CLOUD, true, {}, 4, kNine, DIRECTION::UP, "ee1c24"},
    {C::POW_BLASTS, true, {}, 1, kZero, DIRECTION::RIGHT, nullptr},
    {C::SPARK_RAYS, true, {}, 2, kZero, DIRECTION::UP, "ee1c24"},
};
// Four clouds form a cross around the centre, 0.75 above and below and 1.1 to each side, while the
// blast and the rays stay at the centre. The offset clouds get z 0, the other two keep the
// position's z.
constexpr Emission kShrapnelParticles[] = {
    {C::Q1_CLOUD, false, {0, 0.75f}, 2, kOne, DIRECTION::UP, "f26522"},
    {C::Q1_CLOUD, false, {0, -0.75f}, 2, kOne, DIRECTION::UP, "f26522"},
    {C::Q1_CLOUD, false, {-1.1f, 0}, 4, kNine, DIRECTION::UP, "252525"},
    {C::Q1_CLOUD, false, {1.1f, 0}, 4, kNine, DIRECTION::UP, "252525"},
    {C::POW_BLASTS, true, {}, 3, kZero, DIRECTION::RIGHT, nullptr},
    {C::SPARK_RAYS, true, {}, 3, kZero, DIRECTION::UP, "fff200"},
};
constexpr Emission kPhalanxParticles[] = {
    {C::Q1_CLOUD, true, {}, 4, kNine, DIRECTION::UP, "ffffff"},
    {C::POW_BLASTS, true, {}, 3, kZero, DIRECTION::RIGHT, nullptr},
    {C::SPARK_RAYS, true, {}, 3, kZero, DIRECTION::UP, "00ff00"},
    {C::SPARK_RAYS, true, {}, 3, kZero, DIRECTION::UP, "00ffff"},
};
// The same cross as the shrapnel blast, in other colours.
constexpr Emission kBugParticles[] = {
    {C::Q1_CLOUD, false, {0, 0.75f}, 2, kOne, DIRECTION::UP, "00a651"},
    {C::Q1_CLOUD, false, {0, -0.75f}, 2, kOne, DIRECTION::UP, "00a651"},
    {C::Q1_CLOUD, false, {-1.1f, 0}, 4, kNine, DIRECTION::UP, "00ff00"},
    {C::Q1_CLOUD, false, {1.1f, 0}, 4, kNine, DIRECTION::UP, "00ff00"},
    {C::POW_BLASTS, true, {}, 3, kZero, DIRECTION::RIGHT, nullptr},
    {C::SPARK_RAYS, true, {}, 3, kZero, DIRECTION::UP, "00ffff"},
};
constexpr Emission kMotherParticles[] = {
    {C::Q1_CLOUD, true, {}, 2, kOne, DIRECTION::UP, "da38ff"},
    {C::Q1_CLOUD, true, {}, 4, kNine, DIRECTION::UP, "b205fc"},
    {C::POW_BLASTS, true, {}, 1, kZero, DIRECTION::RIGHT, nullptr},
    {C::SPARK_RAYS, true, {}, 2, kZero, DIRECTION::UP, "ed1cdf"},
};
// Follows the javelin's emissions, with the clouds' deviation widened from 0.9 to 1.5.
constexpr Emission kClusterParticles[] = {
    {C::Q1_CLOUD, true, {}, 4, {1.5f, 1.5f}, DIRECTION::UP, "ffffff"},
    {C::Q1_CLOUD, true, {}, 0, {1.5f, 1.5f}, DIRECTION::UP, "00ffff"},
    {C::POW_BLASTS, true, {}, 1, kZero, DIRECTION::NONE, "6dcff6"},
    {C::SPARK_RAYS, true, {}, 2, kZero, DIRECTION::UP, "00ffff"},
};

// Kinds 9, 11 and 13 (stage 2) only throw fragments; their rows are never read.
const std::array<Explosion, 16>& Kinds() {
  // clang-format off
  static const std::array<Explosion, 16> kinds{{
      {0.25f, 27, nullptr, false, 0.8f, 1, 0.15f, true, GL::color_orange, 5.5f, false, false, true, 1.4f, TEAM::NEUTRAL, "q1_bomb", FollowUp::NONE, nullptr, kBombParticles},
      {0.25f, 27, nullptr, false, 0.8f, 1, 0.15f, true, GL::color_orange, 5.5f, false, false, true, 1.4f, TEAM::NEUTRAL, "q1_remote_bomb", FollowUp::NONE, nullptr, kBombParticles},
      {0.25f, 27, nullptr, false, 0.8f, 1, 0.15f, true, GL::color_orange, 5.5f, false, false, true, 1.4f, TEAM::NEUTRAL, "q1_moth_bomb", FollowUp::NONE, nullptr, kBombParticles},
      {0.25f, 104, nullptr, false, 0.8f, 1, 0.1f, true, kCyan, 5.5f, false, false, true, 1.4f, TEAM::FRIENDLY, "q1_javelin_bomb", FollowUp::JAVELIN_SPARKS, nullptr, kJavelinParticles},
      {0.25f, 114, nullptr, false, 0.5f, 1, 0.1f, true, kRed, 5.5f, false, true, false, 1.6f, TEAM::NEUTRAL, "q1_kobold_missile_explosion", FollowUp::NONE, nullptr, kMissileParticles},
      {0.25f, 114, nullptr, false, 0.5f, 1, 0.1f, true, kRed, 5.5f, false, true, false, 1.6f, TEAM::NEUTRAL, "q1_kobold_missile_explosion2", FollowUp::NONE, nullptr, kMissileParticles},
      {0.25f, 114, nullptr, false, 0.5f, 1, 0.1f, true, kRed, 5.5f, false, true, true, 1.6f, TEAM::NEUTRAL, "q1_vizu_missile_explosion", FollowUp::NONE, nullptr, kMissileParticles},
      {0.25f, 114, nullptr, false, 0.5f, 1, 0.1f, true, kRed, 5.5f, false, true, false, 1.6f, TEAM::NEUTRAL, "q1_cutscene_explosion", FollowUp::NONE, nullptr, kMissileParticles},
      {0.25f, -1, "shrapnel_bomb", false, 0.8f, 1, 0.15f, true, GL::color_orange, 5.5f, false, false, false, 1.8f, TEAM::NEUTRAL, "q1_shrapnel_blast", FollowUp::STAGE_2, "Q1_SHRAPNEL_BOMB_2", kShrapnelParticles},
      {},
      {0.125f, -1, "shrapnel_bomb", false, 0.8f, 1, 0.15f, false, {}, 0, false, false, false, 1.8f, TEAM::ENEMY, "q1_phalanx_bomb", FollowUp::STAGE_2, "Q1_PHALANX_BOMB_2", kPhalanxParticles},
      {},
      {0.25f, -1, "bomb_bug_explode", false, 0.6f, 1, 0, true, GL::color_orange, 5.5f, false, false, false, 1.8f, TEAM::NEUTRAL, "q1_bug_blast", FollowUp::STAGE_2, "Q1_BUG_BOMB_2", kBugParticles},
      {},
      {0.25f, -1, "mother_missile", true, 0.2f, 0.65f, 0.1f, true, kPurple, 7.5f, false, true, false, 1.6f, TEAM::NEUTRAL, "q1_mother_missile_exp", FollowUp::NONE, nullptr, kMotherParticles},
      {0.25f, -1, "mother_missile", true, 0.2f, 0.65f, 0.1f, true, kCyan, 5.5f, true, true, false, 1.4f, TEAM::ENEMY, "q1_phalanx_cluster", FollowUp::NONE, nullptr, kClusterParticles},
  }};
  // clang-format on
  return kinds;
}

// Does nothing without a particle service, so callers need no test of their own. An empty colour
// leaves the particle its own.
void Emit(C kind, eng::Vec3 at, int intensity, eng::Vec2 deviation, DIRECTION dir,
          std::optional<std::string> color) {
  if (QM2::services.particles)
    QM2::services.particles->GenerateCustomParticles(kind, at, intensity, deviation, dir, std::move(color),
                                                     false);
}

}  // namespace

void ItemGenerator::CreateExplosion(COMPLEX_THING complex_thing, eng::Vec3 position, bool graphics_only) {
  const int k = static_cast<int>(complex_thing);
  // An enum class value can hold any int, for instance after a cast from a number, so the range is
  // checked before it indexes the table.
  if (k < 0 || k > 15) return;
  // These three must leave before the table is read, since their rows are empty. They throw
  // fragments only, with no shake, sound or hitbox, and graphics_only is not consulted for them.
  if (complex_thing == COMPLEX_THING::Q1_SHRAPNEL_BOMB_2 ||
      complex_thing == COMPLEX_THING::Q1_PHALANX_BOMB_2 || complex_thing == COMPLEX_THING::Q1_BUG_BOMB_2) {
    _ExplosionFragments(complex_thing, position);
    return;
  }
  const Explosion& e = Kinds()[static_cast<size_t>(k)];
  // 1. shake, 2. sound, 3. light, 4. particles, 5. ring, 6. alert.
  if (QM2::camera_control) QM2::camera_control->ActionShake(e.shake, 0.0625f, 2, 0, false);
  // A deviation of 0 skips the call altogether, as for kind 12, which plays at exactly 1. The
  // pitch is worked out even when there is no sound generator.
  const float pitch = e.pitch_dev != 0.f ? GL::M_RandomPitch(e.pitch, e.pitch_dev) : e.pitch;
  const eng::Vec3 sound_at = e.sound_at_hub ? transform().position() : position;
  if (QM2::sound_g) {
    if (e.common_slot >= 0)
      QM2::sound_g->PlayCommonSfx(e.common_slot, sound_at, 1.f, e.blend, pitch, 0.f);
    else
      QM2::sound_g->PlayUncommonSfx(e.uncommon, sound_at, 1.f, e.blend, pitch, 0.f);
  }
  // The last argument is the reverse of light_always: true makes the light obey the level's ban on
  // extra lights.
  if (e.light && QM2::juicer)
    QM2::juicer->J_BurstLight2(e.light_color, position, 0.5f, 0.f, e.light_peak, -4.f, 9.f,
                               eng::Ease::OutQuad, nullptr, !e.light_always);
  for (const Emission& m : e.particles) {
    eng::Vec3 at = m.here ? position : eng::Vec3{position.x + m.offset.x, position.y + m.offset.y, 0};
    Emit(m.kind, at, m.intensity, m.deviation, m.dir,
         m.color ? std::optional<std::string>(m.color) : std::nullopt);
  }
  if (e.ring) {
    // A random start turns the ring differently each time; the four clouds then sit a quarter turn
    // apart on a circle of radius 1.75. A draw of 0.25 starts at 90 and places them at 180, 270,
    // 360 and 450. Kinds without a ring make no draw here.
    float a = 360.f * eng::engine().random().Value();
    for (int i = 0; i < 4; ++i) {
      a += 90.f;
      eng::Vec2 p = GL::M_GetPointOnCircle(position, 1.75f, a);
      Emit(C::Q1_CLOUD, {p.x, p.y, 0}, -1, {0.7f, 0.7f}, DIRECTION::UP, std::string("ff395a"));
    }
  }
  if (e.alert) GL::E_AlertNearbyAllies(911, position, {20, 20});
  // Everything up to here, the alert included, also happens for a graphics-only explosion. What
  // follows can do damage or spawn more objects.
  if (graphics_only) return;
  // 8. the hitbox, 9. the follow-up.
  BorrowHitbox(0.1f, false, position, {e.radius, e.radius}, TableAt(DB::AT_map, e.key), nullptr, e.team, 0.f);
  // Two projectiles leave the same point with vertical speeds of 30 and -30. The type is set
  // before the movement, as it is for the fragments.
  if (e.follow_up == FollowUp::JAVELIN_SPARKS) {
    for (float vy : {30.f, -30.f})
      SummonProjectile(position)
          ->SetProjectileType(ProjectileLogic::PROJECTILE_TYPE::Q1_JAV_PARTICLE, nullptr)
          ->SetMovement(ProjectileLogic::PROJECTILE_MOVE::STRAIGHT, {0, vy}, 90.f, 90.f, 0.f, true, 0.f, 0.f);
  } else if (e.follow_up == FollowUp::STAGE_2) {
    // The second stage goes through the script runner to get its delay. Kind 8 at (2.5, -1.5)
    // yields "DELAY,0.1|SPAWN_explosion,Q1_SHRAPNEL_BOMB_2,vec3(2.5/-1.5/0)", which comes back to
    // CreateExplosion and ends in _ExplosionFragments. The vector uses '/' because ',' separates
    // the arguments, and z is always 0.
    std::string text = std::string("DELAY,0.1|SPAWN_explosion,") + e.stage_2 + ",vec3(" +
                       eng::FormatFloatRoundTrip(position.x) + "/" + eng::FormatFloatRoundTrip(position.y) +
                       "/0)";
    // The place travels inside the text, so the position argument is just zero. Without a script
    // runner the second stage doesn't happen.
    if (QM2::services.gis_process_instructions) QM2::services.gis_process_instructions(text, {0, 0, 0});
  }
}

// Throws a fan of projectiles from left to right; the loop index sets both where a fragment starts
// and which way it flies.
void ItemGenerator::_ExplosionFragments(COMPLEX_THING kind, eng::Vec3 position) {
  using P = ProjectileLogic::PROJECTILE_TYPE;
  eng::Random& r = eng::engine().random();
  const bool bug = kind == COMPLEX_THING::Q1_BUG_BOMB_2;
  // The bug blast uses only the three inner places, 1 to 3; the other two kinds use all five.
  const int first = bug ? 1 : 0, last = bug ? 3 : 4;
  for (int i = first; i <= last; ++i) {
    // Two draws for each fragment in a fixed order: six for the bug blast, ten for the others.
    // Changing this shifts later results of the shared random source.
    float r1 = r.Value();
    float r2 = r.Value();
    // The base runs from -10 at index 0 through 0 at index 2 to 10 at index 4, and the draw moves
    // it by up to 3 either way.
    float vx = 5.f * static_cast<float>(i) - 10.f + (6.f * r1 - 3.f);
    // For draws between 0 and 1 this gives 6 to 14 for the bug blast, 3 to 9 for the two outer
    // fragments of the others, and 10 to 22 for their inner three, so the middle of the fan flies
    // highest.
    float vy = bug ? 8.f * r2 + 6.f : (i == 0 || i == 4) ? 6.f * r2 + 3.f : 12.f * r2 + 10.f;
    // The last choice is a fallback: another kind sent here would get the phalanx fragments and,
    // below, their turn of -25.
    P type = bug                                         ? P::Q1_ACID_SPIT_V2
             : kind == COMPLEX_THING::Q1_SHRAPNEL_BOMB_2 ? P::Q1_SHRAPNEL
                                                         : P::PHALANX_SHRAPNEL;
    float turn = bug ? -7.f : kind == COMPLEX_THING::Q1_SHRAPNEL_BOMB_2 ? -15.f : -25.f;
    // Starting points lie half a unit apart, from 1 left of the centre at index 0 to 1 right of it
    // at index 4. The flag vx > 0 follows the final speed, so a middle fragment can go either way.
    SummonProjectile({position.x - 1.f + 0.5f * static_cast<float>(i), position.y, 0})
        ->SetProjectileType(type, nullptr)
        ->SetMovement(ProjectileLogic::PROJECTILE_MOVE::GRAVITY_THROWN, {vx, vy}, 90.f, 0.f, -22.f, vx > 0.f,
                      turn, 0.f);
  }
}
