#pragma once
// One touchable slot of the tool wheel: the slot's picture, its count digit and a box collider on a
// child ("catchCollider") that is on only while a touch is being checked. The wheel (ui/) makes
// eight of them and reads their parts; a touch on a slot equips its tool through the wheel's core
// interface (or, from the pause menu's sub-command list, equips the dragged item there).
#include "core/gl.h"
#include "engine/core/math.h"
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

  // Builds the slot: its picture on this object (order 1001), a "num_sprite" child with the digit
  // (0.4 right, 0.4 down, scale 0.75, order 1002) and the "catchCollider" child with the touch box
  // (2 x 1.3 x 0.5, off), placed and turned by the slot's index.
  void Init(int slot_index);
  // Turns the touch box on or off.
  void SetEnable(bool on);
  // The touch checks while the wheel is visible.
  void Update() override;
  // Tests one screen point against the slot (the box is on only for the test).
  void TestPoint(eng::Vec2 screen);
};
