// The enemy health bar: its set-up and entrance, health updates with their hit effects, the chase
// of a rise, and the exit back to the pool.
#include "ui/enemy_health_hud_logic.h"

#include <algorithm>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/pool.h"
#include "engine/core/tween.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace {

// Drives one boss health bar from spawn to recycling. SetUp dresses the bar, parents it to the GUI
// camera and starts its entrance tweens, so it has to run before UpdateHealth or Exit.
// UpdateHealth stores the target fraction and either sets the gauge at once or leaves a rise to
// FixedUpdate. The gauge's x scale is itself the displayed value, shared by the tweens, the chase
// and the queries. Exit ends in CleanUp, which readies the object for reuse.
constexpr eng::Color kYellow{1.f, 0.92156863f, 0.015686275f, 1.f};
constexpr eng::Color kRed{1.f, 0.f, 0.f, 1.f};

}  // namespace

// Finds the two parts by child name. A part that is absent stays null, which is why later uses
// test the pointers first.
void EnemyHealthHudLogic::Awake() {
  _transform = &transform();
  for (eng::Transform* child : _transform->children()) {
    if (child->object()->name() == "FrontGraphic") {
      _bar_graphic_transform = child;
      _bar_graphic = child->object()->GetComponent<eng::SpriteRenderer>();
    } else if (child->object()->name() == "BackGraphic") {
      _holder_graphic_transform = child;
      _holder_graphic = child->object()->GetComponent<eng::SpriteRenderer>();
    }
  }
}

float EnemyHealthHudLogic::GaugeFill() const {
  return _bar_graphic_transform ? _bar_graphic_transform->localScale().x : 0.f;
}

void EnemyHealthHudLogic::_SetGaugeFill(float fill) {
  if (_bar_graphic_transform) _bar_graphic_transform->SetLocalScale({fill, 1, 1});
}

