#pragma once
// The main scene's objects, in creation order. The game's code does not order its services; the
// scene does: the director and the audio service are created before the player component, whose
// creation runs the hub's start-up (QM2::Initialize, which finds the three name displays by their
// object names) and then loads every table (which uses the director and the audio service).
#include <functional>
#include <stdexcept>

#include "app/dev_tools_setup.h"
#include "bosses/first_gen/first_gen_bosses.h"
#include "bosses/second_gen/second_gen_bosses.h"
#include "core/gl.h"
#include "core/scene_loader.h"
#include "core/spin_script.h"
#include "core/sprite_event_script.h"
#include "core/sprite_lib.h"
#include "effects/cam_hud_logic.h"
#include "effects/camera/camera_low_render.h"
#include "effects/camera_logic.h"
#include "effects/dp_sprite_palette.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "effects/palette/dp_sprite_palette_ui.h"
#include "effects/particle_generator.h"
#include "effects/screen_covers_logic.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/selectable.h"
#include "foes/creatures/creature_foes.h"
#include "foes/machines/machine_foes.h"
#include "foes/machines/wrecker_logic.h"
#include "level/level_build_logic.h"
#include "level/level_content.h"
#include "physics_combat/fruit_logic.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/liftable_mover.h"
#include "physics_combat/mover2.h"
#include "player/control_adapter.h"
#include "player/vizu_interacter.h"
#include "player/vizu_logic_one.h"
#include "player/vizu_tool_objects.h"
#include "port/aspect_adjuster.h"
#include "port/console_toggler.h"
#include "port/game_boot_up_logic.h"
#include "port/logcat_file.h"
#include "port/manager/test_mgr.h"
#include "port/mini_map.h"
#include "port/pause_screen_rich_text.h"
#include "port/play_guide_manager.h"
#include "port/port_services.h"
#include "port/screen_shot_capture.h"
#include "port/tester_logic.h"
#include "port/tv_hud_cloud_scene.h"
#include "port/tv_hud_logic.h"
#include "port/virtual_gestures.h"
#include "publisher/publisher_services.h"
#include "publisher/publisher_settings.h"
#include "publisher/splash_logo_logic.h"
#include "script/director_logic.h"
#include "script/script_content.h"
#include "town/cooking_interface_logic.h"
#include "town/fishing_game_logic.h"
#include "town/town_content.h"
#include "ui/display_messages_logic.h"
#include "ui/game_board_logic.h"
#include "ui/heart_hud_logic.h"
#include "ui/level_name_logic.h"
#include "ui/map_name_logic.h"
#include "ui/map_tip/map_tip_enter_btn.h"
#include "ui/menu/pause_menu_scene.h"
#include "ui/menu_logic.h"
#include "ui/money_screen_hud_logic.h"
#include "ui/opening/sheet_caption.h"
#include "ui/stamina_hud_logic.h"
#include "ui/thing_wheel_logic.h"
#include "ui/ui_content.h"
#include "ui/vizu_timer_logic.h"
#include "world/liftable_content.h"
#include "world/makeshift_owp_logic.h"
#include "world/placed_world_content.h"
#include "world/save_circle_logic.h"
#include "world/world_content.h"

