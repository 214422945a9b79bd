// The developer keys of the input snapshot: time scale, free movement and spawns, multi-touch
// shortcuts and lighting. Only the developer build's input refresh runs them (TestMgr::DeveloperBuild);
// nothing in the released game reaches them.
#include "player/control_adapter.h"

#include <string>

#include "core/game_enums.h"
#include "core/qm2.h"
#include "core/services.h"
#include "effects/light_engine.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/light.h"
#include "player/vizu_interacter.h"
#include "port/debug_texter.h"
#include "ui/heart_hud_logic.h"

namespace {

// The offset is added to the transform as it stands, with no collision test and no scaling by
// frame time. Without a hero or a transform the call does nothing.
void MoveHero(eng::Vec3 by) {
  if (IVizuScript* v = QM2::vizu_script)
    if (eng::Transform* t = v->GetTransform()) t->SetPosition(t->position() + by);
}

// A missing hero, transform or level builder drops the request. The object appears 2 units above
// the hero's position, not inside the body.
void SpawnAboveHero(LevelBuildLogic_RUNTIME_OBJ kind) {
  IVizuScript* v = QM2::vizu_script;
  if (!v || !QM2::services.level_builder || !v->GetTransform()) return;
  QM2::services.level_builder->CreateObjectAtRuntime(
      kind, v->GetTransform()->position() + eng::Vec3{0.f, 2.f, 0.f}, DIRECTION::NONE);
}

// The health is written straight into the stats, so the heart display has to be told here as well.
void SetHeroHp(bool full) {
  VizuInteracter* probe = QM2::vizu_interacter;
  if (!probe) return;
  probe->stats.hp = full ? probe->stats.max_hp : probe->stats.max_hp / 2;
  if (QM2::hud_heart) QM2::hud_heart->J_UpdateHealth(probe->stats.hp, probe->stats.max_hp, false, false);
}

}  // namespace

// Sprint and crouch together are the chord, and the first pad direction that matches wins. Up
// twice from 1 gives 4, then down gives 2. From 0, up and down leave 0, since they only multiply;
// right is the way back to 1.
void ControlAdapter::_DebugTimeAbility() {
  if (!(SPRINT_HELD && CROUCH_HELD)) return;
  float& scale = eng::time().timeScale;
  const float before = scale;
  if (DPAD_R_PRESSED) {
    if (scale != 1.f) scale = 1.f;
  } else if (DPAD_L_PRESSED) {
    if (scale != 0.f) scale = 0.f;
  } else if (DPAD_U_PRESSED) {
    scale *= 2.f;
  } else if (DPAD_D_PRESSED) {
    scale *= 0.5f;
  }
  if (scale != before) eng::Log::Info("NEW TIME: = " + std::to_string(scale), "ControlAdapter");
}

void ControlAdapter::_DebugPowers() {
  if (CROUCH_HELD) {
    if (ALT_TOOL_PRESSED) DebugTexter::Clear();
    if (ATTACK_PRESSED) debug_display_messages_allowed = !debug_display_messages_allowed;
  }
  // The moves below need a paused game: the hero's own update returns early then, so neither
  // gravity nor a collision move works against them.
  if (!QM2::game_paused) return;
  if (CAM_PRESSED && !IsControlStickDeadZone(0.05f, true))
    MoveHero({0.05f * LEFT_RIGHT_AXIS, 0.05f * UP_DOWN_AXIS, 0.f});
  if (!CROUCH_HELD) return;
  // With crouch held and the camera button pressed, this adds to the fine step above: a full tilt
  // moves 0.05 + 0.5 = 0.55 in that frame.
  if (!IsControlStickDeadZone(0.2f, true)) MoveHero({0.5f * LEFT_RIGHT_AXIS, 0.5f * UP_DOWN_AXIS, 0.f});
  if (DPAD_D_PRESSED) MoveHero({0.f, -5.f, 0.f});
  if (DPAD_U_PRESSED) MoveHero({0.f, 5.f, 0.f});
  if (DPAD_L_PRESSED) MoveHero({-5.f, 0.f, 0.f});
  if (DPAD_R_PRESSED) MoveHero({5.f, 0.f, 0.f});
  if (TOOL_PRESSED) SpawnAboveHero(LevelBuildLogic_RUNTIME_OBJ::Q1_WOOD_S);
  if (JUMP_PRESSED) SpawnAboveHero(LevelBuildLogic_RUNTIME_OBJ::TEST_BATTERY);
  // The same press has already cleared the debug text above, because crouch is held here too.
  if (ALT_TOOL_PRESSED && QM2::vizu_script) QM2::vizu_script->DebugCommand(7);
}

void ControlAdapter::_DebugMasterAbilities() {
  // At least four fingers must be down. The chain below then runs one action a frame, the earliest
  // in order if several buttons are pressed.
  if (!_input || _input->devices().touchCount() <= 3) return;
  if (GRAB_PRESSED) {
    QM2::LoadLevel("test_room_multi", 0, {}, false, 1.f, false, false);
  } else if (CAM_PRESSED) {
    QM2::LoadLevel("test_fps", 0, {}, false, 1.f, false, false);
  } else if (ATTACK_PRESSED) {
    if (QM2::services.gis_process_instructions)
      QM2::services.gis_process_instructions("music_adjust,all,vol$0,rate$10", {});
  } else if (ALT_TOOL_PRESSED) {
    SetHeroHp(true);
  } else if (JUMP_PRESSED) {
    SetHeroHp(false);
  }
}

void ControlAdapter::_DebugLights() {
  if (!InputGetKey(eng::Key::L)) return;
  // The present ambient colour is read and handed back, so the keys ask for another mode without
  // choosing a new ambient colour.
  auto lighting = [](LightEngine::LIGHTING mode) {
    if (!QM2::light_eng) return;
    const eng::Color ambient = eng::engine().Service<eng::LightingState>().ambientLight();
    QM2::light_eng->SetLighting(ambient, eng::Color::White(), mode, 0.f, false);
  };
  if (InputGetKeyDown(eng::Key::Alpha1)) {
    if (QM2::vizu_script) QM2::vizu_script->DebugCommand(0);
  } else if (InputGetKeyDown(eng::Key::Alpha2)) {
    if (QM2::vizu_script) QM2::vizu_script->DebugCommand(1);
  } else if (InputGetKeyDown(eng::Key::Alpha3)) {
    lighting(LightEngine::LIGHTING::DIFFUSE);
  } else if (InputGetKeyDown(eng::Key::Alpha4)) {
    lighting(LightEngine::LIGHTING::UNLIT);
  }
}
