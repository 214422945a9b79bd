#pragma once
// Touch boxes: 3D boxes that menu sprites carry so that touch rays from a camera can hit them. They
// take no part in the 2D simulation. A box follows its transform's position (z included), z rotation
// and world scale.
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/physics_types.h"

namespace eng {

namespace physics_detail {
class World;
}

class BoxCollider3D : public Component {
 public:
  ~BoxCollider3D() override;
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 c) { center_ = c; }
  Vec3 size() const { return size_; }
  void SetSize(Vec3 s) { size_ = s; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class physics_detail::World;
  void Unregister();
  Vec3 center_{};
  Vec3 size_{1, 1, 1};
  physics_detail::World* world_ = nullptr;
  bool live_ = false;
};

struct RaycastHit3D {
  BoxCollider3D* collider = nullptr;
  Vec3 point{};
  Vec3 normal{};
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
  Transform* transform() const;
};

class Physics3D {
 public:
  // First box hit along the ray (direction need not be unit length) among enabled boxes of active
  // objects whose layer is in the mask; a ray starting inside a box hits it at distance 0.
  static RaycastHit3D Raycast(Vec3 origin, Vec3 direction, float max_distance = kInfinity,
                              int layer_mask = kDefaultRaycastLayers);
  static std::vector<RaycastHit3D> RaycastAll(Vec3 origin, Vec3 direction, float max_distance = kInfinity,
                                              int layer_mask = kDefaultRaycastLayers);
};

}  // namespace eng
