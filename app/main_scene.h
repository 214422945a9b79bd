#pragma once
// The main scene's objects, in creation order. The game's code does not order its services; the
// scene does: the director and the audio service are created before the player component, whose
// creation runs the hub's start-up (QM2::Initialize, which finds the three name displays by their
// object names) and then loads every table (which uses the director and the audio service).
#include "bosses/first_gen/first_gen_bosses.h"
#include "bosses/second_gen/second_gen_bosses.h"
#include "core/scene_loader.h"
#include "core/sprite_lib.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "effects/particle_generator.h"
#include "effects/screen_covers_logic.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/rich_text.h"
#include "foes/creatures/creature_foes.h"
#include "foes/machines/machine_foes.h"
#include "foes/machines/wrecker_logic.h"
#include "level/level_build_logic.h"
#include "level/level_content.h"
#include "physics_combat/fruit_logic.h"
#include "physics_combat/item_generator.h"
#include "player/control_adapter.h"
#include "player/vizu_interacter.h"
#include "engine/render/renderer.h"
#include "ui/display_messages_logic.h"
#include "player/vizu_logic_one.h"
#include "player/vizu_tool_objects.h"
#include "port/tester_logic.h"
#include "port/tv_hud_logic.h"
#include "script/director_logic.h"
#include "town/town_content.h"
#include "ui/game_board_logic.h"
#include "ui/heart_hud_logic.h"
#include "ui/level_name_logic.h"
#include "ui/map_name_logic.h"
#include "ui/menu_logic.h"
#include "ui/stamina_hud_logic.h"
#include "ui/thing_wheel_logic.h"
#include "ui/ui_content.h"
#include "world/liftable_content.h"
#include "world/placed_world_content.h"
#include "world/save_circle_logic.h"
#include "world/world_content.h"
#include "world/makeshift_owp_logic.h"

namespace qm {

// The shared sprite arrays hold the scene's pictures by number. The game has no art of its own, so
// each slot is the render system's placeholder picture named after its array and number; the
// counts cover every number the rooms, items and tables name.
inline void FillSpriteLib(eng::Engine& e, SpriteLib& lib) {
  const struct {
    SpriteLib::Sprites* set;
    const char* name;
    int count;
  } arrays[] = {
      {&lib.all_item_sprites, "item", 512},        {&lib.carcass_sprites, "carcass", 128},
      {&lib.custom_particles, "particle", 128},    {&lib.door_sprites, "door", 64},
      {&lib.hud_sprites, "hud", 128},              {&lib.liftable_sprites, "liftable", 128},
      {&lib.projectile_sprites, "projectile", 128}, {&lib.puzzle_sprites, "puzzle", 128},
      {&lib.q1_tiles, "q1_tile", 256},             {&lib.mobile_additional, "mobile", 64},
  };
  for (const auto& a : arrays) {
    a.set->clear();
    for (int i = 0; i < a.count; ++i)
      a.set->push_back(e.Service<eng::RenderSystem>().GetSprite(std::string(a.name) + "_sprites/" + std::to_string(i)));
  }
}

inline void BuildMainScene(eng::Engine& e) {
  e.CreateObject("Main");
  eng::Object* director = e.CreateObject("Director");
  director->AddComponent<DirectorLogic>()->control = director->AddComponent<ControlAdapter>();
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

  e.CreateObject("TVHud")->AddComponent<TVHudLogic>();
  e.CreateObject("HeartHud")->AddComponent<HeartHudLogic>();
  e.CreateObject("StaminaHud")->AddComponent<StaminaHudLogic>();
  e.CreateObject("MessageFeed")->AddComponent<DisplayMessagesLogic>();
  e.CreateObject("ThingWheel")->AddComponent<ThingWheelLogic>();
  auto* menu = e.CreateObject("PauseMenu")->AddComponent<MenuLogic>();
  menu->_avatar_palette = e.CreateObject("MenuAvatar", &menu->transform())->AddComponent<DPSpritePalette>();
  e.CreateObject("GameBoard")->AddComponent<GameBoardLogic>();
  eng::Object* cam = e.CreateObject("MainCam");
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<eng::Camera2D>()->SetAsMain();
  cam->AddComponent<CameraLogic>();
  level::RegisterLevelContent(e);
  world::RegisterWorldContent(e);
  ui::RegisterUiContent(e);
  e.CreateObject("ItemGenerator")->AddComponent<ItemGenerator>();  // the spawn hub, before the level builder
  RegisterPlacedWorldObjects(e);
  RegisterLiftableContent(e);  // the liftable template ("Liftable"), before the builder pools it
  FillSpriteLib(e, *e.CreateObject("SpriteLib")->AddComponent<SpriteLib>());  // QM2::sprite_lib
  e.CreateObject("SaveCircle")->AddComponent<SaveCircleLogic>();  // the one save point rooms place
  auto* builder = e.CreateObject("LevelBuilder")->AddComponent<LevelBuildLogic>();
  // The foe set-up table and the templates of foes, bosses, characters and the tester.
  RegisterCreatureFoes(e, builder->enemy_kinds);
  RegisterMachineFoes(e, builder->enemy_kinds);
  RegisterFirstGenBosses(e, builder->enemy_kinds);
  RegisterSecondGenBosses(e, builder->enemy_kinds);
  RegisterTownContent(e, builder->enemy_kinds);
  TesterLogic::Register(e, builder->enemy_kinds);
  // A wrecker grenade's pulse hit is the wrecker's record (the machine foes sit above the fruits).
  FruitLogic::record_wrecker_shock = [](float game_time) { WreckerLogic::PREV_VIZU_EMP_SHOCK_TIME = game_time; };

  // The player last: its interaction probe is a child made first.
  eng::Object* vizu = e.CreateObject("Vizu");
  vizu->SetTag("Player");
  eng::Object* probe = e.CreateObject("Interacter", &vizu->transform());
  e.CreateObject("InteractSign", &probe->transform())->AddComponent<eng::SpriteRenderer>();
  probe->AddComponent<VizuInteracter>();
  vizu->AddComponent<VizuLogicOne>();
  BuildVizuToolObjects(e, *vizu->GetComponent<VizuLogicOne>());  // lamp, lure, sling path
}

// The minimal boot scene: a blinking label that leads into the main scene.
inline void BuildBootScene(eng::Engine& e) {
  eng::Object* loader = e.CreateObject("SceneLoader");
  auto* label = e.CreateObject("LoadingText", &loader->transform())->AddComponent<eng::RichText>();
  loader->AddComponent<SceneLoader>()->text_field = label;
}

}  // namespace qm
