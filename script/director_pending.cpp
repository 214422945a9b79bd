// Temporary bodies of director members whose owners have not written them yet. Each block is
// emptied by its owner; the file goes when every block is empty.
#include "script/director_logic.h"

// ---- gcore ----

// ---- gfam ----

// ---- glines ----
void DirectorLogic::Update() {
  if (!_EXIT_COMMENCE) _OtherDirectorDuties();
}

// ---- gact ----

// ---- gpause ----
