#pragma once
// An area-name banner: a short text on a dark window that floats in the world (the name of the map
// node the player stands at, a tutorial hint, the sleeping player's wake-up prompt, the names over
// the nodes of a world map). It fades in and out by itself, 3 x the unscaled frame time per frame
// (a full fade takes 1/3 s and runs while the game is paused). QM2::Initialize finds the scene's two
// banners by their objects' names ("MapDisplay", "AdditionalMapDisplay").
//
// Scene data: `_map_name_text` (the label, a world-space text; found among the children when left
// empty), its layout rectangle (whose width caps the window's) and the window sprite ("Window"). A
// banner whose scene gives none builds its own label and window when created.
//
// The banner is used by the level builder's tutorial triggers and by the room load, so it is kept
// whole in this header.
#include <algorithm>
#include <memory>
#include <string>

#include "core/gl.h"
#include "core/menu_services.h"
#include "core/qm2.h"
#include "core/save_services.h"
#include "core/services.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "port/virtual_controller.h"

class MapNameLogic : public eng::Component, public IMapNameLogic {
 public:
  MapNameLogic* AsMapNameLogic() override { return this; }

  // ---- scene parts ----
  // The banner's label (its font follows the language: the main banner "MapDisplay" lends it to
  // the director).
  eng::RichText* _map_name_text = nullptr;
  eng::RectTransform* _rect_transform = nullptr;
  eng::SpriteRenderer* _bg_window = nullptr;

  // ---- state ----
  // True while fading in or shown; false while fading out or hidden.
  bool _fading_in = false;
  // The window's colour (its alpha is not used) and its alpha when the text is fully shown.
  eng::Color windowColor = eng::Color::Black();
  float windowOpacity = 1.f;
  // Shown for a map node: the confirm icon request is withdrawn when it goes.
  bool _is_use_for_map = false;
  // The window's drawn size (label units): the label's preferred size plus (1, 0.4), its width
  // capped at the label rectangle's width + 1.
  eng::Vec2 _window_size{};

  // True when the label is fully shown.
  bool visible() const { return _map_name_text && _map_name_text->alpha() == 1.f; }
  // The text shown (empty when the banner has no label).
  std::string Text() const { return _map_name_text ? _map_name_text->text() : std::string(); }

  // Finds (or builds) the label, its rectangle and the window; starts hidden.
  void Awake() override {
    if (!_map_name_text) {
      for (size_t i = 0; i < transform().childCount() && !_map_name_text; ++i)
        _map_name_text = transform().GetChild(i)->object()->GetComponent<eng::RichText>();
    }
    if (!_map_name_text) {
      eng::Object* label = eng::engine().CreateObject("Label", &transform());
      _map_name_text = label->AddComponent<eng::RichText>();
      _map_name_text->rectTransform().SetSizeDelta({20.f, 3.f});
      _map_name_text->SetAlignment(eng::TextAnchor::Center);
    }
    _rect_transform = &_map_name_text->rectTransform();
    if (!_bg_window) {
      if (eng::Transform* w = transform().Find("Window"))
        _bg_window = w->object()->GetComponent<eng::SpriteRenderer>();
    }
    if (!_bg_window) {
      eng::Object* window = eng::engine().CreateObject("Window", &transform());
      _bg_window = window->AddComponent<eng::SpriteRenderer>();
      _bg_window->SetSprite(eng::engine().Service<eng::RenderSystem>().GetSprite("hud_sprites/20"));
      _bg_window->SetSortingLayerName("ui_elements");
      _bg_window->SetSortingOrder(-1);
    }
    if (object()->name() == "MapDisplay") MenuServices::area_name_text = &_map_name_text;
    _SetAlpha(0.f);
    SetEnabled(false);
  }
  void OnDestroy() override {
    if (MenuServices::area_name_text == &_map_name_text) MenuServices::area_name_text = nullptr;
  }