void EnemyHealthHudLogic::SetUp(int slot, const std::string& color, float start_health_percentage, bool juicy,
                                bool qm1) {
  slot_position = slot;
  health_bar_color = color;
  extra_juicy_entrance = juicy;
  // Pooled bars keep their fields between fights, so leftovers of the previous chase and refill
  // are cleared here.
  _chase_mode = false;
  _refill_sound_due = false;

  // Look: sprites and sorting orders.
  _use_qm1_hud = qm1;
  if (QM2::sprite_lib) {
    const SpriteLib::Sprites& hud = QM2::sprite_lib->hud_sprites;
    const size_t frame = qm1 ? 17 : 15, gauge = qm1 ? 18 : 16;
    // The size check leaves the template's sprite in place when the list is too short.
    if (_holder_graphic && hud.size() > frame) _holder_graphic->SetSprite(hud[frame]);
    if (_bar_graphic && hud.size() > gauge) _bar_graphic->SetSprite(hud[gauge]);
  }
  if (_holder_graphic) _holder_graphic->SetSortingOrder(qm1 ? 1 : 0);
  if (_bar_graphic) _bar_graphic->SetSortingOrder(qm1 ? 0 : 1);

  // Positions: the gauge's anchor, the frame, the root on the GUI camera below its rest.
  _bar_x_offset = qm1 ? -5.125f : -6.094f;
  if (_bar_graphic_transform) _bar_graphic_transform->SetLocalPosition({_bar_x_offset, 0, 0});
  if (_holder_graphic_transform) _holder_graphic_transform->SetLocalPosition({0, 0, 0});
  // Parenting comes before the position, since the local coordinates below are meant relative to
  // the camera.
  if (QM2::gui_camera) _transform->SetParent(&QM2::gui_camera->transform(), false);
  // Slot 0 rests at -11 and slot 2 at -8.8; each starts 5 units lower.
  _resting_y_pos = static_cast<float>(slot) * 1.1f - 11.f;
  _transform->SetLocalPosition({0, _resting_y_pos - 5.f, 10});

  _health_bar_color = GL::C_HexToColor(color, 255);
  _last_health_percentage = start_health_percentage;

  // Entrance: slide up and fade in.
  eng::Tweens& tw = eng::engine().tweens();
  // Higher slots arrive later: slot 0 takes 0.5 s, slot 2 takes 0.7 s.
  const float d = static_cast<float>(slot) * 0.1f + 0.5f;
  const float rest = _resting_y_pos;
  const eng::Color bar_color = _health_bar_color;
  tw.Value(0.f, 1.f, d,
           [this, rest, bar_color](float t) {
             _transform->SetLocalPosition({0, eng::mathf::Lerp(rest - 5.f, rest, t), 10});
             if (_bar_graphic) _bar_graphic->SetColor(eng::Color::Lerp(eng::Color::Clear(), bar_color, t));
             if (_holder_graphic)
               _holder_graphic->SetColor(eng::Color::Lerp(eng::Color::Clear(), eng::Color::White(), t));
           })
      .SetEase(eng::Ease::OutQuad)
      .SetHolder(gameObject())
      .OnComplete([this] {
        if (!_use_qm1_hud && QM2::sound_g)
          QM2::sound_g->PlayGlobalUncommonSfx("health_bar_entrance", 1, 1, 2);
      });

  if (!juicy) {
    _SetGaugeFill(_last_health_percentage);
    return;
  }
  // The juicy entrance: empty until 0.5 s after the slide-in, then a 1 s refill.
  _SetGaugeFill(0);
  // Holds the gauge at 0 on every step, because a health update during the wait would start a
  // chase that fills it early.
  tw.Value(0.f, 1.f, d + 0.5f, [this](float) { _SetGaugeFill(0); }).SetHolder(gameObject());
  _refill_sound_due = true;
  tw.Value(0.f, 1.f, 1.f,
           [this](float t) {
             if (_refill_sound_due) {
               _refill_sound_due = false;
               if (QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx("health_bar_refill", 1, 1, 2);
             }
             // Reads the target afresh each step, so a health change during the refill alters
             // where it ends.
             _SetGaugeFill(_last_health_percentage * t);
           })
      .SetEase(eng::Ease::Linear)
      .SetDelay(d + 0.5f)
      .SetHolder(gameObject());
}

void EnemyHealthHudLogic::UpdateHealth(int hp, int max_hp, bool flash) {
  if (flash && eng::engine().tweens().RunningMeasure() < kTweenBudget && QM2::juicer) {
    if (_holder_graphic_transform)
      QM2::juicer->J_ShakeZero(_holder_graphic_transform, 0.25f, 0.0625f, eng::Ease::Linear, nullptr);
    if (_bar_graphic_transform)
      QM2::juicer->J_ShakeAdvanced(_bar_graphic_transform, {_bar_x_offset, 0, 0}, 0.25f, 0.0625f, 0, false,
                                   eng::Ease::Linear, nullptr, 0, true);
    if (_bar_graphic)
      QM2::juicer->J_BCFlashAdvanced(_bar_graphic, false, _use_qm1_hud ? eng::Color::Clear() : kYellow,
                                     _use_qm1_hud ? eng::Color::White() : kRed, 0.3f, 2, eng::Ease::Linear,
                                     nullptr, true);
  }
  const float fraction = static_cast<float>(hp) / static_cast<float>(max_hp);
  // Compares with what the gauge shows now, not with the last target. With the gauge at 0.25, 90
  // of 120 hp gives 0.75 and starts a chase; 24 of 120 gives 0.2 and is shown at once.
  _chase_mode = fraction > GaugeFill();
  _last_health_percentage = std::max(fraction, 0.f);
  if (!_chase_mode) _SetGaugeFill(_last_health_percentage);
}

void EnemyHealthHudLogic::FixedUpdate() {
  if (!_chase_mode) return;
  // From 0.25 towards 0.75 the first step is 0.05, the next 0.045, so the growth slows as it nears
  // the target.
  const float step = (_last_health_percentage - GaugeFill()) * 0.1f;
  // A step under 0.001 means a gap under 0.01. Without the snap the shrinking steps would only
  // creep towards the target; a negative step, with the gauge above the target, also ends here.
  if (step < 0.001f) {
    _SetGaugeFill(_last_health_percentage);
    _chase_mode = false;
    return;
  }
  _SetGaugeFill(GaugeFill() + step);
}

void EnemyHealthHudLogic::Exit() {
  const float rest = _resting_y_pos;
  const eng::Color bar_color = _health_bar_color;
  eng::engine()
      .tweens()
      .Value(0.f, 1.f, 0.5f,
             [this, rest, bar_color](float t) {
               _transform->SetLocalPosition({0, eng::mathf::Lerp(rest, rest - 5.f, t), 10});
               if (_bar_graphic) _bar_graphic->SetColor(eng::Color::Lerp(bar_color, eng::Color::Clear(), t));
               if (_holder_graphic)
                 _holder_graphic->SetColor(eng::Color::Lerp(eng::Color::White(), eng::Color::Clear(), t));
             })
      .SetEase(eng::Ease::InQuad)
      .SetHolder(gameObject())
      .OnComplete([this] { CleanUp(); });
}

void EnemyHealthHudLogic::CleanUp() {
  _transform->SetParent(nullptr, true);
  _chase_mode = false;
  // The tween callbacks capture this component, so they are cancelled before recycling; otherwise
  // they could go on moving and tinting a bar already back in its pool.
  eng::engine().tweens().CancelAll(gameObject());
  eng::Pools& pools = eng::engine().pools();
  // A bar that did not come from a pool is only deactivated.
  if (pools.IsPooled(gameObject()))
    pools.Recycle(gameObject());
  else
    gameObject()->SetActive(false);
}
