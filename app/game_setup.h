#pragma once
// Registers the game's scenes and templates and runs the frame loop.
#include "app/options.h"
#include <string>

#include "engine/core/engine.h"

namespace qm {
// Registers every scene and object template of the game with the engine.
void RegisterGameContent(eng::Engine& e);
// Builds the main scene opening `room` as its first room, the hero arriving at its arrival point
// with a new game's statistics: the start of a run with --room.
void BuildMainSceneInRoom(eng::Engine& e, const std::string& room);
// Loads the first scene and runs frames (headless: fixed delta; else the window back end).
int RunConfiguredGame(eng::Engine& e, const Options& o);
}  // namespace qm
