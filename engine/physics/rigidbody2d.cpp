/*
 * Keeps the settings of bodies and distance joints and passes them to the physics world. A body's
 * setter stores the value in the component and, once a world is attached, tells the world too, so
 * settings made before the first enable wait in the fields. Joint setters only raise a version
 * number. Both types find the world in OnEnable and let go of it in Unregister.
 */
#include "engine/physics/rigidbody2d.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/internal/world_impl.h"

namespace eng {

// ---- Rigidbody2D ----

Rigidbody2D::~Rigidbody2D() { Unregister(); }

// Reached from both OnDestroy and the destructor. Clearing world_ makes the second call do
// nothing, so the world hears of the destruction once.
void Rigidbody2D::Unregister() {
  if (world_) world_->BodyDestroyed(this);
  world_ = nullptr;
  rec_ = nullptr;
}

// The world pointer stays set through a disable, so setters called on a disabled body still reach
// the world.
void Rigidbody2D::OnEnable() {
  if (!world_) world_ = &Engine::Get().Service<PhysicsWorld>().impl();
  world_->BodyEnabled(this);
}

void Rigidbody2D::OnDisable() {
  if (world_) world_->BodyDisabled(this);
}

void Rigidbody2D::OnDestroy() { Unregister(); }

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
  if (type_ == t) return;
  type_ = t;
  if (world_) world_->BodyChanged(this);
}

// Once a world is attached it gives the answer; velocity_ is only the fallback before the first
// enable.
Vec2 Rigidbody2D::velocity() const { return world_ ? world_->BodyVelocity(this) : velocity_; }

namespace {
// Box2D ends the process on a NaN or infinite value: such values are refused.
bool Finite(float f) { return std::isfinite(f); }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (!Finite(v)) return;
  velocity_ = v;
  if (world_) world_->SetBodyVelocity(this, v);
}

float Rigidbody2D::angularVelocity() const {
  return world_ ? world_->BodyAngularVelocity(this) : angular_velocity_;
}

void Rigidbody2D::SetAngularVelocity(float deg_per_s) {
  if (!Finite(deg_per_s)) return;
  angular_velocity_ = deg_per_s;
  if (world_) world_->SetBodyAngularVelocity(this, deg_per_s);
}

void Rigidbody2D::SetGravityScale(float g) {
  if (!Finite(g)) return;
  gravity_scale_ = g;
  if (world_) world_->BodyChanged(this);
}

void Rigidbody2D::SetDrag(float d) {
  if (!Finite(d)) return;
  drag_ = d < 0 ? 0 : d;
  if (world_) world_->BodyChanged(this);
}

void Rigidbody2D::SetAngularDrag(float d) {
  if (!Finite(d)) return;
  angular_drag_ = d < 0 ? 0 : d;
  if (world_) world_->BodyChanged(this);
}

// The mass stays above zero: 0 and negative values become 1e-4.
void Rigidbody2D::SetMass(float m) {
  if (!Finite(m)) return;
  if (!(m > 0)) m = 1e-4f;
  mass_ = m;
  if (world_) world_->BodyChanged(this);
}

void Rigidbody2D::SetFixedRotation(bool on) {
  if (fixed_rotation_ == on) return;
  fixed_rotation_ = on;
  if (world_) world_->BodyChanged(this);
}

void Rigidbody2D::SetSimulated(bool on) {
  if (simulated_ == on) return;
  simulated_ = on;
  if (world_) world_->BodySimulatedChanged(this);
}

Vec2 Rigidbody2D::position() const {
  if (world_) return world_->BodyPosition(const_cast<Rigidbody2D*>(this));
  return transform().position().xy();
}

float Rigidbody2D::rotation() const {
  if (world_) return world_->BodyRotation(const_cast<Rigidbody2D*>(this));
  return transform().rotationZ();
}

// Before the first enable the target is dropped, unlike forces, which are saved up.
void Rigidbody2D::MovePosition(Vec2 target) {
  if (world_ && Finite(target)) world_->MovePosition(this, target);
}

// Before the first enable forces add up, apart from impulses: Force calls with (1,0) and (0,2)
// leave pending_force_ at (1,2).
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!Finite(force)) return;
  if (world_) {
    world_->AddForce(this, force, mode);
    return;
  }
  (mode == ForceMode2D::Force ? pending_force_ : pending_impulse_) += force;
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!Finite(torque)) return;
  if (world_) {
    world_->AddTorque(this, torque, mode);
    return;
  }
  (mode == ForceMode2D::Force ? pending_torque_ : pending_angular_impulse_) += torque;
}

// ---- DistanceJoint2D ----

DistanceJoint2D::~DistanceJoint2D() { Unregister(); }

// The world is told only of a joint it has registered; clearing both fields makes a repeated call
// harmless.
void DistanceJoint2D::Unregister() {
  if (world_ && registered_) world_->JointDestroyed(this);
  world_ = nullptr;
  registered_ = false;
}

void DistanceJoint2D::OnEnable() {
  if (!world_) world_ = &Engine::Get().Service<PhysicsWorld>().impl();
  world_->JointEnabled(this);
}

void DistanceJoint2D::OnDisable() {
  if (world_ && registered_) world_->JointDisabled(this);
}

void DistanceJoint2D::OnDestroy() { Unregister(); }

void DistanceJoint2D::Changed() { ++version_; }  // the world rebuilds the joint at its next sync

// Null is allowed and makes the connected anchor a world point. Setting the same body again still
// raises the version.
void DistanceJoint2D::SetConnectedBody(Rigidbody2D* rb) {
  connected_ = Ref<Rigidbody2D>(rb);
  Changed();
}

void DistanceJoint2D::SetAnchor(Vec2 a) {
  if (!Finite(a)) return;
  anchor_ = a;
  Changed();
}

void DistanceJoint2D::SetConnectedAnchor(Vec2 a) {
  if (!Finite(a)) return;
  connected_anchor_ = a;
  Changed();
}

void DistanceJoint2D::SetDistance(float d) {
  if (!Finite(d)) return;
  distance_ = d < 0 ? 0 : d;
  Changed();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool on) {
  max_distance_only_ = on;
  Changed();
}

}  // namespace eng
