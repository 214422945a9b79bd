#pragma once
// A scene with the particle service and what it reads: the sprite library's particle pictures, the
// lighting service's materials, the juice engine (wobbles and flashes) and the director's name map.
#include <string>
#include <vector>

#include "core/qm2.h"
#include "core/senses_services.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "effects/particle_generator.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "script/director_logic.h"
#include "tests/support/engine_fixture.h"

namespace qmtest {

class ParticleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved_ = QM2::services;
    CustomParticleLogic::PARTICLE_COUNTER = 0;
    director = E().CreateObject("Director")->AddComponent<DirectorLogic>();
    lib = E().CreateObject("SpriteLib")->AddComponent<SpriteLib>();
    for (int i = 0; i < 47; ++i)
      lib->custom_particles.push_back(
          E().Service<eng::RenderSystem>().GetSprite("particle_sprites/" + std::to_string(i)));
    E().CreateObject("LightEngine")->AddComponent<LightEngine>();
    E().CreateObject("JuiceEngine")->AddComponent<JuiceEngine>();
    pg = E().CreateObject("ParticleGenerator")->AddComponent<ParticleGenerator>();
  }
  void TearDown() override {
    QM2::services = saved_;
    QM2::p_g = nullptr;
    QM2::sprite_lib = nullptr;
    QM2::juicer = nullptr;
    QM2::light_eng = nullptr;
    QM2::director = nullptr;
    EngineTest::TearDown();
    CustomParticleLogic::PARTICLE_COUNTER = 0;
    WaterLogic_effects_water_sort_layer = "fg_tiles";
    WaterLogic_effects_water_sort_num = 100;
  }
  // Live particles in spawn order.
  std::vector<CustomParticleLogic*> Live() const {
    std::vector<CustomParticleLogic*> out;
    for (eng::Object* o : eng::engine().pools().Live(CustomParticleLogic::kTemplateName))
      out.push_back(o->GetComponent<CustomParticleLogic>());
    return out;
  }
  // A still picture at the origin living 10 s, for the set-up calls under test.
  CustomParticleLogic* Burst() {
    return pg->NEWTYPE_GraphicBurst(false, 3, {0, 0, 0}, eng::Color::White(), 1, 0, 10, 0);
  }
  // n frames of one fixed step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) E().Step(0.02f);
  }

  ParticleGenerator* pg = nullptr;
  SpriteLib* lib = nullptr;
  DirectorLogic* director = nullptr;
  CoreServices saved_{};
};

}  // namespace qmtest
