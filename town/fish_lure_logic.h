#pragma once
// The lure at the end of the hero's fishing rod: one object the hero keeps and casts. It flies as a
// physics body, bounces off the ground, settles in water, is reeled back while the tool button is
// held and fades away when the fishing ends; the hero spins it to scare or lure fish. A biting fish
// turns it into the end of a visible line. While it is out the camera follows it, and trigger zones
// it passes may switch the camera's configuration.
#include <optional>
#include <string>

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

  // The object template of the lure (a circle collider, a dynamic body, a child sprite, the line).
  static constexpr const char* kTemplate = "FishLure";

  // ---- fields, in order ----
  eng::Transform* _transform = nullptr;
  eng::CircleCollider2D* _cc = nullptr;  // on only in flight and in water
  eng::Rigidbody2D* _rb = nullptr;       // dynamic in flight and in water; the hero sets its velocity
  StepFn StateFn = nullptr;
  eng::SpriteRenderer* _sprite = nullptr;       // the first sprite renderer among the children
  eng::Transform* _string_transform = nullptr;  // the line (child "FishLine"), one unit long along y
  eng::SpriteRenderer* _string_sprite = nullptr;
  LURE_STATE _curr_state = LURE_STATE::INACTIVE;
  int _num_collisions_left = 0;  // bounce sounds left in this flight
  float _player_reel_force = 0;
  float _reeling_volume = 0;
  int gales_camera_config = 0;  // the camera configuration when the cast began
  std::optional<std::string> _prev_GIS_cmd;
  bool _dirty_bit = false;    // the cast took over the camera
  float _splash_time = -1.f;  // game time of the last landing in water
  bool bFishing = false;      // from the cast until the fade begins
  float _last_time_lure_spun = -100.f;
  // Bounce sounds played so far (read by tests).
  int bounce_sounds = 0;

  void Awake() override;
  // Leaves CameraWatch when it was the registered lure.
  void OnDestroy() override;
  // The camera's question: bFishing.
  bool LureIsFishing() const override { return bFishing; }
  // The current routine, while the component is enabled.
  void FixedUpdate() override;

  // INACTIVE: ignored layer, disabled, kinematic, collider off, invisible (the routine stays).
  // FADE_TO_INACTIVE: the cast's camera configuration back, fishing over, fades out. IN_AIR: the
  // cast (the camera on the lure, three bounce sounds). JUST_HIT_WATER: slowed with a splash that
  // scares fish (unless it landed less than 0.1 s ago), then rests in the water. REELING_FISH: the
  // line to the fish. FISH_CAUGHT: the fish carries it.
  void GoToState(LURE_STATE new_state);
  // The lure sprite: HUD picture 56 for the upgraded lure, else 55.
  void SetLure(bool upgraded_lure);
  // True while the lure lies in water with no fish on it.
  bool LureIsFree() const { return StateFn == &FishLureLogic::_STATE_InWater; }
  // False within 1 s of the last spin; else a spin (sound 155 at pitch 1.3, a turn, a grey flash,
  // fish within 3 units scared; in water twice the speed and a bubble) and true.
  bool SpinLure();
  // The rod tip: the player's position moved 1.625 to the side it faces and 0.625 up (z 0).
  eng::Vec3 _GetRodPointOrigin() const;
  // Line effects: 0 the line is dropped (a fading red line, a splash where it met water), 1 it is
  // cast onto a fish (the splash), 2 it spans from the lure to the rod tip.
  void _StringFX(int FX_type);
  // The camera instructions of a trigger zone under the lure (a "SPAWN_rollo" zone fires whole).
  void SearchForGisCameraCmdsToExecute();
  // Fades out once the player is no longer fishing.
  void ScanVizuForInterruptions();
  // The bounce sound of a flight (three per cast, quieter each time).
  void OnCollisionEnter2D(const eng::Collision2D& c) override;

  // ---- state routines ----
  void _STATE_InAir();
  void _STATE_InWater();
  void _STATE_FadeToInactive();
  void _STATE_ReelingFish();
  void _STATE_FishCaught() {}

 private:
  // The reel's pull toward the rod tip; true when the lure came within 1 unit (fishing ends).
  bool _Reel(float force_goal, float force_rate, float volume_rate);
};

namespace town {
// Registers the lure's template (once).
void RegisterFishLureContent(eng::Engine& e);
}  // namespace town
