// Projectile hit reactions: the dispatch by kind, water contact, the bounce, the javelin's scan and
// repel, and one reaction per family of kinds.
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/db.h"
#include "core/gl.h"
#include "core/i_vizu_script.h"
#include "core/projectile_services.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"

namespace {

using PT = ProjectileLogic::PROJECTILE_TYPE;
using C = ParticleGenerator_C_PART;
using D = DIRECTION;
using ST = Hitbox_ATK_STATUS;
using TEAM = Hitbox_TEAM_ORIENTATION;
using CT = ItemGenerator::COMPLEX_THING;
using Color = std::optional<std::string>;

// Taken as a value from 0 to 1: the scatter formulas below scale and shift it, so 40 × value − 20
// gives a spread of −20 to 20.
float Rand() { return eng::engine().random().Value(); }
float Now() { return eng::time().time; }
eng::Vec2 V2(eng::Vec3 v) { return {v.x, v.y}; }
eng::Vec3 V3(eng::Vec2 v) { return {v.x, v.y, 0.f}; }

// Without a particle service the call does nothing, so the reactions need no check of their own.
// The colour is taken by value and moved on, which lets callers pass a literal, a palette string
// or nothing.
void Fx(C kind, eng::Vec3 at, int intensity, eng::Vec2 deviation = {0, 0}, D dir = D::UP,
        Color color = std::nullopt) {
  if (QM2::services.particles)
    QM2::services.particles->GenerateCustomParticles(kind, at, intensity, deviation, dir, std::move(color),
                                                     false);
}
// The two overloads differ only in how the sound is named: a number goes to the common slots, a
// string to the uncommon sounds. The random pitch is drawn per call, so repeated impacts vary by
// the given deviation.
void Sfx(int slot, eng::Vec3 at, float pan, float pitch, float deviation) {
  if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(slot, at, 1.f, pan, GL::M_RandomPitch(pitch, deviation), 0.f);
}
void Sfx(const std::string& name, eng::Vec3 at, float pan, float pitch, float deviation) {
  if (QM2::sound_g)
    QM2::sound_g->PlayUncommonSfx(name, at, 1.f, pan, GL::M_RandomPitch(pitch, deviation), 0.f);
}
// The short camera shake of heavy impacts (0.125 s, intensity 0.0625, every 2 steps, both axes).
void ImpactShake() {
  if (QM2::camera_control) QM2::camera_control->ActionShake(0.125f, 0.0625f, 2, 0, false);
}
// A short bright light where a shot ends (0.4 s, range 5, z -2), skipped where the room forbids
// extra lights.
void SparkLight(const std::string& color, eng::Vec3 at, float intensity) {
  if (QM2::juicer)
    QM2::juicer->J_BurstLight2(GL::C_HexToColor(color, 255), at, 0.4f, 0.f, intensity, -2.f, 5.f,
                               eng::Ease::Linear, nullptr, true);
}
void Explode(CT kind, eng::Vec3 at) {
  if (QM2::item_gen) QM2::item_gen->CreateExplosion(kind, at, false);
}
// Throws up a loose remnant of the shot. The sideways speed runs from −9 to 9 and the upward speed
// from 7.5 to 15: a random value of 0.5 gives (0, 11.25), so the piece starts upward whichever way
// the shot flew.
void Carcass(int profile, eng::Vec3 at, bool faces_right) {
  if (QM2::item_gen)
    QM2::item_gen->CreateCarcass(profile, at, {18.f * Rand() - 9.f, 7.5f * Rand() + 7.5f}, true, faces_right,
                                 std::nullopt, std::nullopt);
}
// Leaves a hitbox at a point for 0.1 s, with its record looked up by key instead of taken from the
// projectile. The impact can therefore hurt with other values than the shot itself, and goes on
// after the projectile is recycled.
void BorrowCircle(eng::Vec3 at, eng::Vec2 size, const char* record, TEAM team) {
  if (QM2::item_gen)
    QM2::item_gen->BorrowHitbox(0.1f, false, at, size, ItemGenerator::TableAt(DB::AT_map, record), nullptr,
                                team, 0.f);
}
// Gives null when no level builder is registered, so callers test the object before asking it for
// a component.
eng::Object* RuntimeObject(LevelBuildLogic_RUNTIME_OBJ kind, eng::Vec3 at) {
  return QM2::services.level_builder ? QM2::services.level_builder->CreateObjectAtRuntime(kind, at) : nullptr;
}
// The velocity is handed to the creep along with its type; callers pass the shot's own velocity,
// or zero for a web left in mid-flight. If the builder or the hazard component is absent, no creep
// is set up.
void Creep(CreepLogic_CREEP_TYPE type, eng::Vec3 at, eng::Vec2 velocity) {
  if (eng::Object* o = RuntimeObject(LevelBuildLogic_RUNTIME_OBJ::Q1_CREEP, at))
    if (auto* creep = o->GetComponent<ICreepHazard>()) creep->SetCreep(type, velocity);
}

// Also true for the results a projectile hands itself, as these name no damaged party. Reactions
// use it to tell a hit on scenery or an expired life from a hit on a body.
bool NothingDamaged(const Hurtbox_AttackResult& r) { return r.damaged_party == nullptr; }
// The null test must come first: results from terrain or an expired life carry no damaged party to
// read a team from.
bool HitsPlayerSide(const Hurtbox_AttackResult& r) {
  return r.damaged_party && r.damaged_party->team_orientation == TEAM::FRIENDLY;
}
// This compares the whole mask and does not test a bit. A result whose mask held both ground and
// hurtbox would match neither of the two single-layer masks.
bool MaskIs(const Hurtbox_AttackResult& r, int mask) { return r.collided_layer_mask == mask; }
// Builds the result a projectile sends itself when its bounces are spent. The reaction of its kind
// then runs the same ending as for an expired life.
Hurtbox_AttackResult EndResult() {
  Hurtbox_AttackResult end{};
  end.atk_status = ST::PROJ_END;
  return end;
}

}  // namespace

// ---- dispatch ----

