#pragma once
// The port's event bus: account, screen and world-map events by id, with plain listeners and two
// kinds of payload listeners. The port manager holds the one bus (Mgr7151::EventSendMgr_), which
// exists before any scene object.
//
// A callback is its owner and its handler (a member function of the owner): two callbacks built
// separately from the same pair are equal, so a listener unsubscribes with a fresh one. A send
// invokes the list it found when it began; a change during the send makes a new list for the next
// one. The bus does not own the listeners: a callback whose owner (a component) has been destroyed
// is skipped, even by a send that had already taken it.
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/object.h"

// The port events. 1 and 2 are unused; 9 and 12 are declared only.
enum class BaseEvent : int {
  TimingOne = 0,          // one second of play time (the port manager's tick)
  HideLoginBtn = 3,       // a login is being started, or finished offline
  LoginSucceed = 4,       // the account login finished
  LoginFailed = 5,        // the server login failed
  RefreshGuiCamera = 6,   // a room is being opened: the GUI camera's size is computed again
  BeforeLogout = 7,       // the publisher reports a logout, before the account state is reset
  LogoutSucceed = 8,      // the logout has been carried out
  DeleteUserSaves = 9,
  LogoutFailed = 10,      // the publisher reports a failed logout
  PlayerGotoDefult = 11,  // raised before a walk-through exit loads the next room
  SetRenderPixelScale = 12,
  OnWorldMapOpen = 13,    // the world map opened
  OnWorldMapClose = 14,   // the world map closed
  RefreshBtnMaptip = 15,  // the marker entry button re-evaluates its visibility
};

// One listener: an owner and one of its member functions.
template <class... Args>
class EventCallback {
 public:
  EventCallback() = default;
  template <class T, class C>
    requires std::is_base_of_v<C, T>
  static EventCallback Of(T* derived_owner, void (C::*handler)(Args...)) {
    C* owner = derived_owner;
    EventCallback c;
    c._owner = owner;
    c._handler_type = std::type_index(typeid(handler));
    static_assert(sizeof(handler) <= sizeof(c._handler_bytes), "member function pointer too large");
    std::memcpy(c._handler_bytes.data(), &handler, sizeof(handler));
    c._call = [owner, handler](Args... args) { (owner->*handler)(args...); };
    if constexpr (std::is_base_of_v<eng::Component, T>) {
      c._tracked = true;
      c._alive = eng::Ref<eng::Component>(derived_owner);
    }
    return c;
  }
  // Same owner and same handler.
  bool operator==(const EventCallback& o) const {
    return _owner == o._owner && _handler_type == o._handler_type && _handler_bytes == o._handler_bytes;
  }
  // False once a component owner has been destroyed.
  bool Alive() const { return _call && (!_tracked || _alive.get() != nullptr); }
  void operator()(Args... args) const {
    if (Alive()) _call(args...);
  }
  const void* owner() const { return _owner; }

 private:
  const void* _owner = nullptr;
  std::type_index _handler_type{typeid(void)};
  std::array<unsigned char, 2 * sizeof(void*)> _handler_bytes{};
  std::function<void(Args...)> _call;
  bool _tracked = false;
  eng::Ref<eng::Component> _alive;
};

// An ordered list of callbacks, replaced as a whole on every change (compare-and-swap, retried), so
// that a caller holding the list it took is not disturbed.
template <class... Args>
class CallbackList {
 public:
  using Callback = EventCallback<Args...>;
  using List = std::vector<Callback>;

  void Add(const Callback& c) {
    Change([&c](List& l) { l.push_back(c); });
  }
  // Takes out the last entry equal to c.
  void Remove(const Callback& c) {
    Change([&c](List& l) {
      for (auto it = l.rbegin(); it != l.rend(); ++it)
        if (*it == c) {
          l.erase(std::next(it).base());
          return;
        }
    });
  }
  void Clear() { _list.store(nullptr); }
  std::shared_ptr<const List> Snapshot() const { return _list.load(); }
  size_t size() const {
    auto l = Snapshot();
    return l ? l->size() : 0;
  }
  // Invokes the list as it is now, in order.
  void Invoke(Args... args) const {
    std::shared_ptr<const List> l = Snapshot();
    if (!l) return;
    for (const Callback& c : *l) c(args...);
  }