namespace qm {

// The shared sprite arrays hold the scene's pictures by number. The game has no art of its own, so
// each slot is the render system's placeholder picture named after its array and number; the
// counts cover every number the rooms, items and tables name (the particle pictures, slots 0 to 46,
// are sized in data/engine/sprites.json).
inline void FillSpriteLib(eng::Engine& e, SpriteLib& lib) {
  const struct {
    SpriteLib::Sprites* set;
    const char* name;
    int count;
  } arrays[] = {
      {&lib.all_item_sprites, "item", 512},     {&lib.carcass_sprites, "carcass", 128},
      {&lib.custom_particles, "particle", 47},  // slots 0 .. 46 (data/engine/sprites.json)
      {&lib.door_sprites, "door", 64},          {&lib.hud_sprites, "hud", 128},
      {&lib.liftable_sprites, "liftable", 128}, {&lib.projectile_sprites, "projectile", 128},
      {&lib.puzzle_sprites, "puzzle", 128},     {&lib.q1_tiles, "q1_tile", 256},
      {&lib.mobile_additional, "mobile", 64},
  };
  for (const auto& a : arrays) {
    a.set->clear();
    for (int i = 0; i < a.count; ++i)
      a.set->push_back(
          e.Service<eng::RenderSystem>().GetSprite(std::string(a.name) + "_sprites/" + std::to_string(i)));
  }
}

// The hero's palette texture: two columns (0 the sheet's own colours, 1 the swapped ones) of 32
// rows, a grey ramp until the art comes.
inline std::shared_ptr<eng::Texture2D> MakeVizuPaletteTexture() {
  auto tex = std::make_shared<eng::Texture2D>(2, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 2; ++x) tex->SetPixel(x, y, {y / 31.f, y / 31.f, y / 31.f, 1.f});
  tex->Apply();
  return tex;
}

// The hero: body box, circle (map mode), kinematic body, the two movers, then its named children;
// the component last, since its creation runs the hub's start-up.
inline eng::Object* BuildVizu(eng::Engine& e) {
  eng::Object* vizu = e.CreateObject("Vizu");
  vizu->SetTag("Player");
  vizu->SetLayer(GL::num_layer_PLAYER);
  eng::Transform* t = &vizu->transform();
  vizu->AddComponent<eng::Rigidbody2D>()->SetIsKinematic(true);
  vizu->AddComponent<eng::BoxCollider2D>()->SetSize({0.5625f, 1.4375f});
  vizu->AddComponent<eng::CircleCollider2D>()->SetRadius(0.28f);
  vizu->AddComponent<Mover2>()->is_vizu = true;
  vizu->AddComponent<LiftableMover>();

  eng::Object* probe = e.CreateObject("Interacter", t);
  probe->SetLayer(GL::num_layer_INTERACTER);  // the doors and nodes count only the interaction probe
  auto* probe_box = probe->AddComponent<eng::BoxCollider2D>();
  probe_box->SetIsTrigger(true);
  probe_box->SetSize({0.5625f, 1.4375f});
  {
    // The interaction sign shows above the hero's head, in front of it.
    eng::Object* sign = e.CreateObject("InteractSign", &probe->transform());
    sign->transform().SetLocalPosition({0, 1.3f, 0});
    auto* sr = sign->AddComponent<eng::SpriteRenderer>();
    sr->SetSortingLayerName("game_objects");
    sr->SetSortingOrder(120);
  }
  probe->AddComponent<VizuInteracter>();

  eng::Object* graphic = e.CreateObject("Graphic", t);
  graphic->AddComponent<eng::SpriteRenderer>();
  graphic->AddComponent<eng::Animator>()->SetController("vizu");
  graphic->AddComponent<DPSpritePalette>();
  graphic->AddComponent<SpriteEventScript>();
  e.CreateObject("ItemSprite", &graphic->transform())
      ->AddComponent<eng::SpriteRenderer>()
      ->SetColor({1, 1, 1, 0});

  eng::Object* reticule = e.CreateObject("AimReticule", t);
  reticule->AddComponent<eng::SpriteRenderer>();

  // The attack hitboxes are polygon shapes (the developer build's hit-shape editor draws and moves
  // their points): each the unit square around the hero's centre, its four corners in order.
  for (const char* name : {"Hitbox_front", "Hitbox_air", "Hitbox_charged", "Hitbox_whirl1", "Hitbox_whirl2",
                           "Hitbox_head", "Hitbox_rocket"}) {
    eng::Object* hit = e.CreateObject(name, t);
    hit->SetLayer(GL::num_layer_HITBOX);
    auto* shape = hit->AddComponent<eng::PolygonCollider2D>();
    shape->SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
    shape->SetIsTrigger(true);
    hit->AddComponent<Hitbox>()->SetLogicHolder(t);
  }
  eng::Object* hurt = e.CreateObject("Hurtbox", t);
  hurt->SetLayer(GL::num_layer_HURTBOX);
  auto* hurt_box = hurt->AddComponent<eng::BoxCollider2D>();
  hurt_box->SetIsTrigger(true);
  hurt_box->SetSize({0.5625f, 1.4375f});
  hurt->AddComponent<Hurtbox>()->SetLogicHolder(t);

  // The grab area: as wide as the grab cast reaches and as tall as the body. Its own layer meets
  // the liftables only, so the rooms' triggers never see it.
  eng::Object* grab = e.CreateObject("GrabTrigger", t);
  const int grab_layer = e.tables().NameToLayer("GrabTrigger");
  if (grab_layer < 0) throw std::runtime_error("The layer table has no \"GrabTrigger\" layer.");
  grab->SetLayer(grab_layer);
  auto* grab_box = grab->AddComponent<eng::BoxCollider2D>();
  grab_box->SetIsTrigger(true);
  grab_box->SetSize({2.2f, 1.4375f});
  grab->AddComponent<GrabTrigger>();

  e.CreateObject("VizuTimer", t)->AddComponent<VizuTimerLogic>();
  e.CreateObject("CookingInterface", t)->AddComponent<CookingInterfaceLogic>();

  auto* logic = vizu->AddComponent<VizuLogicOne>();
  // Its hitboxes and hurtbox report to it: their holder was set before the hero's component existed.
  for (eng::Transform* child : t->children()) {
    if (auto* hit = child->object()->GetComponent<Hitbox>()) hit->SetLogicHolder(t);
    if (auto* hurt_part = child->object()->GetComponent<Hurtbox>()) hurt_part->SetLogicHolder(t);
  }
  logic->original_texture = MakeVizuPaletteTexture();
  BuildVizuToolObjects(e, *logic);  // lamp, lure, sling path
  return vizu;
}

// The master HUD's buttons' tint over their pictures.
inline constexpr eng::Color kHudButtonColour{0.32f, 0.36f, 0.46f, 1.f};

// The service buttons, in the order the store channels keep them: object name, picture and the
// sheet key of the caption. The pause screen's side column and the file select's right edge show
// the same five.
inline constexpr struct {
  const char* name;
  const char* sprite;
  const char* caption;
} kServiceButtons[] = {{"Forum", "Sprites/ButtonForum", "HUD_BTN_FORUM"},
                       {"StrategyTools", "Sprites/ButtonStrategy", "HUD_BTN_GUIDES"},
                       {"QGroup", "Sprites/ButtonGroup", "HUD_BTN_GROUP"},
                       {"Notice", TVHudLogic::kNoticeSprite, "HUD_BTN_NOTICE"},
                       {"Service", "Sprites/ButtonService", "HUD_BTN_SERVICE"}};

// The master HUD's pause screen, on which the director draws the options menu: its black backdrop
// (the screen's own image), the options text (it takes the taps on its links), the title text, the
// three page buttons with their labels, the service buttons shown with either menu, the title
// options' and the pause menu's own rows, the GM button and the guide arrow. It is laid out on the
// HUD canvas's 1280 x 720 reference. It starts hidden. The scene hands the labels and buttons to the
// director and binds the buttons.
inline void BuildPauseScreen(eng::Engine& e, TVHudLogic& hud, DirectorLogic& director, eng::Object* parent) {
  eng::Object* screen = e.CreateObject("PauseScreen", &parent->transform());
  {
    eng::RectTransform& full = eng::RectTransformOf(screen);
    full.SetAnchors({0, 0}, {1, 1});
    full.SetSizeDelta({0, 0});
  }
  screen->AddComponent<eng::Image>()->SetColor(
      {0, 0, 0, 0});  // the backdrop: AppearPauseScreen sets its alpha
  auto element = [&e](const char* name, eng::Object* parent, eng::Vec2 pos, eng::Vec2 size) {
    eng::Object* o = e.CreateObject(name, &parent->transform());
    eng::RectTransform& rt = eng::RectTransformOf(o);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return o;
  };
  // The options' box: a page's lines stand in its middle, the screen and accessibility pages' lines
  // hang from its top-left corner lowered under their titles (the director moves the box). The
  // backdrop's panel behind it: its width lays out the options text.
  hud.recBg2 = &eng::RectTransformOf(element("RecBg2", screen, {0, 0}, {1120, 440}));
  eng::Object* options = element("OptionsText", screen, {0, 0}, {1120, 440});
  director.options_text = options->AddComponent<eng::RichText>();
  director.options_text->SetFontSize(28);
  hud.pointerRichText = options->AddComponent<PauseScreenRichText>();
  hud.pointerRichText->controller = &director;
  // The title sits at the top of a box as wide as the options' and 60 higher than the screen's
  // middle band: its lines stay above the options' box.
  director.title_text = element("TitleText", screen, {0, 0}, {1120, 600})->AddComponent<eng::RichText>();
  director.title_text->SetFontSize(36);
  director.title_text->SetAlignment(eng::TextAnchor::Top);
  director.title_text->SetRaycastTarget(false);  // the taps go through to the options' links
  struct PageButton {
    const char* name;
    eng::Vec2 at;
    float width;
    const char* label;
    eng::Button* DirectorLogic::*button;
    eng::RichText* DirectorLogic::*text;
  };
  // The back button is wide enough for its word beside the arrow (the director writes it).
  const PageButton buttons[] = {
      {"BtnUp", {407, 264}, 96, "^", &DirectorLogic::Btn_Up, &DirectorLogic::Btn_Up_text},
      {"BtnDown", {407, 200}, 96, "v", &DirectorLogic::Btn_Down, &DirectorLogic::Btn_Down_text},
      {"BtnBack", {407, -264}, 176, "<", &DirectorLogic::Btn_Back, &DirectorLogic::Btn_Back_text},
  };
  for (const PageButton& b : buttons) {
    eng::Object* o = element(b.name, screen, b.at, {b.width, 64});
    director.*b.button = o->AddComponent<eng::Button>();
    director.*b.text = element("Label", o, {0, 0}, {b.width, 64})->AddComponent<eng::RichText>();
    (director.*b.text)->SetText(b.label);
    o->SetActive(false);
  }
  director._BindOptionsPageButtons();
  // A row button: its picture, a short caption (the sheet's text of its key) and the click.
  auto row = [&](const char* name, eng::Vec2 at, const char* sprite, const char* caption,
                 std::function<void()> click) {
    eng::Object* o = element(name, screen, at, {64, 64});
    auto* image = o->AddComponent<eng::Image>();
    image->SetSpriteByName(sprite);
    image->SetColor(kHudButtonColour);
    // The caption reads from the button's outer edge inward: a long one stays on the screen.
    const bool right_column = at.x > 0;
    auto* text =
        element("Label", o, {right_column ? -48.f : 48.f, -44}, {160, 24})->AddComponent<eng::RichText>();
    text->SetFontSize(18);
    text->SetAlignment(right_column ? eng::TextAnchor::Right : eng::TextAnchor::Left);
    text->SetRaycastTarget(false);
    SheetCaption::Attach(text->object(), text, caption);
    o->AddComponent<eng::Button>()->onClick.Add(std::move(click));
    return o;
  };
  // The service buttons, shown with either menu (their order is the one the store channels keep).
  for (int i = 0; i < 5; ++i)
    hud.commonButtons.push_back(row(kServiceButtons[i].name, {-600, 200.f - 90.f * static_cast<float>(i)},
                                    kServiceButtons[i].sprite, kServiceButtons[i].caption,
                                    [&hud, i] { hud.BtnClick(i + 1); }));
  // The title options' own rows and the in-game pause menu's.
  hud.menuButtons.push_back(row("Logout", {600, 120}, "Sprites/ButtonLogout", "HUD_BTN_LOGOUT",
                                [&hud] { hud.ShowConfirmDialog(2); }));
  hud.menuButtons.push_back(row("DeleteAccount", {600, 30}, "Sprites/ButtonDelete", "HUD_BTN_DELETE_ACCOUNT",
                                [&hud] { hud.ShowConfirmDialog(3); }));
  hud.pauseButtons.push_back(
      row("Quit", {600, 120}, "Sprites/ButtonQuit", "HUD_BTN_QUIT", [&hud] { hud.ShowConfirmDialog(1); }));
  for (eng::Object* b : hud.menuButtons) b->SetActive(false);
  for (eng::Object* b : hud.pauseButtons) b->SetActive(false);
  // The developer's GM button (shown only with the developer switch).
  hud.gmTestButtons.push_back(
      row("GM", {600, -120}, "Sprites/ButtonGM", "HUD_BTN_GM", [&hud] { hud.OnButtonGMClick(); }));
  // The guide arrow the play guide points at the screen's items with (hidden until it does): the
  // place the guide gives it, and its picture, a yellow key cap with the arrow's head, which the
  // HUD stands beside the line or button the arrow names.
  eng::Object* arrow = element("GuideArrow", screen, {0, 0}, {56, 56});
  hud.guideArrow = &eng::RectTransformOf(arrow);
  arrow->SetActive(false);
  eng::Object* pointer = element("GuidePointer", screen, {0, 0}, {40, 40});
  auto* pointer_image = pointer->AddComponent<eng::Image>();
  pointer_image->SetColor({1.f, 0.85f, 0.2f, 1.f});
  pointer_image->SetRaycastTarget(false);
  auto* head = element("Head", pointer, {0, 0}, {40, 40})->AddComponent<eng::RichText>();
  head->SetFontSize(28);
  head->SetAlignment(eng::TextAnchor::Center);
  head->SetColor({0.15f, 0.12f, 0.05f, 1.f});
  head->SetRaycastTarget(false);
  hud.guidePointer = &eng::RectTransformOf(pointer);
  pointer->SetActive(false);
  hud.pause_screen = screen;
  screen->SetActive(false);
}

// The title's service buttons, down the right edge: "Forum", "StrategyTools", "QGroup", "Notice"
// and customer service. Hidden until the file select shows them.
inline void BuildTitleButtons(eng::Engine& e, TVHudLogic& hud, eng::Object* parent) {
  eng::Object* root = e.CreateObject("TitleButtons", &parent->transform());
  eng::RectTransform& full = eng::RectTransformOf(root);
  full.SetAnchors({0, 0}, {1, 1});
  full.SetSizeDelta({0, 0});
  root->AddComponent<UISafeArea>();  // the buttons keep clear of a notch or cut-out
  float y = -60;
  for (int i = 0; i < 5; ++i) {
    eng::Object* o = e.CreateObject(kServiceButtons[i].name, &root->transform());
    eng::RectTransform& rt = eng::RectTransformOf(o);
    rt.SetAnchors({1, 1}, {1, 1});
    rt.SetSizeDelta({64, 64});
    rt.SetAnchoredPosition({-60, y});
    y -= 84;
    auto* image = o->AddComponent<eng::Image>();
    image->SetSpriteByName(kServiceButtons[i].sprite);
    image->SetColor(kHudButtonColour);
    // Its caption under it, in the gap before the next button.
    eng::Object* label = e.CreateObject("Label", &o->transform());
    eng::RectTransform& label_rt = eng::RectTransformOf(label);
    label_rt.SetAnchoredPosition({0, -42});
    label_rt.SetSizeDelta({120, 20});
    auto* text = label->AddComponent<eng::RichText>();
    text->SetFontSize(16);
    text->SetAlignment(eng::TextAnchor::Center);
    text->SetRaycastTarget(false);
    SheetCaption::Attach(label, text, kServiceButtons[i].caption);
    o->AddComponent<eng::Button>()->onClick.Add([&hud, i] { hud.BtnClick(i + 1); });
  }
  hud.titleButtons = root;
}

// The master HUD: its canvas (sorted over the game, and over the menus while the pause screen or the
// service buttons are up) with the alpha of the whole HUD, the pause screen, the title's service
// buttons and, over everything of the HUD, the full-screen fader every room change fades through.
inline TVHudLogic& BuildMasterHud(eng::Engine& e, DirectorLogic& director) {
  eng::Object* root = e.CreateObject("TVHud");
  root->SetActive(false);  // its scene data before it wakes
  auto* hud = root->AddComponent<TVHudLogic>();
  eng::Object* canvas_object = e.CreateObject("HudCanvas", &root->transform());
  hud->canvas = canvas_object->AddComponent<eng::Canvas>();
  hud->canvas->SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
  // Laid out on a 1280 x 720 reference that shrinks to fit any screen, whatever its shape.
  auto* scaler = canvas_object->AddComponent<eng::CanvasScaler>();
  scaler->SetUiScaleMode(eng::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1280, 720});
  scaler->SetScreenMatchMode(eng::CanvasScaler::ScreenMatchMode::Shrink);
  hud->_master_canvas_group = canvas_object->AddComponent<eng::CanvasGroup>();
  BuildPauseScreen(e, *hud, director, canvas_object);
  BuildTitleButtons(e, *hud, canvas_object);
  eng::Object* fader = e.CreateObject("ScreenFader", &canvas_object->transform());
  eng::RectTransform& full = eng::RectTransformOf(fader);
  full.SetAnchors({0, 0}, {1, 1});
  full.SetSizeDelta({0, 0});
  auto* black = fader->AddComponent<eng::Image>();
  black->SetColor(eng::Color::Black());
  black->SetRaycastTarget(false);  // a black screen still lets the taps through
  hud->_screen_fader = fader;
  root->SetActive(true);
  return *hud;
}

