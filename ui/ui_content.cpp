#include "ui/ui_content.h"

#include "core/gl.h"
#include "core/menu_services.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "ui/end_credits_logic.h"
#include "ui/enemy_health_hud_logic.h"
#include "ui/menu_choice_logic.h"
#include "ui/opening/opening_menu_template.h"

namespace ui {

void RegisterUiContent(eng::Engine& e) {
  RegisterInventoryKeywords();
  RegisterUiKeywords();
  MenuServices::parse_time_played = &MenuChoiceLogic::ParseTimePlayed;  // the options' quit page
  eng::Templates& t = e.templates();
  if (!t.Has("EndCredits"))
    t.Register("EndCredits", [](eng::Engine& en) {
      eng::Object* o = en.CreateObject("EndCredits");
      o->AddComponent<EndCreditsLogic>();
      return o;
    });
  if (!LevelBuildLogic::HasPuzzleSetUp("p_end_credits"))
    LevelBuildLogic::AddPuzzleSetUp("p_end_credits", [](eng::Object* o, const PuzzleObjectSettings&) {
      o->GetComponent<EndCreditsLogic>()->Initialize();
      return false;
    });
  RegisterOpeningMenu(e);  // the title's opening menu
  // the enemy health bar: the gauge "FrontGraphic" and the frame "BackGraphic" on the GUI layer
  if (!t.Has(EnemyHealthHudLogic::kTemplate))
    t.Register(EnemyHealthHudLogic::kTemplate, [](eng::Engine& en) {
      eng::Object* o = en.CreateObject(EnemyHealthHudLogic::kTemplate);
      o->SetActive(false);
      o->SetLayer(GL::num_layer_SEPARATE_GUI);
      for (const char* part : {"FrontGraphic", "BackGraphic"}) {
        eng::Object* child = en.CreateObject(part, &o->transform());
        child->SetLayer(GL::num_layer_SEPARATE_GUI);
        auto* sprite = child->AddComponent<eng::SpriteRenderer>();
        sprite->SetSortingLayerID(GL::sort_layer_ui_elements);
      }
      o->AddComponent<EnemyHealthHudLogic>();
      return o;
    });
}

}  // namespace ui
