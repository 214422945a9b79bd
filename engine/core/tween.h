#pragma once
// Tweens and delayed calls: one implementation serves both tweening libraries the game uses.
//
// Every tween or delayed call has an id unique for the life of the program. Tweens keep running
// for inactive or recycled targets until cancelled; only destruction of the target (or of the
// holder a tween is bound to) ends them, silently. A completion callback runs before the tween's
// slot is freed. The running-tween measure is the highest occupied slot of the tween table: the
// table starts at 200 slots and grows beyond, so the measure can exceed 200.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBounce, OutBounce, InOutBounce,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  Spring, Punch, Shake,
  // Curve modes scripts may name: NotUsed plays linear; Once and Clamp play the curve once and hold
  // its end (linear); PingPong goes 0 -> 1 -> 0 over the tween; AnimationCurve uses the tween's
  // custom curve (SetCurve), linear without one.
  NotUsed, Once, Clamp, PingPong, AnimationCurve,
};
// Evaluates an easing curve at t in [0, 1] (0 -> 0, 1 -> 1; punch, shake and ping-pong return to 0).
float EaseValue(Ease e, float t);
// Ease by name as scripts write them ("linear", "easeOutQuad", "easeInOutBack", …); exact,
// case-sensitive names only; false if unknown.
bool EaseFromName(std::string_view name, Ease* out);
// The script name of an ease ("easeOutQuad"); EaseFromName(EaseName(e)) gives e back.
std::string_view EaseName(Ease e);
// The easing kinds in the numbering scripts use (0 = "notUsed", 1 = "linear", 2 = "easeOutQuad", …).
const std::vector<std::string_view>& EaseNamesInOrder();

enum class LoopType { None, Restart, PingPong };

using TweenId = uint64_t;

class Tweens;

// Chainable settings of a tween just created; every setter looks the id up again, so holding a
// TweenRef after the tween ended is harmless.
class TweenRef {
 public:
  TweenRef() = default;
  TweenRef(Tweens* owner, TweenId id) : owner_(owner), id_(id) {}
  TweenId id() const { return id_; }
  operator TweenId() const { return id_; }  // NOLINT
  TweenRef& SetEase(Ease e);
  TweenRef& SetDelay(float seconds);
  // Loops: count = number of plays (-1 forever). PingPong counts each way as one play.
  TweenRef& SetLoops(int count, LoopType type = LoopType::PingPong);
  TweenRef& SetUnscaled(bool unscaled = true);
  TweenRef& OnComplete(std::function<void()> f);
  TweenRef& OnUpdate(std::function<void(float t)> f);  // eased progress 0..1 after each update
  // Bind to a holder object: cancelled when CancelAll(holder) runs or the holder is destroyed.
  TweenRef& SetHolder(Object* holder);
  // Evaluate with a custom curve (t -> eased t) instead of an Ease.
  TweenRef& SetCurve(std::function<float(float)> curve);

 private:
  Tweens* owner_ = nullptr;
  TweenId id_ = 0;
};

class Tweens {
 public:
  Tweens();
  ~Tweens();

  // Value tweens: the callback receives the current value on every update.
  TweenRef Value(float from, float to, float time, std::function<void(float)> on_value);
  TweenRef Value(Vec3 from, Vec3 to, float time, std::function<void(Vec3)> on_value);
  TweenRef Value(Color from, Color to, float time, std::function<void(Color)> on_value);

  // Transform tweens (target destroyed: the tween ends silently).
  TweenRef Move(Object* target, Vec3 to, float time);
  TweenRef MoveLocal(Object* target, Vec3 to, float time);
  TweenRef MoveX(Object* target, float to, float time);
  TweenRef MoveY(Object* target, float to, float time);
  TweenRef MoveLocalX(Object* target, float to, float time);
  TweenRef MoveLocalY(Object* target, float to, float time);
  TweenRef Scale(Object* target, Vec3 to, float time);
  TweenRef Rotate(Object* target, Vec3 to_euler, float time);       // world
  TweenRef RotateLocal(Object* target, Vec3 to_euler, float time);  // local
  // Cubic Bézier path given as start, end control, start control, end (world space).
  TweenRef MoveBezier(Object* target, Vec3 start, Vec3 end_control, Vec3 start_control, Vec3 end,
                      float time);
  // Colour and alpha through a getter/setter pair (renderers and UI images provide them). The
  // target (may be nullptr) only binds the tween: its destruction ends it.
  TweenRef ColorTo(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                   float time);
  TweenRef AlphaTo(Object* target, std::function<Color()> get, std::function<void(Color)> set, float to,
                   float time);

  // Delayed call, optionally bound to a holder (cancelled with it).
  TweenRef DelayedCall(float delay, std::function<void()> f, Object* holder = nullptr, bool unscaled = false);

  bool IsRunning(TweenId id) const;
  void Cancel(TweenId id, bool call_complete = false);
  // Every tween and delayed call whose target or holder is `obj`.
  void CancelAll(Object* obj);
  void CancelEverything();
  // Highest occupied slot + 1 of the tween table (0 when nothing runs).
  int RunningMeasure() const;
  int ActiveCount() const;
  int SlotCapacity() const;

  // Advance: called once a frame by the engine (after the every-frame updates).
  void Update(float dt, float unscaled_dt);

 private:
  friend class TweenRef;
  struct Slot;
  Slot* Find(TweenId id);
  const Slot* Find(TweenId id) const;
  TweenRef Add(Slot&& s);
  TweenRef AxisMove(Object* target, int axis, bool local, float to, float time);
  TweenRef RotateTween(Object* target, Vec3 to_euler, float time, bool local);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
