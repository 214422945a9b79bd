// Temporary bodies of director members whose owners have not written them yet. Each block is
// emptied by its owner; the file goes when every block is empty.
#include "script/director_logic.h"

// ---- gcore ----

// ---- gfam ----

// ---- glines ----

// ---- gact ----

// ---- gpause ----
