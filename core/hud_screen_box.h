#pragma once
// Where the HUD's top-left pieces (the hearts, the hit-point number and the stamina bar) are drawn
// on the screen, for what must keep clear of them (speech bubbles). The HUD (ui/) fills the hook
// when its pieces wake.
#include <functional>

#include "engine/core/math.h"

namespace hud_screen_box {

// The screen box (pixels, origin at the bottom left) of the drawn top-left pieces; false while
// none of them is drawn. Empty until the HUD is there.
inline std::function<bool(eng::Rect*)> top_left;

}  // namespace hud_screen_box
