// The first-generation bosses' set-up rows: each level type hands the placed boss's settings to its
// set-up call in that call's argument order.
#include "bosses/first_gen/first_gen_bosses.h"

#include "bosses/first_gen/q1_boss_drake_logic.h"
#include "bosses/first_gen/q1_boss_kobold2_logic.h"
#include "bosses/first_gen/q1_boss_kobold_logic.h"
#include "bosses/first_gen/q1_boss_toad_logic.h"
#include "bosses/first_gen/q1_cohort_logic.h"
#include "bosses/first_gen/q1_kobold_ship_logic.h"
#include "bosses/first_gen/slime_boss_logic.h"
#include "bosses/first_gen/super_comp_logic.h"
#include "bosses/frame/boss_template.h"
#include "bosses/second_gen/computer_arena/shock_panel_logic.h"
#include "core/gl.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"

namespace {

// The toad: its floor box (the mover's), the top box and the rounded rear; stomp boxes in front and
// behind, the landing gust around it, the face and the back.
BossTemplateShape ToadShape() {
  BossTemplateShape s;
  s.clips = "q1_boss_toad";
  s.body_boxes = {{"floor", true, {3.6f, 1.2f}, {0, -0.55f}}, {"top", true, {2.7f, 2.5f}, {-0.94f, 0.1f}}};
  s.body_circles = {{"rear", false, {1, 1}, {0.8f, 0}}};
  s.hitboxes = {{"HitboxFront", true, {2, 1.2f}, {-2, -0.6f}},
                {"HitboxBack", true, {2, 1.2f}, {2, -0.6f}},
                {"HitboxWindAll", true, {8, 1.5f}, {0, -0.5f}}};
  s.hurtboxes = {{"HurtboxFront", true, {2.75f, 2.5f}, {-0.905f, 0.1f}},
                 {"HurtboxBack", true, {2, 2}, {1, 0.3f}}};
  return s;
}

// The drake: its solid body (the mover's), the roll circle and the tail box (behind it: the art faces
// left at a positive scale), and the front, back and circle hurtboxes its shapes resize.
BossTemplateShape DrakeShape() {
  BossTemplateShape s;
  s.clips = "q1_boss_drake";
  s.body_boxes = {{"body", true, {2.4f, 1.9f}, {0, -0.05f}}};
  s.hitboxes = {{"HitboxCirc", false, {1.25f, 1.25f}, {0, 0}},
                {"HitboxTail", true, {3.5f, 1}, {1.75f, -0.5f}}};
  s.hurtboxes = {{"HurtboxFront", true, {2.75f, 1.5f}, {-0.17f, -0.12f}},
                 {"HurtboxBack", true, {1.36f, 0.72f}, {1.83f, -0.52f}},
                 {"HurtboxCirc", false, {0.6f, 0.6f}, {-1.7f, -0.2f}}};
  return s;
}

// The bird: its body box (the mover's) and its hurtbox.
BossTemplateShape CohortShape() {
  BossTemplateShape s;
  s.clips = "q1_cohort";
  s.body_boxes = {{"body", true, {1, 1.75f}, {0, 0}}};
  s.hurtboxes = {{"Hurtbox", true, {1.125f, 2}, {0, 0.065f}}};
  return s;
}

// The slime boss: its body box (the mover's), the whip along the ground ahead of it (the art faces
// left, so ahead is -x at a positive scale) and the body's hurtbox.
BossTemplateShape SlimeBossShape() {
  BossTemplateShape s;
  s.clips = "q1_slime_boss";
  s.body_boxes = {{"body", true, {2.5f, 2.25f}, {0, -0.1f}}};
  s.hitboxes = {{"Hitbox", true, {12.5f, 1.2f}, {-6.75f, -0.6f}}};
  s.hurtboxes = {{"Hurtbox", true, {2.75f, 2.5f}, {0, 0}}};
  return s;
}

// The computer: no mover, no body; the shield's hurtbox (limb 1) around the head and down to half a
// tile above the floor under the machine, so that a swing from the floor strikes it, and the skull's
// on the head's pivot, so that it follows the head's poses (the broken shield's pose drops the head
// within the reach of a jumping swing); the shield sprite with its animator, the pivot with the skull
// and eye sprites, and the row of nine shock panels (each a glow sprite with its animator), from the
// boss outward.
void RegisterSuperCompTemplate(eng::Engine& e) {
  if (e.templates().Has(SuperCompLogic::kTemplate)) return;
  e.templates().Register(SuperCompLogic::kTemplate, [](eng::Engine& en) {
    BossTemplateShape s;
    s.mover = false;
    s.hurtboxes = {{"ShieldHurtbox", true, {5, 8}, {0, -1}}, {"SkullHurtbox", true, {2.5f, 3}, {0, 0}}};
    eng::Object* o = BuildBossTemplateObject(en, SuperCompLogic::kTemplate, s);
    // Each part draws its own picture on the game objects' layer, the shield over the head.
    AddBossTemplatePart(en, "Shield", &o->transform(), "super_comp/shield", 12)
        ->AddComponent<eng::Animator>();
    eng::Object* pivot = en.CreateObject("MajorSkull", &o->transform());
    o->transform().Find("SkullHurtbox")->SetParent(&pivot->transform(), false);
    AddBossTemplatePart(en, "Skull", &pivot->transform(), "super_comp/skull", 10);
    AddBossTemplatePart(en, "Eye", &pivot->transform(), "super_comp/eye", 11);
    for (int i = 0; i < SuperCompLogic::kPanels; ++i) {
      eng::Object* panel = en.CreateObject("ShockPanel" + std::to_string(i), &o->transform());
      AddBossTemplatePart(en, "Glow", &panel->transform(), "super_comp/panel_glow", 5)
          ->AddComponent<eng::Animator>();
      panel->AddComponent<ShockPanelLogic>()->my_index = i;
    }
    o->AddComponent<SuperCompLogic>();
    return o;
  });
}

}  // namespace

