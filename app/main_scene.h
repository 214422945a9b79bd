#pragma once
// The main scene's objects, in creation order. The game's code does not order its services; the
// scene does: the director and the audio service are created before the player component, whose
// creation runs the hub's start-up (QM2::Initialize, which finds the three name displays by their
// object names) and then loads every table (which uses the director and the audio service).
#include "core/scene_loader.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/rich_text.h"
#include "level/level_build_logic.h"
#include "level/level_content.h"
#include "physics_combat/item_generator.h"
#include "player/control_adapter.h"
#include "player/vizu_interacter.h"
#include "player/vizu_logic_one.h"
#include "port/tv_hud_logic.h"
#include "script/director_logic.h"
#include "ui/game_board_logic.h"
#include "ui/heart_hud_logic.h"
#include "ui/level_name_logic.h"
#include "ui/map_name_logic.h"
#include "ui/menu_logic.h"
#include "ui/stamina_hud_logic.h"
#include "ui/thing_wheel_logic.h"
#include "world/makeshift_owp_logic.h"

namespace qm {

inline void BuildMainScene(eng::Engine& e) {
  e.CreateObject("Main");
  eng::Object* director = e.CreateObject("Director");
  director->AddComponent<DirectorLogic>()->control = director->AddComponent<ControlAdapter>();
  e.CreateObject("SoundGenerator")->AddComponent<SoundGenerator>();
  e.CreateObject("LightEngine")->AddComponent<LightEngine>();
  e.CreateObject("ParticleGenerator")->AddComponent<ParticleGenerator>();
  e.CreateObject("JuiceEngine")->AddComponent<JuiceEngine>();

  e.CreateObject("MapDisplay")->AddComponent<MapNameLogic>();
  e.CreateObject("AdditionalMapDisplay")->AddComponent<MapNameLogic>();
  e.CreateObject("LevelNameDisplay")->AddComponent<LevelNameLogic>();

  e.CreateObject("TVHud")->AddComponent<TVHudLogic>();
  e.CreateObject("HeartHud")->AddComponent<HeartHudLogic>();
  e.CreateObject("StaminaHud")->AddComponent<StaminaHudLogic>();
  e.CreateObject("ThingWheel")->AddComponent<ThingWheelLogic>();
  e.CreateObject("PauseMenu")->AddComponent<MenuLogic>();
  e.CreateObject("GameBoard")->AddComponent<GameBoardLogic>();
  eng::Object* cam = e.CreateObject("MainCam");
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<eng::Camera2D>()->SetAsMain();
  cam->AddComponent<CameraLogic>();
  level::RegisterLevelContent(e);
  world::RegisterMakeShiftOWPContent(e);
  e.CreateObject("ItemGenerator")->AddComponent<ItemGenerator>();  // the spawn hub, before the level builder
  e.CreateObject("LevelBuilder")->AddComponent<LevelBuildLogic>();

  // The player last: its interaction probe is a child made first.
  eng::Object* vizu = e.CreateObject("Vizu");
  vizu->SetTag("Player");
  e.CreateObject("Interacter", &vizu->transform())->AddComponent<VizuInteracter>();
  vizu->AddComponent<VizuLogicOne>();
}

// The minimal boot scene: a blinking label that leads into the main scene.
inline void BuildBootScene(eng::Engine& e) {
  eng::Object* loader = e.CreateObject("SceneLoader");
  auto* label = e.CreateObject("LoadingText", &loader->transform())->AddComponent<eng::RichText>();
  loader->AddComponent<SceneLoader>()->text_field = label;
}

}  // namespace qm
