/*
 * Runs timed animations of values, transforms and colours. Each creator fills a Slot with
 * callbacks and hands it to Add, which stores it in a reusable table and returns a TweenRef that
 * refers to it by id. Update then takes each live slot through delay, start, progress, easing,
 * apply and completion. Callbacks can change the table while Update walks it, so a callback is
 * moved out of its slot before it runs and the slot is looked up by id again afterwards.
 */
#include "engine/core/tween.h"

#include <atomic>
#include <cmath>
#include <exception>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/routine.h"

namespace eng {

// ---- easing ----

namespace {

constexpr float kPi = mathf::PI;

// Four parabolas of the same steepness, which meet at height 1. As n1 is d1 squared, the first
// reaches 1 at t = 1/2.75; the next ones dip to 0.75, 0.9375 and 0.984375 at their middles, and
// the last ends on 1 at t = 1.
float OutBounce(float t) {
  constexpr float n1 = 7.5625f, d1 = 2.75f;
  if (t < 1.f / d1) return n1 * t * t;
  if (t < 2.f / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

// Script names in the numbering scripts use.
const std::vector<std::pair<std::string_view, Ease>>& NameTable() {
  // EaseNamesInOrder hands out this table row by row, so moving a row changes its position in that
  // list. The views point at string literals and stay valid.
  static const std::vector<std::pair<std::string_view, Ease>> table = {
      {"notUsed", Ease::NotUsed},
      {"linear", Ease::Linear},
      {"easeOutQuad", Ease::OutQuad},
      {"easeInQuad", Ease::InQuad},
      {"easeInOutQuad", Ease::InOutQuad},
      {"easeInCubic", Ease::InCubic},
      {"easeOutCubic", Ease::OutCubic},
      {"easeInOutCubic", Ease::InOutCubic},
      {"easeInQuart", Ease::InQuart},
      {"easeOutQuart", Ease::OutQuart},
      {"easeInOutQuart", Ease::InOutQuart},
      {"easeInQuint", Ease::InQuint},
      {"easeOutQuint", Ease::OutQuint},
      {"easeInOutQuint", Ease::InOutQuint},
      {"easeInSine", Ease::InSine},
      {"easeOutSine", Ease::OutSine},
      {"easeInOutSine", Ease::InOutSine},
      {"easeInExpo", Ease::InExpo},
      {"easeOutExpo", Ease::OutExpo},
      {"easeInOutExpo", Ease::InOutExpo},
      {"easeInCirc", Ease::InCirc},
      {"easeOutCirc", Ease::OutCirc},
      {"easeInOutCirc", Ease::InOutCirc},
      {"easeInBounce", Ease::InBounce},
      {"easeOutBounce", Ease::OutBounce},
      {"easeInOutBounce", Ease::InOutBounce},
      {"easeInBack", Ease::InBack},
      {"easeOutBack", Ease::OutBack},
      {"easeInOutBack", Ease::InOutBack},
      {"easeInElastic", Ease::InElastic},
      {"easeOutElastic", Ease::OutElastic},
      {"easeInOutElastic", Ease::InOutElastic},
      {"easeSpring", Ease::Spring},
      {"easeShake", Ease::Shake},
      {"punch", Ease::Punch},
      {"once", Ease::Once},
      {"clamp", Ease::Clamp},
      {"pingPong", Ease::PingPong},
      {"animationCurve", Ease::AnimationCurve},
  };
  return table;
}

}  // namespace

float EaseValue(Ease e, float t) {
  // Only the input is clamped. The back, elastic, spring, punch and shake curves may return values
  // below 0 or above 1.
  t = mathf::Clamp01(t);
  switch (e) {
    case Ease::Linear:
    case Ease::NotUsed:
    case Ease::Once:
    case Ease::Clamp:
    case Ease::AnimationCurve:  // without a custom curve
      return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // The in-out curves join two mirrored halves at (0.5, 0.5). Here t = 0.25 gives 0.125 and t =
    // 0.75 gives 1 - 0.25 / 2 = 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.f) / 2;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: return 1 - std::pow(1 - t, 5.f);
    case Ease::InOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.f) / 2;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    // The power alone would give 2^-10, about 0.001, at t = 0, so the end point is returned
    // exactly. OutExpo needs the same at t = 1.
    case Ease::InExpo: return t == 0 ? 0.f : std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo: return t == 1 ? 1.f : 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
    // An ease-in is the ease-out run backwards and upside down: 1 - f(1 - t).
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    // Pulls back below 0 before going forward: t = 0.5 gives about -0.09. The coefficients differ
    // by 1, so the curve still ends on 1.
    case Ease::InBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      return c3 * t * t * t - c1 * t * t;
    }
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
    }
    case Ease::InOutBack: {
      constexpr float c2 = 1.70158f * 1.525f;
      return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    }
    case Ease::InElastic: {
      constexpr float c4 = 2 * kPi / 3;
      if (t == 0 || t == 1) return t;
      return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    }
    case Ease::OutElastic: {
      constexpr float c4 = 2 * kPi / 3;
      if (t == 0 || t == 1) return t;
      return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    }
    case Ease::InOutElastic: {
      constexpr float c5 = 2 * kPi / 4.5f;
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    }
    case Ease::Spring:
      // Overshoots, wobbles and settles on 1: a sine whose frequency rises with t, damped by
      // (1 - t)^2.2 and scaled up early on.
      if (t == 1) return 1.f;
      return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
    case Ease::Punch:
      // A hit: out to nearly the full amount at once, then a decaying wobble back to rest (0).
      return (1 - t) * std::sin(t * kPi * 4.5f) * (t < 1 ? 1.f : 0.f);
    case Ease::Shake:
      // Five quick swings to either side that die away linearly, ending at rest (0).
      return (1 - t) * std::sin(t * kPi * 10.f) * (t < 1 ? 1.f : 0.f);
    case Ease::PingPong:
      // There and back: 0 -> 1 at half time -> 0.
      return 1 - std::fabs(2 * t - 1);
  }
  // Reached only by an Ease value without a case above, which then acts as linear.
  return t;
}