void ProjectileLogic::InformAttackResult(Hurtbox_AttackResult r) {
  // One fixed step can deliver several contacts. The first reaction that ends the shot sets this
  // flag through _CleanUp, so later results cannot repeat its explosion, loot or sounds.
  if (_cleaned_up) return;
  // The switch reads the stored kind, which a table row may replace through stored_as.
  // Q1_SLING_ROCK_0 and Q1_ACID_SPIT_V2 have no case here, so they must be stored as another kind
  // before a result arrives, or the default branch throws. A new kind needs a case for the same
  // reason.
  switch (projectile_type) {
    case PT::NONE:
      return;
    case PT::BLUE_LASER_BEAM:
      return _HandleBlueLaserRxn(r);
    case PT::VOLT_BALL:
      return _HandleVoltBallRxn(r, false);
    case PT::RED_LASER_BEAM:
      return _HandleVoltBallRxn(r, true);
    case PT::Q1_SLING_ROCK:
    case PT::Q1_SLING_ROCK_2:
      return _HandleSlingRockRxn(r);
    case PT::Q1_JAVELIN:
    case PT::Q1_JAVELIN_CHARGED:
      return _HandleJavelinRxn(r);
    case PT::Q1_SHADOW_JAVELIN:
      return _HandleShadowJavelinRxn(r);
    case PT::Q1_WHELP_ROCK:
    case PT::Q1_ARBOAR_ROCK:
    case PT::Q1_BOAR_ROCK:
    case PT::Q1_TROLL_ROCK:
      return _HandleEnemyRockRxn(r);
    case PT::Q1_BLOW_DART:
    case PT::Q1_CACTI_DART:
    case PT::Q1_MUTANT_DART:
    case PT::Q1_KNIGHT_ARROW:
    case PT::Q1_PLATE_ARROW:
    case PT::Q1_HARPY_FEATHER:
      return _HandleDartRxn(r);
    case PT::Q1_VIZU_ARROW:
    case PT::Q1_VIZU_ARROW_2:
    case PT::Q1_SHADOW_ARROW:
      return _HandleVizuArrowRxn(r);
    case PT::Q1_KNIGHT_JAVELIN:
      return _HandleKnightJavelinRxn(r);
    case PT::Q1_HARPY_ROCK:
      return _HandleHarpyDropRxn(r, 1);
    case PT::Q1_HARPY_WOOD:
      return _HandleHarpyDropRxn(r, 0);
    case PT::Q1_HARPY_BOMB:
      return _HandleHarpyDropRxn(r, 2);
    case PT::Q1_SHRAPNEL:
      return _HandleShrapnelRxn(r, true);
    case PT::PHALANX_SHRAPNEL:
      return _HandleShrapnelRxn(r, false);
    case PT::Q1_BIT_BOT_BULLET:
    case PT::Q1_TURRET_BULLET:
    case PT::PHALANX_V_SHOT:
    case PT::PHALANX_CLUSTER_SHARD:
      return _HandleBitBotBulletRxn(r, false);
    case PT::Q1_JAV_PARTICLE:
      return _HandleBitBotBulletRxn(r, true);
    case PT::Q1_SLIME_BOSS_SPIT_1:
      return _HandleSlimeBossSpitRxn(r, false);
    case PT::Q1_SLIME_BOSS_SPIT_2:
      return _HandleSlimeBossSpitRxn(r, true);
    case PT::Q1_ACID_SPIT:
      return _HandleAcidSpitRxn(r);
    case PT::Q1_LAVA_ROCK:
      return _HandleLavaRockRxn(r);
    case PT::Q1_CHANDELIER:
      return _HandleChandelierRxn(r);
    case PT::Q1_FIRE_SPIT:
      return _HandleFireSpitRxn(r);
    case PT::Q1_DURI_FRUIT_BULLET:
      return _HandleDuriFruitRxn(r);
    case PT::Q1_NINJA_STAR:
    case PT::Q1_BOSS_STAR:
      return _HandleNinjaStarRxn(r);
    case PT::Q1_FELL_ROCK:
    case PT::Q1_FELL_ROCK_2:
    case PT::Q1_FELL_ROCK_3:
      return _HandleFellRockRxn(r, std::nullopt);
    case PT::Q1_FELL_ROCK_4:
      return _HandleFellRockRxn(r, std::string("783d73"));
    case PT::Q1_DUG_ROCK:
      return _HandleDugRockRxn(r);
    case PT::Q1_BOSS_TOAD_BOULDER:
      return _HandleToadRockRxn(r, true);
    case PT::Q1_BOSS_TOAD_ROCK:
      return _HandleToadRockRxn(r, false);
    case PT::Q1_PERRO_POO:
      return _HandlePerroPooRxn(r);
    case PT::Q1_TROLL_NET:
    case PT::Q1_QUEEN_WEB:
    case PT::Q1_QUEEN_WEB_2:
      return _HandleNetRxn(r);
    case PT::Q1_ARBOAR_SPORE:
      return _HandleSporeRxn(r, true);
    case PT::Q1_ARBOAR_SPLINT:
      return _HandleSporeRxn(r, false);
    case PT::Q1_BORG_FIRE:
    case PT::Q1_SHADOW_ROCK:
      return _HandleBorgFireRxn(r);
    case PT::Q1_KOBOLD_BULLET:
    case PT::Q1_KOBOLD_BULLET_END:
    case PT::Q1_SCRAPPER_BULLET:
    case PT::Q1_SCRAPPER_BULLET_V2:
    case PT::Q1_MOTHER_BULLET:
    case PT::Q1_VARIDI_BULLET:
    case PT::Q1_PLATE_LASER:
    case PT::Q1_WRECKER_LASER:
    case PT::Q1_STELLANITE_BEAM:
      return _HandleKoboldBulletRxn(r);
    case PT::Q1_VIZU_BULLET:
      return _HandleQ1VizuBullet(r);
    case PT::Q1_KOBOLD_MISSILE:
    case PT::Q1_KOBOLD_MISSILE2:
      return _HandleMissileRxn(r, false);
    case PT::Q1_VIZU_MISSILE:
      return _HandleMissileRxn(r, true);
    case PT::Q1_MOTHER_MISSILE:
      return _HandleMotherMissileRxn(r);
    case PT::PHALANX_BOMBARD:
      return _HandlePhalanxBombardRxn(r);
    case PT::PHALANX_NEST:
      return _HandleQ1PhalanxNest(r);
    case PT::PHALANX_FEATHER_CCW:
    case PT::PHALANX_FEATHER_CW:
      return _HandlePhalanxFeather(r);
    case PT::PHALANX_HOMING:
      return _HandlePhalanxHomingRxn(r, false);
    case PT::PHALANX_HOMING_ALT:
      return _HandlePhalanxHomingRxn(r, true);
    case PT::PHALANX_CLUSTER:
      return _HandlePhalanxCluster(r);
    default:
      throw std::logic_error("Unimplemented RXN function for projectile!");
  }
}

// ---- water ----

void ProjectileLogic::OnTriggerEnter2D(eng::Collider2D* other) {
  // The ended flag is tested here too, since water contact bypasses InformAttackResult and its
  // guard. A shot that hits something and touches water in one step gets only the first ending.
  if (_cleaned_up || !other || other->gameObject()->layer() != GL::num_layer_WATER) return;
  // Starts as the default colour; the surface search receives its address and may replace it. The
  // search must therefore run before the two splashes that use the colour.
  std::string color = WaterLogic_default_water_splash_color;
  // A kind uses either the box or the circle, so the enabled one gives the true size of the shot.
  const eng::Collider2D* own = _bc->enabled() ? static_cast<eng::Collider2D*>(_bc) : _cc;
  const float height = own->bounds().size().y;
  const eng::Vec3 p = _transform->position();
  const eng::Vec3 surface = GL::E_FindWaterSurface(p, height, &color);
  Sfx(141, p, 0.4f, 1.f, 0.1f);
  Fx(C::COLOR_BITS_XSMALL, p, 5, {0, 0}, D::UP, color);
  // The splash size follows the collider's height in world units: 2.5 gives size 2, 1.5 gives size
  // 1 and 0.4 gives size 0.
  Fx(C::ANIM_WATER_SPLASH, surface, height >= 2.f ? 2 : height >= 1.f ? 1 : 0, {0, 0}, D::UP, color);
  GL::E_ScareFish(V2(p), 5.f, 1.f);
  _CleanUp();
}

