/*
 * Runs the game with the arguments after the program name.
 */
#include <string>
#include <vector>

#include "app/app_main.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return qm::RunGame(args);
}
