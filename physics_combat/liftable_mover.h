#pragma once
// The player's carried-object mover: moves the liftable the player has grabbed relative to the
// player. It lives on the player's object for the whole run and is enabled only while a liftable is
// attached. (Its carry phases, the lift commands and the sideways clipping of outside pushes are
// added with the carried-object mover.)
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "physics_combat/box_logic.h"

class LiftableMover : public eng::Component {
 public:
  // The attached liftable, or the one last carried.
  BoxLogic* _logic = nullptr;

  // A push the player's raycast mover received from outside: the attached liftable moves with it.
  // Returns the displacement applied (zero when nothing is attached).
  eng::Vec3 OutsideForceMove(eng::Vec3 velocity) {
    if (!_logic) return {};
    _logic->transform().Translate(velocity);
    return velocity;
  }
};
