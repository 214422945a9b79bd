// Makeshift one-way platforms: the player's javelin platforms and the dug rocks (the branches and
// bridges are in world/objects/makeshift_falling.cpp).
#include "world/makeshift_owp_logic.h"

#include "core/gl.h"
#include "core/qm2.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"

namespace {

void Particles(ParticleGenerator_C_PART kind, eng::Vec3 at, int intensity, eng::Vec2 deviation,
               const std::optional<std::string>& color) {
  if (QM2::services.particles)
    QM2::services.particles->GenerateCustomParticles(kind, at, intensity, deviation, DIRECTION::UP, color,
                                                     false);
}

// Without a sprite library the renderer keeps the sprite it had.
void SetProjectileSprite(eng::SpriteRenderer* sprite, int index) {
  if (sprite && QM2::sprite_lib)
    sprite->SetSprite(
        ItemGenerator::SpriteAt(QM2::sprite_lib->projectile_sprites, index, "projectile_sprites"));
}

const eng::Color kWhite = GL::C_HexToColor(GL::white_color, 255);
const eng::Color kCyan = GL::C_HexToColor(GL::cyan_color, 255);

}  // namespace

void MakeShiftOWPLogic::Awake() {
  _transform = &transform();
  _sprite = gameObject()->GetComponentInChildren<eng::SpriteRenderer>(true);
  _edge_collider = GetComponent<eng::EdgeCollider2D>();
  _hurtbox = gameObject()->GetComponentInChildren<Hurtbox>(true);
}

// A null StateFn is the idle state: a disabled javelin or a dissolved rock does nothing here until
// it is set up again.
void MakeShiftOWPLogic::FixedUpdate() {
  if (StateFn) (this->*StateFn)();
}

eng::Collider2D* MakeShiftOWPLogic::EdgeCollider() { return _edge_collider; }

// Lays the edge symmetrically about the object, so a width of 2 runs from -1 to 1 before the
// offset. Tweens still bound to the object are cancelled, or one left from an earlier use could go
// on changing the new platform.
void MakeShiftOWPLogic::_SetOwpSize(float width, eng::Vec2 edge_offset) {
  gameObject()->SetLayer(GL::num_layer_ONEWAYPLATFORM);
  _edge_collider->SetEnabled(true);
  _edge_collider->SetPoints({{-width / 2.f, 0.f}, {width / 2.f, 0.f}});
  _edge_collider->SetOffset(edge_offset);
  eng::engine().tweens().CancelAll(gameObject());
}

// ---- the player's javelin platforms ----

void MakeShiftOWPLogic::InitializeJavelinOWP() {
  _platform_type = PLATFORM_TYPE::Q1_JAVELIN;
  // A javelin platform takes no hits, so its hurtbox is switched off; only the dug rock set-up
  // turns it on here.
  if (_hurtbox) _hurtbox->Activate(false, 0.f, 0.f);
  SetProjectileSprite(_sprite, 3);
  _sprite->transform().SetLocalEulerAngles({0, 0, 0});
  _SetOwpSize(2.f, {0.f, 0.0625f});
  GL::ResolveSpriteRenderOrder(_sprite, "game_objects,52");
}

