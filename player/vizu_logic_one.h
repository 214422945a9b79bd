#pragma once
// The hero component (its state machine, movement, tools and items are added with the player).
// Here: creation (hub registration and start-up) and the commands of the room change.
#include <array>

#include "core/i_vizu_script.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class VizuLogicOne : public eng::Component, public IVizuScript {
 public:
  // The mode the hero takes when a room is ready.
  VIZU_MODE _vizu_state_on_level_load = VIZU_MODE::DEFAULT;
  // Game time of the last door action; door and pipe entry by the up input waits 0.75 s after it.
  float _prev_door_action_time = -1.f;
  float _percent_submersed_in_water = 0.f;
  bool _zovi_protection = false;
  bool openRocket = false;
  eng::Vec2 velocity{};
  // The template of the player's two javelin platforms, made on creation and handed out in turn.
  std::string my_javelin_template = "PuzzleMakeShiftOWP";
  std::array<eng::Object*, 2> _my_javelins{};
  int _my_javelin_index = 0;

  // Stores itself and its interaction probe in the hub, runs QM2::Initialize and loads the game
  // data. The scene creates the director and the audio service before this component.
  void Awake() override;

  // ---- IVizuScript ----
  void SetVizuModeOnLevelLoad(VIZU_MODE vizu_mode) override;
  void SendVizuCommand(VIZU_CMD vizu_cmd, float level) override;
  bool QueryStatus(VIZU_QUERY_STATUS query) override;
  eng::Transform* GetTransform() override { return &transform(); }
  // GAME_OBJ: the player's object; Q1_JAVELIN_TOOL: the next javelin platform (the two alternate);
  // the others: none until the player holds them.
  eng::Object* GetVizuObject(VIZU_OBJ_REQ vizu_object_request) override;
  LiftableMover* GetLiftableMover() override { return _liftable_mover; }
  float GetLiftPower() override;

  // The carried-object mover on the player's object (added when the object has none).
  LiftableMover* _liftable_mover = nullptr;
  void _Reset();
  void _SetVizuMode();
  // 0.01 s after SHOCK_WAVE_STUN: a foe's shock wave at the player's feet.
  void _ShockWaveCallback();

  // ---------------------------------------------------------------------------------------------
  // ---- State machine: the states, their routines and the state entry ----

  // ---------------------------------------------------------------------------------------------
  // ---- Frame, fixed step; movement, stamina, body and effect operations ----

  // ---------------------------------------------------------------------------------------------
  // ---- Ground and air states; grabbing, lifting, carrying and throwing ----

  // ---------------------------------------------------------------------------------------------
  // ---- Water, ladders, hurt and knock-out, animation events; cooking, eating and drinking ----

  // ---------------------------------------------------------------------------------------------
  // ---- Melee, hits on and by the player, named events; flute and songs ----

  // ---------------------------------------------------------------------------------------------
  // ---- Commands, queries and abilities, developer keys; status and scripted states ----

  // ---------------------------------------------------------------------------------------------
  // ---- Palettes and equipment, the cutscene actor, touch gestures, item actions ----

  // ---------------------------------------------------------------------------------------------
  // ---- Crossbow and slingshot, javelin, gun and bombs, hand lamp, fishing rod ----

  // ---------------------------------------------------------------------------------------------
};
