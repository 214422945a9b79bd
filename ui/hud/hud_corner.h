#pragma once
// Where the three top-left HUD pieces (hearts, stamina, tool HUD) stand: the HUD camera's top-left
// viewport point in world space, its z dropped, plus (x, y, 10). x depends on whether the aspect
// bars are shown; on screen y is -2.7 under letter-box fitting while the pause menu is open, else
// -1.1000004.
#include "engine/core/math.h"

namespace eng {
class Transform;
class Camera2D;
}  // namespace eng

namespace hud {

struct CornerPlacement {
  float x_with_bars;
  float x_without_bars;
  float y_off_screen;
};

// The HUD camera of a piece: the camera on its parent, else the hub's GUI camera (none: null).
eng::Camera2D* HudCameraOf(const eng::Transform& piece);
// The position of a piece for the table row, on or off screen.
eng::Vec3 CornerPosition(const eng::Transform& piece, const CornerPlacement& row, bool on_screen);
// The pause menu is open (the grid is active).
bool PauseMenuOpen();

}  // namespace hud