void MakeShiftOWPLogic::SetJavelinOWP(eng::Vec3 velocity, const eng::RaycastHit2D& ray_hit,
                                      bool super_charged) {
  _super_charged = super_charged;
  _sprite->SetEnabled(true);
  _edge_collider->SetEnabled(true);
  if (super_charged) {
    _sprite->SetColor(kCyan);
    if (QM2::sound_g)
      QM2::sound_g->PlayCommonSfx(105, _transform->position(), 1.f, 0.5f, GL::M_RandomPitch(1.f, 0.1f), 0.f);
  } else {
    _sprite->SetColor(kWhite);
  }
  if (ray_hit && ray_hit.collider->gameObject()->layer() == GL::num_layer_GROUND) {
    // The hit distance has no sign, so the flight direction supplies it: at x 10, flying left with
    // a distance of 0.5, the javelin moves to 9.5.
    const float dx = velocity.x > 0.f ? ray_hit.distance : -ray_hit.distance;
    _transform->SetPosition(_transform->position() + eng::Vec3{dx, 0.f, 0.f});
    _attached_obj_transform = ray_hit.transform();
    // Remembers where the ground object stood at impact; _STATE_Javelin compares against this to
    // notice that it has moved.
    _vectorA = _attached_obj_transform->position();
    _transform->SetLocalScale(velocity.x > 0.f ? eng::Vec3{1, 1, 1} : GL::flipped_x);
    _misc_count = 0;
    StateFn = &MakeShiftOWPLogic::_STATE_Javelin;
  } else {
    // With no ground hit there is nothing to stick to, so the sprite and edge enabled above go off
    // again, without clouds.
    DisableJavelinOWP(false);
  }
}

// Does its work on every fifth step only, so a moved ground object is noticed up to five steps
// late.
void MakeShiftOWPLogic::_STATE_Javelin() {
  ++_misc_count;
  if (_misc_count % 5 != 0) return;
  // The comparison is exact: the slightest move of the ground object removes the javelin, which
  // does not ride along.
  if (!_attached_obj_transform || _attached_obj_transform->position() != _vectorA) {
    DisableJavelinOWP(true);
    return;
  }
  if (!_super_charged) return;
  // The charge ends at step 300, which is a multiple of 5 and so is not skipped by the test above.
  // The javelin itself stays.
  if (_misc_count >= 300) {
    _super_charged = false;
    // Up to step 145 the colour flips every 5 steps. After that the count must be a multiple of
    // both 5 and 9, so it flips only at 180, 225 and 270, a slower blink as the charge runs out.
    _sprite->SetColor(kWhite);
  } else if (_misc_count < 150 || _misc_count % 9 == 0) {
    _sprite->SetColor(_sprite->color() == kCyan ? kWhite : kCyan);
  }
}

void MakeShiftOWPLogic::DetonateJavelinOwp() {
  // The enabled sprite doubles as the sign that the javelin is in use, so detonating a put-away
  // one does nothing.
  if (!_sprite->enabled()) return;
  if (_super_charged) {
    if (QM2::item_gen)
      QM2::item_gen->CreateExplosion(ItemGenerator::COMPLEX_THING::Q1_JAVELIN_EXPLOSION,
                                     _transform->position(), false);
    DisableJavelinOWP(false);
  } else {
    DisableJavelinOWP(true);
  }
}

void MakeShiftOWPLogic::DisableJavelinOWP(bool disappear_with_effects) {
  // The clouds depend on the sprite still being enabled, so this has to run before it is switched
  // off below. A second call makes no more clouds.
  if (disappear_with_effects && _sprite->enabled()) {
    const eng::Vec3 p = _transform->position();
    for (float dx : {-1.f, -0.5f, 0.f, 0.5f})
      Particles(ParticleGenerator_C_PART::Q1_CLOUD, {p.x + dx, p.y, p.z}, -1, {1, 1}, GL::white_color);
  }
  _sprite->SetEnabled(false);
  _edge_collider->SetEnabled(false);
  _attached_obj_transform = nullptr;
  StateFn = nullptr;
}

// ---- dug rocks ----

