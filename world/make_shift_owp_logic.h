#pragma once
// MakeShiftOWPLogic: a one-way platform made for the moment: a falling platform or branch of a room,
// or a thrown javelin. Here a falling platform keeps its set-up on its one-way edge; the fall joins
// with the platforms' own work.
#include <string>

#include "core/direction.h"
#include "engine/core/object.h"

class MakeShiftOWPLogic : public eng::Component {
 public:
  int _profile = 0;  // 0 to 2 (1: a falling branch)
  DIRECTION _dir = DIRECTION::NONE;
  std::string _object_code;

  void SetFallingPlatform(int profile, DIRECTION dir, const std::string& object_code) {
    _profile = profile;
    _dir = dir;
    _object_code = object_code;
  }
};
