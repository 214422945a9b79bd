#pragma once
// What every pooled script action shares: its own object, handed back to the pool it came from.
#include "engine/core/object.h"
#include "script/i_script_action.h"

class ScriptActionBase : public eng::Component, public IScriptAction {
 public:
  void RecycleMe() override;
  eng::Object* Get_SA_SceneObject() override { return object(); }
  IScriptActionMoveable* Get_SA_Subject() override { return nullptr; }
  void ExecuteLastInstruction() override {}

 protected:
  // Tells the director that a non-blocking action finished (when there is a director).
  static void _AlertDirector();
};
