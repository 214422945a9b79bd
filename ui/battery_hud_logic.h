#pragma once
// The battery gauge: a stored charge in units of 100 shown as up to twelve cells (lit for each full
// 100) and a counter of the part above the last full cell ("00.0"). The hub has a field for it
// (QM2::hud_battery) but nothing registers the gauge there or calls it: it runs its own set-up when
// created and its three operations wait for a caller. A charge of 1300 or more, or a capacity above 12,
// lies outside what it can show.
//
// Scene data: the children "BatteryGraphic" (cell 0, copied eleven times along x), "BatteryCounter"
// (the counter text) and "BatteryBG" (the background, stretched along x). A gauge whose scene gives
// none builds plain ones.
#include <array>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class RichText;
class SpriteRenderer;
}  // namespace eng

class BatteryHudLogic : public eng::Component {
 public:
  static constexpr int MAX_BATTERY_POSSIBLE = 12;
  // Horizontal spacing of the cells.
  static constexpr float BATTERY_OFFSET = 0.5f;
  std::array<eng::SpriteRenderer*, MAX_BATTERY_POSSIBLE> _battery_sprites{};
  eng::RichText* _battery_counter_text = nullptr;
  eng::Transform* _battery_bg_transform = nullptr;
  // Cells owned (shown) and cells lit.
  int _max_battery_count = 0;
  int _last_view_batteries_active = 0;
  eng::Color color_empty{};
  eng::Color color_full{};

  // Finds (or builds) the first cell, the counter and the background and makes the other eleven
  // cells.
  void Awake() override;

  // Shows the owned cells, lit for the charge, at once (the counter is not changed).
  void J_InitializeBatteryHud(int max_battery_capacity, float current_battery_supply);
  // Shows a new charge (below 0 counts as 0): the counter, and 0.1 s fades of the cells that change.
  void J_SetCurrentBatterySupply(float amount);
  // One more owned cell, fading in; the background stretches to fit it. Nothing with 12 owned.
  void J_ApplyBatteryUpgradeToHud();

  // The counter text of a charge.
  static std::string CounterText(float amount);
};