// ---- shared pieces ----

void ProjectileLogic::_ReflectProjectile(Hurtbox_AttackResult attack_result) {
  // The counter drops before the test, so a shot set up with 3 bounces turns at 3→2 and 2→1 and
  // ends at 1→0. The ending re-enters InformAttackResult, and the caller must return straight
  // afterwards because the projectile may already be recycled.
  if (--_state_phase <= 0) {
    InformAttackResult(EndResult());
    return;
  }
  // Speed is measured as |x| + |y|, as everywhere in this class. Using the vector's length here
  // would change the pace of diagonal shots at each bounce.
  const float speed = std::fabs(_velocity.x) + std::fabs(_velocity.y);
  // The path really travelled since the last fixed step, not the velocity, gives the incoming
  // direction; for thrown shots it includes what gravity did.
  const eng::Vec2 step = V2(_transform->position() - _previous_position);
  // A shot that has not moved has no direction to normalise or to mirror. It keeps its velocity,
  // though the bounce is already counted.
  if (step.SqrLength() == 0.f) return;
  const eng::Vec2 dir = step.Normalized();
  // The ray starts at the previous position because the current one may already lie inside the
  // surface, where no usable normal would be found. It looks only at the layer that reported the
  // hit, so other objects on the way cannot supply the normal.
  const eng::RaycastHit2D hit =
      eng::Physics2D::Raycast(V2(_previous_position), dir, 4.f, attack_result.collided_layer_mask);
  if (!hit) return;  // the bounce is spent, the velocity stays
  // Mirrors the step about the surface normal. A step of (0.3, −0.1) on a floor with normal (0, 1)
  // has a dot product of −0.1 and becomes (0.3, 0.1); scaled to sum 1 that is (0.75, 0.25), and at
  // speed 16 the new velocity is (12, 4).
  const eng::Vec2 mirrored = step - hit.normal * (2.f * eng::Vec2::Dot(step, hit.normal));
  _velocity = GL::M_Vector2MakeSum1(mirrored) * speed;
  // Body and knock-back both turn to the new direction, so a target hit after the bounce is pushed
  // along the new path. Callers wanting another knock-back must set it after this method returns.
  const float angle = GL::M_Vector2ToAngle(_velocity);
  _transform->SetLocalEulerAngles({0, 0, angle});
  _hitbox->attack_stats.knock_back_angle = angle;
}

// Finds what the javelin struck, since the hit result carries a layer but the reaction needs the
// collider, the point and the normal. An empty hit means nothing lies within 1.5 units, and the
// caller then tries another start.
eng::RaycastHit2D ProjectileLogic::_SpecialJavelinScan(eng::Vec2 javelin_scan_start) {
  const int mask = GL::mask_GROUND | GL::mask_HURTBOX;
  const eng::Vec2 dir = _velocity.Normalized();
  eng::RaycastHit2D hit = eng::Physics2D::Raycast(javelin_scan_start, dir, 1.5f, mask);
  if (!hit) return hit;
  auto* hurtbox = hit.collider->GetComponent<Hurtbox>();
  // A normal hurtbox or plain ground is a real target and is returned at once; only an
  // effects-only hurtbox needs the second ray.
  if (!hurtbox || !hurtbox->ipeas_only) return hit;
  // An effects-only hurtbox: look through it.
  hurtbox->Activate(false, 0.f, 0.f);
  // With the hurtbox switched off, the same ray reaches what lies behind it. Only this one is
  // lifted: whatever the second ray meets is returned without another look.
  hit = eng::Physics2D::Raycast(javelin_scan_start, dir, 1.5f, mask);
  hurtbox->Activate(true, 0.f, 0.f);
  // The flag is written again after the reactivation, so the hurtbox leaves the scan effects-only
  // whatever Activate does to it.
  hurtbox->ipeas_only = true;
  return hit;
}

void ProjectileLogic::_JavelinRepelledRxn(eng::Vec2 collision_pt) {
  // The time is shared by all projectiles, so javelins repelled together make one set of sparks,
  // sounds and falling pieces. The clean-up stands outside this test because each of them must
  // still end.
  if (Now() - _prev_javelin_repelled_time > 0.1f) {
    _prev_javelin_repelled_time = Now();
    Fx(C::SPARK_RAYS, V3(collision_pt), 1, {0, 0}, D::UP, GL::orange_color);
    const eng::Vec3 p = _transform->position();
    Sfx(194, p, 0.3f, 1.3f, 0.1f);
    Sfx(92, p, 0.3f, 1.1f, 0.1f);
    // The fallen javelin faces against its flight: one that flew left, with a negative x velocity,
    // drops facing right.
    Carcass(-28, p, _velocity.x < 0.f);
  }
  _CleanUp();
}

// Reads the projectile's own box and attack record, so it must run before _CleanUp hands both back
// for reuse; each caller keeps that order. The team is a separate argument because the javelin
// passes a fixed one.
void ProjectileLogic::_LeaveBorrowedHitbox(Hitbox_TEAM_ORIENTATION team) {
  if (QM2::item_gen) QM2::item_gen->BorrowHitboxUsingRef(_bc, 0.1f, _hitbox->attack_stats, nullptr, team);
}

// ---- the player's shots ----

void ProjectileLogic::_HandleSlingRockRxn(Hurtbox_AttackResult r) {
  const eng::Vec3 p = _transform->position();
  GL::E_AlertNearbyAllies(911, p, {7, 5});
  // Testing for more than 1 keeps the final bounce out of _ReflectProjectile. The ending below
  // then still sees the real result, including whom it damaged, instead of an empty one.
  if (r.atk_status == ST::PROJ_REFLECTED && _state_phase > 1) {
    Fx(C::COLOR_BITS_XSMALL, p, 1, {0, 0}, D::UP, std::string("c2c2c2"));
    Sfx(8, p, 0.5f, 1.f, 0.05f);
    _ReflectProjectile(r);
    // Replaces the angle the bounce has just set, so the order matters. The rock lifts its target:
    // 70 degrees when moving right and its mirror image, 110, when moving left or straight up or
    // down.
    _hitbox->attack_stats.knock_back_angle = _velocity.x > 0.f ? 70.f : 110.f;
    return;
  }
  if (r.atk_status == ST::PROJ_REFLECTED)
    _LeaveBorrowedHitbox(_hitbox->team_orientation);
  else if (r.atk_status != ST::PROJ_END)
    return;  // flies on
  Fx(C::COLOR_BITS_XSMALL, p, 3, {0, 0}, D::UP, std::string("c2c2c2"));
  Fx(C::Q1_CLOUD, p, 0, {1, 1});
  // The dull impact sound is kept for scenery and expired lives, where no damaged party is named.
  if (NothingDamaged(r)) Sfx(8, p, 0.5f, 0.9f, 0.f);
  _CleanUp();
}

