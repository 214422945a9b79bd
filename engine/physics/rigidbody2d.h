#pragma once
// A 2D rigid body. Colliders on its object and on children (without a nearer body) move with it.
//
// - Dynamic bodies fall under the world gravity times gravityScale, collide and are pushed; kinematic
//   bodies move only by their velocity or MovePosition; static bodies never move.
// - The mass is set directly and reads back as set whatever the body type or colliders (the shape mass
//   at density 1 is rescaled to it, inertia alike).
// - Writing the transform of a body teleports it (velocity kept). After each physics step the body's
//   position and rotation are written back to its transform.
// - MovePosition takes effect in the next step: until then position() reads the old place, and a later
//   call replaces the target. A kinematic body ends the step exactly on the target; a dynamic body gets
//   there through its velocity and may be stopped on the way (a target more than 1.9 units away is
//   reached by a teleport instead).
// - simulated == false (or a disabled component) takes the body and its colliders out of the
//   simulation, the queries and the contacts until it is switched on again.
// Angles are degrees, angular velocity degrees per second; torque is in the physics engine's units
// (radians).
#include <cstdint>

#include "engine/core/object.h"
#include "engine/physics/physics_types.h"

namespace eng {

namespace physics_detail {
class World;
struct BodyRec;
}  // namespace physics_detail

class Rigidbody2D final : public Component {
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D t);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool on) { SetBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float deg_per_s);
  float gravityScale() const { return gravity_scale_; }
  void SetGravityScale(float g);
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angular_drag_; }
  void SetAngularDrag(float d);
  float mass() const { return mass_; }
  void SetMass(float m);
  bool fixedRotation() const { return fixed_rotation_; }
  void SetFixedRotation(bool on);
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);

  // The body's place in the simulation (the transform's, once synced).
  Vec2 position() const;
  float rotation() const;  // degrees
  void MovePosition(Vec2 target);
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class physics_detail::World;
  void Unregister();
  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  Vec2 velocity_{};
  float angular_velocity_ = 0;  // degrees per second (kept while no body exists)
  float gravity_scale_ = 1;
  float drag_ = 0;
  float angular_drag_ = 0.05f;
  float mass_ = 1;
  bool fixed_rotation_ = false;
  bool simulated_ = true;
  // Forces given while no simulated body exists yet, applied when it does.
  Vec2 pending_force_{}, pending_impulse_{};
  float pending_torque_ = 0, pending_angular_impulse_ = 0;
  physics_detail::World* world_ = nullptr;
  physics_detail::BodyRec* rec_ = nullptr;
};

// Keeps a body within a distance of an anchor: a rope when maxDistanceOnly (the default), a rod
// otherwise. The anchor is in the body's own space; the connected anchor is in the connected body's
// space, or a world point when there is no connected body. Needs a Rigidbody2D on the same object.
class DistanceJoint2D : public Component {
 public:
  ~DistanceJoint2D() override;
  Rigidbody2D* connectedBody() const { return connected_.get(); }
  void SetConnectedBody(Rigidbody2D* rb);
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 a);
  Vec2 connectedAnchor() const { return connected_anchor_; }
  void SetConnectedAnchor(Vec2 a);
  float distance() const { return distance_; }
  void SetDistance(float d);
  bool maxDistanceOnly() const { return max_distance_only_; }
  void SetMaxDistanceOnly(bool on);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class physics_detail::World;
  void Changed();
  void Unregister();
  Ref<Rigidbody2D> connected_;
  Vec2 anchor_{};
  Vec2 connected_anchor_{};
  float distance_ = 1;
  bool max_distance_only_ = true;
  uint64_t version_ = 1;
  physics_detail::World* world_ = nullptr;
  bool registered_ = false;
};

}  // namespace eng
