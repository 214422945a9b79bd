#pragma once
// What the game checks before its first frame: that the data folder is a game data folder, and
// that every engine table in it reads (each through its own loader, so a damaged file stops the
// start with one message instead of surfacing later in a frame).
#include <string>

#include "engine/core/engine.h"

namespace qm {

// What `data_dir` lacks to be a game data folder ("engine/", "Levels/game_start.xml"), as a
// message naming the folder and the missing parts; empty when nothing is missing.
std::string MissingDataParts(const std::string& data_dir);

// Loads the layer, material, tile, sprite, audio, font, input and physics tables of the engine's
// data folder, and checks the on-screen controller's template. False with a message naming the file
// and what is wrong at the first that fails; a file the folder lacks fails as "<file>: the file is
// missing".
bool LoadEngineTables(eng::Engine& e, std::string* error);

}  // namespace qm
