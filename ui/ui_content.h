#pragma once
// The menus' scene content that the level builder spawns from rooms: the end credits (a puzzle
// object of a level file) with its set-up, and the play-time text the director's quit page shows.
// Registering is idempotent.
#include "engine/core/engine.h"

namespace ui {
void RegisterUiContent(eng::Engine& e);
}  // namespace ui
