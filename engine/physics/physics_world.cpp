/*
 * Forwards the public physics calls to the World implementation held in impl_, which also runs the
 * simulation step. Point, area, circle and box tests each become a geom::Shape for the same
 * Overlap call, whose last flag picks between the earliest-created match and every match in
 * creation order. Line casts are turned into ray casts of a finite length. A CastRegion stores a
 * box and a mask, has the world gather the colliders there, and then answers casts from that set.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/internal/world_impl.h"

namespace eng {

Object* RaycastHit2D::gameObject() const { return collider ? collider->object() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }
Object* Collision2D::gameObject() const { return collider ? collider->object() : nullptr; }
Transform* Collision2D::transform() const { return collider ? &collider->transform() : nullptr; }

PhysicsWorld::PhysicsWorld(Engine& engine)
    : impl_(std::make_unique<physics_detail::World>(engine)), engine_(engine) {
  // The callback captures this, so the hook has to be removed in the destructor; otherwise the
  // engine could call into a destroyed object.
  hook_ = engine_.AddHook(Phase::PhysicsStep, [this] { Step(engine_.time().fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() { engine_.RemoveHook(hook_); }

Vec2 PhysicsWorld::gravity() const {
  b2Vec2 g = impl_->b2().GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 g) {
  // One bad component rejects the whole vector: (NaN, -5) leaves both the old x and the old y in
  // place.
  if (std::isfinite(g.x) && std::isfinite(g.y)) impl_->b2().SetGravity({g.x, g.y});
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return impl_->LayersCollide(a, b); }
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) { impl_->SetLayersCollide(a, b, !ignore); }
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !impl_->LayersCollide(a, b); }
void PhysicsWorld::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
  impl_->IgnorePair(a, b, ignore);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const {
  return impl_->PairIgnoredC(a, b);
}

std::shared_ptr<const PhysicsMaterial2D> PhysicsWorld::Material(std::string_view name) const {
  return impl_->Material(name);
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, int layer_mask) {
  // An infinite distance becomes the unlimited flag, which makes the cast search a fixed long
  // length and report fraction 0, since a share of infinity means nothing.
  return impl_->Raycast(origin, direction, distance, layer_mask, std::isinf(distance));
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                   int layer_mask) {
  return impl_->RaycastAll(origin, direction, distance, layer_mask, std::isinf(distance));
}

RaycastHit2D PhysicsWorld::Linecast(Vec2 start, Vec2 end, int layer_mask) {
  // The difference serves as direction and length. From (0,0) to (3,4) the length is 5, so a hit
  // at distance 2 has fraction 0.4. With start equal to end the length is 0 and only colliders
  // holding that point are found.
  return impl_->Raycast(start, end - start, (end - start).Length(), layer_mask, false);
}

std::vector<RaycastHit2D> PhysicsWorld::LinecastAll(Vec2 start, Vec2 end, int layer_mask) {
  return impl_->RaycastAll(start, end - start, (end - start).Length(), layer_mask, false);
}

namespace {
Collider2D* First(const std::vector<Collider2D*>& v) { return v.empty() ? nullptr : v.front(); }
geom::Shape Area(Vec2 a, Vec2 b) {
  // Any two opposite corners work: (4,1) and (0,3) give centre (2,2) and size 4 by 2.
  return geom::Shape::Box((a + b) * 0.5f, {std::fabs(b.x - a.x), std::fabs(b.y - a.y)}, 0);
}
}  // namespace

Collider2D* PhysicsWorld::OverlapPoint(Vec2 p, int mask) {
  return First(impl_->Overlap(geom::Shape::Point(p), mask, true));
}
std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 p, int mask) {
  return impl_->Overlap(geom::Shape::Point(p), mask, false);
}
Collider2D* PhysicsWorld::OverlapArea(Vec2 a, Vec2 b, int mask) {
  return First(impl_->Overlap(Area(a, b), mask, true));
}
std::vector<Collider2D*> PhysicsWorld::OverlapAreaAll(Vec2 a, Vec2 b, int mask) {
  return impl_->Overlap(Area(a, b), mask, false);
}
Collider2D* PhysicsWorld::OverlapCircle(Vec2 c, float r, int mask) {
  // A negative radius counts as its magnitude, so -2 searches the same circle as 2.
  return First(impl_->Overlap(geom::Shape::Circle(c, std::fabs(r)), mask, true));
}
std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 c, float r, int mask) {
  return impl_->Overlap(geom::Shape::Circle(c, std::fabs(r)), mask, false);
}
Collider2D* PhysicsWorld::OverlapBox(Vec2 c, Vec2 size, float angle, int mask) {
  return First(impl_->Overlap(geom::Shape::Box(c, size, angle), mask, true));
}
std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(Vec2 c, Vec2 size, float angle, int mask) {
  return impl_->Overlap(geom::Shape::Box(c, size, angle), mask, false);
}

void PhysicsWorld::Step(float dt) { impl_->Step(dt); }
void PhysicsWorld::SyncTransforms() { impl_->Sync(); }
void PhysicsWorld::Translate(Transform& t, Vec3 delta) { impl_->Translate(t, delta); }

void CastRegion::Gather(Vec2 lo, Vec2 hi, int layer_mask) {
  lo_ = {std::min(lo.x, hi.x), std::min(lo.y, hi.y)};
  hi_ = {std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
  mask_ = layer_mask;
  // The box and mask must be set before this call, because the world reads them while gathering;
  // it also sets world_.
  Physics2D::World().impl().Gather(*this);
}

RaycastHit2D CastRegion::Raycast(Vec2 origin, Vec2 direction, float distance, int layer_mask) {
  // Before the first Gather there is no world to ask, so the cast goes through the ordinary query
  // with the same result rules.
  if (!world_) return Physics2D::Raycast(origin, direction, distance, layer_mask);
  return world_->Raycast(*this, origin, direction, distance, layer_mask);
}

PhysicsWorld& Physics2D::World() { return Engine::Get().Service<PhysicsWorld>(); }

}  // namespace eng
