#pragma once
// An area-name banner ("MapDisplay", "AdditionalMapDisplay"); showing and fading names is added
// with the HUD. QM2::Initialize finds it by its object's name.
#include <string>

#include "core/menu_services.h"
#include "core/services.h"
#include "engine/core/object.h"

class MapNameLogic : public eng::Component, public IMapNameLogic {
 public:
  MapNameLogic* AsMapNameLogic() override { return this; }

  // The banner's label (scene data; its font follows the language). The main banner
  // ("MapDisplay") lends it to the director.
  eng::RichText* map_name_text = nullptr;
  void Awake() override {
    if (object()->name() == "MapDisplay") MenuServices::area_name_text = &map_name_text;
  }
  void OnDestroy() override {
    if (MenuServices::area_name_text == &map_name_text) MenuServices::area_name_text = nullptr;
  }

  // The text shown (empty when faded out), where, whether as a map name, and its font size; the
  // fades themselves join with the HUD.
  std::string shown_text;
  eng::Vec3 shown_at{};
  bool shown_for_map = false;
  int font_size = 0;
  void FadeInName(const std::string& text, eng::Vec3 position, bool used_for_map, int size) {
    shown_text = text;
    shown_at = position;
    shown_for_map = used_for_map;
    font_size = size;
  }
  void FadeOutName() { shown_text.clear(); }
};