// First the status decides whether the javelin simply ends; only a reflected one searches for the
// surface it struck. It then sticks as a platform, is repelled, or hits a hurtbox. A charged
// javelin explodes on a hurtbox, on weak rock or at its end, but not when it sticks.
void ProjectileLogic::_HandleJavelinRxn(Hurtbox_AttackResult r) {
  const bool charged = projectile_type == PT::Q1_JAVELIN_CHARGED;
  GL::E_AlertNearbyAllies(911, _transform->position(), {8, 6});
  // The box centre is taken once, before anything ends the projectile, and serves the scan, the
  // explosion and the sparks.
  const eng::Vec2 c = _bc->bounds().center();
  // Steps 5 and 6 of the javelin's end; step 6 alone after an explosion.
  auto finish = [&](bool with_step5) {
    if (with_step5) {
      // Meeting another hitbox counts as a parry. The repel already recycles the projectile, and
      // the _CleanUp further down then finds it pooled and does nothing.
      if (MaskIs(r, GL::mask_HITBOX)) _JavelinRepelledRxn(V2(_transform->position()));
      Fx(C::SPARK_RAYS, V3(c), 0, {0, 0}, D::UP, GL::orange_color);
      Fx(C::Q1_CLOUD, V3(c), -1, {1, 1}, _velocity.x <= 0.f ? D::RIGHT : D::LEFT, GL::white_color);
    }
    Sfx(102, _transform->position(), 0.5f, 1.f, 0.1f);
    _CleanUp();
  };
  auto hit_or_end = [&] {
    if (charged) {
      Explode(CT::Q1_JAVELIN_EXPLOSION, V3(c));
      finish(false);
    } else {
      finish(true);
    }
  };
  if (r.atk_status == ST::PROJ_CONTINUE || r.atk_status == ST::PROJ_END) return hit_or_end();
  if (r.atk_status != ST::PROJ_REFLECTED) return finish(true);
  // The struck edge may lie just off the centre line, so the scan is repeated one sixteenth of a
  // unit above and then below. The first ray that hits decides.
  eng::RaycastHit2D hit = _SpecialJavelinScan(c);
  if (!hit) hit = _SpecialJavelinScan(c + eng::Vec2{0, 0.0625f});
  if (!hit) hit = _SpecialJavelinScan(c - eng::Vec2{0, 0.0625f});
  if (!hit) {
    // Without a surface to point at, the sparks go one unit ahead of the javelin. The sign of the
    // x scale tells which way it faces, because set-up mirrors it for left-facing shots.
    const float facing = _transform->localScale().x < 0.f ? -1.f : 1.f;
    _JavelinRepelledRxn(V2(_transform->position()) + eng::Vec2{facing, 0.f});
    return;
  }
  if (hit.collider->gameObject()->layer() == GL::num_layer_GROUND) {
    auto* terrain = hit.collider->GetComponent<IJavelinTerrain>();
    // Ground without the terrain component counts as stickable, so plain level geometry needs no
    // set-up to hold a javelin.
    if (terrain && !terrain->JavelinStickable()) {
      // Weak rock is the exception among surfaces that refuse a javelin: a charged one explodes
      // against it, while a plain one bounces off like from any other.
      if (charged && terrain->IsWeakRock()) {
        Sfx(194, _transform->position(), 0.3f, 1.3f, 0.1f);
        Explode(CT::Q1_JAVELIN_EXPLOSION, V3(c));
        _CleanUp();
      } else {
        _JavelinRepelledRxn(hit.point);
      }
      return;
    }
    // Stuck: the player's next platform stands where the javelin struck.
    eng::Object* platform =
        QM2::vizu_script ? QM2::vizu_script->GetVizuObject(VIZU_OBJ_REQ::Q1_JAVELIN_TOOL) : nullptr;
    // The platform object is reused for each stuck javelin, so the old placement is disabled
    // before the object moves and is set up again. If the script, the object or its component is
    // absent, the javelin just ends without a platform.
    if (auto* owp = platform ? platform->GetComponent<IMakeShiftOWP>() : nullptr) {
      owp->DisableJavelinOWP(true);
      platform->transform().SetPosition(_transform->position());
      owp->SetJavelinOWP(V3(_velocity), hit, charged);
    }
    // Ends with sparks even when charged: the charge was passed on to the platform, so no
    // explosion happens here.
    return finish(true);
  }
  // What remains is a hurtbox. The short friendly hitbox is left at the point of impact before the
  // javelin explodes or ends, as both paths recycle the projectile.
  _LeaveBorrowedHitbox(TEAM::FRIENDLY);
  hit_or_end();
}

// Any result ends the arrow. Only an ending result leaves a hitbox behind, so an arrow that runs
// out of life still strikes for 0.1 s where it stopped.
void ProjectileLogic::_HandleVizuArrowRxn(Hurtbox_AttackResult r) {
  const eng::Vec3 p = _transform->position();
  GL::E_AlertNearbyAllies(911, p, {8, 6});
  if (r.atk_status == ST::PROJ_END) _LeaveBorrowedHitbox(_hitbox->team_orientation);
  Fx(C::COLOR_BITS_XSMALL, p, 3, {0, 0}, D::UP, std::string("c2c2c2"));
  Fx(C::Q1_CLOUD, p, -1, {0.7f, 0.7f}, D::NONE);
  Sfx(197, p, 0.5f, 1.f, 0.1f);
  _CleanUp();
}