inline void BuildMainScene(eng::Engine& e) {
  publisher::RegisterPublisherServices();  // the platform's hooks, before the hero loads the settings
  port::EnsurePortManager(e);              // the port manager first (it lives across scenes)
  app::RegisterDevTools(e);                // the developer tools' links and templates
  e.CreateObject("Main");
  // The log file hears the quit notice there: its held writer is closed and its hook removed.
  e.CreateObject("LogcatFile")->AddComponent<LogcatFile>();
  // The director wakes with its input snapshot and its three speech bubbles in place; the script
  // actions it pools are registered first.
  eng::Object* director = e.CreateObject("Director");
  director->SetActive(false);
  // The input snapshot comes first: it refreshes before the director's frame step reads it, so a
  // press the director uses up (silences) no longer reaches the player.
  auto* control = director->AddComponent<ControlAdapter>();
  auto* director_logic = director->AddComponent<DirectorLogic>();
  director_logic->control = control;
  // The script actions the director pools, and the speech bubbles it hands out.
  script::RegisterScriptActionTemplates(e);
  const auto bubbles = script::BuildDialoguerCanvas(e);
  director_logic->dialoguer0 = bubbles[0];
  director_logic->dialoguer1 = bubbles[1];
  director_logic->dialoguer2 = bubbles[2];
  director->SetActive(true);
  e.CreateObject("SoundGenerator")->AddComponent<SoundGenerator>();
  e.CreateObject("LightEngine")->AddComponent<LightEngine>();
  e.CreateObject("ParticleGenerator")->AddComponent<ParticleGenerator>();
  e.CreateObject("JuiceEngine")->AddComponent<JuiceEngine>();
  auto* covers = e.CreateObject("ScreenCovers")->AddComponent<ScreenCoversLogic>();
  covers->_dummy_sprite_palette =
      e.CreateObject("DummyAvatar", &covers->transform())->AddComponent<DPSpritePalette>();

  e.CreateObject("MapDisplay")->AddComponent<MapNameLogic>();
  e.CreateObject("AdditionalMapDisplay")->AddComponent<MapNameLogic>();
  e.CreateObject("LevelNameDisplay")->AddComponent<LevelNameLogic>();

  BuildMasterHud(e, *QM2::director);
  port::BuildHudCloudScene(e, *QM2::tv_hud);  // the confirm dialog, the cloud-save screen and the mask
  e.Service<eng::EventSystem>();              // taps on the pause screen's links and the page buttons
  port::BlockTouchesBehindPanels(e);          // nothing behind an open panel takes a tap
  {
    // The map and, over its view, the drag area that records the finger's steps the map pans by:
    // the pad's Map layout shows it while the map is open.
    auto* mini_map = e.CreateObject("MiniMap")->AddComponent<MiniMap>();
    // The world map's hero marker takes the hero's palette once it has art (no palette texture
    // yet: it draws in its own colour).
    if (mini_map->worldPlayer) mini_map->worldPlayer->object()->AddComponent<DPSpritePaletteUI>();
    eng::Object* drag = e.CreateObject("MapScrool", &mini_map->viewRoot()->transform());
    eng::RectTransform& area = eng::RectTransformOf(drag);
    area.SetAnchors({0, 0}, {1, 1});
    area.SetSizeDelta({0, 0});
    drag->AddComponent<eng::Image>()->SetColor({0, 0, 0, 0});  // takes the touches, draws nothing
    drag->AddComponent<MapScrool>();
    QM2::director->mapScrool = drag;
    drag->SetActive(false);
    // Over the world map, at its top right: the marker panel's entry button (it shows itself while
    // the world map is open and the panel is not; confirm presses it at the desk).
    eng::Object* entry = e.CreateObject("MapTipEnterBtn", &mini_map->viewRoot()->transform());
    entry->SetActive(false);  // its scene data before it wakes
    eng::RectTransform& at = eng::RectTransformOf(entry);
    at.SetAnchors({1, 1}, {1, 1});
    at.SetSizeDelta({112, 112});
    at.SetAnchoredPosition({-100, -100});
    auto* icon = entry->AddComponent<eng::Image>();
    icon->SetSpriteByName("Sprites/ButtonMapTip");
    icon->SetColor(kHudButtonColour);
    eng::Object* caption = e.CreateObject("Label", &entry->transform());
    eng::RectTransform& caption_at = eng::RectTransformOf(caption);
    caption_at.SetSizeDelta({220, 40});
    caption_at.SetAnchoredPosition({0, -80});
    auto* label = caption->AddComponent<eng::RichText>();
    label->SetFontSize(30);
    label->SetAlignment(eng::TextAnchor::Center);
    label->SetRaycastTarget(false);
    label->SetText("标记");
    auto* enter = entry->AddComponent<MapTip_EnterBtn>();
    enter->BtnOpenView = entry->AddComponent<eng::Button>();
    entry->SetActive(true);
  }
  e.CreateObject("AspectAdjuster")->AddComponent<AspectAdjuster>();
  e.CreateObject("PlayGuide")->AddComponent<PlayGuideManager>();
  ScreenShotCapture::BuildCameraButton(e);  // the camera button and its flash
  e.CreateObject("FishingGame")->AddComponent<FishingGameLogic>();
  e.CreateObject("HeartHud")->AddComponent<HeartHudLogic>();
  e.CreateObject("StaminaHud")->AddComponent<StaminaHudLogic>();
  e.CreateObject("MessageFeed")->AddComponent<DisplayMessagesLogic>();
  e.CreateObject("ThingWheel")->AddComponent<ThingWheelLogic>();
  e.CreateObject("GameBoard")->AddComponent<GameBoardLogic>();
  e.CreateObject("MoneyScreenHud")->AddComponent<MoneyScreenHudLogic>();
  eng::Object* cam = e.CreateObject("MainCam");
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<eng::Camera2D>()->SetAsMain();
  cam->AddComponent<CameraLogic>();
  cam->AddComponent<CameraLowRender>();     // camera: the developer switch's reduced-resolution target
  cam->AddComponent<eng::AudioListener>();  // positional sounds are heard from the camera
  app::BuildDevOverlays(e, cam->GetComponent<eng::Camera2D>());
  {
    // The console's scene leftovers stand under its initializer, which removes them at start-up.
    eng::Object* leftovers = e.CreateObject("ConsoleInitializer");
    leftovers->AddComponent<ConsoleInitializer>();
    e.CreateObject("ConsoleNamedKeyBugFix", &leftovers->transform())->AddComponent<ConsoleNamedKeyBugFix>();
  }
  QM2::gui_camera = e.CreateObject("GUICamera")->AddComponent<eng::Camera2D>();  // the HUD's own camera
  // The HUD camera draws over the main one from a place of its own, far from every room.
  QM2::gui_camera->transform().SetPosition({-1000, 1000, -10});
  QM2::gui_camera->SetDepth(1);
  QM2::gui_camera->SetOrthographicSize(11.25f);
  auto* gui_fitter = QM2::gui_camera->object()->AddComponent<GuiAspectFitter>();  // wider on narrow screens
  gui_fitter->guiCam = QM2::gui_camera;
  gui_fitter->TargetScale = 11.25f;
  // pause menu: the menu, its item grid, the sub-command list, the photo viewer and store (HUD camera)
  ui::BuildPauseMenu(e);
  level::RegisterLevelContent(e);
  world::RegisterWorldContent(e);
  ui::RegisterUiContent(e);
  e.CreateObject("ItemGenerator")->AddComponent<ItemGenerator>();  // the spawn hub, before the level builder
  RegisterPlacedWorldObjects(e);
  RegisterLiftableContent(e);  // the liftable template ("Liftable"), before the builder pools it
  // HUD pieces: the hearts, the stamina bar, the tool HUD and the wheel stand under the HUD camera
  // (the hearts' resting scale is 1.5).
  for (eng::Transform* piece : {&QM2::hud_heart->transform(), &QM2::hud_stamina->transform(),
                                &QM2::thing_wheel->transform(), QM2::thing_wheel->toolHud})
    piece->SetParent(&QM2::gui_camera->transform(), false);
  QM2::hud_heart->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
  // notices: the minigame board stands at the HUD camera's centre; the message feed hangs from an
  // anchor right of the view, so that its notices rest at the right edge
  QM2::game_board->transform().SetParent(&QM2::gui_camera->transform(), false);
  QM2::game_board->transform().SetLocalPosition({0.f, 0.f, 10.f});
  eng::Object* feed_anchor = e.CreateObject("MessageFeedAnchor", &QM2::gui_camera->transform());
  feed_anchor->transform().SetLocalPosition({36.f, 0.f, 0.f});
  QM2::display_messages->transform().SetParent(&feed_anchor->transform(), false);
  QM2::display_messages->transform().SetLocalPosition({0.f, 0.f, 10.f});
  // camera: the zoom button's icon, off screen until the gameplay HUD comes on
  eng::Object* cam_hud = e.CreateObject("CamHud", &QM2::gui_camera->transform());
  // The picture sits on a child: a refused press shakes it about the icon's place and a taken one
  // wobbles it there (a shake of the icon itself would end at the HUD camera's centre).
  e.CreateObject("Icon", &cam_hud->transform())
      ->AddComponent<eng::SpriteRenderer>()
      ->SetSortingLayerName("ui_elements");
  cam_hud->AddComponent<CamHudLogic>();
  CamHudLogic::OnScreen(false);
  // camera: the screen covers sit in front of the HUD camera
  covers->transform().SetParent(&QM2::gui_camera->transform(), false);
  FillSpriteLib(e, *e.CreateObject("SpriteLib")->AddComponent<SpriteLib>());  // QM2::sprite_lib
  {
    // The one save point rooms place: its floor glow and the book hovering above it (placeholder
    // pictures of the sprite table), set before the circle takes them.
    eng::Object* circle = e.CreateObject("SaveCircle");
    auto picture = [&](const char* name, const char* sprite, eng::Vec3 at) {
      eng::Object* o = e.CreateObject(name, &circle->transform());
      o->transform().SetLocalPosition(at);
      auto* sr = o->AddComponent<eng::SpriteRenderer>();
      sr->SetSprite(e.Service<eng::RenderSystem>().GetSprite(sprite));
      return sr;
    };
    eng::SpriteRenderer* floor = picture("SaveCircleFloor", "save_circle/floor", {0, -0.45f, 0});
    eng::SpriteRenderer* book = picture("SaveCircleBook", "save_circle/book", {0, 0.6f, 0});
    // The book's spin and save clips (Anim/save_circle.json): the save clip's events sound, flash
    // and show the saved message through the circle.
    auto* book_anim = book->object()->AddComponent<eng::Animator>();
    book_anim->SetController("save_circle");
    book->object()->AddComponent<SpriteEventScript>();
    auto* logic = circle->AddComponent<SaveCircleLogic>();
    logic->animator = book_anim;
    logic->floor_light_sprite = floor;
    logic->book_sprite = book;
    logic->_book_transform = &book->transform();
  }
  auto* builder = e.CreateObject("LevelBuilder")->AddComponent<LevelBuildLogic>();
  // The foe set-up table and the templates of foes, bosses, characters and the tester.
  RegisterCreatureFoes(e, builder->enemy_kinds);
  RegisterMachineFoes(e, builder->enemy_kinds);
  RegisterFirstGenBosses(e, builder->enemy_kinds);
  RegisterSecondGenBosses(e, builder->enemy_kinds);
  RegisterTownContent(e, builder->enemy_kinds);
  TesterLogic::Register(e, builder->enemy_kinds);
  // A wrecker grenade's pulse hit is the wrecker's record (the machine foes sit above the fruits).
  FruitLogic::record_wrecker_shock = [](float game_time) {
    WreckerLogic::PREV_VIZU_EMP_SHOCK_TIME = game_time;
  };

  // The player last: its interaction probe is a child made first.
  BuildVizu(e);
  if (TestMgr::DeveloperBuild()) app::BuildDevPanels(e);  // the developer build's tool panels
}

