// The juice slave's record: reset, the common set-up of its tween, the cleanup by kind and the two
// ways a slave is freed without its cleanup.
#include "effects/juice/juice_slave_logic.h"

#include "effects/dp_sprite_palette.h"
#include "engine/core/engine.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"

// Carries one effect at a time from set-up to release. A transform set-up calls ResetForUse, fills
// the fields and ends in _StartTween, whose tween feeds the step routine and then calls _Cleanup.
// ready_to_serve and LT_id are the shared state: the first tells the pool whether the slave is
// free, the second names the tween to query or cancel. AttemptReclamation and ForceQuit free the
// slave without going through _Cleanup.
void JuiceSlaveLogic::Awake() {
  ready_to_serve = true;
  object()->SetActive(false);
}

void JuiceSlaveLogic::ResetForUse() {
  // The old tween goes first, since a later step of it would run on the new effect's fields.
  // _Cleanup leaves LT_id set, so the id may belong to a tween that has already finished.
  if (LT_id >= 0) eng::engine().tweens().Cancel(static_cast<eng::TweenId>(LT_id));
  ready_to_serve = false;
  _xy_orient = _wait_frames = _dir = 0;
  _target_transform = nullptr;
  _target_handle.reset();
  _target_sprite.reset();
  _palette_sprite.reset();
  _my_light.reset();
  _tween_end_time = _stretch_amt = 0;
  _bool_val_a = false;
  LT_id = -1;
  _anchor = {0, 0, 0};
  _tween_kind = TWEEN_KIND::NONE;
  _flash_color = _misc_color = eng::Color{0, 0, 0, 0};
  _anim_instruction.clear();
  _time_dependent = false;
  _finished_callback = nullptr;
}

void JuiceSlaveLogic::_StartTween(float from, float to, float duration, StepFn step, eng::Ease tween_type,
                                  float delay, bool time_dependent) {
  // Bound to the library itself: the effect outlives its target.
  eng::TweenRef t =
      eng::engine().tweens().Value(from, to, duration, [this, step](float v) { (this->*step)(v); });
  t.OnComplete([this] { _Cleanup(); }).SetEase(tween_type);
  LT_id = static_cast<int64_t>(t.id());
  if (delay > 0) t.SetDelay(delay);
  _time_dependent = time_dependent;
  if (!time_dependent) t.SetUnscaled(true);
}

// The handle answers whether the object still exists and is active; the raw pointer is only
// compared with null here.
bool JuiceSlaveLogic::_TargetAlive() const { return _target_transform && _target_handle.ActiveAlive(); }

bool JuiceSlaveLogic::_SpriteAlive() const {
  eng::SpriteRenderer* s = _target_sprite.get();
  return s && s->object()->activeInHierarchy();
}

void JuiceSlaveLogic::_Cleanup() {
  switch (_tween_kind) {
    case TWEEN_KIND::SHAKE_TWEEN:
      if (_TargetAlive()) _target_transform->SetLocalPosition(_anchor);
      break;
    case TWEEN_KIND::COLOR_FLASH_TWEEN:
    case TWEEN_KIND::RAINBOW_FLASH_TWEEN:
      if (_SpriteAlive()) {
        // With a palette set, the tint gets the restore colour and the sprite's own colour stays
        // untouched.
        if (DPSpritePalette* p = _palette_sprite.get())
          p->color = _misc_color;
        else
          _target_sprite->SetColor(_misc_color);
      }
      break;
    case TWEEN_KIND::DEPREC_BURST_LIGHT_TWEEN:
    case TWEEN_KIND::SPARK_LIGHT_TWEEN:
    case TWEEN_KIND::BURST_LIGHT_TWEEN_2:
      if (eng::Light2D* l = _my_light.get()) {
        eng::Pools& pools = eng::engine().pools();
        // A light that has already been recycled is not handed in a second time.
        if (pools.IsPooled(l->object()) && !pools.IsRecycled(l->object())) pools.Recycle(l->object());
      }
      _my_light.reset();
      break;
    case TWEEN_KIND::ROTATE_BACK_FORTH_TWEEN:
      if (_TargetAlive()) _target_transform->SetLocalEulerAngles(_anchor);
      break;
    case TWEEN_KIND::GIS_DELAY:
      return;
    default:
      break;
  }
  if (_finished_callback) {
    // The callback may start another effect; it never gets this slave, which is still busy.
    std::function<void()> f = _finished_callback;
    f();
  }
  ready_to_serve = true;
  _target_transform = nullptr;
  _target_handle.reset();
  _target_sprite.reset();
}

// GetNewJSL calls this on each busy slave it passes but does not look at it again in that pass, so
// a slave freed here is handed out by a later call at the earliest.
void JuiceSlaveLogic::AttemptReclamation() {
  if (LT_id >= 0 && eng::engine().tweens().IsRunning(static_cast<eng::TweenId>(LT_id))) return;
  LT_id = -1;
  ready_to_serve = true;
  _target_transform = nullptr;
  _target_handle.reset();
  _target_sprite.reset();
}

void JuiceSlaveLogic::ForceQuit() {
  eng::Tweens& tweens = eng::engine().tweens();
  if (LT_id >= 0 && tweens.IsRunning(static_cast<eng::TweenId>(LT_id)))
    tweens.Cancel(static_cast<eng::TweenId>(LT_id));
  LT_id = -1;
  ready_to_serve = true;
  _target_transform = nullptr;
  _target_handle.reset();
  _target_sprite.reset();
}
