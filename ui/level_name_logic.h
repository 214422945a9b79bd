#pragma once
// The world map's place-name banners ("LevelNameDisplay"); showing names is added with the HUD.
// QM2::Initialize finds it by its object's name.
#include "core/services.h"
#include "engine/core/object.h"

class LevelNameLogic : public eng::Component, public ILevelNameLogic {
 public:
  LevelNameLogic* AsLevelNameLogic() override { return this; }
};
