/*
 * Registers with the engine what the menus and the HUD need by name: object templates, a puzzle
 * set-up and the script keywords. RegisterUiContent is the entry point; the builders it stores run
 * later, when an object of that name is requested. The end credits come about in two stages:
 * BuildEndCredits creates the objects and fills the pointers of EndCreditsLogic, then the
 * "p_end_credits" set-up calls Initialize on that component.
 */
#include "ui/ui_content.h"

#include <string>

#include "core/gl.h"
#include "core/menu_services.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "level/level_build_logic.h"
#include "ui/end_credits_logic.h"
#include "ui/enemy_health_hud_logic.h"
#include "ui/map_tip/map_tip_panel.h"
#include "ui/menu_choice_logic.h"
#include "ui/opening/opening_menu_template.h"

namespace ui {

namespace {

// The end credits: the title and four texts (each with its picture), 60 pictures.
eng::Object* BuildEndCredits(eng::Engine& e) {
  eng::Object* o = e.CreateObject("EndCredits");
  auto* credits = o->AddComponent<EndCreditsLogic>();
  // Each text becomes a child of the credits object, so it moves with it.
  auto text = [&e, o](const char* name, float size) {
    auto* t = e.CreateObject(name, &o->transform())->AddComponent<eng::RichText>();
    t->rectTransform().SetPivot({0.f, 1.f});  // placed by its top-left corner
    t->rectTransform().SetSizeDelta({30.7f, 20.f});
    t->SetFontSize(size);
    t->SetAlignment(eng::TextAnchor::Top);
    return t;
  };
  credits->text_title = text("TextTitle", 9.f);
  // Addresses of the four fields, so the loop can fill them by index: i = 0 creates "Text1" and
  // stores it in text1.
  eng::RichText** texts[] = {&credits->text1, &credits->text2, &credits->text3, &credits->text4};
  for (int i = 0; i < 4; ++i) {
    eng::RichText* t = text(("Text" + std::to_string(i + 1)).c_str(), 7.f);
    *texts[i] = t;
    eng::Object* pic = e.CreateObject("Picture", &t->transform());
    pic->transform().SetLocalPosition({8.f, -1.5f, 0.f});
    auto* r = pic->AddComponent<eng::SpriteRenderer>();
    r->SetSortingLayerName("ui_elements");
    r->SetSortingOrder(3005);
  }
  eng::RenderSystem& render = e.Service<eng::RenderSystem>();
  // The position in enemy_sprites equals the number in the picture's name, 0 to 59, so the loading
  // order matters.
  for (int i = 0; i < 60; ++i)
    credits->enemy_sprites.push_back(render.GetSprite("credits_pictures/" + std::to_string(i)));
  return o;
}

}  // namespace

void RegisterUiContent(eng::Engine& e) {
  RegisterInventoryKeywords();
  RegisterUiKeywords();
  MenuServices::parse_time_played = &MenuChoiceLogic::ParseTimePlayed;  // the options' quit page
  eng::Templates& t = e.templates();
  // The Has check keeps the first registration when this function runs again.
  if (!t.Has("EndCredits")) t.Register("EndCredits", [](eng::Engine& en) { return BuildEndCredits(en); });
  if (!LevelBuildLogic::HasPuzzleSetUp("p_end_credits"))
    LevelBuildLogic::AddPuzzleSetUp("p_end_credits", [](eng::Object* o, const PuzzleObjectSettings&) {
      // The object must carry EndCreditsLogic, as one built from the "EndCredits" template does.
      o->GetComponent<EndCreditsLogic>()->Initialize();
      return false;
    });
  RegisterOpeningMenu(e);  // the title's opening menu
  // the enemy health bar: the gauge "FrontGraphic" and the frame "BackGraphic" on the GUI layer
  if (!t.Has(EnemyHealthHudLogic::kTemplate))
    t.Register(EnemyHealthHudLogic::kTemplate, [](eng::Engine& en) {
      eng::Object* o = en.CreateObject(EnemyHealthHudLogic::kTemplate);
      // The template hands over an inactive object, which stays hidden until something activates
      // it.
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
  MapTipPanel::Register(e);  // world-map markers: the view "MapTipPanel" and the map display's hooks
}

}  // namespace ui
