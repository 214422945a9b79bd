#pragma once
// WaterCircleLogic: one pooled splash ring that follows a wading collider along a water surface.
// It hides while the collider is fully under, and leaves (scaling away, then back to its pool) when
// the collider is gone, rises 0.1 above the surface or goes 0.1 beyond either side of the water.
#include <string>

#include "engine/core/object.h"
#include "engine/physics/physics_types.h"

namespace eng {
class Animator;
class BoxCollider2D;
class Collider2D;
class SpriteRenderer;
}  // namespace eng

class WaterCircleLogic : public eng::Component {
 public:
  static constexpr float SKIN_WIDTH = 0.1f;

  // ---- fields, in order ----
  eng::Transform* _transform = nullptr;
  eng::SpriteRenderer* _sprite = nullptr;
  eng::Animator* _anim = nullptr;
  eng::Collider2D* _target = nullptr;  // the collider followed
  eng::BoxCollider2D* _waters_collider = nullptr;
  eng::Bounds2D _waters_bounds{};
  float _waters_surface_y = 0;
  bool _water_can_move = false;
  bool _exiting = false;
  bool _hiding = false;

  void Awake() override;
  // Set-up after each spawn: a target wider than 3 sends the ring back at once; wider than 1.5 it
  // is the big ring (animator "anim" 1), else the small one (0).
  void Assign(eng::Collider2D* target, eng::BoxCollider2D* waters_collider, eng::Color color,
              const std::string& sort_layer_name, int sort_number, bool water_can_move);
  // The following, every frame unless exiting.
  void Update() override;

  void _Exit();
  void _CleanUp();

 private:
  eng::Handle _target_handle;  // tells whether the target still exists
};
