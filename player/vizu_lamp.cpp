// The hero's crank lamp (items 32, 39 and 43): switching it, cranking it bright, the flint spark of
// item 39, and the burn-down on the fixed step until it fades out.
#include <algorithm>
#include <limits>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "engine/core/engine.h"
#include "engine/core/tween.h"
#include "engine/render/animator.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/item_generator.h"
#include "player/control_adapter.h"
#include "player/vizu_logic_one.h"
#include "player/vizu_tools_fx.h"

using namespace vizu_tools;

namespace {
constexpr int kFlintLamp = 39;
constexpr int kPinkLamp = 43;
const eng::Color kPink = GL::C_HexToColor("ffcdff", 255);
}  // namespace

void VizuLogicOne::_EnableLampLight(bool on, bool silence_sfx) {
  // Read before SetActive changes it: the closing flash below is only for a lamp that was really
  // burning, so switching off a dark one shows nothing.
  const bool was_lit = _lamp_parent_transform && _lamp_parent_transform->object()->activeSelf();
  if (_lamp_parent_transform) _lamp_parent_transform->object()->SetActive(on);
  if (!silence_sfx) Gsfx(159, on ? 1.2f : 0.8f, 1);
  if (!on) {
    if (was_lit && _lamp_bulblight && QM2::juicer)
      QM2::juicer->J_SparkLight(_lamp_bulblight->color(), _lamp_parent_transform->position(), 0.2f, 4,
                                _lamp_bulblight->range(), _lamp_bulblight->intensity(), -2.f,
                                eng::Ease::Linear, nullptr, true);
    // An unlit lamp gets the largest float as its timer. Subtracting a fixed step from it rounds
    // back to the same value, so _LampDepletionPerFrame never gets past its timer check while the
    // lamp is off.
    _lamp_timer = std::numeric_limits<float>::max();
    if (_sprite && QM2::light_eng) _sprite->SetSharedMaterial(QM2::light_eng->palette_swap_adaptive_group);
    if (_sprite) _sprite->SetColor(eng::Color::White());
    return;
  }
  if (_sprite && QM2::light_eng) _sprite->SetSharedMaterial(QM2::light_eng->palette_swap_always_bright);
  // An uncranked lamp holds for one second, then fades from 0.5 to the 0.15 cut-off at 0.1 per
  // second, about 4.5 seconds in all.
  _lamp_timer = 1.f;
  _lamp_brightness = 0.5f;
  if (_lamp_bulblight) {
    _lamp_bulblight->SetRange(0.f);
    _lamp_bulblight->SetColor(ToolOnHud() == kPinkLamp ? kPink : eng::Color::White());
  }
  // The range grows from 0 to half the maximum, which is what _SetLampBrightness gives for the
  // starting brightness of 0.5, so the two agree when the tween ends. The sprite scale of 1 below
  // matches in the same way, being twice 0.5.
  eng::engine()
      .tweens()
      .Value(0.f, 1.f, 0.2f, [this](float t) { _LamplightTurningOnTween(t); })
      .SetHolder(gameObject());
  if (_lamp_sprite_transform) {
    _lamp_sprite_transform->SetLocalScale({1, 1, 1});
    if (QM2::juicer)
      QM2::juicer->J_ScaleSineWobbleAdvanced(_lamp_sprite_transform, {1, 1, 1}, 0.2f, 0.9f, 1, 0, true,
                                             eng::Ease::Linear, nullptr, 0.f, 0.f);
  }
}

void VizuLogicOne::_LamplightTurningOnTween(float time_in_tween) {
  if (_lamp_bulblight)
    _lamp_bulblight->SetRange(time_in_tween * 0.5f * LevelBuildLogic::gales_max_light_intensity);
}

void VizuLogicOne::_SetLampBrightness() {
  if (_lamp_sprite_transform)
    _lamp_sprite_transform->SetLocalScale({2.f * _lamp_brightness, 2.f * _lamp_brightness, 1.f});
  if (_lamp_bulblight)
    _lamp_bulblight->SetRange(_lamp_brightness * LevelBuildLogic::gales_max_light_intensity);
}

