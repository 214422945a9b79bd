#pragma once
// The pad layout editor's store: the edited unit positions of the on-screen controller, saved to
// the touch-layout preference or put back to the layout last loaded or saved.
#include <map>
#include <string>

#include "engine/core/math.h"

class VirtualPadSetter {
 public:
  // Unit name -> position, as edited and as last loaded or saved.
  std::map<std::string, eng::Vec2> units;
  std::map<std::string, eng::Vec2> stored;
  int saves = 0;
  // Stores the edited layout (the touch-layout file is written with the port shell).
  void Save() {
    stored = units;
    ++saves;
  }
  // Puts back the layout last loaded or saved.
  void ReStore() { units = stored; }
};
