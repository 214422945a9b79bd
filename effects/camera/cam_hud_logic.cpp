// The zoom button's HUD icon.
#include "effects/cam_hud_logic.h"

#include "core/qm2.h"
#include "core/sprite_lib.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "engine/core/forget_hooks.h"
#include "engine/render/renderer.h"

// The class-wide fields point at the icon that woke last. When neither its object nor a child has
// a renderer, _sprite is null and the other methods leave the picture alone.
void CamHudLogic::Awake() {
  _transform = &transform();
  _sprite = GetComponent<eng::SpriteRenderer>();
  if (!_sprite) _sprite = gameObject()->GetComponentInChildren<eng::SpriteRenderer>(true);
  _inactive_color = {1, 1, 1, 0.5f};
}

void CamHudLogic::OnDestroy() {
  // Only the icon the fields still point at clears them, so destroying an old icon after a new one
  // woke does not cut off the new one.
  if (_transform == &transform()) {
    _transform = nullptr;
    _sprite = nullptr;
  }
}

void CamHudLogic::OnScreen(bool is_on_screen) {
  _is_on_screen = is_on_screen;
  if (_transform) _transform->SetLocalPosition({-20.5f, is_on_screen ? -11.f : -16.f, 10.f});
}

void CamHudLogic::JuiceCamHud(bool shake) {
  if (!_sprite || !QM2::juicer) return;
  eng::Transform* t = &_sprite->transform();
  if (shake)
    QM2::juicer->J_ShakeAdvanced(t, {0, 0, 0}, 0.25f, 0.03125f, 0, false, eng::Ease::Linear, nullptr, 0.f,
                                 false);
  else
    QM2::juicer->J_TimeFree_ScaleSineWobble(t, {1, 1, 1}, 0.45f, 0.15f, 1, 2, true, eng::Ease::Linear,
                                            nullptr, 0.f, 0.f);
}

// A fixed zoom wins over the level count: no_zoom 2 gives 75 whatever the rest. With no_zoom -1,
// two levels and index 1 give 78, and a single level gives -1.
int CamHudLogic::SpriteIndexFor(int no_zoom, int useable_zoom_configurations, int zoom_config_index) {
  if (no_zoom != -1) return kSpriteFixedZoom;
  if (useable_zoom_configurations == 2)
    return zoom_config_index == 0 ? kSpriteTwoLevels0 : kSpriteTwoLevelsOther;
  if (useable_zoom_configurations == 3) {
    if (zoom_config_index == 0) return kSpriteThreeLevels0;
    return zoom_config_index == 1 ? kSpriteThreeLevels1 : kSpriteThreeLevelsOther;
  }
  return -1;
}

void CamHudLogic::FixedUpdate() {
  CameraLogic* cam = QM2::camera_control;
  if (!_sprite || !cam) return;
  // While changes are barred only the tint is touched, so the last picture stays until the camera
  // is free again.
  if (!cam->CamCanChange()) {
    _sprite->SetColor(_inactive_color);
    return;
  }
  _sprite->SetColor(eng::Color::White());
  const int index = SpriteIndexFor(cam->_no_zoom, cam->_useable_zoom_configurations, cam->_zoom_config_index);
  if (index < 0 || !QM2::sprite_lib) return;
  const auto& sprites = QM2::sprite_lib->hud_sprites;
  if (index < static_cast<int>(sprites.size()) && sprites[static_cast<size_t>(index)])
    _sprite->SetSprite(sprites[static_cast<size_t>(index)]);
}

namespace {
// The icon belongs to the engine that made it.
void ForgetCamHud() {
  // The static fields would otherwise keep pointers to objects of an engine that is gone.
  CamHudLogic::_sprite = nullptr;
  CamHudLogic::_transform = nullptr;
  CamHudLogic::_is_on_screen = false;
}
[[maybe_unused]] const bool kCamHudForgotten = eng::AddForgetHook(&ForgetCamHud);
}  // namespace
