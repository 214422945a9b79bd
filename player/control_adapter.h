#pragma once
// The per-frame input snapshot (its input handling is added with the player's input).
#include <string>

#include "engine/core/object.h"

class ControlAdapter : public eng::Component {
 public:
  // True when the last active controller is a keyboard or a mouse; false for a pad or when no
  // controller was active yet.
  bool KeyboardIsPrimaryController() const { return keyboard_is_primary_; }
  // Puts the current button names and icons into a text's control-prompt placeholders (the
  // prompts are added with the input bindings).
  std::string ParseControlPrompts(const std::string& text) const { return text; }

 protected:
  bool keyboard_is_primary_ = false;
};
