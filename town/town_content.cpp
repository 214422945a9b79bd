// The town's templates and the fish's set-up row.
#include "town/town_content.h"

#include "core/gl.h"
#include "core/sprite_event_script.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "foes/frame/foe_template.h"
#include "level/level_build_logic.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/mover2.h"
#include "town/animal_life_logic.h"
#include "town/animal_life_small_logic.h"
#include "town/fish_logic.h"
#include "town/fish_lure_logic.h"
#include "town/npc_logic.h"
#include "town/shoot_target_logic.h"

namespace {

// The animals' puzzle kinds, with their set-up arguments in order.
void RegisterAnimalSetUps() {
  if (LevelBuildLogic::HasPuzzleSetUp("p_puki")) return;
  auto large = [](eng::Object* o) { return o->GetComponent<AnimalLifeLogic>(); };
  auto small = [](eng::Object* o) { return o->GetComponent<AnimalLifeSmallLogic>(); };
  LevelBuildLogic::AddPuzzleSetUp("p_puki", [large](eng::Object* o, const PuzzleObjectSettings& s) {
    large(o)->InitializePuki(s.instruction, s.GIS, s.object_code);
    return true;
  });
  LevelBuildLogic::AddPuzzleSetUp("p_perro", [large](eng::Object* o, const PuzzleObjectSettings& s) {
    large(o)->InitializePerro(s.instruction, s.GIS, s.object_code);
    return true;
  });
  LevelBuildLogic::AddPuzzleSetUp("p_camel", [large](eng::Object* o, const PuzzleObjectSettings& s) {
    large(o)->InitializeCamel(s.dir);
    return true;
  });
  LevelBuildLogic::AddPuzzleSetUp("p_dog", [large](eng::Object* o, const PuzzleObjectSettings& s) {
    large(o)->InitializeDog(s.dir);
    return true;
  });
  LevelBuildLogic::AddPuzzleSetUp("p_cat", [large](eng::Object* o, const PuzzleObjectSettings& s) {
    large(o)->InitializeCat(s.dir, s.GIS);
    return true;
  });
  LevelBuildLogic::AddPuzzleSetUp("p_bird", [small](eng::Object* o, const PuzzleObjectSettings& s) {
    small(o)->InitializeFreeBird(s.instruction, s.GIS, s.object_code, s.sort);
    return true;
  });
  LevelBuildLogic::AddPuzzleSetUp("p_mouse", [small](eng::Object* o, const PuzzleObjectSettings& s) {
    small(o)->InitializeMouse(s.instruction, s.GIS, s.object_code, s.sort, s.binding);
    return true;
  });
  LevelBuildLogic::AddPuzzleSetUp("p_scorp", [small](eng::Object* o, const PuzzleObjectSettings& s) {
    small(o)->InitializeScorpion(s.instruction, s.GIS, s.object_code, s.sort);
    return true;
  });
  LevelBuildLogic::AddPuzzleSetUp("p_lizard", [small](eng::Object* o, const PuzzleObjectSettings& s) {
    small(o)->InitializeLizard(s.instruction, s.GIS, s.object_code, s.sort);
    return true;
  });
}

}  // namespace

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
      // The picture: sprite, animator (the characters' clip set) and the animation-event forwarder.
      eng::Object* art = en.CreateObject("AnimObject", &o->transform());
      art->AddComponent<eng::SpriteRenderer>();
      art->AddComponent<eng::Animator>()->SetController("npc");
      art->AddComponent<SpriteEventScript>();
      o->AddComponent<NpcLogic>();
      return o;
    });
  NpcLogic::RegisterNpcKeywords();
  // A fish: its body box (a trigger, so it pushes nothing), a body moved by position, the picture
  // with its animator and the mouth point.
  if (!e.templates().Has(FishLogic::kTemplate))
    e.templates().Register(FishLogic::kTemplate, [](eng::Engine& en) {
      eng::Object* o = en.CreateObject(FishLogic::kTemplate);
      o->SetTag(GL::tag_fish);
      o->SetLayer(GL::num_layer_DEADRESTED);
      o->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
      o->AddComponent<eng::Rigidbody2D>()->SetIsKinematic(true);
      eng::Object* art = en.CreateObject("Sprite", &o->transform());
      art->AddComponent<eng::SpriteRenderer>();
      art->AddComponent<eng::Animator>()->SetController("fish");
      en.CreateObject("Mouth", &o->transform());
      o->AddComponent<FishLogic>();
      return o;
    });
  town::RegisterFishLureContent(e);
  // The shooting target and the free bird are set up by the scripts that spawn them.
  // A target: its hurtbox, its picture and the stick it stands on.
  if (!e.templates().Has(ShootTargetLogic::kTemplate))
    e.templates().Register(ShootTargetLogic::kTemplate, [](eng::Engine& en) {
      eng::Object* o = en.CreateObject(ShootTargetLogic::kTemplate);
      eng::Object* hurt = en.CreateObject("Hurtbox", &o->transform());
      hurt->SetLayer(GL::num_layer_IGNORE);
      hurt->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
      hurt->AddComponent<Hurtbox>()->team_orientation = Hitbox::TEAM_ORIENTATION::ENEMY;
      auto* picture = en.CreateObject("MainGraphic", &o->transform())->AddComponent<eng::SpriteRenderer>();
      GL::ResolveSpriteRenderOrder(picture, "game_objects,46");
      eng::Object* stick = en.CreateObject("StickGraphic", &o->transform());
      GL::ResolveSpriteRenderOrder(stick->AddComponent<eng::SpriteRenderer>(), "game_objects,45");
      o->AddComponent<ShootTargetLogic>();
      return o;
    });
  // The animals: a mover, a body box, the picture, a hitbox (the puki's charge) and a hurtbox.
  // Their pictures sit among the room's objects unless a set-up sorts them otherwise.
  auto among_objects = [](eng::Engine&, eng::Object* o) {
    if (auto* sprite = o->GetComponentInChildren<eng::SpriteRenderer>(true))
      GL::ResolveSpriteRenderOrder(sprite, "game_objects,45");
  };
  RegisterFoeTemplate<AnimalLifeLogic>(e, AnimalLifeLogic::kTemplate,
                                       {.clips = "animal_life", .hitbox_is_box = true, .mover = true},
                                       among_objects);
  RegisterFoeTemplate<AnimalLifeSmallLogic>(e, AnimalLifeSmallLogic::kTemplate,
                                            {.clips = "animal_life_small", .mover = true}, among_objects);
  RegisterAnimalSetUps();
  RegisterTownSpawnKeywords();
  kinds.Add("fish", [](eng::Object& o, const EnemySettings& s) {
    FoeLogic<FishLogic>(o).Initialize(s.instruction, s.initial_behavior, s.face_right, s.sort, s.code,
                                      s.defeated_GIS, s.alerted_GIS, s.all_bright);
  });
}