// Counts quick hits across all bullets through shared fields, since each bullet lives for one hit.
// Every fifth hit in a row, each less than 0.1 s after the one before, gives an extra blast;
// anything but a hurtbox breaks the streak.
void ProjectileLogic::_HandleQ1VizuBullet(Hurtbox_AttackResult r) {
  const eng::Vec3 p = _transform->position();
  GL::E_AlertNearbyAllies(910, p, {7, 5});
  bool bonus = false;
  if (MaskIs(r, GL::mask_HURTBOX)) {
    if (Now() - _TIME_PREV_G_BULLET_HIT < 0.1f) {
      // A first hit sets the count to 1, and the next three raise it to 2, 3 and 4. The fifth
      // makes 5, which passes the limit: the count returns to 0 and the bonus fires, so the sixth
      // quick hit starts again at 1.
      if (++_G_BULLET_SUCC_HIT > 4) {
        _G_BULLET_SUCC_HIT = 0;
        bonus = true;
      }
    } else {
      // A late hit is itself the first of a new streak, hence 1 and not 0.
      _G_BULLET_SUCC_HIT = 1;
    }
    _TIME_PREV_G_BULLET_HIT = Now();
  } else {
    _G_BULLET_SUCC_HIT = 0;
  }
  if (bonus) {
    Sfx(87, p, 0.f, 1.f, 0.1f);
    Fx(C::SPARK_RAYS, p, 1, {0, 0}, D::UP, GL::cyan_color);
    Fx(C::POW_RAYS, p, 1, {0, 0}, D::UP, GL::cyan_color);
    // The bonus blast takes its record from the table by name, so changes made to this bullet's
    // own record do not carry over to it.
    if (QM2::item_gen)
      QM2::item_gen->BorrowHitbox(0.1f, true, p, {1, 1}, ItemGenerator::TableAt(DB::AT_map, "q1_vizu_bullet"),
                                  nullptr, TEAM::FRIENDLY, 90.f);
    _CleanUp();
    return;
  }
  Fx(C::SPARK_RAYS, p, 0, {0, 0}, D::UP, GL::white_color);
  Fx(C::POW_RAYS, p, 0, {0, 0}, D::UP, std::string("ff0000"));
  Fx(C::Q1_CLOUD, p, -1, {0.7f, 0.7f}, D::UP, GL::black_color);
  Sfx(117, p, 0.5f, 1.f, 0.05f);
  _CleanUp();
}

// The result is not looked at: a hit, a wall and an expired life all explode. The flag is tested
// before the kind, and the second kobold missile alone has its own explosion.
void ProjectileLogic::_HandleMissileRxn(Hurtbox_AttackResult, bool is_vizus) {
  Explode(is_vizus                                    ? CT::Q1_VIZU_MISSILE
          : projectile_type == PT::Q1_KOBOLD_MISSILE2 ? CT::Q1_KOBOLD_MISSILE_2
                                                      : CT::Q1_KOBOLD_MISSILE,
          _transform->position());
  _CleanUp();
}

// ---- lasers and bouncing shots ----

void ProjectileLogic::_HandleBlueLaserRxn(Hurtbox_AttackResult r) {
  const eng::Vec3 p = _transform->position();
  GL::E_AlertNearbyAllies(910, p, {7, 5});
  if (r.atk_status == ST::PROJ_REFLECTED && _state_phase > 1) {
    Sfx(Rand() < 0.5f ? 107 : 108, p, 0.65f, 1.f, 0.1f);
    Fx(C::SPARK_DROPS, p, 0, {0, 0}, D::UP, GL::cyan_color);
    Fx(C::SPARK_RAYS, p, 0, {0, 0}, D::UP, GL::cyan_color);
    _ReflectProjectile(r);
    return;
  }
  if (r.atk_status == ST::PROJ_REFLECTED)
    _LeaveBorrowedHitbox(_hitbox->team_orientation);
  else if (r.atk_status != ST::PROJ_END)
    return;
  Fx(C::SPARK_RAYS, p, 1, {0, 0}, D::UP, GL::cyan_color);
  Fx(C::SPARK_DROPS, p, 1, {0, 0}, D::UP, GL::cyan_color);
  SparkLight(GL::cyan_color, p, 2.5f);
  Sfx(2, p, 0.5f, 1.f, 0.05f);
  Fx(C::Q1_CLOUD, p, -1, {0.7f, 0.7f}, D::UP, GL::black_color);
  _CleanUp();
}

void ProjectileLogic::_HandleVoltBallRxn(Hurtbox_AttackResult r, bool is_red_laser) {
  // No bounce count is tested here. When the last one is spent, _ReflectProjectile sends an ending
  // result that comes back into this method and runs the lines below. Nothing may follow the call,
  // as the shot can be recycled by then.
  if (r.atk_status == ST::PROJ_REFLECTED) return _ReflectProjectile(r);
  if (r.atk_status != ST::PROJ_END) return;
  const eng::Vec3 p = _transform->position();
  Fx(C::POW_RAYS, p, 0, {0, 0}, D::RIGHT);
  SparkLight(is_red_laser ? GL::red_color : GL::yellow_color, p, 2.5f);
  Sfx(2, p, 0.5f, 1.f, 0.02f);
  _CleanUp();
}

// Bounces like the sling rock, with the same 70 or 110 degree lift, but leaves no hitbox behind
// when it breaks on its last bounce.
void ProjectileLogic::_HandleBorgFireRxn(Hurtbox_AttackResult r) {
  const eng::Vec3 p = _transform->position();
  if (r.atk_status == ST::PROJ_REFLECTED && _state_phase > 1) {
    Sfx(8, p, 0.5f, 0.75f, 0.05f);
    _ReflectProjectile(r);
    _hitbox->attack_stats.knock_back_angle = _velocity.x > 0.f ? 70.f : 110.f;
    return;
  }
  if (r.atk_status != ST::PROJ_REFLECTED && r.atk_status != ST::PROJ_END) return;
  Fx(C::Q1_CLOUD, p, 0, {1, 1}, D::UP, GL::white_color);
  Fx(C::SPARK_RAYS, p, 0, {0, 0}, D::UP, GL::red_color);
  if (NothingDamaged(r)) Sfx(8, p, 0.5f, 0.9f, 0.f);
  _CleanUp();
}

// ---- foes' shots ----

void ProjectileLogic::_HandleShadowJavelinRxn(Hurtbox_AttackResult) {
  const eng::Vec3 p = _transform->position();
  Sfx(102, p, 0.5f, 1.f, 0.1f);
  const float facing = _transform->localScale().x < 0.f ? -1.f : 1.f;
  // The effects sit 0.65 units ahead of the centre, on the side the javelin faces, and the cloud
  // is sent the opposite way.
  const eng::Vec3 at = p + eng::Vec3{0.65f * facing, 0.f, 0.f};
  Fx(C::SPARK_RAYS, at, 0, {0, 0}, D::UP, GL::orange_color);
  Fx(C::Q1_CLOUD, at, -1, {1, 1}, facing > 0.f ? D::LEFT : D::RIGHT, GL::white_color);
  // The shadow's repel does not hold back the next javelin's effects.
  const float kept = _prev_javelin_repelled_time;
  // The shared time is still read inside this call: if another javelin was repelled less than 0.1
  // s earlier, the shadow ends without the repel sparks and falling piece. The projectile is
  // recycled in either case, so no _CleanUp is needed after it.
  _JavelinRepelledRxn(V2(at));
  _prev_javelin_repelled_time = kept;
}

void ProjectileLogic::_HandleEnemyRockRxn(Hurtbox_AttackResult r) {
  const eng::Vec3 p = _transform->position();
  Fx(C::COLOR_BITS_XSMALL, p, 3, {0, 0}, D::UP, std::string("c2c2c2"));
  Fx(C::Q1_CLOUD, p, 0, {1, 1});
  if (NothingDamaged(r)) Sfx(8, p, 0.5f, 0.9f, 0.f);
  _CleanUp();
}

