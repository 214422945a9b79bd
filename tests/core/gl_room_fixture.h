#pragma once
// Fixture for tests of ray casts, senses, box fitting and the raycast mover: a fresh engine with
// helpers that place static colliders on named layers (the rooms are built from colliders the way
// the level builder builds them: boxes and polygons on the ground layer, edges on the one-way
// platform layer, triggers on the water layer), and recording stand-ins for the effect services.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/senses_services.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "tests/support/engine_fixture.h"

namespace qmtest {

// Records what the senses ask of the sound service.
struct SfxRecorder : ISfxService {
  struct Play {
    int slot;
    eng::Vec3 position;
    float volume, pan, pitch, delay;
    bool global;
    int global_index;
  };
  std::vector<Play> plays;
  int PlayCommonSfx(int slot, eng::Vec3 p, float vol, float pan, float pitch, float delay) override {
    plays.push_back({slot, p, vol, pan, pitch, delay, false, -1});
    return static_cast<int>(plays.size() - 1) % 30;
  }
  void PlayGlobalCommonSfx(int slot, float vol, float pitch, int src) override {
    plays.push_back({slot, {}, vol, 0.f, pitch, 0.f, true, src});
  }
};

// Records what the senses ask of the particle service.
struct ParticleRecorder : IParticleService {
  struct Request {
    ParticleGenerator_C_PART kind;
    eng::Vec3 position;
    int intensity;
    eng::Vec2 deviation;
    DIRECTION dir;
    std::optional<std::string> color;
  };
  std::vector<Request> requests;
  void GenerateCustomParticles(ParticleGenerator_C_PART kind, eng::Vec3 p, int intensity, eng::Vec2 deviation,
                               DIRECTION dir, std::optional<std::string> color, bool) override {
    requests.push_back({kind, p, intensity, deviation, dir, std::move(color)});
  }
};

class RoomTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved_ = QM2::services;
    saved_vizu_ = QM2::vizu_script;
  }
  void TearDown() override {
    QM2::services = saved_;
    QM2::vizu_script = saved_vizu_;
    EngineTest::TearDown();
  }

  static eng::Object* Make(const std::string& name, int layer, eng::Vec2 position, const std::string& tag) {
    eng::Object* o = eng::engine().CreateObject(name);
    o->SetLayer(layer);
    o->SetTag(tag);
    o->transform().SetPosition({position.x, position.y, 0});
    return o;
  }
  // A box centred at `center`.
  static eng::BoxCollider2D* Box(const std::string& name, int layer, eng::Vec2 center, eng::Vec2 size,
                                 const std::string& tag = "Untagged") {
    eng::Object* o = Make(name, layer, center, tag);
    auto* bc = o->AddComponent<eng::BoxCollider2D>();
    bc->SetSize(size);
    return bc;
  }
  static eng::BoxCollider2D* Ground(eng::Vec2 center, eng::Vec2 size) {
    return Box("ground", GL::num_layer_GROUND, center, size);
  }
  // A closed outline in world coordinates on the ground layer.
  static eng::PolygonCollider2D* Poly(const std::string& name, std::vector<eng::Vec2> points,
                                      int layer = GL::num_layer_GROUND) {
    eng::Object* o = Make(name, layer, {0, 0}, "Untagged");
    auto* pc = o->AddComponent<eng::PolygonCollider2D>();
    pc->SetPoints(std::move(points));
    return pc;
  }
  // A one-way platform: an open polyline in world coordinates.
  static eng::EdgeCollider2D* Owp(std::vector<eng::Vec2> points) {
    eng::Object* o = Make("owp", GL::num_layer_ONEWAYPLATFORM, {0, 0}, "Untagged");
    auto* ec = o->AddComponent<eng::EdgeCollider2D>();
    ec->SetPoints(std::move(points));
    return ec;
  }
  // A body of water: a trigger box on the water layer.
  static eng::BoxCollider2D* Water(eng::Vec2 center, eng::Vec2 size) {
    eng::BoxCollider2D* bc = Box("water", GL::num_layer_WATER, center, size);
    bc->SetIsTrigger(true);
    return bc;
  }

  CoreServices saved_{};
  IVizuScript* saved_vizu_ = nullptr;
};

}  // namespace qmtest
