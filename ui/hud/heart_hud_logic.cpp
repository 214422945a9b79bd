// The hearts display: the number tween, the heart's size and beat, the low-health alarm and the
// celebration.
#include "ui/heart_hud_logic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include "core/gl.h"
#include "core/hud_screen_box.h"
#include "core/save_file.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "ui/hud/hud_parts.h"

namespace {

constexpr hud::CornerPlacement kCorner{6.5f, 4.200001f, 8.549999f};
constexpr float kAlarmInterval = 1.25f;
const eng::Color kOutlineBlack = eng::Color::Black();

void PlayGlobal(int number, float volume) {
  if (QM2::services.sound) QM2::services.sound->PlayGlobalCommonSfx(number, volume, 1.f, 2);
}

// The whole number a text holds (0 for none).
int NumberIn(const std::string& text) {
  int v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

eng::SpriteRenderer* MakeSprite(eng::Engine& e, const char* name, eng::Transform* parent, const char* sprite,
                                int order) {
  eng::Object* o = e.CreateObject(name, parent);
  auto* r = o->AddComponent<eng::SpriteRenderer>();
  r->SetSprite(e.Service<eng::RenderSystem>().GetSprite(sprite));
  r->SetSortingLayerName("ui_elements");
  r->SetSortingOrder(order);
  return r;
}

// Shows the number at the display's own size, smaller when it would run out of its box (past the
// box the stamina bar stands: three digits at the full size would cover its start).
void ShowNumber(eng::RichText* text, int value, float size) {
  text->SetText(std::to_string(value));
  text->SetFontSize(size);
  const float room = text->rectTransform().rect().w, needed = text->preferredWidth();
  if (needed > room && needed > 0.f) text->SetFontSize(size * room / needed);
}

}  // namespace

void HeartHudLogic::Awake() {
  QM2::Register(this);
  MenuServices::heart_alarm = this;
  hud_screen_box::top_left = hud::TopLeftScreenBox;
  eng::Engine& e = eng::engine();
  if (!root) root = object();
  _transform = &root->transform();
  _heart_graphic = hud::Part<eng::SpriteRenderer>(*_transform, "HeartGraphic", &_heart_graphic_transform);
  _heart_outline_graphic =
      hud::Part<eng::SpriteRenderer>(*_transform, "HeartOutlineGraphic", &_heart_outline_graphic_transform);
  hp_display = hud::Part<eng::RichText>(*_transform, "HPDisplay");
  // A scene without the parts: the outline behind the heart, the number to the right.
  if (!_heart_outline_graphic) {
    _heart_outline_graphic = MakeSprite(e, "HeartOutlineGraphic", _transform, "hud_sprites/1", 20);
    _heart_outline_graphic_transform = &_heart_outline_graphic->transform();
    _heart_outline_graphic->SetColor(kOutlineBlack);
  }
  if (!_heart_graphic) {
    _heart_graphic = MakeSprite(e, "HeartGraphic", _transform, "hud_sprites/0", 21);
    _heart_graphic_transform = &_heart_graphic->transform();
  }
  if (!hp_display) {
    // The number's box runs from just right of the heart's outline (which beats out to 0.65 of a
    // unit from its middle) to just short of the stamina bar (3.4 units right of the hearts at
    // their resting scale of 1.5, 2.27 of their own units).
    eng::Object* o = e.CreateObject("HPDisplay", _transform);
    o->transform().SetLocalPosition({0.7f, 0.f, 0.f});
    hp_display = o->AddComponent<eng::RichText>();
    hp_display->rectTransform().SetPivot({0.f, 0.5f});  // the number starts at its position
    hp_display->rectTransform().SetSizeDelta({1.45f, 1.2f});
    hp_display->SetFontSize(10.f);
    hp_display->SetAlignment(eng::TextAnchor::Left);
  }
  _number_font_size = hp_display->fontSize();
  if (hp_display->text().empty()) ShowNumber(hp_display, 0, _number_font_size);
  _heart_graphic->SetColor(_heart_sprite_color);
}

void HeartHudLogic::OnDestroy() {
  if (MenuServices::heart_alarm == this) MenuServices::heart_alarm = nullptr;
  if (QM2::hud_heart == this) hud_screen_box::top_left = nullptr;
}

void HeartHudLogic::Update() {
  // The number is drawn after the HUD's pictures, so a haze over the screen (the save circle's white
  // flash) would leave it standing on the whitened screen: it fades as the heart under the haze does.
  const float haze =
      QM2::services.screen_covers ? std::clamp(QM2::services.screen_covers->HazeAlpha(), 0.f, 1.f) : 0.f;
  if (hp_display) hp_display->SetRendererAlpha(1.f - haze);
  _heart_time += eng::time().unscaledDeltaTime;
  if (_heart_time <= _heart_beat_time || !_heart_graphic_transform) return;
  _heart_time = 0.f;
  _base_scale = {_prev_heart_scale, _prev_heart_scale, _prev_heart_scale};
  eng::Tweens& tw = eng::engine().tweens();
  tw.Cancel(_beat_tween);
  eng::Transform* heart = _heart_graphic_transform;
  const eng::Vec3 base = _base_scale;
  _beat_tween = tw.Value(0.f, 2.f, 0.25f,
                         [heart, base](float t) {
                           const float w = (2.f - t) * 0.5f * 0.15f * std::sin(t * std::numbers::pi_v<float>);
                           heart->SetLocalScale({base.x + w, base.y - w, base.z});
                         })
                    .SetUnscaled(true)
                    .SetHolder(object());
}

void HeartHudLogic::J_UpdateHealth(int new_hp_val, int max_hp, bool shake, bool from_file_open) {
  shown_hp = new_hp_val;
  shown_max_hp = max_hp;
  eng::Tweens& tw = eng::engine().tweens();
  const float f = max_hp != 0 ? static_cast<float>(new_hp_val) / static_cast<float>(max_hp) : 0.f;

  // 1. The number counts from what is shown to the new value.
  const int old = NumberIn(hp_display->text());
  _prev_hp_displayed = old;
  _new_hp_to_display = new_hp_val;
  _prev_hp_display_color = hp_display->color();
  _new_hp_display_color = f >= 1.f ? GL::color_UI_blue : eng::Color::White();
  tw.Cancel(_number_tween);
  eng::RichText* text = hp_display;
  const int from = old, to = new_hp_val;
  const eng::Color c0 = _prev_hp_display_color, c1 = _new_hp_display_color;
  const float size = _number_font_size;
  _number_tween = tw.Value(0.f, 1.f, 0.25f,
                           [text, from, to, c0, c1, size](float t) {
                             const float v = static_cast<float>(from) + static_cast<float>(to - from) * t;
                             ShowNumber(text, static_cast<int>(std::floor(v)), size);
                             text->SetColor(eng::Color::Lerp(c0, c1, t));
                           })
                      .SetUnscaled(true)
                      .SetHolder(object());

  // 2. The heart's size, with the next beat 0.15 s after the resize.
  const float c = std::clamp(f, 0.2f, 1.f);
  if (std::fabs(c - _prev_heart_scale) > 0.0001f && _heart_graphic_transform) {
    tw.Cancel(_heart_tween);
    tw.Cancel(_beat_tween);
    _heart_tween = tw.Scale(_heart_graphic->object(), {c, c, c}, 0.15f).SetUnscaled(true).SetHolder(object());
    _prev_heart_scale = c;
    _heart_beat_time = c + 0.1f;
    _heart_time = c + 0.1f - 0.15f;
  }

  // 3. The alarm.
  if (old < new_hp_val && f >= 0.15f && new_hp_val > 10 && _heart_sound_counter > 0) {
    tw.Cancel(_alarm_tween);
    _heart_sound_counter = 0;
  } else {
    const bool danger = f <= 0.15f || new_hp_val < 10;
    if (danger && (from_file_open || new_hp_val < old)) {
      tw.Cancel(_alarm_tween);
      PlayGlobal(0, 1.f);
      _heart_sound_counter = 5;
      _alarm_tween = tw.DelayedCall(
          kAlarmInterval, [this] { _AlarmBeat(); }, object(), true);
    }
  }

  // 4. The shake.
  if (shake && QM2::juicer) {
    QM2::juicer->J_ShakeZero(_heart_graphic_transform, 0.25f, 0.0625f, eng::Ease::Linear, nullptr);
    QM2::juicer->J_ShakeZero(_heart_outline_graphic_transform, 0.25f, 0.0625f, eng::Ease::Linear, nullptr);
  }
}

void HeartHudLogic::_AlarmBeat() {
  _alarm_tween = 0;
  if (_heart_sound_counter <= 0) return;
  PlayGlobal(0, 1.f - 0.15f * static_cast<float>(6 - _heart_sound_counter));
  --_heart_sound_counter;
  if (_heart_sound_counter > 0)
    _alarm_tween = eng::engine().tweens().DelayedCall(
        kAlarmInterval, [this] { _AlarmBeat(); }, object(), true);
}

void HeartHudLogic::ForceCancelBlareSfx() {
  eng::engine().tweens().Cancel(_alarm_tween);
  _alarm_tween = 0;
  _heart_sound_counter = 0;
  if (QM2::sound_g) QM2::sound_g->StopGlobalSfx(2);
}

void HeartHudLogic::J_UpgradeFX() {
  eng::Tweens& tw = eng::engine().tweens();
  PlayGlobal(185, 1.f);
  tw.Scale(root, {2.f, 2.f, 2.f}, 1.f).SetEase(eng::Ease::OutQuad).SetUnscaled(true).SetHolder(object());
  const eng::Vec3 r0 = _transform->localEulerAngles();
  tw.Value(0.f, 1080.f, 1.f,
           [t = _transform, r0](float deg) {
             t->SetLocalEulerAngles({r0.x, r0.y, r0.z + deg});
           })
      .SetEase(eng::Ease::OutQuad)
      .SetUnscaled(true)
      .SetHolder(object());
  if (QM2::services.screen_covers) QM2::services.screen_covers->HazeScreen("ffb2b2", 1.f, 0.75f, 1.f);
  if (QM2::services.persist_director) QM2::services.persist_director->DisallowPausingAndMenus(3.75f);
  tw.DelayedCall(
      1.5f,
      [this] {
        eng::Tweens& t2 = eng::engine().tweens();
        t2.Scale(root, {1.5f, 1.5f, 1.5f}, 0.25f).SetUnscaled(true).SetHolder(object()).OnComplete([this] {
          if (QM2::juicer)
            QM2::juicer->J_RotateSineWobble(_transform, 0.5f, 10.f, 2, false, eng::Ease::Linear, nullptr,
                                            0.f);
        });
        if (QM2::save_file && QM2::save_file->flashing_disabled) return;
        t2.Cancel(_colour_tween);
        _colour_tween =
            hud::CelebrationColours(object(), _heart_graphic, _heart_outline_graphic, _heart_sprite_color,
                                    kOutlineBlack, 0.f, true, &_prev_fix_time);
      },
      object(), false);
}

void HeartHudLogic::OnScreen(bool is_on_screen) {
  _is_on_screen = is_on_screen;
  _transform->SetPosition(hud::CornerPosition(*_transform, kCorner, is_on_screen));
}

void HeartHudLogic::HudVisualSet(bool isVisual) { root->SetActive(isVisual); }
