// The fishing lure: states, flight, water rest, fade and spin.
#include "town/fish_lure_logic.h"

#include "core/gl.h"
#include "core/qm2.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"

namespace {
bool InWater(eng::Vec3 p) { return eng::Physics2D::OverlapPoint({p.x, p.y}, GL::mask_WATER) != nullptr; }
}  // namespace

void FishLureLogic::Awake() {
  _transform = &transform();
  _cc = GetComponent<eng::CircleCollider2D>();
  _rb = GetComponent<eng::Rigidbody2D>();
  _sprite = gameObject()->GetComponentInChildren<eng::SpriteRenderer>(true);
  CameraWatch::fish_lure = this;
}

void FishLureLogic::OnDestroy() {
  if (CameraWatch::fish_lure == this) CameraWatch::fish_lure = nullptr;
}

void FishLureLogic::FixedUpdate() {
  if (StateFn) (this->*StateFn)();
}

void FishLureLogic::GoToState(LURE_STATE new_state) {
  _curr_state = new_state;
  switch (new_state) {
    case LURE_STATE::INACTIVE:
      object()->SetLayer(GL::num_layer_IGNORE);
      SetEnabled(false);
      if (_rb) _rb->SetIsKinematic(true);
      if (_cc) _cc->SetEnabled(false);
      if (_sprite) _sprite->SetColor(eng::Color::Clear());
      break;
    case LURE_STATE::FADE_TO_INACTIVE:
      bFishing = false;
      object()->SetLayer(GL::num_layer_IGNORE);
      StateFn = &FishLureLogic::_STATE_FadeToInactive;
      break;
    case LURE_STATE::IN_AIR:
      object()->SetLayer(GL::num_layer_FISHLURE);
      SetEnabled(true);
      if (_rb) {
        _rb->SetIsKinematic(false);
        _rb->SetDrag(0.05f);
        _rb->SetAngularDrag(1.f);
        _rb->SetGravityScale(2.f);
      }
      if (_cc) _cc->SetEnabled(true);
      if (_sprite) _sprite->SetColor(eng::Color::White());
      bFishing = true;
      StateFn = &FishLureLogic::_STATE_InAir;
      break;
    case LURE_STATE::JUST_HIT_WATER: {
      const float now = eng::time().time;
      if (now - _splash_time > 0.1f && _rb) {
        _rb->SetVelocity(_rb->velocity() * 0.25f);
        _rb->SetAngularVelocity(_rb->angularVelocity() * 0.25f);
        _rb->SetDrag(1.f);
        _rb->SetAngularDrag(1.f);
        _rb->SetGravityScale(0.25f);
        _splash_time = now;
      }
      StateFn = &FishLureLogic::_STATE_InWater;
      break;
    }
    default:
      break;
  }
}

void FishLureLogic::SetLure(bool upgraded_lure) {
  if (_sprite && QM2::sprite_lib)
    _sprite->SetSprite(
        ItemGenerator::SpriteAt(QM2::sprite_lib->hud_sprites, upgraded_lure ? 56 : 55, "hud_sprites"));
}

bool FishLureLogic::SpinLure() {
  const float now = eng::time().time;
  if (now - _last_time_lure_spun < 1.f) return false;
  const eng::Vec3 at = _transform->position();
  if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(155, at, 1.f, 0.f, 1.3f, 0.f);
  _last_time_lure_spun = now;
  if (_sprite && QM2::juicer) {
    eng::Transform* spun = &_sprite->transform();
    const float turn = _rb && _rb->angularVelocity() > 0 ? 360.f : -360.f;
    QM2::juicer->J_RotateTween(spun, turn, spun->localEulerAngles(), 0.5f, eng::Ease::OutCirc, nullptr, true);
    QM2::juicer->J_ColorLerp(_sprite, false, eng::Color::White(), GL::C_HexToColor("b7b6b6", 255), 0.5f, 0.f,
                             eng::Ease::Linear, nullptr, false, 0.f);
  }
  GL::E_ScareFish({at.x, at.y}, 3.f, 1.f);
  if (StateFn == &FishLureLogic::_STATE_InWater && _rb) _rb->SetVelocity(_rb->velocity() * 2.f);
  return true;
}

eng::Vec3 FishLureLogic::_GetRodPointOrigin() const {
  const eng::Transform* player = VizuPositionHelper::GetVizuTransform(this);
  if (!player) return {};
  const eng::Vec3 p = player->position();
  return {p.x + (player->localScale().x >= 0 ? 1.625f : -1.625f), p.y + 0.625f, 0};
}

void FishLureLogic::_STATE_InAir() {
  if (InWater(_transform->position())) GoToState(LURE_STATE::JUST_HIT_WATER);
}

void FishLureLogic::_STATE_InWater() {
  // Lifted out of the water the lure flies on with the body as it is.
  if (!InWater(_transform->position())) StateFn = &FishLureLogic::_STATE_InAir;
}

void FishLureLogic::_STATE_FadeToInactive() {
  if (!_sprite || _sprite->color().a <= 0.f) {
    GoToState(LURE_STATE::INACTIVE);
    return;
  }
  const float a = _sprite->color().a - 0.04f;
  _sprite->SetColor({1.f, 1.f, 1.f, a < 0.f ? 0.f : a});
}

void town::RegisterFishLureContent(eng::Engine& e) {
  if (e.templates().Has(FishLureLogic::kTemplate)) return;
  e.templates().Register(FishLureLogic::kTemplate, [](eng::Engine& en) {
    eng::Object* o = en.CreateObject(FishLureLogic::kTemplate);
    o->SetLayer(GL::num_layer_IGNORE);
    auto* rb = o->AddComponent<eng::Rigidbody2D>();
    rb->SetIsKinematic(true);
    o->AddComponent<eng::CircleCollider2D>()->SetRadius(0.125f);
    en.CreateObject("Sprite", &o->transform())->AddComponent<eng::SpriteRenderer>();
    o->AddComponent<FishLureLogic>()->GoToState(FishLureLogic::LURE_STATE::INACTIVE);
    return o;
  });
}
