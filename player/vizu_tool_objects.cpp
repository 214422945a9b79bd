// The hero's tool objects in the main scene.
#include "player/vizu_tool_objects.h"

#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "player/vizu_logic_one.h"
#include "town/fish_lure_logic.h"

// The hero's fields receive plain pointers to these scene objects. The lamp root has no parent,
// and switching it on or off takes the glow and the bulb, its children, with it.
void qm::BuildVizuToolObjects(eng::Engine& e, VizuLogicOne& vizu) {
  eng::Object* lamp = e.CreateObject("VizuLamp");
  eng::Object* glow = e.CreateObject("Glow", &lamp->transform());
  glow->AddComponent<eng::SpriteRenderer>();
  eng::Object* bulb = e.CreateObject("Bulb", &lamp->transform());
  auto* light = bulb->AddComponent<eng::Light2D>();
  light->SetType(eng::LightType::Point);
  lamp->SetActive(false);
  vizu._lamp_parent_transform = &lamp->transform();
  vizu._lamp_sprite_transform = &glow->transform();
  vizu._lamp_bulblight = light;

  // Registration comes first, because the lure is instantiated from its template right after.
  town::RegisterFishLureContent(e);
  eng::Object* lure = e.templates().Instantiate(FishLureLogic::kTemplate);
  vizu._fish_lure_transform = &lure->transform();
  vizu._fish_lure_logic = lure->GetComponent<FishLureLogic>();

  // Children of the hero, so they move with it and mirror when its x scale flips to face left.
  eng::Object* path = e.CreateObject("SlingPath", &vizu.transform());
  path->SetActive(false);
  eng::Object* dot = e.CreateObject("SlingDot", &vizu.transform());
  dot->AddComponent<eng::SpriteRenderer>();
  dot->SetActive(false);
  vizu.path = &path->transform();
  vizu.point = dot;
}
