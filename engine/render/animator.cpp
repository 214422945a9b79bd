/*
 * Loads animation controllers from JSON and plays them on objects. In the Animators phase the
 * system calls Advance on the animators that are due: triggers become a value of the controller's
 * integer parameter, that value selects the state, the state time moves on, the events passed are
 * delivered and the sprite is written last. Play and Restart only leave a request, which the next
 * Advance takes up. An event handler may switch the state, swap the controller or destroy the
 * animator, so playback checks for this after each delivery.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"

namespace eng {

namespace {

using nlohmann::json;

// Ends the loop in Advance when event handlers keep asking for another state: 16 entries are
// allowed, and a further request in the same call is logged and left for the next one.
constexpr int kMaxSwitchesPerAdvance = 16;
// Bounds the work of AdvanceTime when a large time step passes a short looping clip very many
// times.
constexpr int64_t kMaxLoopsPerAdvance = 1000;
// Slack in seconds for comparing times. AdvanceTime adds it to both ends of its interval, so an
// event on the border of two steps fires in the first and not again in the second.
constexpr double kTimeEps = 1e-9;
constexpr double kMinClipLength = 1e-3;  // a millisecond

[[noreturn]] void Bad(std::string_view source, const std::string& what) {
  throw std::runtime_error(std::string(source) + ": " + what);
}

// A number a float holds (a larger one would read as infinity).
float NumberOf(const json& j, std::string_view source, const std::string& what) {
  if (!j.is_number()) Bad(source, what + " must be a number. Culprit: " + j.dump());
  const float v = static_cast<float>(j.get<double>());
  if (!std::isfinite(v)) Bad(source, what + " is out of the float range. Culprit: " + j.dump());
  return v;
}

// A whole number an int holds, checked before it becomes one (a wider one would be cut to another).
// Written as an integer: "1.0" is refused.
int IntOf(const json& j, std::string_view source, const std::string& what) {
  const std::optional<int> v = TryWhole<int>(j, WholeFloats::Refused);
  if (!v) Bad(source, what + " must be a whole number in the int range. Culprit: " + j.dump());
  return *v;
}

// Refuses unknown keys, so a misspelled optional key is an error and not silently ignored. The
// value must already be known to be an object, since key() throws on other iterators.
void CheckKeys(const json& obj, std::initializer_list<const char*> allowed, std::string_view source,
               const std::string& where) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || it.key() == a;
    if (!ok) Bad(source, "unrecognized key in " + where + ". Culprit: " + it.key());
  }
}

// Builds one state's clip or throws at the first error, so a half-read clip never gets out. The
// name and length are read before the lists, because frame and event times are checked against the
// length and events carry the clip's name.
std::shared_ptr<AnimationClip> ClipFromJson(const json& j, std::string_view source, const std::string& where,
                                            RenderSystem& rs) {
  if (!j.is_object()) Bad(source, where + " must be an object");
  CheckKeys(j, {"clip", "length", "loop", "frames", "events"}, source, where);
  auto clip = std::make_shared<AnimationClip>();
  if (!j.contains("clip") || !j["clip"].is_string()) Bad(source, where + " needs a 'clip' name");
  clip->name = j["clip"].get<std::string>();
  if (!j.contains("length")) Bad(source, where + " needs a 'length'");
  clip->length = NumberOf(j["length"], source, where + " length");
  // Zero is allowed: such a clip is a still picture whose frames and events can only lie at time
  // 0.
  if (!(clip->length >= 0)) Bad(source, where + " length must not be negative");
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) Bad(source, where + " loop must be true or false");
    clip->loop = j["loop"].get<bool>();
  }
  // Playback divides the state time by the length (a loop's passes, the normalised time): a clip
  // shorter than kMinClipLength would count more passes than a counter holds.
  if (clip->length > 0 && clip->length < kMinClipLength)
    Bad(source, where + " length must be 0 or at least " + FormatDouble(kMinClipLength) +
                    " seconds. Culprit: " + j["length"].dump());
  if (j.contains("frames")) {
    if (!j["frames"].is_array()) Bad(source, where + " frames must be a list");
    for (const json& f : j["frames"]) {
      if (!f.is_object()) Bad(source, where + " frame must be an object. Culprit: " + f.dump());
      CheckKeys(f, {"sprite", "time"}, source, where + " frame");
      if (!f.contains("sprite") || !f["sprite"].is_string())
        Bad(source, where + " frame needs a 'sprite' name");
      AnimationFrame fr;
      fr.time = f.contains("time") ? NumberOf(f["time"], source, where + " frame time") : 0.f;
      if (fr.time < 0 || fr.time > clip->length)
        Bad(source, where + " frame time outside the clip. Culprit: " + f.dump());
      fr.sprite = rs.GetSprite(f["sprite"].get<std::string>());
      clip->frames.push_back(std::move(fr));
    }
    // FrameAt stops at the first later frame and so needs ascending times. The stable sort keeps
    // file order among equal times, where FrameAt picks the one listed last.
    std::stable_sort(clip->frames.begin(), clip->frames.end(),
                     [](const AnimationFrame& a, const AnimationFrame& b) { return a.time < b.time; });
  }
  if (j.contains("events")) {
    if (!j["events"].is_array()) Bad(source, where + " events must be a list");
    for (const json& e : j["events"]) {
      if (!e.is_object()) Bad(source, where + " event must be an object. Culprit: " + e.dump());
      CheckKeys(e, {"time", "function", "int", "float", "string"}, source, where + " event");
      AnimationEvent ev;
      ev.time = e.contains("time") ? NumberOf(e["time"], source, where + " event time") : 0.f;
      // Past the end a one-shot clip's event would never fire.
      if (ev.time < 0 || ev.time > clip->length)
        Bad(source, where + " event time outside the clip. Culprit: " + e.dump());
      if (!e.contains("function") || !e["function"].is_string() || e["function"].get<std::string>().empty())
        Bad(source, where + " event needs a 'function' name. Culprit: " + e.dump());
      ev.functionName = e["function"].get<std::string>();
      if (e.contains("int")) ev.intParameter = IntOf(e["int"], source, where + " event int");
      if (e.contains("float")) ev.floatParameter = NumberOf(e["float"], source, where + " event float");
      if (e.contains("string")) {
        if (!e["string"].is_string())
          Bad(source, where + " event string must be a text. Culprit: " + e.dump());
        ev.stringParameter = e["string"].get<std::string>();
      }
      ev.clip = clip->name;
      clip->events.push_back(std::move(ev));
    }
    // Events fire in list order, so this sort is what makes them fire in time order; events at the
    // same time keep their order in the file.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  return clip;
}

// JSON object keys are text, so the state number has to be parsed out of the key.
int StateKey(const std::string& key, std::string_view source) {
  auto v = TryParseInt(key);
  if (!v) Bad(source, "state keys must be integers. Culprit: " + key);
  return *v;
}

}  // namespace

// ---- clips and controllers ----

const AnimationFrame* AnimationClip::FrameAt(double t) const {
  // Picks the last frame that has begun: with frames at 0, 0.1 and 0.2, t = 0.15 gives the one at
  // 0.1. Before the first frame's time the first one is shown already; a clip without frames gives
  // null.
  if (frames.empty()) return nullptr;
  const AnimationFrame* best = &frames.front();
  for (const AnimationFrame& f : frames) {
    if (f.time <= t + kTimeEps)
      best = &f;
    else
      break;
  }
  return best;
}

const AnimationClip* AnimatorController::Clip(int state) const {
  auto it = states.find(state);
  return it == states.end() ? nullptr : it->second.get();
}

// Throws on any error with the source in front of the message. The states are read before the
// default state and the triggers, because both must name a state that exists.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text, std::string_view name,
                                                                 std::string_view source) {
  json j;
  try {
    j = json::parse(text);
  } catch (const std::exception& e) {
    Bad(source, std::string("not valid JSON: ") + e.what());
  }
  if (!j.is_object()) Bad(source, "an animation file must be a JSON object");
  CheckKeys(j, {"parameter", "default_state", "states", "triggers"}, source, "the animation file");
  auto c = std::make_shared<AnimatorController>();
  c->name = std::string(name);
  if (j.contains("parameter")) {
    if (!j["parameter"].is_string() || j["parameter"].get<std::string>().empty())
      Bad(source, "'parameter' must be a parameter name");
    c->parameter = j["parameter"].get<std::string>();
  }
  c->parameter_hash = Animator::StringToHash(c->parameter);
  if (!j.contains("states") || !j["states"].is_object() || j["states"].empty())
    Bad(source, "an animation file needs at least one state in 'states'");
  RenderSystem& rs = Engine::Get().Service<RenderSystem>();
  for (auto& [key, value] : j["states"].items()) {
    int v = StateKey(key, source);
    c->states[v] = ClipFromJson(value, source, "state " + key, rs);
  }
  if (j.contains("default_state")) {
    c->default_state = IntOf(j["default_state"], source, "'default_state'");
    if (!c->states.count(c->default_state))
      Bad(source, "'default_state' names no state. Culprit: " + std::to_string(c->default_state));
  } else {
    // The states were checked above not to be empty, so there is a first entry to take.
    c->default_state = c->states.begin()->first;
  }
  c->has_default = true;
  if (j.contains("triggers")) {
    if (!j["triggers"].is_object()) Bad(source, "'triggers' must map trigger names to states");
    for (auto& [tname, value] : j["triggers"].items()) {
      const int state = IntOf(value, source, "trigger '" + tname + "'");
      if (!c->states.count(state))
        Bad(source, "trigger '" + tname + "' names no state. Culprit: " + value.dump());
      // Stored by hash, since ApplyTriggers looks up the ids set on the animator and never sees
      // the name.
      c->triggers[Animator::StringToHash(tname)] = state;
    }
  }
  return c;
}

// ---- Animator ----

int Animator::StringToHash(std::string_view name) {
  // FNV-1a, 32 bits.
  uint32_t h = 2166136261u;
  // The bytes must be read as unsigned: a negative char would be sign-extended and give non-ASCII
  // names another hash. The product wraps modulo 2^32, as the algorithm expects.
  for (unsigned char ch : name) {
    h ^= ch;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// Parameters and waiting triggers survive the change; the next Advance uses them to choose the
// first state of the new controller. Setting the same controller again also starts over.
void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  controller_ = std::move(c);
  ResetPlayback();
}

// When loading throws, the current controller and its playback are left as they were.
void Animator::SetController(std::string_view name) {
  SetController(Engine::Get().Service<AnimatorSystem>().GetController(name));
}

int Animator::GetInteger(int id) const {
  auto it = ints_.find(id);
  return it == ints_.end() ? 0 : it->second;
}

float Animator::GetFloat(int id) const {
  auto it = floats_.find(id);
  return it == floats_.end() ? 0.f : it->second;
}

// The restart request makes the state begin again even when it is the current one, which setting
// the parameter alone would not do.
void Animator::Play(int state, float normalized_time) {
  if (controller_) SetInteger(controller_->parameter_hash, state);
  Restart(normalized_time);
}

// A second call before the next Advance replaces the first. Enter turns the value into seconds:
// 0.25 on a 2-second clip starts at 0.5.
void Animator::Restart(float normalized_time) {
  restart_pending_ = true;
  restart_norm_ = normalized_time;
}

float Animator::currentLength() const { return clip_ ? clip_->length : 0.f; }

// Not folded back into 0 to 1: 2.5 seconds into a 1-second clip gives 2.5, looping or not. A clip
// of length zero counts as finished, 1, once its state is entered.
float Animator::normalizedTime() const {
  if (!clip_ || clip_->length <= 0) return has_state_ ? 1.f : 0.f;
  return static_cast<float>(time_ / clip_->length);
}

AnimatorStateInfo Animator::currentStateInfo() const {
  AnimatorStateInfo info;
  info.state = state_;
  if (clip_) {
    info.clip = clip_->name;
    info.length = clip_->length;
    info.loop = clip_->loop;
  }
  info.normalizedTime = normalizedTime();
  return info;
}

// time_ keeps growing, so the place within the clip is worked out here: at time 2.5 in a 1-second
// clip, a looping one is at 0.5 and a one-shot rests at 1.
double Animator::ClipTime() const {
  if (!clip_ || clip_->length <= 0) return 0.0;
  double len = clip_->length;
  return clip_->loop ? std::fmod(time_, len) : std::min(time_, len);
}

const Sprite* Animator::currentSprite() const {
  if (!clip_) return nullptr;
  const AnimationFrame* f = clip_->FrameAt(ClipTime());
  return f ? f->sprite.get() : nullptr;
}

// With has_state_ false, ChangeRequested reports true as long as there is a controller, so the
// next Advance enters a state afresh. Parameters are not touched.
void Animator::ResetPlayback() {
  has_state_ = false;
  state_ = 0;
  clip_.reset();
  time_ = 0;
  restart_pending_ = false;
  restart_norm_ = 0;
}

void Animator::Awake() {
  Engine::Get().Service<AnimatorSystem>().Register(this);
  registered_ = true;
}

// The reset drops parameters and triggers as well, so a reactivated object starts from unset
// values unless keep_state_ is on.
void Animator::OnDisable() {
  // Only a deactivated object resets the animator; a disabled component just pauses.
  if (keep_state_ || object()->activeInHierarchy() || destroyed()) return;
  ints_.clear();
  floats_.clear();
  triggers_.clear();
  ResetPlayback();
}

void Animator::OnDestroy() {
  // The engine may already be gone at shutdown, so it is asked for only while it exists.
  if (registered_ && Engine::Exists()) Engine::Get().Service<AnimatorSystem>().Unregister(this);
  registered_ = false;
}

bool Animator::Stopped() const { return destroyed() || !isActiveAndEnabled(); }

// A parameter value without a state is no request: the running state simply goes on, and Enter is
// not called again on each Advance.
bool Animator::ChangeRequested() const {
  if (!controller_) return false;
  if (!has_state_ || restart_pending_) return true;
  int wanted = GetInteger(controller_->parameter_hash);
  return wanted != state_ && controller_->states.count(wanted) != 0;
}

// Triggers the controller knows are used up, even when they lead to the current state; unknown
// ones stay set. When several are known, the last one visited decides the parameter.
void Animator::ApplyTriggers() {
  if (!controller_ || triggers_.empty()) return;
  for (auto it = triggers_.begin(); it != triggers_.end();) {
    auto t = controller_->triggers.find(*it);
    if (t != controller_->triggers.end()) {
      SetInteger(controller_->parameter_hash, t->second);
      it = triggers_.erase(it);
    } else {
      ++it;
    }
  }
}

// Enters the state the parameter selects (or re-enters for a restart). False when there is none.
bool Animator::Enter() {
  // An unset parameter reads as 0, so state 0 is taken if there is one. The default state serves
  // only when the value matches no state and none has been entered yet.
  int wanted = GetInteger(controller_->parameter_hash);
  int target;
  if (controller_->states.count(wanted)) {
    target = wanted;
  } else {
    // Warns only about a value that was really set, and once per value.
    if (ints_.count(controller_->parameter_hash) && missing_states_logged_.insert(wanted).second)
      Log::Warning("animation '" + controller_->name + "' has no state for " + controller_->parameter +
                       " = " + std::to_string(wanted) + " (on " + object()->name() + ")",
                   "Animator");
    // Reached by a restart while the parameter names no state: the current state begins again.
    if (has_state_) {
      target = state_;
    } else {
      target = controller_->default_state;
    }
  }
  auto it = controller_->states.find(target);
  // FromJson has checked default_state, so this is for controllers filled in another way.
  if (it == controller_->states.end()) {
    restart_pending_ = false;
    return false;
  }
  float norm = restart_pending_ ? restart_norm_ : 0.f;
  restart_pending_ = false;
  has_state_ = true;
  state_ = target;
  clip_ = it->second;
  time_ = static_cast<double>(norm) * clip_->length;
  ++states_entered_;
  return true;
}

// Fires the events at the entry time. True when processing must stop (state switched or animator off).
bool Animator::FireEntry() {
  // AdvanceTime leaves out events exactly at its starting time, so those at the entry point are
  // fired here. The local pointer keeps the clip and its event list alive if a handler swaps the
  // controller.
  std::shared_ptr<const AnimationClip> clip = clip_;
  double t0 = ClipTime();
  for (const AnimationEvent& e : clip->events) {
    if (std::fabs(e.time - t0) > kTimeEps) continue;
    if (Deliver(e)) return true;
  }
  return false;
}

// Adds dt to the state time and fires the events passed, in order. True when processing must stop.
bool Animator::AdvanceTime(double dt) {
  std::shared_ptr<const AnimationClip> clip = clip_;
  double from = time_, to = time_ + dt;
  // Written before any delivery, so handlers already see the time at the end of the step.
  time_ = to;
  double len = clip->length;
  if (clip->events.empty() || dt <= 0) return false;
  if (len <= 0) return false;
  if (!clip->loop) {
    // A finished one-shot has fired everything. On a 1-second clip a step from 0.9 to 1.2 still
    // fires an event at 1.0; the next step starts at 1.2 and ends here.
    if (from >= len) return false;
    double end = std::min(to, len);
    for (const AnimationEvent& e : clip->events) {
      if (e.time > from + kTimeEps && e.time <= end + kTimeEps) {
        if (Deliver(e)) return true;
      }
    }
    return false;
  }
  // Looping: the event at clip time e in loop k happens at k * len + e.
  int64_t k0 = static_cast<int64_t>(std::floor(from / len));
  // With length 1 and a step from 0.8 to 2.1, passes 0 to 2 are looked at. An event at 0.5 would
  // fall at 0.5, 1.5 and 2.5, and only 1.5 lies within the step.
  int64_t k1 = static_cast<int64_t>(std::floor(to / len));
  // After a very long step only the latest passes fire their events; time_ has still moved by the
  // full dt.
  if (k1 - k0 > kMaxLoopsPerAdvance) k0 = k1 - kMaxLoopsPerAdvance;
  for (int64_t k = k0; k <= k1; ++k) {
    double base = static_cast<double>(k) * len;
    for (const AnimationEvent& e : clip->events) {
      double at = base + e.time;
      if (at > from + kTimeEps && at <= to + kTimeEps) {
        if (Deliver(e)) return true;
      }
    }
  }
  return false;
}

// Hands a filled-in copy to every receiver on the object, even after one of them asked for another
// state; only a stopped animator cuts the round short.
bool Animator::Deliver(const AnimationEvent& src) {
  AnimationEvent ev = src;
  ev.state = state_;
  ev.animator = this;
  ++events_fired_;
  // A copy of the pointers, because a handler may add or remove components while the loop runs.
  std::vector<Component*> comps;
  for (auto& c : object()->components()) comps.push_back(c.get());
  bool received = false;
  for (Component* c : comps) {
    if (c->destroyed()) continue;
    auto* r = dynamic_cast<IAnimationEventReceiver*>(c);
    if (!r) continue;
    received = true;
    Engine::Guard("animation event", [&] { r->OnAnimationEvent(ev); });
    if (Stopped()) return true;
  }
  if (!received && unreceived_logged_.insert(ev.functionName).second)
    Log::Error("animation event '" + ev.functionName + "' of '" + ev.clip + "' on " + object()->name() +
                   " has no receiver",
               "Animator");
  // A new request also counts as a stop, so the remaining events of the old state are dropped.
  return Stopped() || ChangeRequested();
}

void Animator::WriteSprite() {
  if (!clip_ || clip_->frames.empty()) return;
  auto* sr = GetComponent<SpriteRenderer>();
  if (!sr) return;
  if (const AnimationFrame* f = clip_->FrameAt(ClipTime())) sr->SetSprite(f->sprite);
}

void Animator::Advance(float dt) {
  if (!controller_ || Stopped()) return;
  ApplyTriggers();
  // A negative speed counts as zero: time never runs backwards.
  double remaining = std::max(0.0, static_cast<double>(dt) * speed_);
  for (int guard = 0; guard <= kMaxSwitchesPerAdvance; ++guard) {
    if (ChangeRequested()) {
      if (guard == kMaxSwitchesPerAdvance) {
        Log::Warning("animation '" + controller_->name + "' on " + object()->name() +
                         " switched state too often in one frame",
                     "Animator");
        break;
      }
      if (!Enter()) return;
      if (FireEntry()) {
        if (Stopped()) return;
        // A state requested by an entry event is entered in the next round but gets none of this
        // frame's time.
        remaining = 0;
        continue;
      }
    }
    if (remaining > 0) {
      double d = remaining;
      // The time is spent once. If an event on the way switches the state, the new one starts at
      // its entry point without the rest of the step.
      remaining = 0;
      if (AdvanceTime(d)) {
        if (Stopped()) return;
        continue;
      }
    }
    break;
  }
  // Written once after all switches, so states merely passed through in this call never show.
  if (!Stopped()) WriteSprite();
}

// ---- AnimatorSystem ----

AnimatorSystem::AnimatorSystem(Engine& e) : engine_(e) {
  hook_ = engine_.AddHook(Phase::Animators, [this] { Tick(); });
}

AnimatorSystem::~AnimatorSystem() { engine_.RemoveHook(hook_); }

// Controllers are shared by name through the resources. A load that throws stores nothing, so the
// next call tries again.
std::shared_ptr<const AnimatorController> AnimatorSystem::GetController(std::string_view name) {
  std::string key(name);
  if (auto c = engine_.resources().Get<AnimatorController>(key)) return c;
  std::string path = "Anim/" + key;
  auto text = engine_.resources().LoadText(path);
  if (!text) throw std::runtime_error("No animation file for '" + key + "' (" + path + ".json)");
  auto c = AnimatorController::FromJson(*text, key, path + ".json");
  engine_.resources().Put<AnimatorController>(key, c);
  return c;
}

void AnimatorSystem::Register(Animator* a) {
  if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimatorSystem::Unregister(Animator* a) {
  auto it = std::find(animators_.begin(), animators_.end(), a);
  if (it != animators_.end()) animators_.erase(it);
}

void AnimatorSystem::Tick() {
  // The loop below runs over a copy, since handlers may create or destroy animators. Those created
  // meanwhile get their first turn in the next tick.
  const Time& t = engine_.time();
  // Animators destroyed during this loop keep their memory until the phase ends (object.h).
  std::vector<Animator*> list = animators_;
  for (Animator* a : list) {
    if (a->destroyed() || !a->isActiveAndEnabled()) continue;
    float dt;
    if (a->updateMode() == AnimatorUpdateMode::UnscaledTime) {
      dt = t.unscaledDeltaTime;
    } else {
      // State changes and restarts wait too, as Advance is not called at all.
      if (t.timeScale <= 0) continue;  // frozen while the game clock stands still
      dt = t.deltaTime;
    }
    Engine::Guard("Animator", [&] { a->Advance(dt); });
  }
}

}  // namespace eng