// The boot scene: the start-up splash on a black screen with the game's name, the boot component
// that loads the main scene, and the port manager (it lives on across the scenes). The splash
// waits for the publisher SDK's initialisation, shows the name for 3.5 s and then loads the main
// scene.
inline void BuildBootScene(eng::Engine& e) {
  publisher::RegisterPublisherServices();
  port::EnsurePortManager(e);
  eng::Object* cam = e.CreateObject("BootCam");
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<eng::Camera2D>()->SetAsMain();
  eng::Object* splash = e.CreateObject("Splash");
  auto* canvas = splash->AddComponent<eng::Canvas>();
  canvas->SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(200);
  auto rect = [&e](const char* name, eng::Object* parent, eng::Vec2 pos, eng::Vec2 size) {
    eng::Object* o = e.CreateObject(name, &parent->transform());
    eng::RectTransform& rt = eng::RectTransformOf(o);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return o;
  };
  eng::Object* back = rect("Back", splash, {0, 0}, {8000, 8000});
  back->AddComponent<eng::Image>()->SetColor(eng::Color::Black());
  eng::Object* logos = rect("Logos", splash, {0, 0}, {1400, 400});
  auto* title = rect("Title", logos, {0, 40}, {1400, 160})->AddComponent<eng::RichText>();
  title->SetFontSize(96);
  title->SetAlignment(eng::TextAnchor::Center);
  title->SetText("Quillmere");
  auto* line = rect("Line", logos, {0, -90}, {1400, 60})->AddComponent<eng::RichText>();
  line->SetFontSize(30);
  line->SetAlignment(eng::TextAnchor::Center);
  line->SetText("<#7bb4c8>A tale of Vizu</color>");
  logos->SetActive(false);
  eng::Object* accept = rect("AcceptPanel", splash, {0, -300}, {900, 60});
  auto* waiting = accept->AddComponent<eng::RichText>();
  waiting->SetFontSize(26);
  waiting->SetAlignment(eng::TextAnchor::Center);
  waiting->SetText("...");
  // A wheel turning beside the dots while the platform's SDK starts up.
  eng::Object* spinner = rect("Spinner", accept, {0, 60}, {48, 48});
  auto* wheel = spinner->AddComponent<eng::Image>();
  wheel->SetSpriteByName("Sprites/Spinner");
  wheel->SetColor({0.48f, 0.71f, 0.78f, 1.f});
  wheel->SetRaycastTarget(false);
  spinner->AddComponent<SpinScript>();
  auto* boot = splash->AddComponent<GameBootUpLogic>();
  auto* logic = splash->AddComponent<SplashLogoLogic>();
  logic->bootUpLogic = boot;
  logic->_acceptPanel = accept;
  logic->showLogos = logos->AddComponent<eng::Animator>();
  logic->showStartEvents.push_back([h = eng::Handle(logos)] {
    if (eng::Object* o = h.get()) o->SetActive(true);
  });
  logic->showEndEvents.push_back([h = eng::Handle(logos)] {
    if (eng::Object* o = h.get()) o->SetActive(false);
  });

  // The agreement dialog: hidden until something shows it; its buttons are bound here.
  eng::Object* eula = rect("EulaDialog", splash, {0, 0}, {1100, 620});
  eula->AddComponent<eng::Image>()->SetColor({0.1f, 0.11f, 0.15f, 0.96f});
  auto* dialog = eula->AddComponent<EulaDialog>();
  dialog->serviceTermTitle = "服务条款";
  dialog->privacyPolicyTitle = "隐私政策";
  auto* eula_text = rect("Text", eula, {0, 120}, {1000, 240})->AddComponent<eng::RichText>();
  eula_text->SetFontSize(30);
  eula_text->SetAlignment(eng::TextAnchor::Center);
  // The two titles link to the terms page (one address serves both) when the setting gives one; a
  // click on a link opens it.
  const std::string& terms = PublisherSettings::Get().terms_url;
  auto linked = [&terms](const char* title) {
    return terms.empty() ? std::string(title) : "<link=\"" + terms + "\">" + title + "</link>";
  };
  eula_text->SetText("请阅读并同意" + linked("《服务条款》") + "与" + linked("《隐私政策》"));
  eula_text->object()->AddComponent<RichTextClickURL>()->text = eula_text;
  auto button = [&](const char* name, eng::Vec2 pos, const char* text, std::function<void()> click) {
    eng::Object* b = rect(name, eula, pos, {300, 80});
    b->AddComponent<eng::Image>()->SetColor({0.32f, 0.36f, 0.46f, 1});
    auto* label = rect("Label", b, {0, 0}, {300, 80})->AddComponent<eng::RichText>();
    label->SetFontSize(30);
    label->SetAlignment(eng::TextAnchor::Center);
    label->SetRaycastTarget(false);
    label->SetText(text);
    b->AddComponent<eng::Button>()->onClick.Add(std::move(click));
  };
  button("ServiceTerm", {-170, -40}, "服务条款", [] { EulaDialog::OnServiceTermPressed(); });
  button("PrivacyPolicy", {170, -40}, "隐私政策", [] { EulaDialog::OnPrivacyPolicyPressed(); });
  button("Disagree", {-170, -200}, "不同意", [] { EulaDialog::DisagreeEura(); });
  button("Agree", {170, -200}, "同意", [h = eng::Ref<eng::Component>(dialog)] {
    if (auto* d = static_cast<EulaDialog*>(h.get())) d->AgreeEula();
  });
  eula->SetActive(false);
}

