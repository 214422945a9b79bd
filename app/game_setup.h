#pragma once
// Registers the game's scenes and templates and runs the frame loop.
#include "app/options.h"
#include <string>

#include "engine/core/engine.h"

namespace qm {
// Registers every scene and object template of the game with the engine.
void RegisterGameContent(eng::Engine& e);
// Loads the first scene and runs frames (headless: fixed delta; else the window back end).
int RunConfiguredGame(eng::Engine& e, const Options& o);
}  // namespace qm
