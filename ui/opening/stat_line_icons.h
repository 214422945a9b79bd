#pragma once
// The icons beside the file confirm's stat lines (hearts, stamina, moonstones, money): each stands
// left of its line of the stats label, at the line's middle, wherever the font in use lays the
// lines out, and shows only while its line has text.
#include <vector>

#include "engine/core/object.h"

namespace eng {
class RichText;
class SpriteRenderer;
}  // namespace eng

class StatLineIcons : public eng::Component {
 public:
  // The label whose lines the icons mark (the rich text on the same object when left empty).
  eng::RichText* label = nullptr;
  struct Icon {
    int line = 0;                           // the label's line, from 0
    eng::SpriteRenderer* sprite = nullptr;  // a child of the label's object
  };
  std::vector<Icon> icons;
  // Between an icon's right edge and the first character of its line, in the label's units.
  float gap = 0.35f;

  void LateUpdate() override { Place(); }
  // Puts every icon beside its line (hidden when the line has no text).
  void Place();
};
