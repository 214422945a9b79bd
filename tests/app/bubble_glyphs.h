#pragma once
// A speech bubble's revealed characters, each expected inside the bubble's own box (screen pixels).
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "script/dialoguer_logic.h"

namespace apptest {

// The number of revealed characters; a character outside the bubble fails the test.
inline int ExpectGlyphsInsideBubble(const DialoguerLogic& bubble) {
  const auto b = bubble.text_bubble->GetWorldCorners();
  int glyphs = 0;
  for (const eng::CharacterInfo& ch : bubble.text_renderer->textInfo().characterInfo) {
    if (!ch.isVisible) continue;
    ++glyphs;
    for (eng::Vec2 p : {ch.bottomLeft, ch.topRight}) {
      const eng::Vec3 s = bubble.text_renderer->transform().TransformPoint({p.x, p.y, 0});
      EXPECT_TRUE(s.x >= b[0].x && s.y >= b[0].y && s.x <= b[2].x && s.y <= b[2].y)
          << "a glyph at (" << s.x << ", " << s.y << ") outside the bubble";
    }
  }
  return glyphs;
}

}  // namespace apptest
