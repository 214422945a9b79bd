#pragma once
// Turns its object one degree counter-clockwise about z every frame (so its speed follows the
// frame rate); any rotation about x or y is cleared.
#include "engine/core/object.h"

class SpinScript : public eng::Component {
 public:
  void Start() override {}
  void Update() override;
};
