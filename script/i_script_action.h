#pragma once
// The pooled cutscene actions the director spawns from line commands (walks, jumps, turns and
// animations, camera moves, waits and background talk), seen through one interface so that its two
// queues can poll and recycle them whatever their kind.
#include <array>
#include <string_view>

#include "core/i_script_action_moveable.h"

namespace eng {
class Object;
}

// LAST_ACTION: finished apart from a last instruction that waits for the end of its group or of its
// actor's movement.
enum class ScriptActionStatus : int { FINISHED = 0, NOT_FINISHED = 1, LAST_ACTION = 2 };
inline constexpr std::array<std::string_view, 3> ScriptActionStatus_names{"FINISHED", "NOT_FINISHED",
                                                                          "LAST_ACTION"};

class IScriptAction {
 public:
  virtual ~IScriptAction() = default;
  // Progress of the action.
  virtual ScriptActionStatus GetStatus() = 0;
  // Runs the action's last instruction (only the animation action has one).
  virtual void ExecuteLastInstruction() = 0;
  // Hands the action back to its pool.
  virtual void RecycleMe() = 0;
  // The action's own scene object.
  virtual eng::Object* Get_SA_SceneObject() = 0;
  // The actor the action drives, or none.
  virtual IScriptActionMoveable* Get_SA_Subject() = 0;
};
