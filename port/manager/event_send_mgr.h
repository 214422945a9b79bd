#pragma once
// The port's event bus: parameterless listeners per event; the holder of an event is made on its
// first use. The port manager holds the one bus (Mgr7151::EventSendMgr_).
#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

// The port events (the other numbers come with the port shell).
enum class BaseEvent : int {
  PlayerGotoDefult = 11,  // raised before a walk-through exit loads the next room
  // world-map markers: the world map opened or closed, the marker entry button to refresh
  OnWorldMapOpen = 13,
  OnWorldMapClose = 14,
  RefreshBtnMaptip = 15,
};

class EventSendMgr {
 public:
  // Adds a listener; the answer identifies it for RemoveEventListener.
  int AddEventListener(BaseEvent e, std::function<void()> callback) {
    const int id = ++_last_id;
    _holders[e].push_back({id, std::move(callback)});
    return id;
  }
  void RemoveEventListener(BaseEvent e, int listener_id) {
    auto it = _holders.find(e);
    if (it == _holders.end()) return;
    std::erase_if(it->second, [listener_id](const Listener& l) { return l.id == listener_id; });
  }
  // Calls every listener of the event, in the order they were added (a listener removed meanwhile is
  // not called).
  void SendEvent(BaseEvent e) {
    auto it = _holders.find(e);
    if (it == _holders.end()) return;
    const std::vector<Listener> listeners = it->second;
    for (const Listener& l : listeners) {
      const auto& now = _holders[e];
      const bool still =
          std::any_of(now.begin(), now.end(), [&l](const Listener& n) { return n.id == l.id; });
      if (still && l.callback) l.callback();
    }
  }
  int ListenerCount(BaseEvent e) const {
    auto it = _holders.find(e);
    return it == _holders.end() ? 0 : static_cast<int>(it->second.size());
  }

 private:
  struct Listener {
    int id = 0;
    std::function<void()> callback;
  };
  std::map<BaseEvent, std::vector<Listener>> _holders;
  int _last_id = 0;
};
