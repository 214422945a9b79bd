#pragma once
#include <string>
#include <vector>

namespace qm {
// Runs the game with command-line arguments (without the program name); returns the exit code.
int RunGame(const std::vector<std::string>& args);
}  // namespace qm
