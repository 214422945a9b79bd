// The warriors' templates: the foe frame's root and children, the second and third hitboxes of the
// viking, the spear knight and the troll, and the places and sizes of their blades (the set-ups
// leave hitbox shapes alone).
#include "core/gl.h"
#include "engine/physics/collider2d.h"
#include "foes/frame/foe_template.h"
#include "foes/machines/bow_knight_logic.h"
#include "foes/machines/machine_foes.h"
#include "foes/machines/ninja_logic.h"
#include "foes/machines/spear_knight_logic.h"
#include "foes/machines/troll_logic.h"
#include "foes/machines/viking_logic.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/hurtbox.h"

namespace {

// A blade child: a trigger box on the hitbox layer, an enemy's, of that size at that local place.
void Blade(eng::Engine& e, eng::Object* root, const std::string& name, eng::Vec2 size, eng::Vec2 at) {
  eng::Transform* t = root->transform().Find(name);
  eng::Object* hit = t ? t->object() : nullptr;
  if (!hit) {
    hit = e.CreateObject(name, &root->transform());
    hit->SetLayer(GL::num_layer_HITBOX);
    hit->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
    hit->AddComponent<Hitbox>()->team_orientation = Hitbox::TEAM_ORIENTATION::ENEMY;
  }
  hit->GetComponent<eng::BoxCollider2D>()->SetSize(size);
  hit->transform().SetLocalPosition({at.x, at.y, 0});
}

FoeTemplateShape Shape(const char* clips, float w, float h) {
  return {.clips = clips, .hitbox_is_box = true, .mover = true, .body_width = w, .body_height = h};
}

}  // namespace

void RegisterWarriorTemplates(eng::Engine& e) {
  RegisterFoeTemplate<VikingLogic>(e, VikingLogic::kTemplate, Shape("viking", 1, 1.875f),
                                   [](eng::Engine& en, eng::Object* o) {
                                     Blade(en, o, "Hitbox", {2, 1.75f}, {1, 0.25f});
                                     Blade(en, o, "Hitbox2", {2.25f, 1.75f}, {1.25f, 0});
                                   });
  // The spear knight: the slice ("Hitbox"), the levelled spear ("Hitbox2") and the closing slice.
  RegisterFoeTemplate<SpearKnightLogic>(e, SpearKnightLogic::kTemplate, Shape("spear_knight", 1, 2.25f),
                                        [](eng::Engine& en, eng::Object* o) {
                                          Blade(en, o, "Hitbox", {1.5f, 2.5f}, {1, 0.5f});
                                          Blade(en, o, "Hitbox2", {1.5f, 0.75f}, {1.5f, 0.25f});
                                          Blade(en, o, "Hitbox3", {2, 1.5f}, {1.25f, 0});
                                        });
  // The troll: feet ("Hitbox") and club ("HitboxClub"); its hurtbox is the template's, tough and
  // heavy.
  RegisterFoeTemplate<TrollLogic>(e, TrollLogic::kTemplate, Shape("troll", 1.75f, 2.5f),
                                  [](eng::Engine& en, eng::Object* o) {
                                    Blade(en, o, "Hitbox", {2.25f, 0.75f}, {0, -1});
                                    Blade(en, o, "HitboxClub", {1.5f, 1.5f}, {1.75f, -0.5f});
                                    if (eng::Transform* t = o->transform().Find("Hurtbox")) {
                                      t->object()->GetComponent<eng::BoxCollider2D>()->SetSize({2, 2.75f});
                                      Hurtbox* hurt = t->object()->GetComponent<Hurtbox>();
                                      hurt->defense = 3;
                                      hurt->poise = 3;
                                      hurt->hurtbox_material = Hurtbox::HURTBOX_MATERIAL::TOUGH_HIDE;
                                    }
                                  });
  RegisterFoeTemplate<BowKnightLogic>(e, BowKnightLogic::kTemplate, Shape("bow_knight", 0.6875f, 1.75f),
                                      [](eng::Engine& en, eng::Object* o) {
                                        Blade(en, o, "Hitbox", {1.5f, 1.5f}, {0.9f, 0});
                                      });
  RegisterFoeTemplate<NinjaLogic>(e, NinjaLogic::kTemplate, Shape("ninja", 0.875f, 1.625f),
                                  [](eng::Engine& en, eng::Object* o) {
                                    Blade(en, o, "Hitbox", {2, 1.5f}, {1, 0});
                                  });
}
