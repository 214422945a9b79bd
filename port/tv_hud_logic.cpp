#include "port/tv_hud_logic.h"

#include "core/qm2.h"
#include "core/menu_services.h"
#include "core/save_file.h"
#include "core/save_services.h"
#include "engine/core/engine.h"

void TVHudLogic::Awake() { QM2::Register(this); }

void TVHudLogic::_CancelFade() {
  eng::Tweens& tw = eng::engine().tweens();
  if (_fade_tween) tw.Cancel(_fade_tween);
  if (_clear_guard) tw.Cancel(_clear_guard);
  _fade_tween = _clear_guard = 0;
}

bool TVHudLogic::IsFading() const { return _fade_tween && eng::engine().tweens().IsRunning(_fade_tween); }

void TVHudLogic::FadeToBlack(std::function<void()> complete_callback, float transition_time,
                             bool /*zoom_in*/) {
  _CancelFade();
  fader_alpha = 0.f;
  _fade_tween = eng::engine()
                    .tweens()
                    .Value(0.f, 1.1f, transition_time, [this](float a) { fader_alpha = a; })
                    .SetHolder(object())
                    .OnComplete([this, cb = std::move(complete_callback)] {
                      _fade_tween = 0;
                      if (cb) cb();
                    });
  if (QM2::services.close_all_dialoguers) QM2::services.close_all_dialoguers();
}

void TVHudLogic::FadeToClear(float transition_time) {
  _CancelFade();
  eng::Tweens& tw = eng::engine().tweens();
  _fade_tween = tw.Value(fader_alpha, 0.f, transition_time, [this](float a) { fader_alpha = a; })
                    .SetDelay(0.1f)
                    .SetUnscaled()
                    .SetHolder(object())
                    .OnComplete([this] { _fade_tween = 0; });
  _clear_guard = tw.DelayedCall(
      transition_time * 0.5f + 0.1f,
      [this] {
        _clear_guard = 0;
        if (!IsFading()) fader_alpha = 0.f;
      },
      object(), /*unscaled=*/true);
}

void TVHudLogic::AppearPauseScreen(bool make_visible, bool play_sfx, float bg_alpha) {
  pause_screen_visible = make_visible;
  pause_screen_bg_alpha = bg_alpha;
  if (pause_screen) pause_screen->SetActive(make_visible);
  if (play_sfx && QM2::services.sound)
    QM2::services.sound->PlayGlobalCommonSfx(make_visible ? 120 : 121, 1, 1.25f, 1);
}

void TVHudLogic::TvHudMaster_FadeOut(float duration) {
  eng::Tweens& tw = eng::engine().tweens();
  if (_master_tween) tw.Cancel(_master_tween);
  _master_tween = tw.Value(master_alpha, 0.f, duration, [this](float a) { master_alpha = a; })
                      .SetUnscaled()
                      .SetHolder(object())
                      .id();
}

void TVHudLogic::TvHudMaster_FadeIn(float duration) {
  eng::Tweens& tw = eng::engine().tweens();
  if (_master_tween) tw.Cancel(_master_tween);
  _master_tween = tw.Value(master_alpha, 1.f, duration, [this](float a) { master_alpha = a; })
                      .SetUnscaled()
                      .SetHolder(object())
                      .id();
}

void TVHudLogic::ShowGuideArrow(bool visible, eng::Vec3 position, float rotation) {
  guide_arrow_visible = visible;
  guide_arrow_position = position;
  guide_arrow_rotation = rotation;
}

bool TVHudLogic::checkIsCanClickBack(eng::Vec3 position) const {
  return !guide_arrow_visible || eng::Vec3::Distance(guide_arrow_position, position) < 1e-3f;
}

void TVHudLogic::DirectSetScreen(float alpha) {
  _CancelFade();
  fader_alpha = alpha;
}

void TVHudLogic::EnsureClearnessForOpening() {
  eng::Tweens& tw = eng::engine().tweens();
  if (_clearness_guard) tw.Cancel(_clearness_guard);
  _clearness_guard = tw.DelayedCall(
      2.5f,
      [this] {
        _clearness_guard = 0;
        if (!IsFading()) fader_alpha = 0.f;  // a fade under way (to a save's room) goes on
      },
      object());
}

void TVHudLogic::ShowMask(bool show, int kind) {
  mask_visible = show;
  mask_text = kind == 1 ? kMaskUploading : kMaskFetching;
  if (MenuServices::opening_menu) MenuServices::opening_menu->SetCanClick(!show);
}

void TVHudLogic::ShowCloudHandle() {
  SetSDKButtonsVisual(false);
  const std::optional<std::string>* slots[] = {&SaveFile::file_0_string_data, &SaveFile::file_1_string_data,
                                               &SaveFile::file_2_string_data, &SaveFile::file_3_string_data};
  for (size_t i = 0; i < cloud_local_slots.size(); ++i) cloud_local_slots[i] = slots[i]->value_or("");
  cloud_screen_open = true;
}

void TVHudLogic::HideCloudHande() {
  cloud_screen_open = false;
  SetSDKButtonsVisual(true);
  if (MenuServices::opening_menu) MenuServices::opening_menu->CloseCloud();
}
