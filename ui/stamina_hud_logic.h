#pragma once
// The stamina bar in the top-left corner (QM2::hud_stamina): a background as long as the maximum
// stamina, a green fill that follows the current stamina and a shadow bar trailing behind it, a
// flash when an action lacks stamina, a flash when stamina is restored and a celebration when the
// maximum grows. 50 stamina points are one unit of bar length; the background is 0.24914 units
// longer than the maximum and 0.5 high.
//
// Scene data: children "StaminaBarGreen" (the fill), "StaminaBarBlack" (the shadow bar) and
// "StaminaBG" (the background); bars grow from their left ends through their x scale. A bar whose
// scene gives no children builds them when created.
#include "core/persistence_services.h"
#include "core/qm2.h"
#include "core/save_services.h"
#include "core/services.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace eng {
class SpriteRenderer;
}

class StaminaHudLogic : public eng::Component, public IStaminaHudLogic, public IPersistStaminaHud {
 public:
  // ---- scene parts ----
  // The bar's root object; its own object when not set.
  eng::Object* root = nullptr;
  eng::Transform* _transform = nullptr;
  eng::Transform* _main_stamina_bar = nullptr;
  eng::SpriteRenderer* _main_stamina_bar_sprite = nullptr;
  eng::Transform* _shadow_stamina_bar = nullptr;
  eng::Transform* _background = nullptr;
  eng::SpriteRenderer* _background_sprite = nullptr;

  // ---- state ----
  // The fill's green (#1AE74C).
  eng::Color _bar_sprite_color{0x1a / 255.f, 0xe7 / 255.f, 0x4c / 255.f, 1.f};
  eng::Color _main_bar_color = _bar_sprite_color;
  // The fill's target x scale: stamina / 50.
  float _main_bar_goal_x_scale = 0.f;
  // Seconds since the last failure flash (grows by the fixed step).
  float _fail_timer = 0.f;
  // The background growth's ends (units).
  float _tween_old_bg_size_x = 0.f, _tween_new_bg_size_x = 0.f;
  float _prev_fix_time = -1.f;
  bool _is_on_screen = false;

  // Registers as QM2::hud_stamina and finds (or builds) its parts.
  void Awake() override;
  // The fill moves 80 % of the way to its goal; the shadow jumps up to a longer fill and otherwise
  // closes 1 % of its gap.
  void FixedUpdate() override;

  // ---- IPersistStaminaHud ----
  // Sizes the background to the maximum and fills the bar at once (green, flashes cancelled).
  void J_InitializeStaminaHud(float player_max_stamina) override;
  // The fill's goal: max(amount, 0) / 50 (the maximum with infinite stamina switched on).
  void J_SetCurrentStamina(float amount);
  // Sets the goal from the player's stamina and jumps the fill to it (after eating in the menu).
  void FromMenu_ForceUpdate();
  // An action lacked stamina: at most once per 0.5 s the fill blinks for 0.5 s, sound 115 plays and
  // cyan sparks burst over the player.
  void J_FlashStaminaBar();
  // Stamina restored: the fill blinks between #5DFF00 and its green for 0.5 s.
  void J_StaminaHeal();
  // The celebration when the maximum stamina grows (the background grows over 0.5 s, sound 187, a
  // green haze; pausing is locked for 3.75 s).
  void J_UpgradeFX();
  // Places the bar on or off screen from the HUD camera's top-left corner.
  void OnScreen(bool is_on_screen);
  // ---- IStaminaHudLogic ----
  // Shows or hides the bar.
  void HudVisualSet(bool isVisual) override;

  // The background's width in units and the fill's and shadow's x scales.
  float BackgroundWidth() const;
  float FillScale() const;
  float ShadowScale() const;

 private:
  void _CancelFlashes();
  eng::TweenId _flash_tween = 0, _bg_tween = 0, _colour_tween = 0;
};