void VizuLogicOne::_CrankLamp() {
  if (ToolSwitched()) {
    _GoToState(VS::LAMP_PUTAWAY, 0.f);
    return;
  }
  // Each crank adds 0.5 to the animation speed, up to 2, while _STATE_LampCranking takes off 1.25
  // per second; the player has to keep cranking to keep it fast.
  if (_anim) _anim->SetSpeed(std::min(_anim->speed() + 0.5f, 2.f));
  const int lamp = ToolOnHud();
  if (lamp == kPinkLamp) {
    // The timer is set, not added to, so repeated cranks refill the burning time without stacking
    // it.
    _lamp_timer = 3600.f;
    _color2 = kPink;
  } else {
    _lamp_timer = LAMP_MAX_TIME_LIMIT;
    _color2 = eng::Color::White();
    if (lamp == kFlintLamp && eng::engine().random().Value() < 0.23f) _FlintSpark();
  }
  // From the starting 0.5, five cranks reach full brightness: 0.61, 0.72, 0.83, 0.94, then 1 at
  // the cap.
  _lamp_brightness = std::min(_lamp_brightness + 0.11f, 1.f);
  _SetLampBrightness();
  Gsfx(158, 1.f, 2);
  // The blend runs only when the bulb's colour differs from the lamp now in hand, for instance
  // after a change from a white lamp to the pink one. It starts from the colour currently shown,
  // so there is no jump.
  if (_lamp_bulblight && !(_lamp_bulblight->color() == _color2)) {
    _color1 = _lamp_bulblight->color();
    eng::engine()
        .tweens()
        .Value(0.f, 1.f, 0.15f, [this](float t) { _LampColorTween(t); })
        .SetHolder(gameObject());
  }
}

void VizuLogicOne::_FlintSpark() {
  const eng::Vec3 p = transform().position();
  const eng::Vec3 at{p.x + 0.55f * FacingSign(*this), p.y - 0.5f, 0.f};
  Particles(P::SPARK_RAYS, at, 0, {0.f, 0.f}, DIRECTION::NONE, "ffff00");
  Particles(P::SPARK_DROPS, at, 0, {0.f, 0.f}, DIRECTION::NONE, "f26c4f");
  if (QM2::juicer)
    QM2::juicer->J_SparkLight(GL::C_HexToColor("f26c4f", 255), at, 0.4f, 4, 5.f, 2.5f, -2.f,
                              eng::Ease::Linear, nullptr, true);
  if (QM2::item_gen) {
    Hitbox* spark = QM2::item_gen->BorrowHitbox(0.1f, true, at, {0.7f, 0.7f},
                                                ItemGenerator::TableAt(DB::AT_map, "q1_flint"), nullptr,
                                                Hitbox_TEAM_ORIENTATION::FRIENDLY, 0.f);
    // The spark's hitbox leaves liftable objects unharmed.
    if (spark) spark->DoNotHarmLayer(GL::num_layer_LIFTABLE);
  }
  SfxAt(105, p, 1.3f);
}

void VizuLogicOne::_LampColorTween(float time_in_tween) {
  if (_lamp_bulblight) _lamp_bulblight->SetColor(eng::Color::Lerp(_color1, _color2, time_in_tween));
}

void VizuLogicOne::_LampDepletionPerFrame() {
  const float dt = eng::time().fixedDeltaTime;
  _lamp_timer -= dt;
  if (_lamp_timer > 0.f) return;
  // Brightness starts to drop only once the timer has run out. A fully cranked lamp then takes 8.5
  // seconds to fall from 1 to 0.15, where it goes out at once instead of dimming to nothing.
  _lamp_brightness -= 0.1f * dt;
  if (_lamp_brightness <= 0.15f) {
    _lamp_brightness = 0.f;
    _EnableLampLight(false, false);
    // A lamp that dies in the hero's hands also ends the cranking state. In any other state he
    // carries on, and the call below shrinks sprite and range to zero.
    if (_RoutineIs(&VizuLogicOne::_STATE_LampCranking)) {
      _GoToState(VS::LAMP_PUTAWAY, 0.f);
      return;
    }
  }
  _SetLampBrightness();
}

void VizuLogicOne::_STATE_LampCranking() {
  if (ToolSwitched()) {
    _GoToState(VS::LAMP_PUTAWAY, 0.f);
    return;
  }
  // The hero keeps his tool movement while cranking, so the lamp can be wound in the air or while
  // sliding to a stop.
  _JavelinOrGunMovement();
  if (_anim) {
    float speed = _anim->speed() - 1.25f * eng::time().deltaTime;
    if (speed < 0.2f) speed = 0.02f;
    _anim->SetSpeed(speed);
  }
  if (_control->UP_DOWN_AXIS <= -0.95f || _control->CROUCH_HELD) _GoToState(VS::LAMP_PUTAWAY, 0.f);
}
