#pragma once
// The screen covers (QM2::screen_covers): the full-screen haze tint, the cinematic bars and the
// menu picture of the player. The screen is drawn by the render system; this component holds what
// the covers show (colour and alpha of the haze, coverage of the bars), which the drawing and tests
// read.
#include <memory>
#include <string>

#include "core/persistence_services.h"
#include "effects/dp_sprite_palette.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

class ScreenCoversLogic : public eng::Component, public IPersistScreenCovers {
 public:
  // Registers as QM2::screen_covers.
  void Awake() override;

  // ---- haze ----
  // The haze's colour and current alpha (0: no haze).
  eng::Color haze_color = eng::Color::Clear();
  float haze_alpha = 0.f;
  // Tints the screen to the colour ("rrggbb"): the alpha rises from 0 over transition_time, holds
  // for hold_time and falls back to 0 over transition_time. An unreadable colour counts as white.
  void HazeScreen(const std::string& haze_screen_color, float alpha, float transition_time,
                  float hold_time) override;
  // Ends the haze at once.
  void CancelHazeScreen() override;

  // ---- cinematic bars ----
  // Share of the screen height the bars cover (0 to 1+) and their alpha.
  float bars_coverage = 0.f;
  float bars_alpha = 0.f;
  void BlackBarsMove(float new_screen_coverage_ratio, float time_to_move, float new_bars_alpha,
                     eng::Ease ease) override;

  // ---- menu picture of the player ----
  bool menu_vizu_visible = false;
  ScreenCoversLogic_MENU_VIZU_ACTION last_menu_vizu_action =
      ScreenCoversLogic_MENU_VIZU_ACTION::SHOW_VIZU_FALLING;
  void AnimateMenuVizu(ScreenCoversLogic_MENU_VIZU_ACTION action) override;
  void DisableMenuVizuSprite() override { menu_vizu_visible = false; }

  // ---- dummy avatar of the hero ----
  // The dummy avatar's palette sprite (made with the covers) and the palette it wears: a copy of
  // the hero's palette texture handed over at each colour swap.
  DPSpritePalette* _dummy_sprite_palette = nullptr;
  // Dresses the dummy avatar in a copy of the texture and selects column 1.
  void UpdateDummyAvatar(const std::shared_ptr<eng::Texture2D>& copy_texture) {
    if (!_dummy_sprite_palette || !copy_texture) return;
    _dummy_sprite_palette->SetPalette(std::make_shared<eng::Texture2D>(*copy_texture), true);
    _dummy_sprite_palette->SetPaletteIndex(1);
  }
  // --- opening menu ---
  // Collapses the bars at once.
  void CancelBlackBars() {
    if (_bars_tween) eng::engine().tweens().Cancel(_bars_tween);
    _bars_tween = 0;
    bars_coverage = 0.f;
  }
  // Hides the menu's player sprite at once.
  void _DisableMenuVizuSprite() { DisableMenuVizuSprite(); }

 private:
  eng::TweenId _haze_tween = 0;
  eng::TweenId _bars_tween = 0;
};