// The loading scene the boot passes through on its way to the main scene: the loading picture
// (a placeholder of the sprite table, wider than the screens are tall) on a black screen, fitted
// by LoadScreen to cover the whole screen.
inline void BuildLoadScreenScene(eng::Engine& e) {
  eng::Object* cam = e.CreateObject("LoadScreenCam");
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<eng::Camera2D>()->SetAsMain();
  eng::Object* root = e.CreateObject(GameBootUpLogic::kLoadingScene);
  auto* canvas = root->AddComponent<eng::Canvas>();
  canvas->SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(200);
  eng::Object* picture = e.CreateObject("LoadingPicture", &root->transform());
  auto* image = picture->AddComponent<eng::Image>();
  image->SetSpriteByName("Sprites/LoadScreen");
  image->SetColor({0.11f, 0.13f, 0.19f, 1.f});  // the placeholder's slate, until the art comes
  image->SetRaycastTarget(false);
  eng::RectTransform& rt = eng::RectTransformOf(picture);
  const eng::Rect px = image->sprite() ? image->sprite()->rect : eng::Rect{0, 0, 480, 270};
  rt.SetSizeDelta({px.w, px.h});
  // The picture's words, part of it (they scale with it).
  eng::Object* words = e.CreateObject("Words", &picture->transform());
  eng::RectTransformOf(words).SetSizeDelta({px.w, 40});
  auto* text = words->AddComponent<eng::RichText>();
  text->SetFontSize(16);
  text->SetAlignment(eng::TextAnchor::Center);
  text->SetRaycastTarget(false);
  text->SetText("<#7bb4c8>Quillmere</color>");
  root->AddComponent<LoadScreen>()->image = &rt;
}

}  // namespace qm
