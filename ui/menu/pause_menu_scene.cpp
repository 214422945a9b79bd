#include "ui/menu/pause_menu_scene.h"

#include <algorithm>
#include <cmath>

#include "core/gl.h"
#include "core/qm2.h"
#include "engine/physics/box_collider3d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/touch_button.h"
#include "port/photo_viewer.h"
#include "port/screen_shot_file_manager.h"
#include "port/scroll_panel.h"
#include "ui/item_grid_logic.h"
#include "ui/menu/hero_figure.h"
#include "ui/menu_logic.h"
#include "ui/sub_commands_logic.h"

namespace ui {

namespace {

eng::Object* Child(eng::Engine& e, const char* name, eng::Transform* parent, eng::Vec3 local = {}) {
  eng::Object* o = e.CreateObject(name, parent);
  o->transform().SetLocalPosition(local);
  o->SetLayer(GL::num_layer_SEPARATE_GUI);
  return o;
}

// A plain panel of about w x h units in one colour (4 pixels a unit; pivot in 0..1 of the panel).
std::shared_ptr<const eng::Sprite> Panel(eng::Color colour, float w, float h,
                                         eng::Vec2 pivot = {0.5f, 0.5f}) {
  const int pw = std::max(1, static_cast<int>(std::ceil(w * 4))),
            ph = std::max(1, static_cast<int>(std::ceil(h * 4)));
  auto tex = std::make_shared<eng::Texture2D>(pw, ph);
  for (int y = 0; y < ph; ++y)
    for (int x = 0; x < pw; ++x) tex->SetPixel(x, y, colour);
  tex->SetFilterMode(eng::FilterMode::Point);
  tex->Apply();
  return eng::Sprite::Create(tex, eng::Rect{0, 0, static_cast<float>(pw), static_cast<float>(ph)}, pivot,
                             4.f);
}

eng::SpriteRenderer* PanelRenderer(eng::Object* o, std::shared_ptr<const eng::Sprite> sprite, int order) {
  auto* sr = o->AddComponent<eng::SpriteRenderer>();
  sr->SetSprite(std::move(sprite));
  sr->SetSortingLayerName("ui_elements");
  sr->SetSortingOrder(order);
  return sr;
}

}  // namespace

MenuLogic* BuildPauseMenu(eng::Engine& e) {
  eng::Transform* hud = QM2::gui_camera ? &QM2::gui_camera->transform() : nullptr;
  eng::Object* root = e.CreateObject("PauseMenu", hud);
  root->SetLayer(GL::num_layer_SEPARATE_GUI);
  root->transform().SetLocalPosition({0, 0, 0});
  eng::Transform* t = &root->transform();

  // The full-screen backdrop and the page sheet (five page layouts side by side, 39.9 apart).
  eng::SpriteRenderer* bg =
      PanelRenderer(Child(e, "MenuBG", t, {0, 0, 10}), Panel(eng::Color::White(), 48, 27), 0);
  bg->SetColor(eng::Color::Clear());
  eng::SpriteRenderer* fg =
      PanelRenderer(Child(e, "MenuFG", t, {0, 0, 10}), Panel({0.16f, 0.2f, 0.36f, 1}, 5 * 39.9f, 19.5f), 1);
  // The hero figure stands on the sheet, drawn through the hero's palette (its renderer first: the
  // palette component finds it when it wakes). Over the title art when the file confirm borrows it.
  eng::Object* avatar_object = Child(e, "MenuAvatar", &fg->transform(), {27.8f, 1.3f, 0});
  eng::SpriteRenderer* avatar_sprite =
      PanelRenderer(avatar_object, HeroFigureSprite(), 2);  // just over the sheet
  auto* avatar = avatar_object->AddComponent<DPSpritePalette>();
  avatar->paletteMaterial = e.Service<eng::RenderSystem>().GetMaterial("palette_swap_always_bright");
  avatar_sprite->SetSharedMaterial(avatar->paletteMaterial);

  // The two page-change hints at the sheet's sides: a key cap whose caption names the key that
  // leafs that way (written when the hint starts blinking), beside the next page's name.
  auto hint = [&](const char* name, float x) {
    eng::SpriteRenderer* sr =
        PanelRenderer(Child(e, name, t, {x, 8.35f, 10}), Panel(eng::Color::White(), 1.2f, 1.2f), 5);
    sr->SetColor({1, 1, 1, 0.3f});
    sr->SetEnabled(false);
    auto* caption = Child(e, "Caption", &sr->transform(), {0, 0, 0})->AddComponent<eng::RichText>();
    caption->SetFontSize(4.f);
    caption->SetAlignment(eng::TextAnchor::Center);
    caption->rectTransform().SetSizeDelta({4.f, 1.2f});
    caption->object()->SetActive(false);
    return sr;
  };
  eng::SpriteRenderer* left_hint = hint("LeftTrigger", -14.f);
  eng::SpriteRenderer* right_hint = hint("RightTrigger", 14.f);
  eng::Object* header = Child(e, "MissionHeader", t, {0, 9.6f, 10});
  PanelRenderer(header, Panel({0.28f, 0.32f, 0.52f, 1}, 40, 1.2f), 2);
  header->SetActive(false);

  // The grid of the pages; it makes its own parts when created.
  eng::Object* grid_object = Child(e, "ItemGrid", t, {0, 0, 10});
  auto* grid = grid_object->AddComponent<ItemGridLogic>();
  // The grid's labels read light on the page sheet.
  for (eng::RichText* label :
       {grid->text, grid->item_effects_text, grid->menu_name_text, grid->_left_trigger_text,
        grid->_right_trigger_text, grid->_capacity_text, grid->_max_hp_text})
    if (label) label->SetColor(eng::Color::White());
  // The touch surfaces over the two panes of the tools-and-items page: a drag scrolls that pane.
  {
    eng::Object* surfaces = Child(e, "ScrollPanels", t, {0, 0, 10});
    auto* canvas = surfaces->AddComponent<eng::Canvas>();
    canvas->SetRenderMode(eng::RenderMode::WorldSpace);
    canvas->SetWorldCamera(QM2::gui_camera);
    const struct {
      const char* name;
      ScrollPanel::MenuType type;
      eng::Vec2 at, size;
    } panes[] = {{"ItemsLeft", ScrollPanel::MenuType::ItemsLeft, {-4.65f, -1.2f}, {6.f, 8.f}},
                 {"ItemsRight", ScrollPanel::MenuType::ItemsRight, {0.35f, -1.2f}, {3.f, 8.f}}};
    for (const auto& p : panes) {
      eng::Object* o = e.CreateObject(p.name, &surfaces->transform());
      eng::RectTransform& rt = eng::RectTransformOf(o);
      rt.SetSizeDelta(p.size);
      rt.SetAnchoredPosition(p.at);
      o->AddComponent<eng::Image>()->SetColor(eng::Color::Clear());  // takes the drags, draws nothing
      o->AddComponent<ScrollPanel>()->workTarget = p.type;
    }
  }
  // The art viewer: a black cover and the art over the whole menu (both clear until shown).
  grid->art_bg = PanelRenderer(Child(e, "ArtBG", t, {0, 0, 10}), Panel(eng::Color::White(), 48, 27), 2000);
  grid->art_bg->SetColor(eng::Color::Clear());
  grid->art_unlock = PanelRenderer(Child(e, "ArtUnlock", t, {0, 0, 10}), nullptr, 2001);
  grid->art_unlock->SetColor(eng::Color::Clear());

  // The sub-command list: its panel grows right and down from the list's corner.
  eng::Object* list_object = Child(e, "SubCommands", t, {50, 50, 0});
  eng::Object* list_bg = Child(e, "Bg", &list_object->transform(), {-0.3f, 0.3f, 0.1f});
  // The panel's picture is 1.5 units square: the list scales it to its text's size over 1.5.
  eng::SpriteRenderer* list_panel =
      PanelRenderer(list_bg, Panel({0.75f, 0.8f, 0.9f, 1}, 1.5f, 1.5f, {0, 1}), 150);
  eng::Object* list_text_object = Child(e, "Text", &list_object->transform(), {0, 0, 0});
  auto* list_text = list_text_object->AddComponent<eng::RichText>();
  list_text->SetFontSize(4.f);
  list_text->SetAlignment(eng::TextAnchor::TopLeft);
  list_text->rectTransform().SetPivot({0, 1});
  // A box about the list's size: the window draws a text through the camera whose view holds the
  // box's middle, and a larger box's middle fell below the HUD camera's view.
  list_text->rectTransform().SetSizeDelta({6, 4});
  auto* touch = list_text_object->AddComponent<eng::TouchButton>();
  touch->SetCamera(QM2::gui_camera);
  list_text_object->AddComponent<eng::BoxCollider3D>();
  auto* click = list_text_object->AddComponent<MenuSubCommands>();
  click->text = list_text;
  click->button = touch;
  auto* list = list_object->AddComponent<SubCommandsLogic>();
  list->_bg_transform = &list_bg->transform();
  list->_bg_sprite = list_panel;
  list->_text = list_text;
  list->clickHandler = click;
  click->InitFields(list);

  // The album's photo viewer and the photo store.
  auto* viewer = Child(e, "PhotoViewer", t, {0, 0, 9})->AddComponent<PhotoViewer>();
  e.CreateObject("ScreenShotFileManager")->AddComponent<ScreenShotFileManager>();

  auto* menu = root->AddComponent<MenuLogic>();
  menu->_BG_sprite = bg;
  menu->_FG_sprite = fg;
  fg->SetColor(eng::Color::Clear());
  menu->_avatar_palette = avatar;
  avatar->color = eng::Color::Clear();
  menu->_LeftTriggerImage = left_hint;
  menu->_RightTriggerImage = right_hint;
  menu->missionHeader = header;
  menu->item_grid = grid;
  menu->photoViewer = viewer;
  return menu;
}

}  // namespace ui
