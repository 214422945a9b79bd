#pragma once
// The money counter of the screen-space HUD (QM2::hud_screenMoney): a four-digit number that slides
// in when money changes, counts one unit at a time toward the new amount with a ticking sound, shows
// the amount just picked up beside it ("+" and the amount, adding up pick-ups that come close
// together) and slides away again 4 s after the last change. The save model drives it on pick-ups
// and loads; scripts show and hide it around dialogue; the pause menu brings it in while open; game
// over and quitting put it away at once.
//
// Scene data: `root` (the panel, a RectTransform moved by its anchored position), `_text` (the
// amount) and `_new_get_text` (the pick-up text). A counter whose scene gives none builds a plain
// panel of its own on a screen canvas when created.
#include "core/game_enums.h"
#include "core/persistence_services.h"
#include "core/qm2.h"
#include "core/save_services.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace eng {
class RectTransform;
class RichText;
}  // namespace eng

class MoneyScreenHudLogic : public eng::Component, public IMoneyCounter, public IPersistMoneyCounter {
 public:
  // ---- scene parts ----
  eng::RectTransform* root = nullptr;
  eng::RichText* _text = nullptr;
  eng::RichText* _new_get_text = nullptr;

  // ---- counting ----
  // The amount to show (the save model's MONEY) and the amount shown.
  int _dest_display_amt = 0;
  int _curr_display_amt = 0;
  // Four digits with leading zeros.
  const char* _number_format_string = "D4";
  // Unscaled seconds since the last counting step.
  float _update_timer = 0.f;
  // The currency of the last update.
  PickupLogic_PICKUP_CLASS _last_pickup_class = PickupLogic_PICKUP_CLASS::NONE;

  // ---- the pick-up text ----
  // Seconds the pick-up text stays fully visible.
  static constexpr float NEW_GET_HOLD_TIME = 2.f;
  int _new_get_amt = 0;
  // Unscaled seconds since the pick-up text last changed; it stops once above the hold time + 1.05.
  float _new_get_timer = NEW_GET_HOLD_TIME + 2.f;
  // The pick-up text's local position while shown.
  static inline const eng::Vec3 _GET_TEXT_POS{-0.61f, -58.f, 0.f};

  // ---- presence ----
  bool _is_onscreen = false;
  // Shown by a script for the dialogue under way: it stays while that runs.
  bool _summoned_in_dialogue = false;
  // Unscaled seconds left before the counter leaves.
  float _onscreen_timer = 0.f;
  static constexpr float MAX_ONSCREEN_TIME = 4.f;
  // Anchored positions of the panel: away, in play, with the pause menu open.
  eng::Vec2 offscreenPos{-580.f, 250.f};
  eng::Vec2 onscreenPos{-580.f, -50.f};
  eng::Vec2 onMenuScreenPos{-580.f, -50.f};

  // Registers as QM2::hud_screenMoney, finds (or builds) its panel and starts off screen.
  void Awake() override;
  // The pick-up text's fade, the counting and the time-out, in that order (unscaled time).
  void Update() override;

  // ---- IMoneyCounter ----
  // Shows the pick-up text "+amount", adding to the shown total when the last change was at most
  // 3 s ago (no "+" for a total of 0 or less).
  void NewGetDisplay(int amount) override;
  // Takes the new target from the save model's MONEY. A different currency restarts the shown
  // amount at `old_value_for_currency`; without scrolling the amount is shown at once; with
  // `bring_on_screen` the counter slides in.
  void UpdateGraphic(PickupLogic_PICKUP_CLASS pickup_class, int old_value_for_currency,
                     bool do_number_scrolling, bool bring_on_screen) override;

  // ---- presence ----
  // Keeps the counter 4 s more; slides it in (0.3 s) when it is away.
  void BringOnScreen();
  // For the pause menu: keeps it 2 s more; when away it slides in from the off-screen position.
  void MenuOnScreen();
  // Shows the counter for a script's dialogue (without counting) until GIS_ForceHudHide.
  void GIS_ShowHud(PickupLogic_PICKUP_CLASS money_type);
  // Slides the counter away (when on screen) and forgets the dialogue summons.
  void GIS_ForceHudHide();
  // ---- IPersistMoneyCounter ----
  // Stops counting (the shown amount becomes the target) and puts the panel off screen at once.
  void ForceSilent() override;
  // Shows or hides the panel; a shown panel starts at the off-screen position.
  void HudVisualSet(bool isVisual);

 private:
  void _Slide(eng::Vec2 to);
  void _WriteAmount();
  eng::TweenId _slide_tween = 0;
};
