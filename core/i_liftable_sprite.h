#pragma once
// A liftable object's sprite, which moves apart from the object's root while it is carried, thrown
// or wobbled (BoxLogic, physics_combat/box_logic.h). Lights that follow a liftable follow this.
namespace eng {
class Transform;
}

class ILiftableSprite {
 public:
  virtual ~ILiftableSprite() = default;
  // The sprite's transform, or none while the object has no sprite.
  virtual eng::Transform* LiftableSpriteTransform() = 0;
};
