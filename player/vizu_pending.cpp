// Temporary bodies while the hero is assembled; each block empties as its owner lands.
#include "player/vizu_interacter.h"
#include "player/vizu_logic_one.h"

// ---- hcore ----

// ---- hframe ----

// ---- hmove ----

// ---- hwater ----

// ---- hcombat ----

// ---- houter ----

// ---- hprobe ----

// ---- htools ----

// ---- end ----
