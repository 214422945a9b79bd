#pragma once
// Sprite animation: clips of sprite frames with timed events, grouped into a controller whose
// states are picked by one integer parameter ("anim" unless the file names another), and the
// Animator component that plays them.
//
// Controllers are data: one file per object template, "Anim/<name>.json" in the data folder:
//   {"parameter": "anim",            (optional, the integer parameter that picks the state)
//    "default_state": 0,             (optional, played while the parameter names no state)
//    "states": {"<value>": {"clip": "door_open", "length": 0.5, "loop": false,
//                           "frames": [{"sprite": "door_0", "time": 0}, ...],
//                           "events": [{"time": 0.25, "function": "SendAnimEvent", "int": 3},
//                                      {"time": 0.5, "function": "SendAnimEventString",
//                                       "string": "open"}, ...]}},
//    "triggers": {"<trigger name>": <state value>}}   (optional: a trigger enters that state)
//
// Playback rules (AnimatorSystem advances every animator once a frame, in the animator phase):
// - Setting the state parameter to another value enters that value's state at time 0 on the next
//   advance; setting it to the value of the state in force changes nothing. A value without a state
//   keeps the current state (logged once).
// - Play(state, t) / Restart(t) (re)enter a state at normalised time t on the next advance.
// - An event fires once, in the advance during which playback passes its time, after the frame's
//   time is added; events at the entry time fire when the state is entered. One advance that
//   passes several events (or several loops) fires them all, in order. Nothing fires while the
//   animator is disabled, its object inactive, or (game-time animators) the time scale is 0: such an
//   animator does not advance at all.
// - An event handler that changes the state stops the old clip's remaining events; the new state
//   is entered at once (its entry events fire in the same advance).
// - Events go to every component of the animator's object that implements
//   IAnimationEventReceiver, enabled or not.
// - While on, the animator writes its current frame's sprite to the SpriteRenderer of its object
//   on every advance; switched off, the renderer keeps whatever code sets.
// - Deactivating the animator's object resets it: parameters back to 0 and no state in force (the
//   next advance enters the parameter's state from its start). Disabling only the component
//   pauses it.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/texture.h"

namespace eng {

class Engine;
class Animator;

struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::string functionName;
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
  // Filled in on delivery:
  std::string clip;
  int state = 0;
  Animator* animator = nullptr;
};

// Implemented by components that take animation events (the game's sprite-event forwarder).
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& e) = 0;
};

struct AnimationFrame {
  std::shared_ptr<const Sprite> sprite;
  float time = 0;
};

struct AnimationClip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<AnimationFrame> frames;  // by time
  std::vector<AnimationEvent> events;  // by time (file order among equal times)
  // The frame showing at a time within the clip (the last frame whose time is not after it).
  const AnimationFrame* FrameAt(double clip_time) const;
};

struct AnimatorController {
  std::string name;
  std::string parameter = "anim";
  int parameter_hash = 0;
  int default_state = 0;
  bool has_default = false;
  std::map<int, std::shared_ptr<const AnimationClip>> states;
  std::map<int, int> triggers;  // trigger hash -> state value
  const AnimationClip* Clip(int state) const;
  // Parses a controller file; bad data throws std::runtime_error naming `source` and the culprit.
  // Sprite names are resolved through RenderSystem::GetSprite.
  static std::shared_ptr<AnimatorController> FromJson(std::string_view text, std::string_view name,
                                                      std::string_view source);
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
  int state = 0;
  std::string clip;
  float length = 0;
  float normalizedTime = 0;  // whole part counts finished loops; >= 1 once a one-shot clip ended
  bool loop = false;
};

class Animator : public Component {
 public:
  // Deterministic id of a parameter name (the same number in every run and build).
  static int StringToHash(std::string_view name);

  void SetController(std::shared_ptr<const AnimatorController> c);
  // The controller of "Anim/<name>" (loaded once, then shared). A missing or bad file throws.
  void SetController(std::string_view name);
  const AnimatorController* controller() const { return controller_.get(); }

  void SetInteger(int id, int value) { ints_[id] = value; }
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  int GetInteger(int id) const;
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  void SetFloat(int id, float value) { floats_[id] = value; }
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  // A trigger stays set until a controller trigger consumes it or ResetTrigger clears it.
  void SetTrigger(int id) { triggers_.insert(id); }
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(int id) { triggers_.erase(id); }
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  bool IsTriggerSet(int id) const { return triggers_.count(id) != 0; }
  bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }

  float speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s; }
  AnimatorUpdateMode updateMode() const { return mode_; }
  void SetUpdateMode(AnimatorUpdateMode m) { mode_ = m; }
  // Keep state and parameters when the object is deactivated (off by default).
  bool keepStateOnDisable() const { return keep_state_; }
  void SetKeepStateOnDisable(bool k) { keep_state_ = k; }

  // (Re)enter a state at a normalised time on the next advance; the state parameter is set to it.
  void Play(int state, float normalized_time = 0);
  // Re-enter the state in force (or the one the parameter is about to select) at a normalised time.
  void Restart(float normalized_time = 0);

  // The state in force (none before the first advance and after a reset).
  bool hasState() const { return has_state_; }
  int currentState() const { return state_; }
  AnimatorStateInfo currentStateInfo() const;
  float normalizedTime() const;
  float currentLength() const;
  const Sprite* currentSprite() const;
  uint64_t eventsFired() const { return events_fired_; }
  uint64_t statesEntered() const { return states_entered_; }

  // One advance by `dt` seconds of the animator's clock (before its speed). AnimatorSystem calls it;
  // tests and tools may too. Does nothing while the animator is off.
  void Advance(float dt);

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "Animator"; }

 private:
  double ClipTime() const;
  bool ChangeRequested() const;
  bool Enter();
  bool FireEntry();
  bool AdvanceTime(double dt);
  bool Deliver(const AnimationEvent& e);
  bool Stopped() const;
  void ApplyTriggers();
  void WriteSprite();
  void ResetPlayback();

  std::shared_ptr<const AnimatorController> controller_;
  std::map<int, int> ints_;
  std::map<int, float> floats_;
  std::set<int> triggers_;
  float speed_ = 1;
  AnimatorUpdateMode mode_ = AnimatorUpdateMode::Normal;
  bool keep_state_ = false;
  bool has_state_ = false;
  int state_ = 0;
  std::shared_ptr<const AnimationClip> clip_;
  double time_ = 0;  // seconds since the state was entered (plus the entry offset)
  bool restart_pending_ = false;
  float restart_norm_ = 0;
  uint64_t events_fired_ = 0;
  uint64_t states_entered_ = 0;
  std::set<int> missing_states_logged_;
  std::set<std::string> unreceived_logged_;
  bool registered_ = false;
};

// Advances every animator once a frame (Engine::Service<AnimatorSystem>()).
class AnimatorSystem {
 public:
  explicit AnimatorSystem(Engine& e);
  ~AnimatorSystem();
  AnimatorSystem(const AnimatorSystem&) = delete;
  AnimatorSystem& operator=(const AnimatorSystem&) = delete;

  // The controller of "Anim/<name>", loaded on first use and shared.
  std::shared_ptr<const AnimatorController> GetController(std::string_view name);
  void Register(Animator* a);
  void Unregister(Animator* a);
  // One frame's advance of every animator (the engine's animator hook runs it).
  void Tick();
  size_t count() const { return animators_.size(); }

 private:
  Engine& engine_;
  int hook_ = 0;
  std::vector<Animator*> animators_;
};

}  // namespace eng
