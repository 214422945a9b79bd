// The clock dial over the player: feeding, fading, jingle and shake.
#include "ui/vizu_timer_logic.h"

#include <algorithm>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"

void VizuTimerLogic::Awake() {
  _transform = &transform();
  _clock_sprite = GetComponent<eng::SpriteRenderer>();
  if (!_clock_sprite) {
    _clock_sprite = object()->AddComponent<eng::SpriteRenderer>();
    _clock_sprite->SetSortingLayerName("ui_elements");
  }
  // The flag takes in hidden children too. With fewer than two renderers the hand is made here,
  // and the list is read again so that it holds both.
  std::vector<eng::SpriteRenderer*> sprites = object()->GetComponentsInChildren<eng::SpriteRenderer>(true);
  if (sprites.size() < 2) {
    eng::Object* hand = eng::engine().CreateObject("ClockHand", _transform);
    auto* r = hand->AddComponent<eng::SpriteRenderer>();
    r->SetSortingLayerName("ui_elements");
    r->SetSortingOrder(1);
    sprites = object()->GetComponentsInChildren<eng::SpriteRenderer>(true);
  }
  // The hand is whichever of the first two renderers is not the dial, so their order in the list
  // does not matter.
  _clock_hand_sprite = sprites[1] == _clock_sprite ? sprites[0] : sprites[1];
  _clock_hand_transform = &_clock_hand_sprite->transform();
  _SetAlpha(_curr_alpha);
}

void VizuTimerLogic::_SetAlpha(float alpha) {
  _clock_sprite->SetColor({1.f, 1.f, 1.f, alpha});
  _clock_hand_sprite->SetColor({1.f, 1.f, 1.f, alpha});
}

// Has to be called again and again while the timer runs: a call adds 0.1 to the alpha and a fixed
// step takes 0.05 off. One call per step therefore fills the dial in about twenty steps, and once
// the calls stop it fades out in about as many.
void VizuTimerLogic::DisplayTimer(float new_percent_done) {
  SetEnabled(true);
  _clock_sprite->SetEnabled(true);
  _clock_hand_sprite->SetEnabled(true);
  const eng::Transform* player = QM2::vizu_script ? QM2::vizu_script->GetTransform() : nullptr;
  _transform->SetLocalScale(player && player->localScale().x < 0.f ? GL::flipped_x
                                                                   : eng::Vec3{1.f, 1.f, 1.f});
  _curr_alpha = std::min(_curr_alpha + 0.1f, 1.f);
  percent_done = std::clamp(new_percent_done, 0.f, 1.f);
  // A quarter done turns the hand to -90 degrees.
  hand_angle = percent_done * -360.f;
  _clock_hand_transform->SetLocalEulerAngles({0.f, 0.f, hand_angle});
  _SetAlpha(_curr_alpha);
}

void VizuTimerLogic::FixedUpdate() {
  _curr_alpha = std::max(_curr_alpha - 0.05f, 0.f);
  _SetAlpha(_curr_alpha);
  if (_curr_alpha > 0.f) return;
  _clock_sprite->SetEnabled(false);
  _clock_hand_sprite->SetEnabled(false);
  // Once faded out the component switches itself off, and DisplayTimer switches it on again.
  SetEnabled(false);
}

void VizuTimerLogic::Jingle() {
  ++jingles;
  if (QM2::juicer)
    QM2::juicer->J_RotateSineWobble(_transform, 0.2f, 4.f, 1, false, eng::Ease::Linear, nullptr, 0.f);
}

void VizuTimerLogic::Shake() {
  if (QM2::juicer)
    QM2::juicer->J_ShakeAdvanced(_transform, {0.f, 1.5f, 0.f}, 0.25f, 0.0625f, 0, false, eng::Ease::Linear,
                                 nullptr, 0.f, true);
}
