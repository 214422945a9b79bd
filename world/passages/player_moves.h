#pragma once
// What the doors and the transit nodes do to the player while it is under their remote control:
// facing, named animations, moves and the area-name banner. Moves are the tweening library's
// moves of the player's object, so the player's RESET at a room change cancels them.
#include <string>

#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace eng {
class Object;
}

namespace passages {

// The player's object (IVizuScript::GetVizuObject with GAME_OBJ), or none.
eng::Object* PlayerObject();
// Facing right: local scale (1, 1, 1); left: (-1, 1, 1).
void Face(eng::Object* player, bool right);
// A named animation through the player's SA_Animate at speed 1.
void Animate(eng::Object* player, const std::string& name);
// Moves the player's object to `to` over `seconds` (linear unless given), at once when 0.
void MovePlayer(eng::Object* player, eng::Vec3 to, float seconds);
// The area-name banner (QM2's "MapDisplay"); nothing without one.
void FadeInMapName(const std::string& text, eng::Vec3 position);
void FadeOutMapName();

// A delayed step of a door or node on the room's clock (bound to QM2::OBJ_CLR_ON_LVL_LOAD, so a room
// load cancels it), skipped once the object is gone.
template <class T>
void After(T* self, float seconds, void (T::*step)()) {
  eng::Ref<T> ref(self);
  eng::engine().tweens().DelayedCall(
      seconds,
      [ref, step] {
        if (T* o = ref.get()) (o->*step)();
      },
      QM2::OBJ_CLR_ON_LVL_LOAD);
}

}  // namespace passages