  // Fades the text in at `position` (world). For a map node the banner is half size and asks the
  // on-screen confirm button for its access icon; otherwise its control-prompt words are replaced
  // by the current bindings. The font size is set after the window is measured.
  void FadeInName(const std::string& text_to_display, eng::Vec3 position, bool used_for_map,
                  int fontSize) override {
    if (used_for_map) {
      _is_use_for_map = true;
      if (VirtualController* vc = _Controller()) vc->SetConfirmButtonRequest(true, ConfirmButtonType::Aceess);
      transform().SetLocalScale({0.5f, 0.5f, 1.f});
      _Show(text_to_display, position);
    } else {
      transform().SetLocalScale({1.f, 1.f, 1.f});
      _Show(_Prompts(text_to_display), position);
    }
    _map_name_text->SetFontSize(static_cast<float>(fontSize));
    _StartFade(true);
  }
  // As FadeInName, but a map node asks for no icon and the font size 12 is set before measuring.
  void ShowName(const std::string& text_to_display, eng::Vec3 position, bool used_for_map) {
    _map_name_text->SetFontSize(12.f);
    if (used_for_map) {
      _is_use_for_map = true;
      transform().SetLocalScale({0.5f, 0.5f, 1.f});
      _Show(text_to_display, position);
    } else {
      transform().SetLocalScale({1.f, 1.f, 1.f});
      _Show(_Prompts(text_to_display), position);
    }
    _StartFade(true);
  }
  // Fades the text in at the given scale (prompt words replaced, font size kept).
  void FadeInNameWithScale(const std::string& text_to_display, eng::Vec3 position, eng::Vec3 scale) {
    transform().SetLocalScale(scale);
    _Show(_Prompts(text_to_display), position);
    _StartFade(true);
  }
  // Fades out from the alpha reached.
  void FadeOutName() override {
    _StartFade(false);
    SetConfirmToDefault();
  }
  // Hides the banner at once.
  void ForceQuit() override {
    _fading_in = false;
    _SetAlpha(0.f);
    SetEnabled(false);
    SetConfirmToDefault();
  }
  // A map-node banner withdraws the confirm icon requests.
  void SetConfirmToDefault() {
    if (!_is_use_for_map) return;
    _is_use_for_map = false;
    if (VirtualController* vc = _Controller()) vc->ResetConfirmButtonRequest();
  }
  // The label's and the window's objects go to the separate GUI layer (31) or to layer 27.
  void SetLayerToGUI(bool asSeparateGui) {
    const int layer = asSeparateGui ? 31 : 27;
    _map_name_text->object()->SetLayer(layer);
    _bg_window->object()->SetLayer(layer);
  }

  // The fade, while enabled.
  void Update() override {
    const float step = 3.f * eng::time().unscaledDeltaTime;
    float a = _map_name_text->alpha() + (_fading_in ? step : -step);
    if (_fading_in && a >= 1.f) {
      a = 1.f;
      SetEnabled(false);
    } else if (!_fading_in && a <= 0.f) {
      a = 0.f;
      SetEnabled(false);
    }
    _SetAlpha(a);
  }

 private:
  static VirtualController* _Controller() { return eng::engine().FindObjectOfType<VirtualController>(true); }
  static std::string _Prompts(const std::string& text) {
    return QM2::services.director ? QM2::services.director->ParseControlPrompts(text) : text;
  }
  void _Show(const std::string& text, eng::Vec3 position) {
    transform().SetPosition(position);
    _map_name_text->SetText(text);
    float width = _map_name_text->preferredWidth() + 1.f;
    const float rect_width = _rect_transform->rect().w;
    if (rect_width < width) width = rect_width + 1.f;
    _window_size = {width, _map_name_text->preferredHeight() + 0.4f};
    const eng::Vec3 label_scale = _map_name_text->transform().localScale();
    _bg_window->transform().SetLocalScale(
        {_window_size.x * label_scale.x, _window_size.y * label_scale.y, 1.f});
  }
  void _StartFade(bool in) {
    _fading_in = in;
    SetEnabled(true);
  }
  void _SetAlpha(float a) {
    _map_name_text->SetAlpha(a);
    eng::Color c = windowColor;
    c.a = a * windowOpacity;
    _bg_window->SetColor(c);
  }
};
