#pragma once
// Landing on a body: the player's raycast mover asks the body it lands on how the player should
// react (IVizuJumpable::ReceiveGalesJump) and hands the answer to the player
// (IVizuScript::InformVizuOfJumpRxn).
#include <array>
#include <string_view>

#include "engine/core/math.h"

namespace eng {
class Transform;
}

// The answers of IVizuJumpable::ReceiveGalesJump.
enum class VIZU_JUMP_RXN : int {
  NOTHING = 0,
  BOUNCE_REPELLED = 1,
  BOUNCE_FREE = 2,
  BOUNCE_FREE_LIMITED = 3,
  RECEIVE_INJURY = 4,
};
inline constexpr std::array<std::string_view, 5> VIZU_JUMP_RXN_names{
    "NOTHING", "BOUNCE_REPELLED", "BOUNCE_FREE", "BOUNCE_FREE_LIMITED", "RECEIVE_INJURY"};

// A component of a body the player can land on (foes, fruits). `velocity` is a copy of the
// lander's displacement for the step; the body may change it (the bounce it wants).
class IVizuJumpable {
 public:
  virtual ~IVizuJumpable() = default;
  virtual VIZU_JUMP_RXN ReceiveGalesJump(eng::Transform* bouncer_transform, eng::Vec3& velocity) = 0;
};
