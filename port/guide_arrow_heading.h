#pragma once
// What the guide's blinking arrows share, the pause screen's pointer and the pad look's HUD
// arrows alike: the quarter turn of the head, its glyph, and the place beside a box that the head
// points at it from.
#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace guide_arrow {

// Quarter turns of an arrow's z rotation, counter-clockwise; the head points down at rest.
enum class Heading { Down = 0, Right = 1, Up = 2, Left = 3 };

inline Heading HeadingOf(float rotation_z) {
  const int quarter = ((static_cast<int>(std::lround(rotation_z / 90.f)) % 4) + 4) % 4;
  return static_cast<Heading>(quarter);
}

inline const char* Glyph(Heading h) {
  static const char* kGlyphs[4] = {"v", ">", "^", "<"};
  return kGlyphs[static_cast<int>(h)];
}

// The box with the two points as opposite corners.
inline eng::Rect BoxOf(eng::Vec2 a, eng::Vec2 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The smallest box holding both (an empty one, w and h below 0, holds nothing).
inline eng::Rect Union(const eng::Rect& a, const eng::Rect& b) {
  if (a.w < 0) return b;
  const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.xMax(), b.xMax()) - x, std::max(a.yMax(), b.yMax()) - y};
}

// The centre of an arrow of half size `half` that points at `named` from beside it, `gap` clear on
// the side its head comes from: above for a head pointing down, left of it for one pointing
// right, and so on. The other coordinate is `along`'s.
inline eng::Vec2 Beside(const eng::Rect& named, eng::Vec2 along, eng::Vec2 half, Heading h, float gap) {
  switch (h) {
    case Heading::Down:
      return {along.x, named.yMax() + gap + half.y};
    case Heading::Right:
      return {named.x - gap - half.x, along.y};
    case Heading::Up:
      return {along.x, named.y - gap - half.y};
    case Heading::Left:
      break;
  }
  return {named.xMax() + gap + half.x, along.y};
}

}  // namespace guide_arrow
