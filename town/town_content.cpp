// The town's templates and the fish's set-up row.
#include "town/town_content.h"

#include "core/gl.h"
#include "engine/physics/collider2d.h"
#include "physics_combat/mover2.h"
#include "town/animal_life_small_logic.h"
#include "town/fish_logic.h"
#include "town/fish_lure_logic.h"
#include "town/npc_logic.h"
#include "town/shoot_target_logic.h"

void RegisterTownContent(eng::Engine& e, EnemyKinds& kinds) {
  // A character: tag "npc", its talk-range trigger box, the mover cutscenes walk it with.
  if (!e.templates().Has("Npc"))
    e.templates().Register("Npc", [](eng::Engine& en) {
      eng::Object* o = en.CreateObject("Npc");
      o->SetTag(GL::tag_npc);
      auto* talk_range = o->AddComponent<eng::BoxCollider2D>();
      talk_range->SetIsTrigger(true);
      talk_range->SetSize({1.5f, 1.f});
      o->AddComponent<Mover2>();
      o->AddComponent<NpcLogic>();
      return o;
    });
  NpcLogic::RegisterNpcKeywords();
  RegisterComponentTemplate<FishLogic>(e, "Fish");
  town::RegisterFishLureContent(e);
  // The shooting target and the free bird are set up by the scripts that spawn them.
  RegisterComponentTemplate<ShootTargetLogic>(e, "EnemyShootTarget");
  RegisterComponentTemplate<AnimalLifeSmallLogic>(e, "PuzzleAnimalLifeSmall");
  RegisterTownSpawnKeywords();
  kinds.Add("fish", [](eng::Object& o, const EnemySettings& s) {
    FoeLogic<FishLogic>(o).Initialize(s.instruction, s.initial_behavior, s.face_right, s.sort, s.code,
                                      s.defeated_GIS, s.alerted_GIS, s.all_bright);
  });
}
