/*
 * Awake publishes the store, so reads through QM2::sprite_lib must come after it.
 */
#include "core/sprite_lib.h"

#include "core/qm2.h"

void SpriteLib::Awake() { QM2::sprite_lib = this; }
