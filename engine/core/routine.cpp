/*
 * Runs coroutines that can await times, conditions and other coroutines. Start drives the first
 * segment at once; later, Resume drives the entries whose wait is over in the given phase. Nested
 * routines form a chain from the root down through promise().child, and only the innermost one
 * holds the wait that counts. While a chain is driven or its condition tested, its id stands in
 * running, and Stop then only marks it in killed: its frames are destroyed once control has come
 * back.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"

namespace eng {

namespace {
Routine::Handle Innermost(Routine::Handle h) {
  while (h.promise().child) h = h.promise().child;
  return h;
}
// Frames hold no link upwards, so the parent is found by walking down from the root.
Routine::Handle ParentOf(Routine::Handle root, Routine::Handle h) {
  for (Routine::Handle p = root; p; p = p.promise().child)
    if (p.promise().child == h) return p;
  return {};
}
// The handles are collected first, because each link lives in a frame about to be destroyed.
// Destruction runs from the innermost out: for A awaiting B awaiting C it is C, B, A, so a child's
// locals go before the parent's locals they may refer to.
void DestroyChain(Routine::Handle root) {
  std::vector<Routine::Handle> frames;
  for (Routine::Handle p = root; p; p = p.promise().child) frames.push_back(p);
  for (auto it = frames.rbegin(); it != frames.rend(); ++it) it->destroy();
}
bool IsCanceled(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const OperationCanceled&) {
    return true;
  } catch (...) {
    return false;
  }
}
std::string Describe(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& x) {
    return x.what();
  } catch (...) {
    return "unknown exception";
  }
}
// Points at the carried error of the Drive call now resuming a routine, and is null outside one.
// Drive saves and restores it because drives nest when a segment starts another routine.
thread_local std::exception_ptr* g_child_error_slot = nullptr;
}  // namespace

// ---- waits ----

namespace detail {
// Turns a relative amount into a fixed deadline at the moment of the call. At frame 100, 3 frames
// give 103 and 0 frames give 101, since at least one frame must pass. Only the pointer to the
// condition is kept, so the function must outlive the wait.
WaitAwaiter MakeWait(WaitKind kind, double amount, const std::function<bool()>* pred, CancellationToken token) {
  WaitAwaiter a;
  a.state.kind = kind;
  a.state.pred = pred;
  a.state.token = std::move(token);
  Time& t = Engine::Get().time();
  switch (kind) {
    case WaitKind::NextFrame: a.state.until_frame = t.frameCount + 1; break;
    case WaitKind::Frames: a.state.until_frame = t.frameCount + std::max<int64_t>(1, static_cast<int64_t>(amount)); break;
    case WaitKind::Seconds: a.state.until_time = t.time_d + amount; break;
    case WaitKind::RealSeconds: a.state.until_time = t.realtimeSinceStartup + amount; break;
    case WaitKind::Unscaled: a.state.until_time = t.unscaled_d + amount; break;
    default: break;
  }
  return a;
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept { h.promise().wait = state; }

// Cancellation surfaces as an exception at the awaiting line; Ready lets a cancelled wait through
// in any phase so that it gets here.
void WaitAwaiter::await_resume() const {
  if (state.token.IsCancellationRequested()) throw OperationCanceled();
}
}  // namespace detail

// ---- child routines ----

bool Routine::ChildAwaiter::await_ready() {
  if (!child) return true;
  child.resume();  // first segment, synchronously
  if (child.done()) {
    // A child that ends in its first segment never joins the chain, and the parent goes on without
    // suspending. The error is taken out first because it lives in the frame being destroyed.
    std::exception_ptr err = child.promise().error;
    child.destroy();
    child = {};
    if (err) std::rethrow_exception(err);  // propagates into the awaiting routine
    return true;
  }
  return false;
}

void Routine::ChildAwaiter::await_suspend(Handle parent) {
  // From here Innermost finds the child. Clearing the awaiter's handle below leaves the child to
  // the chain, to be destroyed by Drive or DestroyChain.
  parent.promise().child = child;
  parent.promise().wait = WaitState{};
  child = {};
}

void Routine::ChildAwaiter::await_resume() {
  // The slot is emptied before the rethrow, or a later await in the same segment would throw the
  // same error again.
  if (g_child_error_slot && *g_child_error_slot) {
    std::exception_ptr e = *g_child_error_slot;
    *g_child_error_slot = nullptr;
    std::rethrow_exception(e);
  }
}

// ---- scheduler ----

struct Routines::Entry {
  uint64_t id = 0;
  Routine::Handle root{};
  Handle host;
  // Tells a routine that never had a host from one whose host is gone; only the latter is stopped
  // by Resume.
  bool hosted = false;
  const Component* starter = nullptr;
  // A stopped entry stays in the vector until Resume compacts it, so indexes hold during a pass.
  bool dead = false;
  std::string where;
};

struct Routines::Impl {
  std::vector<Entry> entries;
  uint64_t next_id = 1;
  std::vector<uint64_t> running;  // chains being driven (nested when a segment starts another)
  std::vector<uint64_t> killed;   // running chains stopped from inside
  bool IsRunningNow(uint64_t id) const { return std::find(running.begin(), running.end(), id) != running.end(); }
  bool TakeKilled(uint64_t id) {
    auto it = std::find(killed.begin(), killed.end(), id);
    if (it == killed.end()) return false;
    killed.erase(it);
    return true;
  }
};

Routines::Routines() : impl_(std::make_unique<Impl>()) {}
Routines::~Routines() { Clear(); }

void Routines::Clear() {
  for (auto& e : impl_->entries) {
    if (!e.dead && e.root) {
      e.dead = true;
      if (!impl_->IsRunningNow(e.id)) DestroyChain(e.root);
    }
  }
  impl_->entries.clear();
}

size_t Routines::Count() const {
  size_t n = 0;
  for (auto& e : impl_->entries)
    if (!e.dead) ++n;
  return n;
}

bool Routines::IsRunning(uint64_t id) const {
  for (auto& e : impl_->entries)
    if (e.id == id) return !e.dead;
  return false;
}

// Resumes the chain's innermost routine and settles what finished, without recursion: a child
// that finished hands control back to its parent in this loop.
void Routines::Drive(Entry& e) {
  impl_->running.push_back(e.id);
  bool killed = false;
  std::exception_ptr carried;  // error of a finished child, for its parent
  Routine::Handle inner = Innermost(e.root);
  for (;;) {
    std::exception_ptr* saved_slot = g_child_error_slot;
    g_child_error_slot = &carried;
    inner.resume();
    g_child_error_slot = saved_slot;
    // Asked right after the resume: a chain stopped from inside must not go on to its parent, even
    // if the segment finished.
    if (impl_->TakeKilled(e.id)) {
      killed = true;
      break;
    }
    // Looked up anew, since the segment may have awaited a child that is now the innermost.
    Routine::Handle now = Innermost(e.root);
    if (!now.done()) break;  // suspended on a wait (possibly in a new child)
    std::exception_ptr err = now.promise().error;
    if (now == e.root) {
      // Nobody is left to catch the error, so it is logged; a cancellation ends the routine
      // quietly.
      if (err && !IsCanceled(err)) Log::Exception(Describe(err), "routine " + e.where);
      e.root.destroy();
      e.root = {};
      e.dead = true;
      break;
    }
    // With A awaiting B awaiting C, the end of C resumes B, and if B ends too, A, all in one call.
    // The parent is looked up while the child still exists, and carried hands it the error, or
    // null after a normal end.
    Routine::Handle parent = ParentOf(e.root, now);
    now.destroy();
    parent.promise().child = {};
    carried = err;
    inner = parent;
  }
  if (killed && e.root) {
    DestroyChain(e.root);
    e.root = {};
    e.dead = true;
  }
  impl_->running.pop_back();
}

uint64_t Routines::Start(Routine r, Object* host, std::string where, const Component* starter) {
  // Ids start at 1, so 0 can mean that nothing is left running: no routine was given, the host is
  // inactive, or the routine ended within its first segment.
  if (!r.valid()) return 0;
  if (host && !host->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + host->name() + "' is inactive!",
               where);
    return 0;
  }
  Entry e;
  e.id = impl_->next_id++;
  e.root = r.release();
  e.host = Handle(host);
  e.hosted = host != nullptr;
  e.starter = starter;
  e.where = std::move(where);
  impl_->entries.push_back(std::move(e));
  size_t index = impl_->entries.size() - 1;
  uint64_t id = impl_->entries[index].id;
  {
    // Drive on a copy: the entry vector may grow while the first segment starts more routines.
    Entry local = impl_->entries[index];
    Drive(local);
    for (auto& x : impl_->entries) {
      if (x.id == id) {
        if (x.dead && !local.dead && local.root) {
          // stopped from inside its own first segment
          DestroyChain(local.root);
          local.root = {};
        }
        x.root = local.root;
        x.dead = x.dead || local.dead;
        break;
      }
    }
  }
  for (auto& x : impl_->entries)
    if (x.id == id) return x.dead ? 0 : id;
  return 0;
}

void Routines::Stop(uint64_t id) {
  for (auto& e : impl_->entries) {
    if (e.id != id || e.dead) continue;
    // Set at once, so IsRunning turns false even when the destruction has to wait.
    e.dead = true;
    if (impl_->IsRunningNow(id)) {
      // The chain's own code, or its condition, is on the call stack, so its frames cannot go yet;
      // Drive or Resume picks up the mark.
      impl_->killed.push_back(id);
    } else if (e.root) {
      DestroyChain(e.root);
      e.root = {};
    }
    return;
  }
}

void Routines::StopAllOf(Object* host) {
  if (!host) return;
  ObjectId hid = host->id();
  for (auto& e : impl_->entries) {
    if (e.dead || !e.hosted || !(e.host.id() == hid)) continue;
    Stop(e.id);
  }
}

void Routines::StopAllStartedBy(const Component* starter) {
  // Routines without a starter store null, so a null argument would otherwise stop all of those.
  if (!starter) return;
  for (size_t i = 0; i < impl_->entries.size(); ++i) {
    const Entry& e = impl_->entries[i];
    if (!e.dead && e.starter == starter) Stop(e.id);
  }
}

bool Routines::Ready(const Entry& e, WaitKind phase) const {
  const WaitState& w = Innermost(e.root).promise().wait;
  if (w.token.IsCancellationRequested()) return true;
  const Time& t = Engine::Get().time();
  switch (w.kind) {
    case WaitKind::EndOfFrame: return phase == WaitKind::EndOfFrame;
    case WaitKind::FixedStep: return phase == WaitKind::FixedStep;
    default: break;
  }
  // Waits not bound to another phase are examined only in the frame phase.
  if (phase != WaitKind::NextFrame) return false;
  switch (w.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
    case WaitKind::Frames: return t.frameCount >= w.until_frame;
    // The tolerance absorbs rounding in the clock: with a deadline of 1.5, a time of 1.4999999999
    // counts as reached instead of costing another frame.
    case WaitKind::Seconds: return t.time_d >= w.until_time - 1e-9;
    case WaitKind::RealSeconds: return t.realtimeSinceStartup >= w.until_time - 1e-9;
    case WaitKind::Unscaled: return t.unscaled_d >= w.until_time - 1e-9;
    // Without a condition, Until never comes true and While is over at once.
    case WaitKind::Until: return w.pred && (*w.pred)();
    case WaitKind::While: return !w.pred || !(*w.pred)();
    default: return false;
  }
}

void Routines::Resume(WaitKind phase) {
  // Fixed before the loop: routines started during the pass have had their first segment in Start
  // and wait for a later pass.
  size_t n = impl_->entries.size();
  for (size_t i = 0; i < n; ++i) {
    {
      // Checked in place: most routines are not ready, and copying each entry every phase is
      // wasted work. A condition may start routines (the vector moves: re-index after it) or stop
      // this one (its frame, which owns the condition, is then destroyed after the call).
      const Entry& cur = impl_->entries[i];
      if (cur.dead) continue;
      // An inactive host ends the routine for good; it does not pause it.
      if (cur.hosted && !cur.host.ActiveAlive()) {
        Stop(cur.id);
        continue;
      }
      const uint64_t id = cur.id;
      bool ready = false;
      bool failed = false;
      impl_->running.push_back(id);
      try {
        ready = Ready(cur, phase);
      } catch (const OperationCanceled&) {
        failed = true;
      } catch (const std::exception& ex) {
        failed = true;
        Log::Exception(ex.what(), "routine condition " + impl_->entries[i].where);
      } catch (...) {
        failed = true;
        Log::Exception("unknown exception", "routine condition " + impl_->entries[i].where);
      }
      impl_->running.pop_back();
      // TakeKilled stands first so that the mark is used up even when the condition also failed.
      if (impl_->TakeKilled(id) || failed) {
        Entry& again = impl_->entries[i];
        again.dead = true;
        if (again.root) {
          DestroyChain(again.root);
          again.root = {};
        }
        continue;
      }
      if (!ready) continue;
    }
    Entry local = impl_->entries[i];
    Drive(local);
    Entry& stored = impl_->entries[i];
    if (stored.dead && !local.dead && local.root) {
      DestroyChain(local.root);
      local.root = {};
    }
    // Drive worked on the copy and may have destroyed the root; unless this is written back, the
    // entry would keep a handle to a dead frame.
    stored.root = local.root;
    stored.dead = stored.dead || local.dead;
  }
  // Compact.
  auto& v = impl_->entries;
  v.erase(std::remove_if(v.begin(), v.end(), [](const Entry& e) { return e.dead; }), v.end());
}

// A wait for seconds or a condition is examined only by this call, FixedStep and EndOfFrame waits
// only by their own; a cancelled wait ends in whichever comes first.
void Routines::ResumeFrame() { Resume(WaitKind::NextFrame); }
void Routines::ResumeFixedStep() { Resume(WaitKind::FixedStep); }
void Routines::ResumeEndOfFrame() { Resume(WaitKind::EndOfFrame); }

}  // namespace eng
