#pragma once
// The hearts display in the top-left corner (QM2::hud_heart): one heart whose size follows the
// health fraction and which beats faster as it shrinks, the health number beside it, the low-health
// alarm (sound 0 fading over six beats), an optional shake and the celebration when the maximum
// health grows. The player and the save model push every change through J_UpdateHealth.
//
// Scene data: `root` and its children "HeartGraphic" (the heart sprite), "HeartOutlineGraphic" (its
// outline) and "HPDisplay" (the number, a text holding a whole number). A display whose scene gives
// no children builds them when created.
#include "core/menu_services.h"
#include "core/persistence_services.h"
#include "core/qm2.h"
#include "core/services.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace eng {
class SpriteRenderer;
class RichText;
}  // namespace eng

class HeartHudLogic : public eng::Component,
                      public IHeartHudLogic,
                      public IHeartAlarm,
                      public IPersistHeartHud {
 public:
  // ---- scene parts ----
  // The display's root object; its own object when not set.
  eng::Object* root = nullptr;
  eng::Transform* _transform = nullptr;
  eng::Transform* _heart_graphic_transform = nullptr;
  eng::SpriteRenderer* _heart_graphic = nullptr;
  eng::Transform* _heart_outline_graphic_transform = nullptr;
  eng::SpriteRenderer* _heart_outline_graphic = nullptr;
  eng::RichText* hp_display = nullptr;
  // The number's font size; a number too long for the display's box is shown smaller.
  float _number_font_size = 10.f;

  // ---- state ----
  // The heart's normal colour (#e95050).
  eng::Color _heart_sprite_color{0xe9 / 255.f, 0x50 / 255.f, 0x50 / 255.f, 1.f};
  // The heart's size (0.2 to 1), the seconds between beats and the unscaled seconds since the last.
  float _prev_heart_scale = 1.f;
  float _heart_beat_time = 1.f;
  float _heart_time = 0.f;
  // The size a beat wobbles around.
  eng::Vec3 _base_scale{1, 1, 1};
  // Alarm beats left.
  int _heart_sound_counter = 0;
  // The number tween's ends.
  int _prev_hp_displayed = 0, _new_hp_to_display = 0;
  eng::Color _prev_hp_display_color = eng::Color::White(), _new_hp_display_color = eng::Color::White();
  // The fixed-step time of the last random colour of the celebration.
  float _prev_fix_time = -1.f;
  // The last health and maximum handed in.
  int shown_hp = 0, shown_max_hp = 0;
  bool _is_on_screen = false;

  // Registers as QM2::hud_heart and as the director's low-health alarm; finds (or builds) its parts.
  void Awake() override;
  void OnDestroy() override;
  // The heartbeat (unscaled time).
  void Update() override;

  // Shows a new health value: the number counts to it over 0.25 s (blue #59789E at full health,
  // white otherwise), the heart scales to the fraction (0.2 at least) and the alarm starts in danger
  // (fraction at most 0.15 or below 10 points) when the number fell or on file open, and stops when
  // the number rose out of danger. `shake` shakes the heart and its outline.
  void J_UpdateHealth(int new_hp_val, int max_hp, bool shake, bool from_file_open) override;
  // The celebration when the maximum health grows (sound 185, a spin, a pink haze, flashing colours
  // unless flashing is off; pausing is locked for 3.75 s).
  void J_UpgradeFX();
  // Stops the low-health alarm at once (its beats and global sound source 2).
  void ForceCancelBlareSfx() override;
  // Places the display on or off screen from the HUD camera's top-left corner.
  void OnScreen(bool is_on_screen);
  // ---- IHeartHudLogic ----
  // Shows or hides the root.
  void HudVisualSet(bool isVisual) override;

 private:
  void _AlarmBeat();
  eng::TweenId _number_tween = 0, _heart_tween = 0, _beat_tween = 0, _alarm_tween = 0, _colour_tween = 0;
};
