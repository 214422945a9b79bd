#pragma once
// One touchable slot of the tool wheel: the slot's picture, its count digit and a box collider that
// is on only while a touch is being checked. The wheel (ui/) makes eight of them and reads their
// parts; a touch on a slot is handed to the wheel by the on-screen controller.
#include "engine/core/object.h"

namespace eng {
class SpriteRenderer;
class BoxCollider3D;
}  // namespace eng

class WheelSpriteLogic : public eng::Component {
 public:
  // The slot's index on the wheel (0-7) and its parts.
  int index = -1;
  eng::SpriteRenderer* slot_sprite = nullptr;
  eng::SpriteRenderer* num_sprite = nullptr;
  eng::BoxCollider3D* box = nullptr;

  // Builds the slot: its picture on this object, a "Num" child with the digit (0.5 right, 0.5 down,
  // in front) and the touch box (2 x 1.3 x 0.5, off).
  void Init(int slot_index);
  // Turns the touch box on or off.
  void SetEnable(bool on);
};