 private:
  template <class F>
  void Change(F&& f) {
    std::shared_ptr<const List> old = _list.load();
    for (;;) {
      auto next = std::make_shared<List>(old ? *old : List{});
      f(*next);
      std::shared_ptr<const List> fresh = next->empty() ? nullptr : std::move(next);
      if (_list.compare_exchange_weak(old, fresh)) return;
    }
  }
  std::atomic<std::shared_ptr<const List>> _list;
};

// One event's plain listeners.
class EventSend {
 public:
  CallbackList<> OnEvent;
  void CallEvent() const { OnEvent.Invoke(); }
};

// One event's payload listeners: with an int array, and with an int and a string array.
class EventSend2 {
 public:
  CallbackList<const std::vector<int>*> OnEvent;
  CallbackList<const std::vector<int>*, const std::vector<std::string>*> OnEvent2;
  void CallEvent(const std::vector<int>* input) const { OnEvent.Invoke(input); }
  void CallEvent(const std::vector<int>* input, const std::vector<std::string>* input2) const {
    OnEvent2.Invoke(input, input2);
  }
};

class EventSendMgr {
 public:
  using Plain = EventCallback<>;
  using WithInts = EventCallback<const std::vector<int>*>;
  using WithIntsAndTexts = EventCallback<const std::vector<int>*, const std::vector<std::string>*>;

  // Appends the callback to the event's list; the event's holder is made on first use and kept.
  void AddEventListener(BaseEvent e, const Plain& func) { _Holder(eventMap, e).OnEvent.Add(func); }
  void AddEventListener(BaseEvent e, const WithInts& func) { _Holder(eventMap2, e).OnEvent.Add(func); }
  void AddEventListener(BaseEvent e, const WithIntsAndTexts& func) { _Holder(eventMap2, e).OnEvent2.Add(func); }
  // Takes the last equal entry out of the event's list; nothing when there is none.
  void RemoveEventListener(BaseEvent e, const Plain& func) {
    if (EventSend* h = _Find(eventMap, e)) h->OnEvent.Remove(func);
  }
  void RemoveEventListener(BaseEvent e, const WithInts& func) {
    if (EventSend2* h = _Find(eventMap2, e)) h->OnEvent.Remove(func);
  }
  void RemoveEventListener(BaseEvent e, const WithIntsAndTexts& func) {
    if (EventSend2* h = _Find(eventMap2, e)) h->OnEvent2.Remove(func);
  }
  // Invokes the event's listeners of that kind in order of registration; the arrays are passed on
  // as they are (null allowed).
  void SendEvent(BaseEvent e) {
    if (EventSend* h = _Find(eventMap, e)) h->CallEvent();
  }
  void SendEvent(BaseEvent e, const std::vector<int>* inputInt) {
    if (EventSend2* h = _Find(eventMap2, e)) h->CallEvent(inputInt);
  }
  void SendEvent(BaseEvent e, const std::vector<int>* inputInt, const std::vector<std::string>* inputStr) {
    if (EventSend2* h = _Find(eventMap2, e)) h->CallEvent(inputInt, inputStr);
  }

  // The plain listeners of the event (0 without a holder).
  int ListenerCount(BaseEvent e) const {
    auto it = eventMap.find(e);
    return it == eventMap.end() ? 0 : static_cast<int>(it->second->OnEvent.size());
  }
  bool HasHolder(BaseEvent e) const { return eventMap.count(e) > 0; }

  std::map<BaseEvent, std::unique_ptr<EventSend>> eventMap;
  std::map<BaseEvent, std::unique_ptr<EventSend2>> eventMap2;

 private:
  template <class H>
  static H& _Holder(std::map<BaseEvent, std::unique_ptr<H>>& m, BaseEvent e) {
    auto& slot = m[e];
    if (!slot) slot = std::make_unique<H>();
    return *slot;
  }
  template <class H>
  static H* _Find(const std::map<BaseEvent, std::unique_ptr<H>>& m, BaseEvent e) {
    auto it = m.find(e);
    return it == m.end() ? nullptr : it->second.get();
  }
};
