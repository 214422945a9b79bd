#pragma once
// What rooms with placed objects need beside the level builder in level tests: the spawn hub, the
// particle service, the sprite arrays, the save circle and the world objects' templates; and, for
// rooms that also hold foes and characters (whose classes live above level/), templates standing in
// for theirs: plain objects for the foes (a type without a set-up row stays unconfigured), a phalanx
// that counts its points and a character that records its set-up.
#include <memory>
#include <string>

#include "core/db.h"
#include "core/placed_object_services.h"
#include "core/qm2.h"
#include "core/save_data_handler.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "engine/core/engine.h"
#include "level/level_build_logic.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/item_generator.h"
#include "world/liftable_content.h"
#include "world/placed_world_content.h"
#include "world/save_circle_logic.h"
#include "world/world_content.h"

namespace leveltest {

class PlacedObjectServices {
 public:
  explicit PlacedObjectServices(eng::Engine& e) {
    store_ = std::make_unique<SaveDataHandler>();
    QM2::save_data_handler = store_.get();
    DB::LoadGameData(false);
    Hurtbox::_ipeas_map.clear();
    Hurtbox::Load_IPEAS_RxnsFromCSV();
    e.CreateObject("SpriteLib")->AddComponent<SpriteLib>()->all_item_sprites.resize(300);
    particles = e.CreateObject("ParticleGenerator")->AddComponent<ParticleGenerator>();
    e.CreateObject("Juice")->AddComponent<JuiceEngine>();
    e.CreateObject("ItemGenerator")->AddComponent<ItemGenerator>();
    e.CreateObject("SaveCircle")->AddComponent<SaveCircleLogic>();
    RegisterPlacedWorldObjects(e);
    RegisterLiftableContent(e);
    world::RegisterWorldContent(e);
  }
  ~PlacedObjectServices() {
    Hurtbox::_ipeas_map.clear();
    QM2::item_gen = nullptr;
    QM2::juicer = nullptr;
    QM2::p_g = nullptr;
    QM2::sprite_lib = nullptr;
    QM2::save_data_handler = nullptr;
  }
  ParticleGenerator* particles = nullptr;

 private:
  std::unique_ptr<SaveDataHandler> store_;
};

// A character that records the profile it was set up with.
struct RecordingCharacter : eng::Component, ITalkingCharacter {
  std::string profile;
  void InitializeNpc(const std::string& p, const std::string&, bool, const std::string&, bool, int, float,
                     float, const std::string&, float, float, float, float, float, bool, const std::string&,
                     const std::string&, const std::string&, const std::string&, const std::string&, bool,
                     bool, bool, bool) override {
    profile = p;
  }
};

// A phalanx boss that counts the points it is fed.
struct RecordingPhalanx : eng::Component, IPhalanxData {
  int platforms = 0, travels = 0;
  void FeedPlatformData(eng::Vec3) override { ++platforms; }
  void FeedTravelData(eng::Vec3, int) override { ++travels; }
};

inline void RegisterStandInsForUpperFolders(eng::Engine& e) {
  eng::Templates& t = e.templates();
  if (!t.Has("EnemyPhalanx"))
    t.Register("EnemyPhalanx", [](eng::Engine& en) {
      eng::Object* o = en.CreateObject("EnemyPhalanx");
      o->AddComponent<RecordingPhalanx>();
      return o;
    });
  for (const auto& [type, name] : LevelBuildLogic::TEMPLATE_NAME_MAP)
    if (!t.Has(name)) t.Register(name, [n = name](eng::Engine& en) { return en.CreateObject(n); });
  if (!t.Has("Npc"))
    t.Register("Npc", [](eng::Engine& en) {
      eng::Object* o = en.CreateObject("Npc");
      o->AddComponent<RecordingCharacter>();
      return o;
    });
  // The puzzle kinds whose set-ups ui/ registers (the title menu, the end credits): built as plain
  // objects here, so that a room that holds them skips nothing.
  for (const char* type : {"p_opening_menu", "p_end_credits"})
    if (!LevelBuildLogic::HasPuzzleSetUp(type))
      LevelBuildLogic::AddPuzzleSetUp(type, [](eng::Object*, const PuzzleObjectSettings&) { return false; });
}

}  // namespace leveltest
