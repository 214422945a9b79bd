/*
 * Builds small physics scenes for tests and lets them be stepped and observed. Box and Circle
 * create an object, place it and return its collider; Body and Rec take that collider and add a
 * body or a recorder to the same object. A test then calls Steps and reads the recorder's counts
 * and lists. Everything works on the engine owned by the fixture, and the returned pointers are
 * not the test's to delete.
 */
#pragma once
// Helpers for the physics tests: objects with colliders and bodies on named layers, a recorder of
// contact callbacks, and exact fixed steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "tests/support/engine_fixture.h"

namespace phys_test {

using namespace eng;

// Records every contact callback its object receives.
struct Recorder : Component {
  int trigger_enters = 0, trigger_stays = 0, trigger_exits = 0;
  int collision_enters = 0, collision_stays = 0, collision_exits = 0;
  // Filled by trigger callbacks only, in call order. The pointers are raw, so once a collider may
  // be destroyed, compare them but don't follow them.
  std::vector<Collider2D*> entered, exited;
  // Holds a copy from each collision enter; stays and exits are only counted.
  std::vector<Collision2D> collisions;
  // Optional and not owned. Point several recorders at one vector to check the order of events
  // across objects.
  std::vector<std::string>* log = nullptr;
  // Writes lines such as "A enter B", for triggers only, with "?" when there is no other collider.
  void Note(const char* what, Collider2D* other) {
    if (log) log->push_back(object()->name() + " " + what + " " + (other ? other->object()->name() : "?"));
  }
  void OnTriggerEnter2D(Collider2D* o) override {
    ++trigger_enters;
    entered.push_back(o);
    Note("enter", o);
  }
  void OnTriggerStay2D(Collider2D*) override { ++trigger_stays; }
  void OnTriggerExit2D(Collider2D* o) override {
    ++trigger_exits;
    exited.push_back(o);
    Note("exit", o);
  }
  void OnCollisionEnter2D(const Collision2D& c) override {
    ++collision_enters;
    collisions.push_back(c);
  }
  void OnCollisionStay2D(const Collision2D&) override { ++collision_stays; }
  void OnCollisionExit2D(const Collision2D&) override { ++collision_exits; }
};

class PhysicsTest : public qmtest::EngineTest {
 protected:
  int L(const char* name) { return E().tables().NameToLayer(name); }
  int Mask(std::initializer_list<std::string_view> names) { return E().tables().GetMask(names); }
  PhysicsWorld& W() { return E().Service<PhysicsWorld>(); }
  // Exactly n fixed steps (one per frame of one fixed delta).
  void Steps(int n) {
    for (int i = 0; i < n; ++i) E().Step(E().time().fixedDeltaTime);
  }
  Object* Make(const char* name, Vec2 pos, const char* layer) {
    Object* o = E().CreateObject(name);
    o->transform().SetPosition({pos.x, pos.y, 0});
    o->SetLayer(L(layer));
    return o;
  }
  BoxCollider2D* Box(const char* name, Vec2 pos, Vec2 size, const char* layer, bool trigger = false) {
    Object* o = Make(name, pos, layer);
    // The object is already placed and on its layer here, and size and trigger flag are set before
    // any step can run.
    auto* c = o->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    return c;
  }
  CircleCollider2D* Circle(const char* name, Vec2 pos, float r, const char* layer, bool trigger = false) {
    Object* o = Make(name, pos, layer);
    auto* c = o->AddComponent<CircleCollider2D>();
    c->SetRadius(r);
    c->SetIsTrigger(trigger);
    return c;
  }
  Rigidbody2D* Body(Collider2D* c, RigidbodyType2D type, float mass = 1) {
    // Adds a new body at each call, so call it once per object.
    auto* rb = c->object()->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    rb->SetMass(mass);
    return rb;
  }
  Recorder* Rec(Collider2D* c) { return c->object()->AddComponent<Recorder>(); }
  Vec2 Pos(Collider2D* c) { return c->transform().position().xy(); }
  // Writes the transform directly, so this is a teleport that leaves velocity alone, and it resets
  // z to 0.
  void MoveTo(Collider2D* c, Vec2 p) { c->transform().SetPosition({p.x, p.y, 0}); }
};

}  // namespace phys_test
