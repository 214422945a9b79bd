#pragma once
// The hub keeps its fields for the life of the game; a test or fuzz run that makes a fresh engine
// starts from an empty hub with this. The libraries' forget steps (what Engine::Reset runs) put
// back what they keep beside the engine; a test also starts without the services registered and
// with the first save slot chosen, which a new engine keeps.
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/forget_hooks.h"

namespace qmtest {

inline void ResetHub() {
  eng::ForgetProcessState();
  QM2::services = CoreServices{};
  SaveFile::SetSaveFileIndex(0);
}

}  // namespace qmtest