void RegisterFirstGenBosses(eng::Engine& e, EnemyKinds& kinds) {
  using S = const EnemySettings&;
  RegisterBossTemplate<Q1BossDrakeLogic>(e, Q1BossDrakeLogic::kTemplate, DrakeShape());
  RegisterKoboldTemplates(e);
  RegisterBossTemplate<Q1BossToadLogic>(e, Q1BossToadLogic::kTemplate, ToadShape());
  RegisterBossTemplate<Q1CohortLogic>(e, Q1CohortLogic::kTemplate, CohortShape());
  RegisterBossTemplate<SlimeBossLogic>(e, SlimeBossLogic::kTemplate, SlimeBossShape());
  RegisterSuperCompTemplate(e);

  const char* slime_bosses[] = {"q1_slimeboss", "q1_poison_slimeboss", "q1_anuri_slime",
                                "q1_subterra_slimeboss"};
  for (int variant = 0; variant < 4; ++variant)
    kinds.Add(slime_bosses[variant], [variant](eng::Object& o, S s) {
      FoeLogic<SlimeBossLogic>(o).InitializeQ1SlimeBoss(s.code, s.defeated_GIS, s.instruction, variant);
    });
  kinds.Add("q1_boss_toad", [](eng::Object& o, S s) {
    FoeLogic<Q1BossToadLogic>(o).Initialize_BossToad(s.code, s.defeated_GIS, s.scale, s.face_right,
                                                     s.instruction);
  });
  kinds.Add("q1_boss_drake", [](eng::Object& o, S s) {
    FoeLogic<Q1BossDrakeLogic>(o).Initialize_BossDrake(s.code, s.defeated_GIS, s.scale, s.face_right,
                                                       s.instruction, s.InitialBehavior());
  });
  kinds.Add("q1_boss_kobold", [](eng::Object& o, S s) {
    FoeLogic<Q1BossKoboldLogic>(o).Initialize_Kobold(s.code, s.defeated_GIS, s.face_right);
  });
  kinds.Add("q1_boss_kobold2", [](eng::Object& o, S s) {
    FoeLogic<Q1BossKobold2Logic>(o).Initialize_Kobold2(s.code, s.defeated_GIS, s.face_right);
  });
  kinds.Add("q1_kobold_ship", [](eng::Object& o, S) { FoeLogic<Q1KoboldShipLogic>(o).Initialize(); });
  kinds.Add("q1_enemy_cohort",
            [](eng::Object& o, S s) { FoeLogic<Q1CohortLogic>(o).Initialize(s.name, s.face_right); });
  kinds.Add("q1_super_comp", [](eng::Object& o, S s) {
    FoeLogic<SuperCompLogic>(o).Initialize(s.face_right, s.instruction, s.defeated_GIS);
  });
}
