#pragma once
// What the HUD pieces share: where the three top-left pieces (hearts, stamina, tool HUD) stand, how
// a piece finds its named parts, and the celebrations' flashing colours.
//
// Placement: the HUD camera's top-left viewport point in world space, its z dropped, plus
// (x, y, 10). x depends on whether the aspect bars are shown; on screen y is -2.7 under letter-box
// fitting while the pause menu is open, else -1.1000004.
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace eng {
class Camera2D;
class SpriteRenderer;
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
// The screen box (pixels, origin at the bottom left, through the hub's GUI camera) of what the
// hearts (with their number) and the stamina bar draw; false when nothing of them is drawn. The
// hearts hand it to core's hud_screen_box::top_left when they wake.
bool TopLeftScreenBox(eng::Rect* box);

// The component C of the child of `root` named `name` (none when there is no such child), and the
// child's transform in `*child` when asked.
template <class C>
C* Part(const eng::Transform& root, std::string_view name, eng::Transform** child = nullptr) {
  eng::Transform* t = root.Find(name);
  if (child && t) *child = t;
  return t ? t->object()->GetComponent<C>() : nullptr;
}

// A celebration's colours over 2 s (after `delay`, on unscaled or game time): up to 0.8 of the way
// `main` and `partner` take one random colour per fixed step; then `main` goes from white to
// `main_end` and `partner` from `partner_from` to white; at the end they stand there.
// `prev_fix_time` keeps the fixed-step time of the last random colour.
eng::TweenId CelebrationColours(eng::Object* holder, eng::SpriteRenderer* main, eng::SpriteRenderer* partner,
                                eng::Color main_end, eng::Color partner_from, float delay, bool unscaled,
                                float* prev_fix_time);

}  // namespace hud
