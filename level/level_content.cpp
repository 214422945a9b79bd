#include "level/level_content.h"

#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "level/animated_tile_logic.h"
#include "level/level_build_logic.h"
#include "level/terrain_logic.h"
#include "level/trigger_logic.h"
#include "physics_combat/fruit_logic.h"

namespace level {

void RegisterLevelContent(eng::Engine& e) {
  eng::Templates& t = e.templates();
  if (!t.Has("Terrain")) {
    // One object with a box, a polygon and a one-way edge collider, of which one is enabled.
    t.Register("Terrain", [](eng::Engine& en) {
      eng::Object* o = en.CreateObject("Terrain");
      o->AddComponent<eng::BoxCollider2D>();
      o->AddComponent<eng::PolygonCollider2D>()->SetEnabled(false);
      auto* edge = o->AddComponent<eng::EdgeCollider2D>();
      edge->SetOneWay(true);
      edge->SetEnabled(false);
      o->AddComponent<TerrainLogic>();
      return o;
    });
  }
  if (!t.Has("Trigger")) {
    // A box and a polygon, both triggers, of which one is enabled.
    t.Register("Trigger", [](eng::Engine& en) {
      eng::Object* o = en.CreateObject("Trigger");
      o->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
      auto* polygon = o->AddComponent<eng::PolygonCollider2D>();
      polygon->SetIsTrigger(true);
      polygon->SetEnabled(false);
      o->AddComponent<TriggerLogic>();
      return o;
    });
  }
  if (!t.Has("AnimatedTile")) {
    t.Register("AnimatedTile", [](eng::Engine& en) {
      eng::Object* o = en.CreateObject("AnimatedTile");
      o->AddComponent<eng::SpriteRenderer>();
      o->AddComponent<eng::Animator>()->SetEnabled(false);
      o->AddComponent<AnimatedTileLogic>()->SetEnabled(false);
      return o;
    });
  }
  RegisterFruitContent(e);  // "PuzzleFruit", the body of fruits, cacti bombs and grenades
  // The placed fruits: profile, instruction, object code, the script run when destroyed and the
  // facing; a tumbleweed is always profile 3 whatever its settings say.
  if (!LevelBuildLogic::HasPuzzleSetUp("p_fruit")) {
    LevelBuildLogic::AddPuzzleSetUp("p_fruit", [](eng::Object* o, const PuzzleObjectSettings& s) {
      o->GetComponent<FruitLogic>()->Initialize(s.profile, s.instruction, s.object_code, s.GIS, s.dir);
      return false;
    });
    LevelBuildLogic::AddPuzzleSetUp("p_tumbleweed", [](eng::Object* o, const PuzzleObjectSettings& s) {
      o->GetComponent<FruitLogic>()->Initialize(3, s.instruction, s.object_code, s.GIS, s.dir);
      return false;
    });
  }
}

}  // namespace level
