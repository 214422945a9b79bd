#pragma once
// The lure at the end of the hero's fishing rod: one object the hero keeps and casts. It flies as a
// physics body, settles in water and fades away when the fishing ends; the hero spins it to lure
// fish. Here: the states the hero switches, the flight until it meets water, the fade, the spin and
// the lure's look (the reel, the line and the camera come with the fishing game).
#include "core/camera_watch.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace eng {
class CircleCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace eng

class FishLureLogic : public eng::Component, public ICameraFishLure {
 public:
  enum class LURE_STATE : int {
    INACTIVE = 0,
    FADE_TO_INACTIVE = 1,
    IN_AIR = 2,
    JUST_HIT_WATER = 3,
    REELING_FISH = 4,
    FISH_CAUGHT = 5
  };
  using StepFn = void (FishLureLogic::*)();

  // The object template of the lure (a circle collider, a dynamic body, a child sprite).
  static constexpr const char* kTemplate = "FishLure";

  // ---- fields, in order ----
  eng::Transform* _transform = nullptr;
  eng::CircleCollider2D* _cc = nullptr;  // on only in flight and in water
  eng::Rigidbody2D* _rb = nullptr;       // dynamic in flight and in water; the hero sets its velocity
  StepFn StateFn = nullptr;
  eng::SpriteRenderer* _sprite = nullptr;  // the first sprite renderer among the children
  LURE_STATE _curr_state = LURE_STATE::INACTIVE;
  float _splash_time = -1.f;  // game time of the last landing in water
  bool bFishing = false;      // from the cast until the fade begins
  float _last_time_lure_spun = -100.f;

  void Awake() override;
  // Leaves CameraWatch when it was the registered lure.
  void OnDestroy() override;
  // The camera's question: bFishing.
  bool LureIsFishing() const override { return bFishing; }
  // The current routine, while the component is enabled.
  void FixedUpdate() override;

  // INACTIVE: ignored layer, disabled, kinematic, collider off, invisible. FADE_TO_INACTIVE: fishing
  // over, ignored layer, fades out. IN_AIR: the lure's layer, enabled, dynamic, collider on, white,
  // fishing. JUST_HIT_WATER: slowed (unless it landed less than 0.1 s ago), then rests in the water.
  // The other states only change _curr_state.
  void GoToState(LURE_STATE new_state);
  // The lure sprite: HUD picture 56 for the upgraded lure, else 55.
  void SetLure(bool upgraded_lure);
  // True while the lure lies in water with no fish on it.
  bool LureIsFree() const { return StateFn == &FishLureLogic::_STATE_InWater; }
  // False within 1 s of the last spin; else a spin (sound 155 at pitch 1.3, a turn, a grey flash,
  // fish within 3 units scared; in water twice the speed) and true.
  bool SpinLure();
  // The rod tip: the player's position moved 1.625 to the side it faces and 0.625 up (z 0).
  eng::Vec3 _GetRodPointOrigin() const;

  // ---- state routines ----
  void _STATE_InAir();
  void _STATE_InWater();
  void _STATE_FadeToInactive();
};

namespace town {
// Registers the lure's template (once).
void RegisterFishLureContent(eng::Engine& e);
}  // namespace town