void MakeShiftOWPLogic::SetDugRock(float rotate_value) {
  const eng::Vec3 p = _transform->position();
  eng::RaycastHit2D hit = eng::Physics2D::Raycast({p.x, p.y}, {0, -1}, 2.f, GL::mask_GROUND);
  if (hit) {
    _transform->SetPosition(p + eng::Vec3{0.f, 0.4f - hit.distance, 0.f});
    _misc_count = 0;
  } else {
    // With no ground within 2 units the count starts past both marks: the first state step makes
    // it 241, which skips the shake at 120 and dissolves the rock at once.
    _misc_count = 240;
  }
  _platform_type = PLATFORM_TYPE::Q1_DUG_ROCK;
  SetProjectileSprite(_sprite, 2);
  _sprite->SetEnabled(true);
  _sprite->SetColor(kWhite);
  // Only the sprite turns; the edge on the root stays level to stand on.
  _sprite->transform().SetLocalEulerAngles({0, 0, rotate_value});
  if (_hurtbox) {
    _hurtbox->SetColliderSize({1, 1}, {0, 0});
    _hurtbox->hurtbox_material = Hurtbox_HURTBOX_MATERIAL::ROCK;
    _hurtbox->Activate(true, 0.f, 0.f);
  }
  _SetOwpSize(1.f, {0.f, 0.4f});
  GL::ResolveSpriteRenderOrder(_sprite, "game_objects,52");
  StateFn = &MakeShiftOWPLogic::_STATE_DugRock;
}

void MakeShiftOWPLogic::_STATE_DugRock() {
  ++_misc_count;
  // The equality makes the shake start once, 60 steps before the rock dissolves, as a warning to
  // whoever stands on it.
  if (_misc_count == 120 && QM2::juicer)
    QM2::juicer->J_ShakeAdvanced(&_sprite->transform(), _sprite->transform().localPosition(), 1.f, 0.03125f,
                                 0, true, eng::Ease::Linear, nullptr, 0.f, true);
  if (_misc_count >= 180) _DissolveDugRock();
}

void MakeShiftOWPLogic::_DissolveDugRock() {
  const eng::Vec3 p = _transform->position();
  Particles(ParticleGenerator_C_PART::COLOR_BITS_XSMALL, p, 5, {0, 0}, std::string("c2c2c2"));
  Particles(ParticleGenerator_C_PART::Q1_CLOUD, p, 0, {1, 1}, std::nullopt);
  // The routine is cleared before the object goes back to the pool, so no further step counts on a
  // dissolved rock.
  StateFn = nullptr;
  // Both the timer and a hit end up here, so an object already recycled must not be handed back a
  // second time.
  if (!eng::engine().pools().IsRecycled(gameObject())) eng::engine().pools().Recycle(gameObject());
}

// The platform kind decides: a javelin or falling platform returns false and stays as it is, while
// a dug rock dissolves whatever the attack result holds.
bool MakeShiftOWPLogic::ReceiveAttackResult(Hurtbox_AttackResult) {
  if (_platform_type != PLATFORM_TYPE::Q1_DUG_ROCK) return false;
  _DissolveDugRock();
  return true;
}

// ---- the template ----

void world::RegisterMakeShiftOWPContent(eng::Engine& e) {
  if (e.templates().Has(MakeShiftOWPLogic::kTemplate)) return;
  e.templates().Register(MakeShiftOWPLogic::kTemplate, [](eng::Engine& en) {
    eng::Object* o = en.CreateObject(MakeShiftOWPLogic::kTemplate);
    o->SetActive(false);
    o->SetLayer(GL::num_layer_ONEWAYPLATFORM);
    // The edge and the sprite start disabled, so a fresh platform can be neither seen nor stood on
    // until a set-up enables them.
    o->AddComponent<eng::EdgeCollider2D>()->SetEnabled(false);
    en.CreateObject("Sprite", &o->transform())->AddComponent<eng::SpriteRenderer>()->SetEnabled(false);
    eng::Object* hurt = en.CreateObject("Hurtbox", &o->transform());
    hurt->SetLayer(GL::num_layer_IGNORE);
    hurt->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
    auto* hurtbox = hurt->AddComponent<Hurtbox>();
    hurtbox->team_orientation = Hitbox_TEAM_ORIENTATION::NEUTRAL;
    o->AddComponent<MakeShiftOWPLogic>();
    // The hurtbox sits on a child, so it is told that the root holds the logic that answers hits.
    hurtbox->SetLogicHolder(&o->transform());
    return o;
  });
}
