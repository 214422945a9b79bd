#pragma once
// The camera HUD icon (its picture and its juice are added with the audio-visual effects).
class CamHudLogic {
 public:
  // Whether the icon is on screen.
  static inline bool _is_on_screen = false;
  // Moves the camera HUD icon on or off screen.
  static void OnScreen(bool is_on_screen) { _is_on_screen = is_on_screen; }
};
