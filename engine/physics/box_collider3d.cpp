/*
 * Ties touch boxes to the physics world, found at the first enable and kept until Unregister, and
 * passes 3D ray queries on to it.
 */
#include "engine/physics/box_collider3d.h"

#include "engine/core/engine.h"
#include "engine/physics/internal/world_impl.h"

namespace eng {

BoxCollider3D::~BoxCollider3D() { Unregister(); }

void BoxCollider3D::Unregister() {
  // OnDestroy and the destructor both come here; the null pointer left by the first call makes the
  // second one skip the world.
  if (world_) world_->Box3DDisabled(this);
  world_ = nullptr;
  live_ = false;
}

void BoxCollider3D::OnEnable() {
  if (!world_) world_ = &Engine::Get().Service<PhysicsWorld>().impl();
  world_->Box3DEnabled(this);
}

void BoxCollider3D::OnDisable() { live_ = false; }

void BoxCollider3D::OnDestroy() { Unregister(); }

Transform* RaycastHit3D::transform() const { return collider ? &collider->transform() : nullptr; }

RaycastHit3D Physics3D::Raycast(Vec3 origin, Vec3 direction, float max_distance, int layer_mask) {
  return Engine::Get().Service<PhysicsWorld>().impl().Raycast3D(origin, direction, max_distance, layer_mask,
                                                                nullptr);
}

std::vector<RaycastHit3D> Physics3D::RaycastAll(Vec3 origin, Vec3 direction, float max_distance,
                                                int layer_mask) {
  std::vector<RaycastHit3D> all;
  // Hits come back through the list; the call's own return value is ignored.
  Engine::Get().Service<PhysicsWorld>().impl().Raycast3D(origin, direction, max_distance, layer_mask, &all);
  return all;
}

}  // namespace eng