// The match is exact, including case. On failure *out keeps its old value; out may be null when
// only the check is wanted.
bool EaseFromName(std::string_view name, Ease* out) {
  for (const auto& [n, e] : NameTable()) {
    if (n == name) {
      if (out) *out = e;
      return true;
    }
  }
  return false;
}

std::string_view EaseName(Ease e) {
  for (const auto& [n, v] : NameTable())
    if (v == e) return n;
  return "linear";
}

const std::vector<std::string_view>& EaseNamesInOrder() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> v;
    for (const auto& p : NameTable()) v.push_back(p.first);
    return v;
  }();
  return names;
}

// ---- the tween table ----

namespace {
// Ids are unique for the life of the program: never reused, not even by a fresh engine.
std::atomic<TweenId> g_next_id{1};
// Also the size the table returns to in CancelEverything, even if it had grown.
constexpr size_t kInitialSlots = 200;

// Not clamped, so that easings which overshoot carry through: from 0 to 10 with t = 1.1 gives 11.
Vec3 LerpU(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
Color LerpU(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Runs one tween callback; an exception ends only that callback and is logged.
template <class F>
void GuardCall(F&& f) {
  // Keeps one failing callback from stopping the other tweens in the same Update. A cancellation
  // is swallowed without a log entry.
  try {
    f();
  } catch (const OperationCanceled&) {
  } catch (const std::exception& e) {
    Log::Exception(e.what(), "tween callback");
  } catch (...) {
    Log::Exception("unknown exception", "tween callback");
  }
}
}  // namespace

// One entry of the table. A target is the object being animated and a holder is any other object
// whose life limits the tween; the loss of either ends it. The has_ flags separate "none was
// given" from "was given and is now gone".
struct Tweens::Slot {
  TweenId id = 0;  // 0 = free
  bool has_target = false;
  Handle target;
  bool has_holder = false;
  Handle holder;
  ObjectId target_id{}, holder_id{};  // for CancelAll, valid even after destruction
  float duration = 0;
  float delay = 0;
  // Seconds into the current play, not since creation; each finished play is subtracted from it.
  float elapsed = 0;
  Ease ease = Ease::Linear;
  // When set, replaces ease: it receives the linear progress and returns the eased one.
  std::function<float(float)> curve;
  LoopType loop = LoopType::None;
  int plays = 1;  // plays left; -1 forever
  bool reverse = false;
  bool unscaled = false;
  // Set once the delay has run out. From then on SetDelay has no effect.
  bool started = false;
  bool finishing = false;  // completion callback running
  uint64_t birth = 0;      // Update number it was created in (skipped in that Update)
  std::function<void()> on_start;      // captures the start values when the delay has passed
  std::function<void(float)> apply;    // eased progress -> the tweened property
  std::function<void()> on_complete;
  std::function<void(float)> on_update;
};

// The slot table with its id lookup. A tween keeps its slot index for as long as it lives, but
// Take can reallocate the vector, so Slot pointers and references must not be kept across a
// callback.
struct Tweens::Impl {
  std::vector<Slot> slots;
  std::unordered_map<TweenId, uint32_t> index;
  size_t first_free = 0;  // no free slot below this
  size_t high = 0;        // highest occupied slot + 1
  size_t active = 0;
  uint64_t update_no = 0;
  bool in_update = false;

  Slot* Get(TweenId id) {
    if (id == 0) return nullptr;
    auto it = index.find(id);
    return it == index.end() ? nullptr : &slots[it->second];
  }

  // Finds the lowest free slot, doubling the table when it is full (200 to 400). The slot counts
  // as occupied only once Add has written an id into it, so nothing may come between the two that
  // takes another slot.
  uint32_t Take() {
    size_t i = first_free;
    while (i < slots.size() && slots[i].id != 0) ++i;
    if (i == slots.size()) slots.resize(std::max(slots.size() * 2, kInitialSlots));
    first_free = i + 1;
    if (i + 1 > high) high = i + 1;
    ++active;
    return static_cast<uint32_t>(i);
  }

  // Frees a slot. The slot's callbacks are destroyed here, so a callback must never be running
  // from inside the slot when this is called (Update moves them out while they run).
  void Release(uint32_t i) {
    Slot& s = slots[i];
    if (s.id == 0) return;
    index.erase(s.id);
    s = Slot{};
    --active;
    // Restores both bounds: first_free drops to this slot if it is lower, and high shrinks past
    // all trailing free slots. If slot 9 is released while 8 is free and 7 is taken, high goes
    // from 10 to 8.
    if (i < first_free) first_free = i;
    while (high > 0 && slots[high - 1].id == 0) --high;
  }
};

Tweens::Tweens() : impl_(std::make_unique<Impl>()) { impl_->slots.resize(kInitialSlots); }
Tweens::~Tweens() = default;

Tweens::Slot* Tweens::Find(TweenId id) { return impl_->Get(id); }
const Tweens::Slot* Tweens::Find(TweenId id) const { return impl_->Get(id); }

TweenRef Tweens::Add(Slot&& s) {
  uint32_t i = impl_->Take();
  s.id = g_next_id.fetch_add(1);
  // Update numbers start at 1, so a birth of 0 matches no Update, and a tween made outside one
  // advances in the next.
  s.birth = impl_->in_update ? impl_->update_no : 0;
  if (s.has_target) s.target_id = s.target.id();
  impl_->slots[i] = std::move(s);
  impl_->index[impl_->slots[i].id] = i;
  return TweenRef(this, impl_->slots[i].id);
}

// ---- TweenRef ----

TweenRef& TweenRef::SetEase(Ease e) {
  // Like the other setters, does nothing when the reference is empty or the tween has ended, so a
  // chain of calls may outlive its tween.
  if (auto* s = owner_ ? owner_->Find(id_) : nullptr) s->ease = e;
  return *this;
}
TweenRef& TweenRef::SetDelay(float seconds) {
  if (auto* s = owner_ ? owner_->Find(id_) : nullptr) {
    if (!s->started) s->delay = std::max(0.f, seconds);
  }
  return *this;
}
TweenRef& TweenRef::SetLoops(int count, LoopType type) {
  if (auto* s = owner_ ? owner_->Find(id_) : nullptr) {
    s->loop = type;
    // count is the total number of plays: 3 plays three times, 0 becomes 1 and negative numbers
    // mean forever. Two plays with LoopType::PingPong go there and back once.
    s->plays = count < 0 ? -1 : std::max(1, count);
  }
  return *this;
}
TweenRef& TweenRef::SetUnscaled(bool unscaled) {
  if (auto* s = owner_ ? owner_->Find(id_) : nullptr) s->unscaled = unscaled;
  return *this;
}
TweenRef& TweenRef::OnComplete(std::function<void()> f) {
  if (auto* s = owner_ ? owner_->Find(id_) : nullptr) s->on_complete = std::move(f);
  return *this;
}
TweenRef& TweenRef::OnUpdate(std::function<void(float t)> f) {
  if (auto* s = owner_ ? owner_->Find(id_) : nullptr) s->on_update = std::move(f);
  return *this;
}
TweenRef& TweenRef::SetHolder(Object* holder) {
  if (auto* s = owner_ ? owner_->Find(id_) : nullptr) {
    // A null holder removes the earlier one, and the tween is no longer tied to it.
    s->has_holder = holder != nullptr;
    s->holder = Handle(holder);
    s->holder_id = holder ? holder->id() : ObjectId{};
  }
  return *this;
}
TweenRef& TweenRef::SetCurve(std::function<float(float)> curve) {
  // An empty function brings the tween back to its Ease.
  if (auto* s = owner_ ? owner_->Find(id_) : nullptr) s->curve = std::move(curve);
  return *this;
}

// ---- creating tweens ----

TweenRef Tweens::Value(float from, float to, float time, std::function<void(float)> on_value) {
  Slot s;
  s.duration = time;
  // e is the eased progress and may pass 1, so on_value can receive numbers outside from..to. An
  // empty on_value is allowed.
  s.apply = [from, to, f = std::move(on_value)](float e) {
    if (f) f(from + (to - from) * e);
  };
  return Add(std::move(s));
}

TweenRef Tweens::Value(Vec3 from, Vec3 to, float time, std::function<void(Vec3)> on_value) {
  Slot s;
  s.duration = time;
  s.apply = [from, to, f = std::move(on_value)](float e) {
    if (f) f(LerpU(from, to, e));
  };
  return Add(std::move(s));
}

TweenRef Tweens::Value(Color from, Color to, float time, std::function<void(Color)> on_value) {
  Slot s;
  s.duration = time;
  s.apply = [from, to, f = std::move(on_value)](float e) {
    if (f) f(LerpU(from, to, e));
  };
  return Add(std::move(s));
}

namespace {
// Start values are read when the tween starts (after its delay), so chained tweens begin where
// the previous one left the object.
struct Vec3State {
  Vec3 from{};
};
}  // namespace

TweenRef Tweens::Move(Object* target, Vec3 to, float time) {
  Slot s;
  s.has_target = true;
  s.target = Handle(target);
  s.duration = time;
  // Shared by the two callbacks below: on_start writes the start position and apply reads it on
  // each later update. It is read once, so looping plays all begin from the same point.
  auto st = std::make_shared<Vec3State>();
  Handle h = s.target;
  s.on_start = [st, h] {
    if (Object* o = h.get()) st->from = o->transform().position();
  };
  s.apply = [st, h, to](float e) {
    // The handle is asked again although Update has just tested the target, because a custom curve
    // runs in between and could destroy the object.
    if (Object* o = h.get()) o->transform().SetPosition(LerpU(st->from, to, e));
  };
  return Add(std::move(s));
}

TweenRef Tweens::MoveLocal(Object* target, Vec3 to, float time) {
  Slot s;
  s.has_target = true;
  s.target = Handle(target);
  s.duration = time;
  auto st = std::make_shared<Vec3State>();
  Handle h = s.target;
  // Start and target are both in the parent's space, so the tween follows a parent that moves.
  s.on_start = [st, h] {
    if (Object* o = h.get()) st->from = o->transform().localPosition();
  };
  s.apply = [st, h, to](float e) {
    if (Object* o = h.get()) o->transform().SetLocalPosition(LerpU(st->from, to, e));
  };
  return Add(std::move(s));
}

namespace {
// One coordinate of the position (axis 0 = x, 1 = y), world or local; the others keep their
// current values on every update.
struct AxisFns {
  std::function<void()> on_start;
  std::function<void(float)> apply;
};
AxisFns MoveAxis(Handle h, int axis, bool local, float to);
}  // namespace

// Builds all four single-axis moves. Since only one coordinate is changed, an x and a y tween can
// run on the same object at once, with different times and easings.
TweenRef Tweens::AxisMove(Object* target, int axis, bool local, float to, float time) {
  Slot s;
  s.duration = time;
  s.has_target = true;
  s.target = Handle(target);
  auto fns = MoveAxis(s.target, axis, local, to);
  s.on_start = std::move(fns.on_start);
  s.apply = std::move(fns.apply);
  return Add(std::move(s));
}
TweenRef Tweens::MoveX(Object* target, float to, float time) { return AxisMove(target, 0, false, to, time); }
TweenRef Tweens::MoveY(Object* target, float to, float time) { return AxisMove(target, 1, false, to, time); }
TweenRef Tweens::MoveLocalX(Object* target, float to, float time) { return AxisMove(target, 0, true, to, time); }
TweenRef Tweens::MoveLocalY(Object* target, float to, float time) { return AxisMove(target, 1, true, to, time); }

namespace {
AxisFns MoveAxis(Handle h, int axis, bool local, float to) {
  AxisFns fns;
  auto from = std::make_shared<float>(0.f);
  fns.on_start = [from, h, axis, local] {
    if (Object* o = h.get()) {
      Vec3 p = local ? o->transform().localPosition() : o->transform().position();
      *from = axis == 0 ? p.x : p.y;
    }
  };
  fns.apply = [from, h, axis, local, to](float e) {
    Object* o = h.get();
    if (!o) return;
    Transform& t = o->transform();
    // The position is read anew on each update, which preserves what others did to the remaining
    // coordinates. With from 2, to 10 and e = 0.25 the chosen one becomes 4.
    Vec3 p = local ? t.localPosition() : t.position();
    float v = *from + (to - *from) * e;
    (axis == 0 ? p.x : p.y) = v;
    if (local)
      t.SetLocalPosition(p);
    else
      t.SetPosition(p);
  };
  return fns;
}
}  // namespace

TweenRef Tweens::Scale(Object* target, Vec3 to, float time) {
  Slot s;
  s.has_target = true;
  s.target = Handle(target);
  s.duration = time;
  auto st = std::make_shared<Vec3State>();
  Handle h = s.target;
  s.on_start = [st, h] {
    if (Object* o = h.get()) st->from = o->transform().localScale();
  };
  s.apply = [st, h, to](float e) {
    if (Object* o = h.get()) o->transform().SetLocalScale(LerpU(st->from, to, e));
  };
  return Add(std::move(s));
}

namespace {
// Rotations turn each angle the shorter way from where it starts to the target angle.
Vec3 ShortestTarget(Vec3 from, Vec3 to) {
  // The result may lie outside 0..360 on purpose: from 350 to 10 gives 370, so interpolation adds
  // 20 degrees instead of turning back 340.
  return {from.x + mathf::DeltaAngle(from.x, to.x), from.y + mathf::DeltaAngle(from.y, to.y),
          from.z + mathf::DeltaAngle(from.z, to.z)};
}
}  // namespace

TweenRef Tweens::RotateTween(Object* target, Vec3 to_euler, float time, bool local) {
  Slot s;
  s.has_target = true;
  s.target = Handle(target);
  s.duration = time;
  struct St {
    Vec3 from, to;
  };
  auto st = std::make_shared<St>();
  Handle h = s.target;
  s.on_start = [st, h, to_euler, local] {
    if (Object* o = h.get()) {
      st->from = local ? o->transform().localEulerAngles() : o->transform().eulerAngles();
      // The target can be worked out only here, because the shorter way depends on the angles the
      // object has when the delay is over.
      st->to = ShortestTarget(st->from, to_euler);
    }
  };
  s.apply = [st, h, local](float e) {
    Object* o = h.get();
    if (!o) return;
    Vec3 v = LerpU(st->from, st->to, e);
    if (local)
      o->transform().SetLocalEulerAngles(v);
    else
      o->transform().SetEulerAngles(v);
  };
  return Add(std::move(s));
}

TweenRef Tweens::Rotate(Object* target, Vec3 to_euler, float time) {
  return RotateTween(target, to_euler, time, false);
}

TweenRef Tweens::RotateLocal(Object* target, Vec3 to_euler, float time) {
  return RotateTween(target, to_euler, time, true);
}

// Note the parameter order: the control point near the end comes before the one near the start.
// There is no on_start, as the curve begins at the given start wherever the object is.
TweenRef Tweens::MoveBezier(Object* target, Vec3 start, Vec3 end_control, Vec3 start_control, Vec3 end,
                            float time) {
  Slot s;
  s.has_target = true;
  s.target = Handle(target);
  s.duration = time;
  Handle h = s.target;
  s.apply = [h, start, end_control, start_control, end](float e) {
    Object* o = h.get();
    if (!o) return;
    float u = 1 - e;
    // Cubic Bezier weights, which add up to 1. At e = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    Vec3 p = start * (u * u * u) + start_control * (3 * u * u * e) + end_control * (3 * u * e * e) +
             end * (e * e * e);
    o->transform().SetPosition(p);
  };
  return Add(std::move(s));
}

TweenRef Tweens::ColorTo(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                         float time) {
  Slot s;
  s.has_target = target != nullptr;  // no target: bound to nothing, runs until it ends
  s.target = Handle(target);
  s.duration = time;
  auto from = std::make_shared<Color>();
  // Without a getter the start colour stays a default Color.
  s.on_start = [from, get] {
    if (get) *from = get();
  };
  s.apply = [from, set = std::move(set), to](float e) {
    if (set) set(LerpU(*from, to, e));
  };
  return Add(std::move(s));
}

TweenRef Tweens::AlphaTo(Object* target, std::function<Color()> get, std::function<void(Color)> set, float to,
                         float time) {
  Slot s;
  s.has_target = target != nullptr;  // no target: bound to nothing, runs until it ends
  s.target = Handle(target);
  s.duration = time;
  // The start alpha when there is no getter.
  auto from = std::make_shared<float>(1.f);
  s.on_start = [from, get] {
    if (get) *from = get().a;
  };
  // Only the alpha is tweened; the colour channels keep whatever they are on each update.
  s.apply = [from, get, set = std::move(set), to](float e) {
    if (!set) return;
    // The getter is called on each update, so another tween may change the colour channels
    // meanwhile.
    Color c = get ? get() : Color{};
    c.a = *from + (to - *from) * e;
    set(c);
  };
  return Add(std::move(s));
}

// A tween with no length and no apply, whose completion is the call. A delay of 0.5 with steps of
// 0.2 fires in the third update. Even a zero delay waits for an Update, and if the holder is gone
// by then the call is dropped.
TweenRef Tweens::DelayedCall(float delay, std::function<void()> f, Object* holder, bool unscaled) {
  Slot s;
  s.duration = 0;
  s.delay = std::max(0.f, delay);
  s.unscaled = unscaled;
  s.on_complete = std::move(f);
  if (holder) {
    s.has_holder = true;
    s.holder = Handle(holder);
    s.holder_id = holder->id();
  }
  return Add(std::move(s));
}

// ---- queries and cancelling ----

bool Tweens::IsRunning(TweenId id) const { return Find(id) != nullptr; }

void Tweens::Cancel(TweenId id, bool call_complete) {
  auto it = impl_->index.find(id);
  if (it == impl_->index.end()) return;
  uint32_t i = it->second;
  Slot& s = impl_->slots[i];
  // finishing is set first, so a nested Cancel cannot run the callback twice and a nested Update
  // skips the slot. The function is moved out because releasing the slot from inside it would
  // destroy it while it runs.
  if (call_complete && !s.finishing && s.on_complete) {
    s.finishing = true;
    auto f = std::move(s.on_complete);
    GuardCall(f);
    // The callback may have cancelled it already (then the slot may hold another tween now).
    Slot* again = Find(id);
    if (!again) return;
  }
  // The index is still right if the table has grown, since a live tween does not change slots. The
  // reference s may not be, so it is not used after the callback.
  impl_->Release(i);
}

void Tweens::CancelAll(Object* obj) {
  if (!obj) return;
  // Compares stored ids instead of asking the handles. The matches are collected first, so the
  // scan does not depend on what Cancel does to the table.
  ObjectId oid = obj->id();
  if (oid.gen == 0) return;
  std::vector<TweenId> ids;
  for (size_t i = 0; i < impl_->high; ++i) {
    const Slot& s = impl_->slots[i];
    if (s.id == 0) continue;
    if ((s.has_target && s.target_id == oid) || (s.has_holder && s.holder_id == oid)) ids.push_back(s.id);
  }
  for (TweenId id : ids) Cancel(id);
}

void Tweens::CancelEverything() {
  // Move the table out first: destroying callbacks may run destructors that call back in.
  std::vector<Slot> old;
  // The old slots are destroyed when the function returns, by which time the new table is
  // complete. update_no and in_update are left alone, so an Update in progress can carry on and
  // ends its walk on the new high.
  old.swap(impl_->slots);
  impl_->slots.resize(kInitialSlots);
  impl_->index.clear();
  impl_->first_free = 0;
  impl_->high = 0;
  impl_->active = 0;
}

// Counts up to the highest occupied slot, gaps included: with slots 0 and 4 taken it gives 5,
// while ActiveCount gives 2.
int Tweens::RunningMeasure() const { return static_cast<int>(impl_->high); }
int Tweens::ActiveCount() const { return static_cast<int>(impl_->active); }
int Tweens::SlotCapacity() const { return static_cast<int>(impl_->slots.size()); }

// ---- advancing ----

void Tweens::Update(float dt, float unscaled_dt) {
  Impl& m = *impl_;
  ++m.update_no;
  bool was_in_update = m.in_update;
  m.in_update = true;
  const uint64_t now = m.update_no;

  // Callbacks may add, cancel and grow the table: walk by index and look the slot up again by
  // id after every callback. Tweens created during this Update wait for the next one.
  for (size_t i = 0; i < m.high; ++i) {
    // high is read again on each pass, as callbacks can raise or lower it.
    if (m.slots[i].id == 0 || m.slots[i].finishing || m.slots[i].birth == now) continue;
    const TweenId id = m.slots[i].id;
    auto slot = [&]() -> Slot* {
      // The table can also shrink: CancelEverything in a callback takes it from 400 slots to 200
      // while i may be 250.
      if (i >= m.slots.size()) return nullptr;
      Slot& s = m.slots[i];
      return s.id == id ? &s : nullptr;
    };
    {
      Slot& s = m.slots[i];
      // Destroyed target or holder: end silently.
      if ((s.has_target && !s.target.get()) || (s.has_holder && !s.holder.get())) {
        // Neither on_complete nor on_update is called in this case.
        m.Release(static_cast<uint32_t>(i));
        continue;
      }
    }
    float d = slot()->unscaled ? unscaled_dt : dt;

    if (!slot()->started) {
      Slot& s = *slot();
      if (s.delay > 0) {
        s.delay -= d;
        if (s.delay > 0) continue;
        // The time left over from the delay goes into the first play: a delay of 0.1 and a step of
        // 0.25 start the tween 0.15 seconds in.
        d = -s.delay;
        s.delay = 0;
      }
      s.started = true;
      if (s.on_start) {
        // Needed once per tween, so unlike apply it is not put back.
        auto f = std::move(s.on_start);
        GuardCall(f);
        if (!slot()) continue;
      }
    }

    bool done = false;
    float p = 0;  // progress along the current play, 0..1, direction applied
    {
      Slot& s = *slot();
      s.elapsed += d;
      if (s.duration <= 0) {
        // A zero-length play ends on its first update; loops take one update each.
        p = s.reverse ? 0.f : 1.f;
        // plays is -1 for an endless tween, which skips the countdown and never becomes done.
        if (s.plays > 0 && --s.plays == 0) {
          done = true;
        } else if (s.loop == LoopType::PingPong) {
          s.reverse = !s.reverse;
        }
        s.elapsed = 0;
      } else {
        // A long step can finish several plays. With duration 1, elapsed 2.5 and 3 plays left, two
        // are used up, elapsed becomes 0.5 and a ping-pong has flipped twice, so it runs forwards
        // again.
        while (s.elapsed >= s.duration) {
          if (s.plays > 0 && --s.plays == 0) {
            done = true;
            break;
          }
          s.elapsed -= s.duration;
          if (s.loop == LoopType::PingPong) s.reverse = !s.reverse;
        }
        // The last update is set exactly on the end of the play, which is 0 when reversed; time
        // beyond it is dropped.
        float raw = done ? 1.f : mathf::Clamp01(s.elapsed / s.duration);
        p = s.reverse ? 1 - raw : raw;
      }
    }

    // Evaluate and apply.
    float eased = p;
    {
      Slot& s = *slot();
      if (s.apply || s.on_update) {
        if (s.curve) {
          auto c = std::move(s.curve);
          // If the curve throws, eased keeps the linear progress and the tween goes on.
          GuardCall([&] { eased = c(p); });
          if (Slot* again = slot()) again->curve = std::move(c);
          else continue;
        } else {
          eased = EaseValue(s.ease, p);
        }
      }
    }
    if (slot()->apply) {
      auto f = std::move(slot()->apply);
      // Runs before on_update, so that callback sees the property already changed. It receives the
      // same eased value, not the linear progress.
      GuardCall([&] { f(eased); });
      if (Slot* again = slot()) again->apply = std::move(f);
      else continue;
    }
    if (slot()->on_update) {
      auto f = std::move(slot()->on_update);
      GuardCall([&] { f(eased); });
      if (Slot* again = slot()) again->on_update = std::move(f);
      else continue;
    }

    if (done) {
      Slot& s = *slot();
      // Completion comes once, after the last play and after the final value has been applied.
      s.finishing = true;
      if (s.on_complete) {
        // The completion callback runs while the slot is still taken.
        auto f = std::move(s.on_complete);
        GuardCall(f);
      }
      // The callback may have cancelled this tween and a new one may hold the slot, so it is
      // released only while the id still matches.
      if (slot()) m.Release(static_cast<uint32_t>(i));
    }
  }
  // Restored, not cleared, so that an Update called from a callback does not end the outer one's
  // state.
  m.in_update = was_in_update;
}

}  // namespace eng