void ProjectileLogic::_HandleDartRxn(Hurtbox_AttackResult) {
  const eng::Vec3 p = _transform->position();
  const bool knight = projectile_type == PT::Q1_KNIGHT_ARROW;
  if (knight) {
    Fx(C::COLOR_BITS_XSMALL, p, 2, {0, 0}, D::UP, GL::white_color);
  } else {
    // Cactus and mutant darts shed fewer chips than the other kinds that share this reaction: 1
    // against 3, with 2 white ones for the knight's arrow.
    const bool cacti = projectile_type == PT::Q1_CACTI_DART || projectile_type == PT::Q1_MUTANT_DART;
    Fx(C::COLOR_BITS_XSMALL, p, cacti ? 1 : 3, {0, 0}, D::UP, std::string("c2c2c2"));
  }
  Fx(C::Q1_CLOUD, p, -1, {0.7f, 0.7f}, D::NONE, knight ? Color(GL::white_color) : std::nullopt);
  Sfx(197, p, 0.5f, 1.f, 0.1f);
  _CleanUp();
}

void ProjectileLogic::_HandleKnightJavelinRxn(Hurtbox_AttackResult r) {
  // The javelin passes through a target that lets it continue, unless that target is on the
  // player's side or is a liftable object. Every other status ends it.
  if (r.atk_status == ST::PROJ_CONTINUE && !HitsPlayerSide(r) && !MaskIs(r, GL::mask_LIFTABLE)) return;
  const eng::Vec3 p = _transform->position();
  Fx(C::SPARK_RAYS, p, 1, {0, 0}, D::UP, GL::orange_color);
  Sfx("q1_star_hit", p, 0.5f, 1.3f, 0.05f);
  Carcass(-27, p, _velocity.x < 0.f);
  _CleanUp();
}

void ProjectileLogic::_HandleHarpyDropRxn(Hurtbox_AttackResult r, int drop_kind) {
  const eng::Vec3 p = _transform->position();
  if (drop_kind == 1) {
    // Only ground and hurtboxes give the heavy landing with shake and rubble. Anything else, an
    // expired life included, gets the lighter break sound; the dust cloud appears both times.
    if (MaskIs(r, GL::mask_GROUND) || MaskIs(r, GL::mask_HURTBOX)) {
      Sfx("q1_fall_rock", p, 0.3f, 1.f, 0.1f);
      ImpactShake();
      Fx(C::COLOR_BITS, p + eng::Vec3{0.4f, -0.5f, 0.f}, 5, {0, 0}, D::UP, std::string("af765e"));
    } else {
      Sfx(153, p, 0.5f, 1.f, 0.1f);
    }
    Fx(C::Q1_CLOUD, p, 4, {0.9f, 0.9f});
  } else if (drop_kind == 0) {
    Sfx(15, p, 0.3f, 1.f, 0.1f);
    Fx(C::Q1_CLOUD, p, 1, {1, 1});
    Fx(C::Q1_DEBRIS_WOOD_CHIPS, p, 4, {0, 6}, D::RIGHT);
    if (QM2::item_gen) QM2::item_gen->DropLoot(p, "Q1_BOX_S", true);
  } else {
    Explode(CT::Q1_SHRAPNEL_BOMB_1, p);
  }
  _CleanUp();
}

void ProjectileLogic::_HandleShrapnelRxn(Hurtbox_AttackResult r, bool from_mole_mine) {
  // The tag is tested for presence before it is read. Returning without a clean-up lets the
  // fragment fly on; otherwise a result from that blast would end it here.
  if (r.atk_immune_tag && *r.atk_immune_tag == "shrap_blast") return;  // its own bomb's blast
  const eng::Vec3 p = _transform->position();
  Sfx("bit_bot_bullet", p, 0.5f, 0.875f, 0.05f);
  Fx(C::SPARK_RAYS, p, 0, {0, 0}, D::UP, GL::white_color);
  if (from_mole_mine) Fx(C::Q1_CLOUD, p, 0, {0.7f, 0.7f}, D::UP, GL::red_color);
  _CleanUp();
}

void ProjectileLogic::_HandleBitBotBulletRxn(Hurtbox_AttackResult, bool is_vizus) {
  const eng::Vec3 p = _transform->position();
  Sfx("bit_bot_bullet", p, 0.5f, 1.f, 0.05f);
  Fx(C::SPARK_RAYS, p, 0, {0, 0}, D::UP, GL::white_color);
  Fx(C::POW_RAYS, p, 0, {0, 0}, D::UP, is_vizus ? GL::cyan_color : GL::red_color);
  Fx(C::Q1_CLOUD, p, -1, {0.7f, 0.7f}, D::UP, GL::black_color);
  _CleanUp();
}

void ProjectileLogic::_HandleSlimeBossSpitRxn(Hurtbox_AttackResult r, bool is_poison) {
  const eng::Vec3 p = _transform->position();
  Fx(C::LIQUID_SMALL, p, 6, {0.3f, 0.3f}, D::NONE, std::string(is_poison ? "49ff11" : "4fccff"));
  // Measures the free room around the impact up to 5 units, against ground and liftable objects,
  // to decide whether a slime fits there.
  const eng::Vec2 free = GL::C_ScanXY_ForSurface(p, _velocity, GL::mask_GROUND_LIFTABLE, 5.f);
  // At most ten out, so an eleventh can still appear.
  if (eng::engine().pools().CountLive("EnemySlime") <= 10 && _velocity.y < 0.f && std::fabs(free.y) < 1.f &&
      std::fabs(free.x) > 0.75f) {
    // Spawning needs all four conditions: the live count, a downward flight, a vertical scan value
    // under 1 and a horizontal one over 0.75. With 10 slimes out the test passes, with 11 it
    // fails. The last argument picks the poisonous variant.
    if (eng::Object* o = RuntimeObject(LevelBuildLogic_RUNTIME_OBJ::Q1_SLIME, p))
      if (auto* slime = o->GetComponent<IQ1SlimeSetUp>())
        slime->InitializeQ1Slime("", "", "", is_poison ? 1 : 0);
    Sfx(144, p, 0.4f, 1.f, 0.05f);
  } else if (is_poison) {
    // Without a new slime, poison spit ends exactly like acid, creep included. That reaction does
    // its own clean-up, hence the return.
    return _HandleAcidSpitRxn(r);
  } else {
    Fx(C::POW_BURST, p, 0, {1, 1}, D::NONE);
    Sfx("q1_slime_pop", p, 0.5f, 1.f, 0.1f);
  }
  _CleanUp();
}

void ProjectileLogic::_HandleAcidSpitRxn(Hurtbox_AttackResult r) {
  const eng::Vec3 p = _transform->position();
  Sfx("q1_poison_creep", p, 0.5f, 1.f, 0.05f);
  Fx(C::Q1_CLOUD, p, 1, {1, 1}, D::UP, std::string("00ff00"));
  Fx(C::LIQUID_SMALL, p, 4, {1, 1}, D::NONE, std::string("4dd260"));
  // Ooze is laid only on ground; spit that hits a body or runs out of life just bursts. The
  // velocity goes along and must be read before the clean-up.
  if (MaskIs(r, GL::mask_GROUND)) Creep(CreepLogic_CREEP_TYPE::Q1_POISON_OOZE, p, _velocity);
  _CleanUp();
}

