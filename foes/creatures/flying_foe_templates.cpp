// The templates of the harpy and of the world-map encounter: the foe frame's root and children for
// the harpy plus its carried hazard (a sprite and a hurtbox of its own), and the encounter's mover
// body with its sprite.
#include "core/gl.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "foes/creatures/creature_foes.h"
#include "foes/creatures/harpy_logic.h"
#include "foes/creatures/world_map_foe_logic.h"
#include "foes/frame/foe_template.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/mover2.h"

void RegisterFlyingFoeTemplates(eng::Engine& e) {
  eng::Templates& t = e.templates();
  if (!t.Has(HarpyLogic::kTemplate))
    t.Register(HarpyLogic::kTemplate, [](eng::Engine& en) {
      eng::Object* o = BuildFoeTemplateObject(
          en, HarpyLogic::kTemplate,
          {.clips = "harpy", .hitbox_is_box = true, .body_width = 1.2f, .body_height = 1.4f});
      if (eng::Transform* body = o->transform().Find("Hurtbox"))
        body->object()->GetComponent<eng::BoxCollider2D>()->SetSize({1.2f, 1.4f});
      // The hazard hangs in the talons, under the body.
      eng::Object* carried = en.CreateObject("CarriedSprite", &o->transform());
      carried->transform().SetLocalPosition({0, -1.f, 0});
      carried->AddComponent<eng::SpriteRenderer>()->SetEnabled(false);
      eng::Object* hurt = en.CreateObject("CarriedHurtbox", &o->transform());
      hurt->SetLayer(GL::num_layer_IGNORE);
      hurt->transform().SetLocalPosition({0, -1.f, 0});
      auto* box = hurt->AddComponent<eng::BoxCollider2D>();
      box->SetIsTrigger(true);
      box->SetSize({0.9f, 0.9f});
      auto* h = hurt->AddComponent<Hurtbox>();
      h->team_orientation = Hitbox::TEAM_ORIENTATION::ENEMY;
      h->limb_number = 1;
      o->AddComponent<HarpyLogic>();
      return o;
    });
  if (!t.Has(WorldMapFoeLogic::kTemplate))
    t.Register(WorldMapFoeLogic::kTemplate, [](eng::Engine& en) {
      eng::Object* o = en.CreateObject(WorldMapFoeLogic::kTemplate);
      o->SetActive(false);
      o->SetLayer(GL::num_layer_ENEMY);
      o->AddComponent<eng::Rigidbody2D>()->SetIsKinematic(true);
      o->AddComponent<eng::BoxCollider2D>()->SetSize({0.7f, 0.7f});
      o->AddComponent<Mover2>();
      eng::Object* art = en.CreateObject("Sprite", &o->transform());
      art->AddComponent<eng::SpriteRenderer>();
      art->AddComponent<eng::Animator>()->SetController("world_map_foe");
      o->AddComponent<WorldMapFoeLogic>();
      return o;
    });
}
