#pragma once
// The clock dial over the player (child "VizuTimer" of the player, QM2::vizu_timer): its hand sweeps
// once around as a timed action (eating, struggling free, a cooking step) progresses. Each call of
// DisplayTimer adds 0.1 alpha and every fixed step takes 0.05, so the dial stays while it is fed on
// every step and fades out within 20 fixed steps after the last call.
//
// Scene data: the dial is the object's own sprite, the hand the second sprite among the object and
// its children. A timer whose scene gives none builds both when created.
#include "engine/core/object.h"

namespace eng {
class SpriteRenderer;
}  // namespace eng

class VizuTimerLogic : public eng::Component {
 public:
  eng::SpriteRenderer* _clock_sprite = nullptr;
  eng::SpriteRenderer* _clock_hand_sprite = nullptr;
  eng::Transform* _clock_hand_transform = nullptr;
  eng::Transform* _transform = nullptr;
  // 0..1.
  float _curr_alpha = 0.f;
  // The progress last shown (0..1) and the hand's z angle (progress x -360 degrees).
  float percent_done = 0.f;
  float hand_angle = 0.f;
  // Jingles so far (the player's states read it back in tests of their timing).
  int jingles = 0;

  // Finds (or builds) the dial and the hand.
  void Awake() override;
  // The fade: 0.05 alpha per step; at 0 both sprites and the component are disabled.
  void FixedUpdate() override;

  // Shows the dial at this progress (clamped to 0..1), mirrored when the player faces left.
  void DisplayTimer(float percent_done);
  // A small rotation wobble of the dial (0.2 s, 4 degrees).
  void Jingle();
  // A short shake of the dial (the cooking interface).
  void Shake();

 private:
  void _SetAlpha(float alpha);
};
