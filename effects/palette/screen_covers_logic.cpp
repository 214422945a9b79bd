// The screen covers: bars, haze, the menu player sprite and the dummy avatar.
#include "effects/screen_covers_logic.h"

#include <algorithm>
#include <cmath>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/sprite_event_script.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "port/manager/mgr7151.h"

namespace {
// A plain white picture of one unit, its pivot at (0.5, pivot_y): the bars grow from the screen's
// edge, the haze covers the view.
eng::SpriteRenderer* MakeSprite(eng::Transform* parent, const char* name, float pivot_y = 0.5f) {
  // A static local, so the texture is built on the first call and shared by the sprites made
  // later.
  static const auto white = [] {
    auto t = std::make_shared<eng::Texture2D>(1, 1);
    t->SetName("screen_cover");
    t->Fill({255, 255, 255, 255});
    t->Apply();
    return t;
  }();
  auto* r = eng::engine().CreateObject(name, parent)->AddComponent<eng::SpriteRenderer>();
  // One pixel per unit makes the picture one unit wide and high, so a local scale reads directly
  // as a size in units.
  r->SetSprite(eng::Sprite::Create(white, {0, 0, 1, 1}, {0.5f, pivot_y}, 1.f));
  r->SetSortingLayerName("ui_elements");
  r->SetSortingOrder(900);
  return r;
}
eng::Color BarColor(float alpha) {
  // Clamping comes before the cast because converting a float outside the byte's range is
  // undefined in C++. An alpha of 0.5 gives 127.5, cut to 127.
  return GL::C_HexToColor("000000", static_cast<uint8_t>(std::trunc(std::clamp(alpha, 0.f, 1.f) * 255.f)));
}
}  // namespace

void ScreenCoversLogic::OnDestroy() {
  // Clears the entry only while it still points here, so a successor that has already registered
  // is not wiped out.
  if (QM2::services.screen_covers == this) QM2::services.screen_covers = nullptr;
}

void ScreenCoversLogic::Awake() {
  QM2::Register(this);
  _transform = &transform();
  // Without scene data the covers make their own pieces, placed for a view 24 units high.
  if (!_top_bar_sprite) {
    // With the pivot on its upper edge, the bar stays fixed to the top of the view and grows
    // downwards as its y scale rises. The bottom bar mirrors this with a pivot of 0.
    _top_bar_sprite = MakeSprite(_transform, "TopBar", 1.f);
    _top_bar_sprite->transform().SetLocalPosition({0, 12, 0});
  }
  if (!_bottom_bar_sprite) {
    _bottom_bar_sprite = MakeSprite(_transform, "BottomBar", 0.f);
    _bottom_bar_sprite->transform().SetLocalPosition({0, -12, 0});
  }
  // Follows the creation of the sprites, since it falls back on their own transforms.
  if (!_top_bar_transform) _top_bar_transform = &_top_bar_sprite->transform();
  if (!_bottom_bar_transform) _bottom_bar_transform = &_bottom_bar_sprite->transform();
  if (!_haze_sprite) {
    _haze_sprite = MakeSprite(_transform, "Haze");
    _haze_sprite->transform().SetLocalScale({60, 24, 1});
    // One above the 900 of the bars, so the haze draws over them.
    _haze_sprite->SetSortingOrder(901);
    _haze_sprite->SetColor(eng::Color::Clear());
  }
  if (!_menu_vizu_sprite) {
    // The falling hero of the game-over screen: a picture of the hero's sheet without a texture of
    // its own (the art draws it), not the covers' white square.
    _menu_vizu_sprite = MakeSprite(_transform, "MenuVizu");
    auto figure = eng::Sprite::Create(nullptr, {0, 0, 16, 24}, {0.5f, 0.5f}, 16.f);
    figure->name = "vizu/menu_vizu";
    _menu_vizu_sprite->SetSprite(figure);
  }
  if (!_menu_vizu_anim) _menu_vizu_anim = _menu_vizu_sprite->GetComponent<eng::Animator>();
  if (auto* events = _menu_vizu_sprite->GetComponent<SpriteEventScript>()) events->client = this;
  // Needs both bar transforms, so it cannot move above the fallbacks. A ratio of 0 flattens the
  // bars until BlackBarsMove opens them.
  _SetBarsRatio(0.f);
  _SetBarsColor(GL::C_HexToColor("000000", 180));
  _menu_vizu_sprite->gameObject()->SetActive(false);
  if (Mgr7151::IsHeightscreen())
    _transform->SetLocalScale({1, Mgr7151::GetHeghtFillScreenScale(), 1});
  else
    _transform->SetLocalScale({1, 1, 1});
}

void ScreenCoversLogic::_SetBarsRatio(float r) {
  // Only y follows the ratio: with a _y_coverage_scale of 12, r = 0.25 gives a height of 3.
  const eng::Vec3 s{_x_coverage_scale, _y_coverage_scale * r, 1};
  _top_bar_transform->SetLocalScale(s);
  _bottom_bar_transform->SetLocalScale(s);
}

void ScreenCoversLogic::_SetBarsColor(eng::Color c) {
  _top_bar_sprite->SetColor(c);
  _bottom_bar_sprite->SetColor(c);
}

