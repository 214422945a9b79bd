// WaterCircleLogic: a splash ring following a wading collider.
#include "world/objects/water_circle_logic.h"

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "world/water_logic.h"

void WaterCircleLogic::Awake() {
  _transform = &transform();
  _sprite = gameObject()->GetComponentInChildren<eng::SpriteRenderer>(true);
  _anim = gameObject()->GetComponentInChildren<eng::Animator>(true);
}

// Rings are pooled, so every flag is set afresh. Clearing _exiting also tells a shrink tween left
// from the previous use not to recycle the ring.
void WaterCircleLogic::Assign(eng::Collider2D* target, eng::BoxCollider2D* waters_collider, eng::Color color,
                              const std::string& sort_layer_name, int sort_number, bool water_can_move) {
  _exiting = false;
  _hiding = false;
  _target = target;
  _target_handle = target ? target->object() : nullptr;
  _waters_collider = waters_collider;
  if (_waters_collider) _waters_bounds = _waters_collider->bounds();
  _waters_surface_y = _waters_bounds.max.y;
  _water_can_move = water_can_move;
  if (_sprite) {
    _sprite->SetColor(color);
    _sprite->SetSortingLayerName(sort_layer_name);
    _sprite->SetSortingOrder(sort_number);
  }
  const float width = target ? target->bounds().size().x : 0.f;
  if (width > 3.f) {
    _CleanUp();
    return;
  }
  if (_anim) _anim->SetInteger(GL::anim, width > 1.5f ? 1 : 0);
  // An earlier exit or hide may have left the scale at 0.
  _transform->SetLocalScale({1, 1, 1});
}

void WaterCircleLogic::Update() {
  if (_exiting) return;
  // Still water keeps the bounds read in Assign; only moving water is measured again each frame.
  if (_water_can_move && _waters_collider) {
    _waters_bounds = _waters_collider->bounds();
    _waters_surface_y = _waters_bounds.max.y;
  }
  // The handle is tested first, so the raw pointer is not followed once the target's object is
  // gone.
  if (!_target_handle.ActiveAlive() || !_target || !_target->enabled()) {
    _Exit();
    return;
  }
  const eng::Bounds2D b = _target->bounds();
  if (b.min.y > _waters_surface_y + SKIN_WIDTH || b.min.x > _waters_bounds.max.x + SKIN_WIDTH ||
      b.max.x < _waters_bounds.min.x - SKIN_WIDTH) {
    _Exit();
    return;
  }
  eng::Tweens& tweens = eng::engine().tweens();
  if (b.max.y < _waters_surface_y) {
    // The flag lets the shrink tween start once instead of on every frame under water.
    if (!_hiding) {
      tweens.CancelAll(object());
      tweens.Scale(object(), {0, 0, 0}, 0.1f);
      _hiding = true;
    }
    return;
  }
  // Placed before the growing tween starts, so a ring that comes back appears where the collider
  // surfaces.
  _transform->SetPosition({b.center().x, _waters_surface_y, 0});
  if (_hiding) {
    tweens.CancelAll(object());
    tweens.Scale(object(), {1, 1, 1}, 0.25f);
    _hiding = false;
  }
}

void WaterCircleLogic::_Exit() {
  _exiting = true;
  eng::Tweens& tweens = eng::engine().tweens();
  // A hide or show tween still running would compete with the exit for the scale.
  tweens.CancelAll(object());
  tweens.Scale(object(), {0, 0, 0}, 0.1f).OnComplete([this] {
    if (_exiting) _CleanUp();  // (not when the ring was set up anew meanwhile)
  });
  // The count is given back when the exit begins, so the collider can get a new ring while this
  // one shrinks. The pointer serves only as a key here, which works even after the collider is
  // gone.
  auto it = WaterLogic::colliders_with_circles.find(_target);
  if (it != WaterLogic::colliders_with_circles.end()) {
    if (it->second < 2)
      WaterLogic::colliders_with_circles.erase(it);
    else
      --it->second;
  }
}

void WaterCircleLogic::_CleanUp() {
  eng::Pools& pools = eng::engine().pools();
  // Does nothing for a ring already in its pool.
  if (!pools.IsRecycled(object())) pools.Recycle(object());
}
