#pragma once
// An area-name banner ("MapDisplay", "AdditionalMapDisplay"); showing and fading names is added
// with the HUD. QM2::Initialize finds it by its object's name.
#include "core/services.h"
#include "engine/core/object.h"

class MapNameLogic : public eng::Component, public IMapNameLogic {
 public:
  MapNameLogic* AsMapNameLogic() override { return this; }
};
