// Conveyor belts: set-up, the puzzle messages and carrying the riders.
#include "world/conveyer_logic.h"

#include <stdexcept>

#include "core/game_enums.h"
#include "core/gl.h"
#include "core/senses_services.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "level/terrain_logic.h"

namespace {

using B = ConveyerLogic::CONVEYOR_BEHAVIOR;

// Works out the next direction without touching the belt; Activate stores the result. A message
// that is neither FLIP_ON nor FLIP_OFF takes the last return of a case, which steps on from the
// current direction.
DIRECTION NextDirection(B behaviour, PUZZLE_MSG msg, DIRECTION now) {
  const bool flip_on = msg == PUZZLE_MSG::FLIP_ON, flip_off = msg == PUZZLE_MSG::FLIP_OFF;
  switch (behaviour) {
    // FLIP_ON has no meaning of its own here and steps the cycle as ACTIVATE does: RIGHT, LEFT,
    // NONE, then RIGHT again.
    case B::ALL_STATES:
      if (flip_off) return DIRECTION::NONE;
      return now == DIRECTION::RIGHT  ? DIRECTION::LEFT
             : now == DIRECTION::NONE ? DIRECTION::RIGHT
                                      : DIRECTION::NONE;
    case B::LEFT_RIGHT:
    case B::RIGHT_LEFT:
      // The two behaviours mirror each other: FLIP_ON gives RIGHT for LEFT_RIGHT and LEFT for
      // RIGHT_LEFT, whatever the belt was doing before.
      if (flip_on) return behaviour == B::LEFT_RIGHT ? DIRECTION::RIGHT : DIRECTION::LEFT;
      if (flip_off) return behaviour == B::LEFT_RIGHT ? DIRECTION::LEFT : DIRECTION::RIGHT;
      // A belt that started at NONE goes RIGHT on its first ACTIVATE, then alternates and does not
      // stop again.
      return now == DIRECTION::RIGHT ? DIRECTION::LEFT : DIRECTION::RIGHT;
    case B::LEFT_OFF:
      if (flip_on) return DIRECTION::LEFT;
      if (flip_off) return DIRECTION::NONE;
      return now == DIRECTION::LEFT ? DIRECTION::NONE : DIRECTION::LEFT;
    case B::RIGHT_OFF:
      if (flip_on) return DIRECTION::RIGHT;
      if (flip_off) return DIRECTION::NONE;
      return now == DIRECTION::RIGHT ? DIRECTION::NONE : DIRECTION::RIGHT;
  }
  return now;
}

}  // namespace

void ConveyerLogic::Awake() {
  _transform = &transform();
  _bc = GetComponent<eng::BoxCollider2D>();
  _terrain = GetComponent<TerrainLogic>();
  _sprite = object()->GetComponentInChildren<eng::SpriteRenderer>(true);
  _animator = _sprite ? _sprite->object()->GetComponent<eng::Animator>() : nullptr;
}

// Uses the components cached by Awake, so it must run after it. An unknown behaviour word throws
// before the animation and the movement are worked out.
void ConveyerLogic::Initialize(int graphic_profile, int /*puzzle_id*/, float speed, DIRECTION initial_dir,
                               const std::string& conveyor_behavior) {
  _profile = graphic_profile;
  _spd = speed;
  _curr_flow_direction = initial_dir;
  _carry_scan_vec = {0.f, 0.25f};
  if (_sprite) {
    _sprite->transform().SetLocalScale({1, 1, 1});
    _sprite->SetSortingLayerName("game_objects");
    _sprite->SetSortingOrder(40);
  }
  static constexpr std::array<std::string_view, 4> kWords{"left_right", "right_left", "left_off",
                                                          "right_off"};
  if (conveyor_behavior.empty()) {
    _conveyor_behavior = B::ALL_STATES;
  } else {
    size_t i = 0;
    while (i < kWords.size() && kWords[i] != conveyor_behavior) ++i;
    if (i == kWords.size())
      throw LevelDataError("Unrecognized behavior requested of ConveyorLogic. Culprit: '" +
                           conveyor_behavior + "'");
    // The word's place in kWords picks the enum value, so the list must keep the enum's order:
    // "left_off" at index 2 becomes value 3.
    _conveyor_behavior = static_cast<B>(i + 1);
  }
  if (_profile == 0 && _bc) _bc->SetSize({5.f, 1.f});
  _UpdateAnimationAndMovement();
}

// Rejects other messages before the direction changes, so a throw leaves the belt running as it
// was.
void ConveyerLogic::Activate(PUZZLE_MSG msg) {
  if (msg != PUZZLE_MSG::FLIP_ON && msg != PUZZLE_MSG::FLIP_OFF && msg != PUZZLE_MSG::ACTIVATE)
    throw std::invalid_argument(
        "Conveyor Belts can only only process PUZZLE_MSG values of FLIP_ON, FLIP_OFF, and ACTIVATE!! "
        "Received: " +
        std::string(PUZZLE_MSG_names[static_cast<size_t>(msg)]));
  _curr_flow_direction = NextDirection(_conveyor_behavior, msg, _curr_flow_direction);
  _UpdateAnimationAndMovement();
}

// Derives the animation and the step from direction and speed. Whatever changes either must call
// this again, or FixedUpdate keeps using the old step.
void ConveyerLogic::_UpdateAnimationAndMovement() {
  if (_profile == 0 && _animator) {
    if (_curr_flow_direction == DIRECTION::NONE) {
      _animator->SetInteger(GL::anim, 2);
    } else {
      _animator->SetInteger(GL::anim, _curr_flow_direction == DIRECTION::RIGHT ? 1 : 0);
      _animator->SetSpeed(_spd);
    }
  }
  const float step = _spd * eng::time().fixedDeltaTime;
  // With a speed of 2 and a fixed step of 0.02 s, riders move 0.04 per tick. NONE also stores the
  // negative step, so only the check in FixedUpdate keeps a stopped belt from pushing left.
  _movement_per_frame = {_curr_flow_direction == DIRECTION::RIGHT ? step : -step, 0.f};
}

void ConveyerLogic::FixedUpdate() {
  if (_curr_flow_direction == DIRECTION::NONE || !_bc) return;
  static const int kRiders = GL::mask_PLAYER | GL::mask_ENEMY | GL::mask_LIFTABLE | GL::mask_LOOT;
  // A negative skin widens each examined box by 0.015 on every side.
  const GL::ColliderSet riders = GL::C_RecursiveBoxGrab(_bc, _carry_scan_vec, kRiders, -0.015f, 6);
  const eng::Vec3 move{_movement_per_frame.x, _movement_per_frame.y, 0.f};
  for (eng::Collider2D* c : riders) {
    // The search can return the belt's own collider, which must not be carried.
    if (c == _bc) continue;
    eng::Object* o = c->object();
    // Items are shifted directly, while players and enemies are asked through IOutsideForceMove;
    // one without that component stays where it is.
    if (o->layer() == GL::num_layer_LIFTABLE || o->layer() == GL::num_layer_LOOT) {
      o->transform().TranslateWorld(move);
    } else if (auto* mover = o->GetComponent<IOutsideForceMove>()) {
      mover->OutsideForceMove(move);
    }
  }
}