float ScreenCoversLogic::CoverageRatio() const {
  // The inverse of _SetBarsRatio, read from the live transform, so a new move starts where the
  // bars stand even in the middle of an earlier one. _y_coverage_scale must not be 0.
  return _top_bar_transform->localScale().y / _y_coverage_scale;
}

void ScreenCoversLogic::BlackBarsMove(float new_screen_coverage_ratio, float time_to_move, float bars_alpha,
                                      eng::Ease tween_type) {
  // The colour changes at once; only the ratio is tweened.
  _SetBarsColor(BarColor(bars_alpha));
  // Unscaled time keeps the bars moving while the game's time is slowed or stopped. The holder is
  // the object by which CancelBlackBars finds the tween.
  eng::engine()
      .tweens()
      .Value(CoverageRatio(), new_screen_coverage_ratio, time_to_move, [this](float v) { _SetBarsRatio(v); })
      .SetUnscaled(true)
      .SetEase(tween_type)
      .SetHolder(object());
}

void ScreenCoversLogic::CancelBlackBars() {
  // Cancelling comes first, or a running tween would write its own ratio over the 0.
  eng::engine().tweens().CancelAll(object());
  _SetBarsRatio(0.f);
}

eng::Color ScreenCoversLogic::HazeColor() const { return _haze_sprite->color(); }

void ScreenCoversLogic::HazeScreen(const std::string& haze_screen_color, float alpha, float transition_time,
                                   float hold_time) {
  const eng::Color to = GL::C_HexToColor(
      haze_screen_color, static_cast<uint8_t>(std::trunc(std::clamp(alpha, 0.f, 1.f) * 255.f)));
  eng::Tweens& tw = eng::engine().tweens();
  eng::Object* haze = _haze_sprite->gameObject();
  // Ends the fade-in and the waiting fade-out of an earlier haze; otherwise that fade-out would
  // cut into the new one.
  tw.CancelAll(haze);
  eng::SpriteRenderer* sprite = _haze_sprite;
  auto get = [sprite] { return sprite->color(); };
  auto set = [sprite](eng::Color c) { sprite->SetColor(c); };
  tw.ColorTo(haze, get, set, to, transition_time).SetHolder(haze);
  // Both tweens are started now and the delay alone puts them in order. With a transition of 0.5
  // and a hold of 1, the haze is full at 0.5 and starts to clear at 2 x 0.5 + 1 = 2.
  tw.ColorTo(haze, get, set, eng::Color::Clear(), transition_time)
      .SetDelay(2.f * transition_time + hold_time)
      .SetHolder(haze);
}

void ScreenCoversLogic::CancelHazeScreen() {
  eng::engine().tweens().CancelAll(_haze_sprite->gameObject());
  _haze_sprite->SetColor(eng::Color::Clear());
}

void ScreenCoversLogic::AnimateMenuVizu(MENU_VIZU_ACTION menu_vizu_action) {
  switch (menu_vizu_action) {
    case MENU_VIZU_ACTION::SHOW_VIZU_FALLING:
      // Restores the alpha that an earlier FADE_VIZU_OUT left at 0.
      _menu_vizu_sprite->SetColor(eng::Color::White());
      _menu_vizu_sprite->gameObject()->SetActive(true);
      if (_menu_vizu_anim) {
        _menu_vizu_anim->SetInteger(GL::anim, 0);
        _menu_vizu_anim->SetInteger(GL::anim, 1);
        // Plays from the beginning, so showing the figure again repeats the whole fall.
        _menu_vizu_anim->Restart(0.f);
      }
      break;
    case MENU_VIZU_ACTION::FADE_VIZU_OUT: {
      eng::SpriteRenderer* sprite = _menu_vizu_sprite;
      eng::engine()
          .tweens()
          .AlphaTo(
              sprite->gameObject(), [sprite] { return sprite->color(); },
              [sprite](eng::Color c) { sprite->SetColor(c); }, 0.f, 0.5f)
          .SetHolder(sprite->gameObject())
          .OnComplete([this] { _DisableMenuVizuSprite(); });
      break;
    }
    default:
      break;
  }
}

void ScreenCoversLogic::_DisableMenuVizuSprite() { _menu_vizu_sprite->gameObject()->SetActive(false); }

void ScreenCoversLogic::InformEvent(int event_id) {
  // Event 0 is the only one acted on, and without a juicer the shake is simply left out.
  if (event_id != 0 || !QM2::juicer) return;
  QM2::juicer->J_ShakeAdvanced(&_menu_vizu_sprite->transform(), {0, -6, 0}, 0.35f, 0.03125f, 0, true,
                               eng::Ease::Linear, nullptr, 0.f, true);
}

void ScreenCoversLogic::InformStringEvent(const std::string& /*message*/) {}

void ScreenCoversLogic::UpdateDummyAvatar(const std::shared_ptr<eng::Texture2D>& copy_texture) {
  if (!_dummy_sprite_palette) return;
  // The dummy keeps its own copy: the player goes on writing into the texture it handed over.
  _dummy_sprite_palette->SetPalette(copy_texture ? std::make_shared<eng::Texture2D>(*copy_texture) : nullptr,
                                    true);
  // Has to follow SetPalette, whose reset selects column 0. With no texture handed over, this call
  // does nothing.
  _dummy_sprite_palette->SetPaletteIndex(1);
}
