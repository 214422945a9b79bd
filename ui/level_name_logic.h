#pragma once
// The world map's place-name banners ("LevelNameDisplay"); showing names is added with the HUD.
// QM2::Initialize finds it by its object's name.
#include <string>
#include <vector>

#include "core/services.h"
#include "engine/core/object.h"

class LevelNameLogic : public eng::Component, public ILevelNameLogic {
 public:
  LevelNameLogic* AsLevelNameLogic() override { return this; }

  // Place names shown on the world map, with where they stand; "？？？" shows nothing, and a name
  // already shown is moved to the new position.
  struct ShownName {
    std::string name;
    eng::Vec2 position;
  };
  std::vector<ShownName> shown_names;
  void ShowMapName(const std::string& name, float x, float y) {
    if (name == "？？？") return;
    for (ShownName& n : shown_names)
      if (n.name == name) {
        n.position = {x, y};
        return;
      }
    shown_names.push_back({name, {x, y}});
  }
};
