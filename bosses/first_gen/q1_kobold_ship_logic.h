#pragma once
// The kobold ship (added with the first-generation bosses).
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class Q1KoboldShipLogic : public eng::Component {
 public:
  // ---- what the last set-up received ----
  std::string set_up;  // the set-up call that ran last (empty: none yet)
  int set_up_count = 0;

  // ---- set-up ----
  void Initialize() {
    set_up = "Initialize";
    ++set_up_count;
  }
};
