#pragma once
// The reel minigame (QM2::fishing_game) played while a hooked fish fights: a ring on which a
// coloured section wanders in phases, and an arrow the player steers with the left stick. While the
// arrow lies in the section the player reels (the fish loses stamina); outside it the player tires.
// Now and then the fish reverses: the section jumps to the far side and the ring turns over.
#include "core/i_vizu_script.h"
#include "core/menu_services.h"
#include "core/qm2.h"
#include "engine/core/object.h"

namespace eng {
class SpriteRenderer;
}

class FishingGameLogic : public eng::Component, public IFishingGame {
 public:
  enum class SECTION_WIDTH : int { DEGREES_90 = 0, DEGREES_45 = 1, DEGREES_22 = 2, DEGREES_11 = 3 };

  // ---- the HUD's pieces (made with the object when the scene has none) ----
  eng::Transform* reverse_group = nullptr;
  eng::Transform* circle_transform = nullptr;
  eng::SpriteRenderer* circle_graphic = nullptr;
  eng::SpriteRenderer* circle_graphic2 = nullptr;
  eng::Transform* section_transform = nullptr;
  eng::SpriteRenderer* section_graphic = nullptr;
  eng::Transform* arrow_transform = nullptr;
  eng::SpriteRenderer* arrow_graphic = nullptr;
  eng::SpriteRenderer* alert_graphic = nullptr;
  eng::Transform* fish_stamina_transform = nullptr;
  eng::Transform* fish_stamina_hp_bar = nullptr;
  eng::Transform* fish_stamina_shadow_bar = nullptr;
  eng::SpriteRenderer* fish_stamina_bg_bar = nullptr;

  // ---- fields, in order ----
  eng::Transform* _transform = nullptr;
  eng::Transform* _fish_transform = nullptr;
  bool _anchor_on_right = false;
  float _curr_fish_stamina = 0;
  float _max_fish_stamina = 0;
  float _move_variance = 0;
  float _section_move_target = 0;
  float _section_speed_degrees = 0;
  float _half_section_width_degrees = 45;
  float _phase_time_left = 0;
  float _phase_duration = 0;
  bool _alert_is_on = false;
  int _alert_sfx_counter = 0;
  int _i_frames = 0;
  float _time_minigame_began = 0;
  bool _reversed_HUD = false;
  int _sudden_burst_frames = 0;
  float _reversal_chance = 0;
  float _move_clockwise_chance = 0.5f;
  float _mobile_arrow_angle = 0;

  // True from the start of a game until the HUD is put away.
  bool is_running = false;
  // Reversals so far (read by tests and the developer overlay).
  int reversal_count = 0;

  // Registers as QM2::fishing_game and as the director's fishing game; builds the HUD pieces.
  void Awake() override;
  // Hidden until a fish starts a game.
  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;

  // Shows the HUD and resets the game for a hooked fish.
  void StartMiniGame(eng::Transform* fish_transform, bool anchor_on_right, float fish_stamina,
                     float movement_variance, float reversal_chance, float section_spd, float phase_duration,
                     SECTION_WIDTH section_width);
  // Whether the player reels this step; asked once per fighting step, and drains the fish's stamina
  // (reeling) or the player's (not reeling, after the grace queries).
  bool QueryReelingStatus();
  // The fish has no stamina left.
  bool GameIsFinished() const { return _curr_fish_stamina <= 0; }
  // Hides the fishing game and sends the player INTERRUPT_QUIT_FISHING.
  void ForceQuit() override;

  // The section's angle (its z rotation), degrees.
  float SectionAngle() const;
  // The arrow's angle (its z rotation), degrees.
  float ArrowAngle() const;

 private:
  void _Reversal();
};
