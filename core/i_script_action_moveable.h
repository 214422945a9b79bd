#pragma once
// The actors of cutscenes: every character a cutscene may walk, turn and animate (the player, town
// people, a boss's soldiers) implements IScriptActionMoveable; the director's script actions take
// it from the object a script line names and drive it while the director is directing.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace eng {
class Transform;
}

// How an action turns its actor. The actions themselves pass only FACE_LEFT or FACE_RIGHT.
enum class FACING_BEHAVIOR : int { NONE = 0, AUTO = 1, FACE_LEFT = 2, FACE_RIGHT = 3 };
inline constexpr std::array<std::string_view, 4> FACING_BEHAVIOR_names{"NONE", "AUTO", "FACE_LEFT",
                                                                       "FACE_RIGHT"};

// What an action may ask its actor (IScriptActionMoveable::SA_Query).
enum class ScriptActionQuery : int { NONE = 0, IS_ON_GROUND = 1 };
inline constexpr std::array<std::string_view, 2> ScriptActionQuery_names{"NONE", "IS_ON_GROUND"};

class IScriptActionMoveable {
 public:
  virtual ~IScriptActionMoveable() = default;
  // Moves the actor by the displacement this step, through its own collision.
  virtual void SA_Move(eng::Vec3 displacement) = 0;
  // true: the actor stops its own movement logic and obeys the actions; false: it takes over again.
  virtual void SA_SubmitToDirectorControl(bool submitting) = 0;
  // Sets the chosen components of the actor's own velocity (units per second).
  virtual void SA_SetSpeed(bool change_x, bool change_y, float vx, float vy) = 0;
  // Turns the actor left or right.
  virtual void SA_SetFacing(FACING_BEHAVIOR facing) = 0;
  // IS_ON_GROUND: whether the actor stands on ground.
  virtual bool SA_Query(ScriptActionQuery query) = 0;
  // Plays the named animation; a negative speed keeps the current playback speed.
  virtual void SA_Animate(const std::string& anim_string, float anim_speed) = 0;
  // The actor's current velocity.
  virtual eng::Vec3 SA_GetSpeed() = 0;
  // The actor's transform.
  virtual eng::Transform* SA_GetTransform() = 0;
};
