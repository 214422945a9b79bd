// The second-generation bosses' set-up rows: each level type hands the placed boss's settings to its
// set-up call in that call's argument order.
#include "bosses/second_gen/second_gen_bosses.h"

#include "bosses/frame/boss_template.h"
#include "bosses/second_gen/computer_arena/shock_panel_logic.h"
#include "bosses/second_gen/great_mother_logic.h"
#include "bosses/second_gen/matriarch_logic.h"
#include "bosses/second_gen/phalanx_logic.h"
#include "bosses/second_gen/queen_bug_logic.h"
#include "bosses/second_gen/shadow_logic.h"
#include "core/gl.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"

namespace {

// The matriarch: her thin body box (the mover's), the slide's box ahead of her feet and her hurtbox,
// whose object sits at her feet (its shapes count from there).
BossTemplateShape MatriarchShape() {
  BossTemplateShape s;
  s.clips = "q1_matriarch";
  s.body_boxes = {{"body", true, {0.4375f, 2.625f}, {0, 0}}};
  s.hitboxes = {{"SlideHitbox", true, {2.2f, 1.2f}, {1.4f, -0.75f}}};
  s.hurtboxes = {{"Hurtbox", true, {1.25f, 1.6f}, {0, 2.05f}, {0, -MatriarchLogic::kFeet}}};
  return s;
}

// The queen (no mover): the body's charge box and the fangs ahead of her head (the art's head points
// toward +x), the body's flesh and the mask over her head.
BossTemplateShape QueenShape() {
  BossTemplateShape s;
  s.clips = "q1_boss_queen";
  s.mover = false;
  s.hitboxes = {{"BodyHitbox", true, {5.5f, 3.2f}, {0, 0}}, {"FangHitbox", false, {1.2f, 1.2f}, {3.6f, 0}}};
  s.hurtboxes = {{"FleshHurtbox", true, {4.2f, 3}, {-0.9f, 0}},
                 {"MaskHurtbox", false, {1.3f, 1.3f}, {2.1f, 0}}};
  return s;
}

// The shadow: the hero's body box (the mover's) and hurtbox, the swings ahead of it, the head in
// front of its face and the rocket flare below its feet.
BossTemplateShape ShadowShape() {
  BossTemplateShape s;
  s.clips = "q1_vizu_shadow";
  s.body_boxes = {{"body", true, {0.5f, 1.5f}, {0, 0}}};
  s.hitboxes = {{"Hitbox_front", true, {1.4f, 1}, {1.1f, -0.2f}},   {"Hitbox_air", true, {1.6f, 1.4f}, {0.6f, -0.3f}},
                {"Hitbox_charged", true, {2.2f, 1.2f}, {1.3f, -0.2f}}, {"Hitbox_whirl1", true, {1, 1}, {0.8f, 0}},
                {"Hitbox_whirl2", true, {1, 1}, {-0.8f, 0}},           {"Hitbox_head", true, {0.8f, 0.8f}, {0.6f, 0}},
                {"Hitbox_rocket", true, {1, 1.2f}, {0, -1.4f}}};
  s.hurtboxes = {{"Hurtbox", true, {0.8f, 1.4f}, {0, 0}}};
  return s;
}

// The final computer: no mover, no body; the shield's hurtbox (limb 1) around the head, the skull's
// on it and the saw edge of the skull (moved under the skull pivot when created); the shield sprite
// with its animator; the head root with the skull pivot (the skull under it), the eye and the gun
// with its muzzle; and the row of twelve shock panels (each a glow sprite with its animator).
void RegisterGreatMotherTemplate(eng::Engine& e) {
  if (e.templates().Has(GreatMotherLogic::kTemplate)) return;
  e.templates().Register(GreatMotherLogic::kTemplate, [](eng::Engine& en) {
    BossTemplateShape s;
    s.mover = false;
    s.hitboxes = {{"SawHitbox", false, {1.4f, 1.4f}, {0, 0}}};
    s.hurtboxes = {{"ShieldHurtbox", true, {5.5f, 6.5f}, {0, 0}}, {"SkullHurtbox", true, {3, 3.5f}, {0, 0}}};
    eng::Object* o = BuildBossTemplateObject(en, GreatMotherLogic::kTemplate, s);
    AddBossTemplatePart(en, "Shield", &o->transform(), "great_mother/shield", 12)
        ->AddComponent<eng::Animator>();
    eng::Object* head = en.CreateObject("MajorSkull", &o->transform());
    eng::Object* pivot = en.CreateObject("SkullPivot", &head->transform());
    AddBossTemplatePart(en, "Skull", &pivot->transform(), "great_mother/skull", 10);
    AddBossTemplatePart(en, "Eye", &head->transform(), "great_mother/eye", 11);
    eng::Object* gun = AddBossTemplatePart(en, "Gun", &head->transform(), "great_mother/gun_straight", 9);
    // The muzzle sits clear of the shield's box, so that a shot does not burst on its own machine.
    en.CreateObject("Muzzle", &gun->transform())->transform().SetLocalPosition({3.2f, 0, 0});
    for (int i = 0; i < GreatMotherLogic::kPanels; ++i) {
      eng::Object* panel = en.CreateObject("ShockPanel" + std::to_string(i), &o->transform());
      panel->transform().SetLocalPosition({3 * static_cast<float>(i) + 5, 0, 0});
      AddBossTemplatePart(en, "Glow", &panel->transform(), "great_mother/panel_glow", 5)
          ->AddComponent<eng::Animator>();
      panel->AddComponent<ShockPanelLogic>()->my_index = i;
    }
    o->AddComponent<GreatMotherLogic>();
    return o;
  });
}

}  // namespace

void RegisterSecondGenBosses(eng::Engine& e, EnemyKinds& kinds) {
  using S = const EnemySettings&;
  RegisterGreatMotherTemplate(e);
  RegisterBossTemplate<MatriarchLogic>(e, MatriarchLogic::kTemplate, MatriarchShape());
  RegisterPhalanxTemplate(e);
  RegisterBossTemplate<QueenBugLogic>(e, QueenBugLogic::kTemplate, QueenShape());
  RegisterBossTemplate<ShadowLogic>(e, ShadowLogic::kTemplate, ShadowShape());

  kinds.Add("q1_matriarch", [](eng::Object& o, S s) {
    FoeLogic<MatriarchLogic>(o).Initialize_Matriarch(s.code, s.defeated_GIS, s.alerted_GIS, s.face_right,
                                                     s.instruction, s.initial_behavior);
  });
  kinds.Add("q1_great_mother", [](eng::Object& o, S s) {
    FoeLogic<GreatMotherLogic>(o).Initialize(s.face_right, s.instruction, s.defeated_GIS);
  });
  kinds.Add("q1_phalanx", [](eng::Object& o, S s) {
    FoeLogic<PhalanxLogic>(o).Initialize(s.face_right, s.instruction, s.defeated_GIS);
  });
  kinds.Add("q1_boss_queen", [](eng::Object& o, S s) {
    FoeLogic<QueenBugLogic>(o).Initialize(s.instruction, s.code, s.defeated_GIS);
  });
  // The shadow placed by a room is the master.
  kinds.Add("q1_vizu_shadow", [](eng::Object& o, S s) {
    FoeLogic<ShadowLogic>(o).Initialize_Shadow(s.code, s.defeated_GIS, s.face_right, true);
  });
}
