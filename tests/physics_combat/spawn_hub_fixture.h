#pragma once
// Fixture for the spawn hub and what it hands out: the tables loaded from the bundled sheets, the
// effect services (sound, particles, lights, juice, camera), a director (which installs the script
// run), a sprite store of named placeholder pictures ("hud_5", "item_0", "carcass_12" …) and the hub.
// Frames are one fixed step long (0.02 s), so one Step is one fixed step and one frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/sprite_lib.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/item_generator.h"
#include "script/director_logic.h"
#include "tests/core/sheets_fixture.h"
#include "tests/support/sfx_record.h"

namespace qmtest {

class SpawnHubTest : public SheetsTest {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    SheetsTest::SetUp();
    LoadTables();
    E().CreateObject("Director")->AddComponent<DirectorLogic>();
    sound = E().CreateObject("SoundGenerator")->AddComponent<SoundGenerator>();
    sound->LoadAllCommonSfx(false);  // as the player's start-up does
    lights = E().CreateObject("LightEngine")->AddComponent<LightEngine>();
    E().CreateObject("ParticleGenerator")->AddComponent<ParticleGenerator>();
    juice = E().CreateObject("Juice")->AddComponent<JuiceEngine>();
    eng::Object* cam = E().CreateObject("MainCam");
    cam->AddComponent<eng::Camera2D>();
    camera = cam->AddComponent<CameraLogic>();
    sprites = E().CreateObject("SpriteLib")->AddComponent<SpriteLib>();
    Fill(sprites->hud_sprites, "hud_", 100);
    Fill(sprites->all_item_sprites, "item_", 300);
    Fill(sprites->carcass_sprites, "carcass_", 60);
    Fill(sprites->q1_tiles, "tile_", 160);
    Fill(sprites->projectile_sprites, "projectile_", 40);
    hub_object = E().CreateObject("ItemGenerator");
    hub_object->transform().SetPosition({-50, 40, 0});
    hub = hub_object->AddComponent<ItemGenerator>();
    QM2::services.time_level_loaded = &level_loaded_at;
    Hurtbox::_ipeas_map.clear();
    Hurtbox::Load_IPEAS_RxnsFromCSV();
  }
  void TearDown() override {
    QM2::item_gen = nullptr;
    QM2::sound_g = nullptr;
    QM2::p_g = nullptr;
    QM2::light_eng = nullptr;
    QM2::juicer = nullptr;
    QM2::camera_control = nullptr;
    QM2::world_cam = nullptr;
    QM2::sprite_lib = nullptr;
    QM2::director = nullptr;
    ItemGenerator::luck_multiplier = 1.f;
    Hurtbox::_ipeas_map.clear();
    Hitbox::_GLOBAL_ACTIVATION_ID = 0;
    Hitbox::_prev_terrain_hit_time = 0;
    Hitbox::_prev_terrain_material = Hurtbox_HURTBOX_MATERIAL::NONE;
    CustomParticleLogic::PARTICLE_COUNTER = 0;
    SheetsTest::TearDown();
  }

  static void Fill(SpriteLib::Sprites& set, const std::string& prefix, int n) {
    for (int i = 0; i < n; ++i) {
      auto s = std::make_shared<eng::Sprite>();
      s->name = prefix + std::to_string(i);
      set.push_back(s);
    }
  }

  // One frame of one fixed step.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) E().Step(kStep);
  }
  // Seeds the random source so that its next value lies in [lo, hi].
  void NextRandomIn(float lo, float hi) {
    for (uint32_t seed = 1; seed < 100000; ++seed) {
      E().random().Seed(seed);
      float v = E().random().Value();
      if (v >= lo && v <= hi) {
        E().random().Seed(seed);
        return;
      }
    }
    FAIL() << "no seed gives a value in [" << lo << ", " << hi << "]";
  }

  template <class T>
  std::vector<T*> Live(const std::string& template_name) {
    std::vector<T*> out;
    for (eng::Object* o : E().pools().Live(template_name))
      if (T* t = o->GetComponent<T>()) out.push_back(t);
    return out;
  }
  // The requests of one kind whose particles are alive (a recipe may spawn several).
  int Particles(ParticleGenerator_C_PART kind) {
    std::set<uint64_t> requests;
    for (CustomParticleLogic* p : E().FindObjectsOfType<CustomParticleLogic>())
      if (p->kind == kind) requests.insert(p->request);
    return static_cast<int>(requests.size());
  }
  // Plays of a common slot recorded by the audio service.
  std::vector<qmtest::SfxPlay> CommonPlays(int slot) const {
    std::vector<qmtest::SfxPlay> out;
    for (const auto& p : qmtest::SfxPlays())
      if (p.common && p.slot == slot) out.push_back(p);
    return out;
  }
  std::vector<qmtest::SfxPlay> UncommonPlays(const std::string& name) const {
    std::vector<qmtest::SfxPlay> out;
    for (const auto& p : qmtest::SfxPlays())
      if (!p.common && p.name == name) out.push_back(p);
    return out;
  }
  // A solid floor whose top is at y = top.
  eng::Object* Floor(float top, float x = 0.f, float width = 40.f) {
    eng::Object* o = E().CreateObject("Floor");
    o->SetLayer(GL::num_layer_GROUND);
    o->transform().SetPosition({x, top - 1.f, 0});
    o->AddComponent<eng::BoxCollider2D>()->SetSize({width, 2.f});
    return o;
  }
  // A water trigger whose top is at y = top, 4 units deep.
  eng::Object* Water(float top, float x = 0.f, float width = 40.f) {
    eng::Object* o = E().CreateObject("Water");
    o->SetLayer(GL::num_layer_WATER);
    o->transform().SetPosition({x, top - 2.f, 0});
    auto* bc = o->AddComponent<eng::BoxCollider2D>();
    bc->SetSize({width, 4.f});
    bc->SetIsTrigger(true);
    return o;
  }

  SoundGenerator* sound = nullptr;
  LightEngine* lights = nullptr;
  JuiceEngine* juice = nullptr;
  CameraLogic* camera = nullptr;
  SpriteLib* sprites = nullptr;
  eng::Object* hub_object = nullptr;
  ItemGenerator* hub = nullptr;
  // The game time of the last room load (far in the past unless a test says otherwise).
  float level_loaded_at = -100.f;
};

}  // namespace qmtest