void ProjectileLogic::_HandleLavaRockRxn(Hurtbox_AttackResult r) {
  const eng::Vec3 p = _transform->position();
  ImpactShake();
  Sfx(27, p, 0.5f, 1.1f, 0.f);
  Sfx("q1_poison_creep", p, 0.5f, 1.f, 0.05f);
  Fx(C::Q1_CLOUD, p, 4, {0.9f, 0.9f}, D::UP, std::string("f68e56"));
  Fx(C::POW_BLASTS, p, 1, {0, 0}, D::UP, std::string("ed1c24"));
  Fx(C::COLOR_BITS, p + eng::Vec3{0.4f, -0.5f, 0.f}, 5, {0, 0}, D::UP, std::string("d5b75e"));
  // As with acid, only a ground hit leaves a puddle, while the shake, sounds and clouds come with
  // any result.
  if (MaskIs(r, GL::mask_GROUND)) Creep(CreepLogic_CREEP_TYPE::Q1_LAVA_PUDDLE, p, _velocity);
  _CleanUp();
}

void ProjectileLogic::_HandleChandelierRxn(Hurtbox_AttackResult) {
  const eng::Vec3 p = _transform->position();
  ImpactShake();
  Sfx(176, p, 0.35f, 1.f, 0.1f);
  Fx(C::POW_BURST, p, 1);
  Fx(C::Q1_CLOUD, p, 2, {1, 1});
  Fx(C::COLOR_BITS, p + eng::Vec3{0.4f, -0.5f, 0.f}, 5, {0, 0}, D::UP, std::string("fedd00"));
  if (QM2::item_gen) QM2::item_gen->DropLoot(p, "Q1_CHANDELIER", true);
  SparkLight(GL::white_color, p, 5.f);
  // The falling piece leaves a hitbox with a record of its own, on the enemy team whatever team
  // the projectile had, so bodies near the landing point can still be hit for 0.1 s.
  BorrowCircle(p, {1, 1}, "q1_chandelier", TEAM::ENEMY);
  _CleanUp();
}

void ProjectileLogic::_HandleFireSpitRxn(Hurtbox_AttackResult r) {
  // Three outcomes in this order: a pass-through that damaged nothing flies on, a damaging hit
  // ends the spit quietly, and whatever is left bursts. The burst has its own hitbox, so a body
  // already damaged by the spit does not set it off.
  if (r.atk_status == ST::PROJ_CONTINUE && NothingDamaged(r)) return;
  if (!NothingDamaged(r)) return _CleanUp();
  const eng::Vec3 p = _transform->position();
  Sfx("fire_fish_burst", p, 0.4f, 1.f, 0.1f);
  if (QM2::juicer)
    QM2::juicer->J_BurstLight2(GL::C_HexToColor(GL::yellow_color, 255), p, 0.5f, 0.f, 6.f, -2.f, 4.f,
                               eng::Ease::OutQuad, nullptr, true);
  BorrowCircle(p, {0.6f, 0.6f}, "q1_firefish_burst", TEAM::ENEMY);
  Fx(C::Q1_CLOUD, p, 1, {0.9f, 0.9f}, D::UP, std::string("f68e56"));
  Fx(C::POW_BLASTS, p, 0, {0, 0}, D::UP, std::string("ed1c24"));
  _CleanUp();
}

void ProjectileLogic::_HandleDuriFruitRxn(Hurtbox_AttackResult) {
  const eng::Vec3 p = _transform->position();
  Sfx("q1_duri_smash", p, 0.5f, 1.f, 0.05f);
  Fx(C::POW_BURST, p, 0, {0, 0}, D::NONE);
  Fx(C::LIQUID_BIG, p, 4, {0.5f, 0.5f}, D::NONE, std::string("f9ad81"));
  Fx(C::LIQUID_SMALL, p, 4, {0.5f, 0.5f}, D::NONE, std::string("f9ad81"));
  Fx(C::COLOR_BITS_XSMALL, p + eng::Vec3{0.4f, -0.5f, 0.f}, 5, {0, 0}, D::UP, std::string("b9cd5e"));
  _CleanUp();
}

void ProjectileLogic::_HandleNinjaStarRxn(Hurtbox_AttackResult r) {
  // Only the boss's star passes through things it did not damage; the ordinary one stops at any
  // result.
  if (projectile_type == PT::Q1_BOSS_STAR && r.atk_status == ST::PROJ_CONTINUE && NothingDamaged(r)) return;
  const eng::Vec3 p = _transform->position();
  Fx(C::SPARK_RAYS, p, 1, {0, 0}, D::UP, GL::orange_color);
  Sfx("q1_star_hit", p, 0.5f, 1.3f, 0.05f);
  // The fallen star is turned by the knock-back of the hit and not by the flight direction, unlike
  // the javelins.
  Carcass(-8, p, r.knock_back.x > 0.f);
  _CleanUp();
}

void ProjectileLogic::_HandleFellRockRxn(Hurtbox_AttackResult r, std::optional<std::string> cloud_color) {
  const eng::Vec3 p = _transform->position();
  if (MaskIs(r, GL::mask_GROUND) || MaskIs(r, GL::mask_HURTBOX)) {
    ImpactShake();
    Sfx("q1_fall_rock", p, 0.3f, 1.f, 0.1f);
    // Only the first two kinds add coloured chips, each in its own tint. The other kinds sharing
    // this reaction land with shake, sound and cloud alone.
    if (projectile_type == PT::Q1_FELL_ROCK || projectile_type == PT::Q1_FELL_ROCK_2)
      Fx(C::COLOR_BITS, p + eng::Vec3{0.4f, -0.5f, 0.f}, 5, {0, 0}, D::UP,
         std::string(projectile_type == PT::Q1_FELL_ROCK ? "f3937b" : "d5b75e"));
  } else {
    Sfx(153, p, 0.5f, 1.f, 0.1f);
  }
  Fx(C::Q1_CLOUD, p, 4, {0.9f, 0.9f}, D::UP, std::move(cloud_color));
  _CleanUp();
}

void ProjectileLogic::_HandleDugRockRxn(Hurtbox_AttackResult r) {
  const eng::Vec3 p = _transform->position();
  // A rock that lands on ground is replaced by a lasting object, which takes over the sprite's
  // current rotation so the change does not show. Against anything else it breaks into chips.
  if (MaskIs(r, GL::mask_GROUND)) {
    if (eng::Object* o = RuntimeObject(LevelBuildLogic_RUNTIME_OBJ::Q1_DUG_ROCK, p))
      if (auto* rock = o->GetComponent<IMakeShiftOWP>())
        rock->SetDugRock(_sprite_transform->localEulerAngles().z);
  } else {
    Sfx(153, p, 0.5f, 1.f, 0.1f);
    Fx(C::COLOR_BITS_XSMALL, p, 5, {0, 0}, D::UP, std::string("c2c2c2"));
    Fx(C::Q1_CLOUD, p, 0, {1, 1});
  }
  _CleanUp();
}

