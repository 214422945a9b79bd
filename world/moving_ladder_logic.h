#pragma once
// MovingLadderLogic: a climbable object that travels back and forth on its own and carries the one
// entity that climbs it. It gets no set-up call: its speeds and step count are the values its object
// template carries (the defaults below otherwise).
#include "engine/core/engine.h"
#include "engine/core/object.h"

class PlacedKindTable;

class MovingLadderLogic : public eng::Component {
 public:
  // Its object template: a trigger box on the ladder layer (the ladder's climbing area) and a
  // picture child "Graphic"; the placed kind "moving_ladder" sizes both to its rectangle.
  static constexpr const char* kTemplate = "MovingLadder";

  // ---- fields, in declaration order ----
  float vx = 4.f;  // units per second
  float vy = 0.f;
  int wait_frames = 0;                         // fixed steps since the last reversal
  eng::Transform* _attached_entity = nullptr;  // the entity carried along, or none

  // That entity is carried from now on.
  void AttachToLadder(eng::Transform* entity) { _attached_entity = entity; }
  // The carried entity is forgotten, whatever transform is passed.
  void DetachFromLadder(eng::Transform* /*detaching_entity*/) { _attached_entity = nullptr; }

  // Every fixed step: after 100 steps the direction reverses (the reversing step already moves the
  // new way), then the ladder and its rider move by the same amount.
  void FixedUpdate() override;
};

// The template "MovingLadder" (registered once) and the placed kind "moving_ladder": a rectangle of
// the level file (tx, ty, tw, th) is the ladder's climbing area where it starts; its settings are
// `vx` and `vy` (units per second, the template's 4 and 0 otherwise) and `name`. Any other setting,
// or a rectangle without a size, is a data error naming it.
void RegisterMovingLadderTemplate(eng::Engine& e);
void RegisterMovingLadderKind(PlacedKindTable& kinds);
