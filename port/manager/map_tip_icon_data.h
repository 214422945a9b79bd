#pragma once
// One entry of the world-map marker icons (the port manager's scene data): an icon id and its
// picture.
#include <memory>

namespace eng {
struct Sprite;
}  // namespace eng

struct MapTipIconData {
  int Id = 0;
  std::shared_ptr<const eng::Sprite> Icon;
};