void ProjectileLogic::_HandleToadRockRxn(Hurtbox_AttackResult, bool is_boulder) {
  const eng::Vec3 p = _transform->position();
  ImpactShake();
  Sfx("q1_fall_rock", p, 0.3f, 1.f, 0.1f);
  Fx(C::COLOR_BITS, p + eng::Vec3{0.4f, -0.5f, 0.f}, is_boulder ? 5 : 3, {0, 0}, D::UP,
     std::string("d5b75e"));
  // The rubble's spread is drawn separately for each axis, between −20 and 20, and a boulder sheds
  // one size more than a rock.
  Fx(C::Q1_DEBRIS_RUBBLE_SMALL, p, is_boulder ? 3 : 2, {40.f * Rand() - 20.f, 40.f * Rand() - 20.f}, D::NONE,
     std::string("d5b75e"));
  Fx(C::Q1_CLOUD, p, is_boulder ? 2 : 1, {1, 1});
  _CleanUp();
}

void ProjectileLogic::_HandlePerroPooRxn(Hurtbox_AttackResult) {
  const eng::Vec3 p = _transform->position();
  Fx(C::POW_BURST, p, 0, {0, 0}, D::RIGHT);
  Fx(C::COLOR_BITS_XSMALL, p, 2, {0, 0}, D::UP, std::string("714d29"));
  _CleanUp();
}

void ProjectileLogic::_HandleNetRxn(Hurtbox_AttackResult r) {
  const eng::Vec3 p = _transform->position();
  const bool on_player = HitsPlayerSide(r);
  // A net closes when its flight is stopped, when it catches someone on the player's side or when
  // it meets a liftable object. Other pass-through hits go on to the creep test below.
  if (r.atk_status != ST::PROJ_CONTINUE || on_player || MaskIs(r, GL::mask_LIFTABLE)) {
    Sfx("rope_constrict", p, 0.f, 1.f, 0.1f);
    if (QM2::p_g) {
      // The closing picture is a separate particle turned like the net's sprite, because the
      // projectile itself is recycled a few lines later. The burst can be null and is tested
      // before it is wobbled.
      CustomParticleLogic* burst =
          QM2::p_g->NEWTYPE_GraphicBurst(false, 41, p, GL::C_HexToColor(GL::white_color, 255), 1.f,
                                         _sprite_transform->localEulerAngles().z, 0.125f, 0.125f);
      if (burst && QM2::juicer)
        QM2::juicer->J_ScaleSineWobble(&burst->transform(), 0.125f, 1.f, 2, eng::Ease::Linear, nullptr, 0.f);
    }
    // On a catch the cloud appears at the player's position, with the net's own position as the
    // fallback when no player transform is found.
    const eng::Transform* vizu = on_player ? VizuPositionHelper::GetVizuTransform(this) : nullptr;
    Fx(C::Q1_CLOUD, vizu ? vizu->position() : p, 2, {1, 1});
    _CleanUp();
    return;
  }
  // The dot trail doubles as the mark of a web that drops creeps in flight. Giving another net
  // kind this trail, or a web a different one, would change what it leaves behind.
  if (GraphicEffectFn != &ProjectileLogic::_GraphicEffect_Dot) return;  // the net flies on
  Sfx(39, p, 0.f, 1.45f, 0.05f);
  Creep(projectile_type == PT::Q1_QUEEN_WEB ? CreepLogic_CREEP_TYPE::Q1_QUEEN_WEB
                                            : CreepLogic_CREEP_TYPE::Q1_QUEEN_WEB_2,
        p, {0, 0});
}

void ProjectileLogic::_HandleSporeRxn(Hurtbox_AttackResult r, bool is_spore) {
  const eng::Vec3 p = _transform->position();
  if (is_spore) Fx(C::COLOR_BITS_XSMALL, p, 3, {0, 0}, D::UP, GL::white_color);
  Fx(C::Q1_CLOUD, p, 0, {1, 1}, D::UP, GL::white_color);
  Sfx("fire_fish_burst", p, 0.4f, 1.f, 0.1f);
  // A spore that damaged nothing splits in two, 0.65 units to either side and 0.75 above. Splints
  // arrive here with the flag false and so do not split again, which ends the chain. The hook is
  // tested first because it may not be registered.
  if (is_spore && NothingDamaged(r) && ProjectileServices::fire_spore_splinter) {
    ProjectileServices::fire_spore_splinter({p.x + 0.65f, p.y + 0.75f, p.z}, true);
    ProjectileServices::fire_spore_splinter({p.x - 0.65f, p.y + 0.75f, p.z}, false);
  }
  _CleanUp();
}

void ProjectileLogic::_HandleKoboldBulletRxn(Hurtbox_AttackResult) {
  const eng::Vec3 p = _transform->position();
  Sfx(117, p, 0.5f, 1.f, 0.05f);
  Fx(C::SPARK_RAYS, p, 0, {0, 0}, D::UP, GL::white_color);
  Fx(C::POW_RAYS, p, 0, {0, 0}, D::UP, std::string("ff0000"));
  Fx(C::Q1_CLOUD, p, -1, {0.7f, 0.7f}, D::UP, GL::black_color);
  // Of the kinds sharing this reaction, only this one leaves its box and record active for 0.1 s
  // after the impact; it must happen before the clean-up.
  if (projectile_type == PT::Q1_SCRAPPER_BULLET_V2) _LeaveBorrowedHitbox(_hitbox->team_orientation);
  _CleanUp();
}

void ProjectileLogic::_HandleMotherMissileRxn(Hurtbox_AttackResult) {
  Explode(CT::Q1_MOTHER_EXPLOSION, _transform->position());
  _CleanUp();
}

void ProjectileLogic::_HandlePhalanxBombardRxn(Hurtbox_AttackResult) {
  // The blast is centred one unit below the projectile, so its position is read before the
  // clean-up.
  Explode(CT::Q1_PHALANX_BOMB, _transform->position() - eng::Vec3{0.f, 1.f, 0.f});
  _CleanUp();
}

// Both homing kinds end on any result, with the same sound and cloud; the flag changes only the
// colour of the sparks.
void ProjectileLogic::_HandlePhalanxHomingRxn(Hurtbox_AttackResult, bool is_alt) {
  const eng::Vec3 p = _transform->position();
  Sfx("fire_fish_burst", p, 0.4f, 1.f, 0.1f);
  Fx(C::SPARK_RAYS, p, 1, {0, 0}, D::UP, is_alt ? GL::green_color : std::string("ff00ff"));
  Fx(C::Q1_CLOUD, p, -1, {0.7f, 0.7f}, D::UP, GL::black_color);
  _CleanUp();
}
