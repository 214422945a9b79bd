// Hit resolution: one fixed step in which 100 active hitboxes enter 100 hurtboxes, each contact
// resolved with damage, both owners' reports and the impact reaction of the bundled reaction table
// (particles, a sound and a camera shake). The rate counter reports the time per hit.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/hurtbox.h"

namespace {

void FreshEngine() { qmbench::FreshEngine("qm-hit-bench"); }

struct Target : eng::Component, IOwnHurtbox {
  int hits = 0;
  bool ReceiveAttackResult(Hurtbox_AttackResult) override { return ++hits < 0; }
};
struct Attacker : eng::Component, IOwnHitbox {
  int results = 0;
  void InformAttackResult(Hurtbox_AttackResult) override { ++results; }
};

void BM_HundredHitsInOneFixedStep(benchmark::State& state) {
  FreshEngine();
  eng::Engine& e = eng::engine();
  e.CreateObject("SoundGenerator")->AddComponent<SoundGenerator>();
  e.CreateObject("ParticleGenerator")->AddComponent<ParticleGenerator>();
  eng::Object* cam = e.CreateObject("MainCam");
  cam->AddComponent<eng::Camera2D>();
  cam->AddComponent<CameraLogic>();
  Hurtbox::_ipeas_map.clear();
  Hurtbox::Load_IPEAS_RxnsFromCSV();

  std::vector<Hitbox*> hitboxes;
  std::vector<Target*> targets;
  for (int i = 0; i < 100; ++i) {
    const eng::Vec3 at{static_cast<float>(i % 10) * 4, static_cast<float>(i / 10) * 4, 0};
    eng::Object* holder = e.CreateObject("target");
    holder->transform().SetPosition(at);
    targets.push_back(holder->AddComponent<Target>());
    eng::Object* ho = e.CreateObject("hurtbox", &holder->transform());
    ho->SetLayer(GL::num_layer_HURTBOX);
    ho->AddComponent<eng::BoxCollider2D>()->SetSize({1, 1});
    auto* hurt = ho->AddComponent<Hurtbox>();
    hurt->SetLogicHolder(&holder->transform());
    hurt->team_orientation = Hitbox_TEAM_ORIENTATION::ENEMY;
    hurt->hurtbox_material = Hurtbox_HURTBOX_MATERIAL::HIDE;

    eng::Object* attacker = e.CreateObject("attacker");
    attacker->AddComponent<Attacker>();
    eng::Object* hbo = e.CreateObject("hitbox");
    hbo->transform().SetPosition({at.x + 0.25f, at.y, 0});
    hbo->AddComponent<eng::Rigidbody2D>()->SetIsKinematic(true);
    auto* bc = hbo->AddComponent<eng::BoxCollider2D>();
    bc->SetSize({1, 1});
    bc->SetIsTrigger(true);
    auto* hb = hbo->AddComponent<Hitbox>();
    hb->SetLogicHolder(&attacker->transform());
    hb->attack_stats.damage_amount = 2;
    hb->attack_stats.max_damage_limit = 9999;
    hb->attack_stats.hitbox_material = Hitbox_HITBOX_MATERIAL::VIZU_METAL_WPN;
    hb->attack_stats.knock_back_force = 8;
    hitboxes.push_back(hb);
  }
  e.Step(0.02f);

  for (auto _ : state) {
    state.PauseTiming();
    // switch every hitbox off and on again: each enters its hurtbox at the next physics step
    for (Hitbox* hb : hitboxes) {
      hb->Deactivate(0);
      hb->Activate(10, 0);
    }
    for (CustomParticleLogic* p : e.FindObjectsOfType<CustomParticleLogic>()) e.Destroy(p->gameObject());
    state.ResumeTiming();
    e.Step(0.02f);  // one fixed step: the physics pass reports the 100 entries
  }
  int hits = 0;
  for (Target* t : targets) hits += t->hits;
  if (hits != 100 * static_cast<int>(state.iterations()))
    state.SkipWithError("not every hitbox hit its hurtbox");
  state.SetItemsProcessed(state.iterations() * 100);
  Hurtbox::_ipeas_map.clear();
}
BENCHMARK(BM_HundredHitsInOneFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
