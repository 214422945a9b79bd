#pragma once
// Multi-frame routines on C++20 coroutines.
//
//   eng::Routine Door::Open() {
//     co_await eng::WaitSeconds{0.5f};
//     co_await Slide();            // awaiting a routine runs it to completion first
//     co_await eng::NextFrame{};
//   }
//   uint64_t id = comp->StartRoutine(Open());   // first segment runs inside this call
//
// Waits are plain descriptors: one wait object can be awaited by many routines, any number of
// times (YieldPools caches them). A WaitUntil/WaitWhile owns a std::function and any wait given a
// CancellationToken owns that token: name such a wait before awaiting it; never write an owning
// temporary inside a co_await expression (g++ 12 may destroy such temporaries twice), e.g.
//   eng::WaitSeconds wait{0.5f, token};  co_await wait;     // not co_await eng::WaitSeconds{0.5f, token};
//
// A routine dies with its host object (deactivation, destruction, recycling). An exception that
// escapes a routine ends it (and every routine awaiting it); it is logged once.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace eng {

class Object;
class Component;

// Cancellation for the asynchronous-task flavour of routines (frame delays, timers).
class CancellationToken {
 public:
  CancellationToken() = default;
  bool IsCancellationRequested() const { return flag_ && *flag_; }
  bool CanBeCanceled() const { return static_cast<bool>(flag_); }

 private:
  friend class CancellationSource;
  explicit CancellationToken(std::shared_ptr<bool> f) : flag_(std::move(f)) {}
  std::shared_ptr<bool> flag_;
};

class CancellationSource {
 public:
  CancellationSource() : flag_(std::make_shared<bool>(false)) {}
  CancellationToken Token() const { return CancellationToken(flag_); }
  void Cancel() { *flag_ = true; }
  bool IsCancellationRequested() const { return *flag_; }

 private:
  std::shared_ptr<bool> flag_;
};

// Thrown from a wait whose token was cancelled; a routine that does not catch it ends quietly.
struct OperationCanceled : std::exception {
  const char* what() const noexcept override { return "operation canceled"; }
};

enum class WaitKind : uint8_t {
  None,
  NextFrame,    // next frame's routine phase
  Frames,       // `frames` frames later, routine phase
  EndOfFrame,   // end-of-frame phase of this frame
  FixedStep,    // after the next fixed step (and its physics step)
  Seconds,      // scaled game time
  RealSeconds,  // real time (runs during pause)
  Unscaled,     // unscaled game time
  Until,        // predicate true (checked each routine phase)
  While,        // predicate false
};

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until_time = 0;
  int64_t until_frame = 0;
  const std::function<bool()>* pred = nullptr;
  CancellationToken token;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    std::coroutine_handle<promise_type> child{};  // routine this one awaits
    std::exception_ptr error;
    bool kill = false;  // set when a child ended with an error
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool valid() const { return static_cast<bool>(h_); }
  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

  // Awaiting a routine: it runs its first segment now; if it finishes without suspending the
  // caller continues at once, otherwise the caller resumes once it has finished.
  struct ChildAwaiter {
    Handle child;
    bool await_ready();
    void await_suspend(Handle parent);
    void await_resume();
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

 private:
  explicit Routine(Handle h) : h_(h) {}
  void Destroy() {
    if (h_) {
      Handle h = h_;
      h_ = {};  // idempotent even if destroyed twice
      h.destroy();
    }
  }
  Handle h_{};
};

namespace detail {
// Shared awaiter: stores the wait in the suspended routine's promise.
struct WaitAwaiter {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const;
};
WaitAwaiter MakeWait(WaitKind kind, double amount, const std::function<bool()>* pred = nullptr,
                     CancellationToken token = {});
}  // namespace detail

struct NextFrame {
  detail::WaitAwaiter operator co_await() const { return detail::MakeWait(WaitKind::NextFrame, 0); }
};
struct WaitFrames {
  int frames = 1;
  CancellationToken token{};
  detail::WaitAwaiter operator co_await() const {
    return detail::MakeWait(WaitKind::Frames, frames, nullptr, token);
  }
};
struct EndOfFrame {
  detail::WaitAwaiter operator co_await() const { return detail::MakeWait(WaitKind::EndOfFrame, 0); }
};
struct NextFixedStep {
  detail::WaitAwaiter operator co_await() const { return detail::MakeWait(WaitKind::FixedStep, 0); }
};
// Scaled game time: stops while the time scale is 0.
struct WaitSeconds {
  float seconds = 0;
  CancellationToken token{};
  detail::WaitAwaiter operator co_await() const {
    return detail::MakeWait(WaitKind::Seconds, seconds, nullptr, token);
  }
};
// Real time since start-up: goes on during pause.
struct WaitRealSeconds {
  float seconds = 0;
  CancellationToken token{};
  detail::WaitAwaiter operator co_await() const {
    return detail::MakeWait(WaitKind::RealSeconds, seconds, nullptr, token);
  }
};
// Unscaled game time (frame deltas without the time scale).
struct WaitUnscaledSeconds {
  float seconds = 0;
  CancellationToken token{};
  detail::WaitAwaiter operator co_await() const {
    return detail::MakeWait(WaitKind::Unscaled, seconds, nullptr, token);
  }
};
struct WaitUntil {
  std::function<bool()> pred;
  CancellationToken token{};
  detail::WaitAwaiter operator co_await() const {
    return detail::MakeWait(WaitKind::Until, 0, &pred, token);
  }
};
struct WaitWhile {
  std::function<bool()> pred;
  CancellationToken token{};
  detail::WaitAwaiter operator co_await() const {
    return detail::MakeWait(WaitKind::While, 0, &pred, token);
  }
};

// The scheduler of every running routine. Owned by the Engine.
class Routines {
 public:
  Routines();
  ~Routines();
  // Starts a routine hosted by `host` (nullptr: hosted by nothing, stopped only explicitly).
  // Runs its first segment now. Returns its id (0 if it already finished or failed to start).
  // `starter`: the component that started it (Component::StartRoutine passes itself); its
  // routines also stop when that component is destroyed or calls StopAllRoutines.
  uint64_t Start(Routine r, Object* host, std::string where = {}, const Component* starter = nullptr);
  void Stop(uint64_t id);
  void StopAllOf(Object* host);
  void StopAllStartedBy(const Component* starter);
  bool IsRunning(uint64_t id) const;
  size_t Count() const;

  // Phases, called by the engine's frame loop.
  void ResumeFrame();       // NextFrame, Frames, Seconds, RealSeconds, Unscaled, Until, While
  void ResumeFixedStep();   // FixedStep waits
  void ResumeEndOfFrame();  // EndOfFrame waits
  void Clear();

 private:
  struct Entry;
  void Drive(Entry& e);
  bool Ready(const Entry& e, WaitKind phase) const;
  void Resume(WaitKind phase);
  void Finish(uint64_t id);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
