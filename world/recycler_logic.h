#pragma once
// RecyclerLogic: the machine that buys the item stack the player has equipped in the tool slot.
// While the player stands under its intake its display shows what the stack would fetch; told to
// recycle (any text message), it takes the stack, plays its machinery effects and pays the price
// out of its chute as money pickups. Sales made during a payout wait their turn. The level builder
// spawns it for "p_recycler" and calls Initialize.
#include <string>

#include "core/i_message_interface.h"
#include "engine/core/object.h"

namespace eng {
class RichText;
class SpriteRenderer;
}  // namespace eng

class RecyclerLogic : public eng::Component, public IMessageInterface {
 public:
  static constexpr int kMaxLivePickups = 100;
  static constexpr int kGainsCap = 99999;

  // ---- fields, in order ----
  eng::Transform* base_transform = nullptr;
  eng::Transform* sucker_transform = nullptr;  // the intake
  eng::Transform* chute_transform = nullptr;   // the money chute
  eng::Transform* sold_item_transform = nullptr;
  eng::SpriteRenderer* sold_item_sprite = nullptr;  // the picture of the item being sold
  eng::SpriteRenderer* light_sprite = nullptr;      // the status light
  eng::RichText* price_display = nullptr;           // the price text
  int _prev_scanned_ITEM_ID = 0;
  int _prev_scanned_ITEM_COUNT = 0;
  int _goal_num_to_display = 0;  // the price the display settles on (0: none)
  int _money_to_eject = 0;       // money of the sale being paid out
  int _backup_money = 0;         // money of sales made before the current payout
  float _wait_timer = 0;         // seconds since the display's last flicker
  static constexpr eng::Vec3 _SUCKER_ANCHOR{-0.8425f, 0.75f, 0};  // the intake's rest position for its shake

  // Takes the template's parts (children "Base", "Sucker", "Chute", "SoldItem", "Light", "Price").
  void Awake() override;
  // Set-up after each spawn: nothing priced, nothing pending, "--".
  void Initialize();
  // The price scan: a 1.5 x 2 box centred 2 below the intake, for the player.
  void FixedUpdate() override;

  // ---- IMessageInterface ----
  void InformEvent(int) override {}
  // Any text asks the recycler to recycle the equipped stack (or refuse).
  void InformStringEvent(const std::string& message) override;

  // ---- display and payout ----
  // Settles the display on n after a 0.25 s flicker of random numbers (n 0: "--", and the next scan
  // prices again). Nothing when n is already the goal.
  void SetPriceDisplay(int num_to_display);
  void _TweenPriceDisplay(float time_in_tween);
  // Pays _money_to_eject out of the chute, counts it in the recycler gains and moves the backup on.
  void _ReleaseMoney();
  // The light back to its idle cyan.
  void _RestoreInteractiveCapability();

  // The text the display shows now.
  std::string DisplayText() const;

 private:
  // The equipped tool-slot item when it may be sold (its price, else 0).
  int _SellablePrice() const;
  void _Refuse();
};
