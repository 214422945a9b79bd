#pragma once
// The liftable object (its kinds, damage and contacts are added with the liftables).
#include "core/game_enums.h"
#include "engine/core/object.h"

class BoxLogic : public eng::Component {
 public:
  using WHAT = BoxLogic_WHAT;

  // The kind, set by MasterSetWhat.
  WHAT _what = WHAT::NONE;
};
