#pragma once
// The slide-out button panel of the touch HUD; its drawing is added with the port shell.
class SlidePanel {
 public:
  SlidePanel() = delete;
  static inline bool Shown = false;
};
