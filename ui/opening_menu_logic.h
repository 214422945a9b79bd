#pragma once
// The opening menu: title, file select and the start of play (the screens are added with the
// menus). When it is created it hands the hub its switch for the gameplay elements, which the room
// change turns on when play starts from a save slot.
#include <array>
#include <memory>

#include "core/menu_services.h"
#include "engine/core/object.h"
#include "ui/menu_choice_logic.h"

class OpeningMenuLogic : public eng::Component, public IOpeningMenu {
 public:
  // The info text and the choice boxes (scene data; none until the title screen is drawn).
  eng::RichText* info_text = nullptr;
  std::array<MenuChoiceLogic*, 10> menu_choices{};
  // The last DoThing asked, whether the options were left for the file select, the test tip.
  int last_thing = -1;
  bool options_left = false;
  bool tip_visual = true;

  // Lends the hub its gameplay switch and becomes the director's current opening menu.
  void Awake() override;
  void OnDestroy() override;

  // ---- IOpeningMenu ----
  void DoThing(int thing) override { last_thing = thing; }
  void DesummonedOptions() override { options_left = true; }
  void SetTipVisual(bool isVisual) override { tip_visual = isVisual; }
  void RefreshTextsForFont(const std::shared_ptr<eng::FontAsset>& font) override;
  eng::Object* MenuObject() override { return object(); }

  // Pausing allowed; hearts, stamina bar, tool display and camera HUD on screen.
  static void EnableGameplayElements();
};
