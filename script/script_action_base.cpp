/*
 * Links the script actions to the engine's pools, which take their objects back, and to the
 * director.
 */
#include "script/script_action_base.h"

#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/pool.h"
#include "script/director_logic.h"

void ScriptActionBase::RecycleMe() { eng::engine().pools().Recycle(object()); }

void ScriptActionBase::_AlertDirector() {
  if (QM2::director) QM2::director->AlertNonBlockingActionFinished();
}
