#pragma once
// Small helpers shared by the grid's source files: pictures by number, definitions by id, menu
// sounds, the standard wobble and real-time moves.
#include <memory>
#include <string>

#include "core/item_grid_defs.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace eng {
struct Sprite;
}

namespace grid {

// Entry `graphic_id` of the item pictures (none outside the list).
std::shared_ptr<const eng::Sprite> ItemPicture(int graphic_id);
// Entry `index` of the HUD pictures (none outside the list).
std::shared_ptr<const eng::Sprite> HudPicture(int index);
// The definition of item `id` (an empty one outside the table).
const ItemGridLogic_ItemOrToolDef& DefOf(int id);
// A common menu sound at volume 1.
void Sfx(int clip, float pitch = 1.f, int source = 2);
// The real-time scale wobble around `base` (stretch 0.15, converging, linear).
void Wobble(eng::Transform* t, eng::Vec3 base, float duration = 0.25f, int iterations = 2);
// A real-time local move.
eng::TweenRef MoveLocal(eng::Transform* t, eng::Vec3 to, float time, eng::Ease ease, float delay);
// The two characters backslash and n become a line break.
std::string LineBreaks(std::string_view text);
// Activates or deactivates an optional object.
void Show(eng::Object* o, bool on);

}  // namespace grid
