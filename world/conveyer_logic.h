#pragma once
// ConveyerLogic: a conveyor belt on the puzzle bus. The level builder makes it from a "p_conveyor"
// object, sets it up with Initialize and registers it under its puzzle id; switches and scripts then
// start, stop or reverse it with FLIP_ON, FLIP_OFF and ACTIVATE, each behaviour turning them into a
// direction its own way. While it runs it pushes what stands on it (the player, foes, liftables and
// loot, and what stands on those) sideways every fixed step: `RIGHT` pushes right, every other
// direction left, `NONE` stops it. The push per step is the speed times the fixed step's length at
// set-up or at the last message.
#include <array>
#include <string>
#include <string_view>

#include "core/direction.h"
#include "core/i_puzzle_element.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Animator;
class BoxCollider2D;
class SpriteRenderer;
}  // namespace eng
class TerrainLogic;

class ConveyerLogic : public eng::Component, public IPuzzleElement {
 public:
  enum class CONVEYOR_BEHAVIOR : int { ALL_STATES, LEFT_RIGHT, RIGHT_LEFT, LEFT_OFF, RIGHT_OFF };
  static constexpr std::array<std::string_view, 5> CONVEYOR_BEHAVIOR_names{
      "ALL_STATES", "LEFT_RIGHT", "RIGHT_LEFT", "LEFT_OFF", "RIGHT_OFF"};
  // The belt's object template (box, ground material, a child sprite with the belt animator).
  static constexpr const char* kTemplate = "PuzzleConveyor";

  // ---- fields, in declaration order ----
  eng::Transform* _transform = nullptr;
  eng::BoxCollider2D* _bc = nullptr;  // the surface riders stand on
  TerrainLogic* _terrain = nullptr;
  eng::SpriteRenderer* _sprite = nullptr;
  eng::Animator* _animator = nullptr;  // integer parameter "anim": 0 left, 1 right, 2 stopped
  int _profile = 0;                    // 0: the standard 5 x 1 belt with its animation
  float _spd = 4.f;                    // units per second
  DIRECTION _curr_flow_direction = DIRECTION::NONE;
  eng::Vec2 _carry_scan_vec{0.f, 0.25f};  // how far above a box the carry scan looks
  eng::Vec2 _movement_per_frame{};        // each rider's displacement per fixed step
  CONVEYOR_BEHAVIOR _conveyor_behavior = CONVEYOR_BEHAVIOR::ALL_STATES;

  // Creation: caches the box, the ground material, the child sprite and its animator.
  void Awake() override;

  // The one set-up after every spawn. The puzzle id is the level builder's (it registers the belt).
  // A behaviour word other than none, "left_right", "right_left", "left_off" and "right_off" throws
  // LevelDataError "Unrecognized behavior requested of ConveyorLogic. Culprit: '" + word + "'".
  void Initialize(int graphic_profile, int puzzle_id, float speed, DIRECTION initial_dir,
                  const std::string& conveyor_behavior);
  // FLIP_ON, FLIP_OFF and ACTIVATE give the new direction by the behaviour; any other message throws
  // std::invalid_argument "Conveyor Belts can only only process PUZZLE_MSG values of FLIP_ON,
  // FLIP_OFF, and ACTIVATE!! Received: " + the message's name.
  void Activate(PUZZLE_MSG msg) override;
  // Carries the riders while the belt runs.
  void FixedUpdate() override;

 private:
  void _UpdateAnimationAndMovement();
};
