#pragma once
// The screen covers (QM2::screen_covers), drawn in front of the game: two black bars (top and
// bottom) that slide in for cinematic framing and, pushed far enough, black the screen out; a haze
// sprite that tints the whole screen for a while; the menu player sprite of the game-over screen;
// and the dummy avatar, a palette sprite wearing a copy of the player's outfit palette.
//
// The coverage ratio r of the bars is their y scale / `_y_coverage_scale`; both bars always have the
// scale (`_x_coverage_scale`, `_y_coverage_scale` x r, 1). Bar tweens run on unscaled time on the
// covers' own object, the haze and menu sprite fades on game time on their own objects, so
// cancelling one kind leaves the other running.
#include <memory>
#include <string>

#include "core/i_message_interface.h"
#include "core/persistence_services.h"
#include "effects/dp_sprite_palette.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace eng {
class Animator;
class SpriteRenderer;
}  // namespace eng

class ScreenCoversLogic : public eng::Component, public IPersistScreenCovers, public IMessageInterface {
 public:
  using MENU_VIZU_ACTION = ScreenCoversLogic_MENU_VIZU_ACTION;

  // ---- fields, in order (the first eight come from the scene; missing ones are made on Awake) ----
  eng::Transform* _top_bar_transform = nullptr;
  eng::Transform* _bottom_bar_transform = nullptr;
  eng::SpriteRenderer* _top_bar_sprite = nullptr;
  eng::SpriteRenderer* _bottom_bar_sprite = nullptr;
  eng::SpriteRenderer* _haze_sprite = nullptr;
  eng::SpriteRenderer* _menu_vizu_sprite = nullptr;
  eng::Animator* _menu_vizu_anim = nullptr;
  DPSpritePalette* _dummy_sprite_palette = nullptr;
  eng::Transform* _transform = nullptr;
  float _x_coverage_scale = 60.f;
  float _y_coverage_scale = 12.f;

  // Registers as QM2::screen_covers, becomes the menu sprite's event client, closes the bars in
  // black at alpha 180, hides the menu sprite and stretches to a tall screen's height.
  void Awake() override;
  // Takes its view out of core's hub (QM2::services.screen_covers) where it is still its own.
  void OnDestroy() override;

  // ---- bars ----
  // Bars to the coverage ratio over time_to_move of real time with the easing; colour black with
  // alpha trunc(bars_alpha x 255). A running bar tween is not cancelled.
  void BlackBarsMove(float new_screen_coverage_ratio, float time_to_move, float bars_alpha,
                     eng::Ease tween_type) override;
  // Stops the bars' tweens and closes them at once.
  void CancelBlackBars();
  // The bars' coverage ratio now.
  float CoverageRatio() const;

  // ---- haze ----
  // Tints the screen: to the colour ("rrggbb", read by GL::C_HexToColor, which throws on a bad
  // text) with alpha trunc(alpha x 255) over transition_time, clear again over transition_time
  // from 2 x transition_time + hold_time after the call. A new haze stops the old one where it is.
  void HazeScreen(const std::string& haze_screen_color, float alpha, float transition_time,
                  float hold_time) override;
  // Stops the haze's tweens and clears it at once.
  void CancelHazeScreen() override;
  // The haze colour now.
  eng::Color HazeColor() const;
  float HazeAlpha() const override { return _haze_sprite ? HazeColor().a : 0.f; }

  // ---- menu player sprite ----
  void AnimateMenuVizu(MENU_VIZU_ACTION menu_vizu_action) override;
  void _DisableMenuVizuSprite();
  void DisableMenuVizuSprite() override { _DisableMenuVizuSprite(); }
  // Animation event 0 shakes the sprite slowly around (0, -6, 0); other events and texts: nothing.
  void InformEvent(int event_id) override;
  void InformStringEvent(const std::string& message) override;

  // ---- dummy avatar ----
  // Dresses the dummy avatar in the texture (index reset) and selects column 1.
  void UpdateDummyAvatar(const std::shared_ptr<eng::Texture2D>& copy_texture);

 private:
  void _SetBarsRatio(float r);
  void _SetBarsColor(eng::Color c);
};
