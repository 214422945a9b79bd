// The port event bus: callbacks by owner and handler, sends over the list they took, payload kinds
// apart, and owners destroyed while still listening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "port/manager/event_send_mgr.h"
#include "tests/support/engine_fixture.h"

namespace qmtest {
namespace {

struct Listener {
  std::vector<std::string>* calls = nullptr;
  std::string name;
  EventSendMgr* bus = nullptr;
  Listener* victim = nullptr;  // removed by this one's handler
  void Plain() { calls->push_back(name); }
  void RemoveVictim() {
    calls->push_back(name);
    bus->RemoveEventListener(BaseEvent::TimingOne, EventSendMgr::Plain::Of(victim, &Listener::Plain));
  }
  void Ints(const std::vector<int>* v) { calls->push_back(name + " ints " + std::to_string(v ? v->size() : 0)); }
  void IntsAndTexts(const std::vector<int>*, const std::vector<std::string>* t) {
    calls->push_back(name + " texts " + (t ? t->front() : "null"));
  }
};

class Heard : public eng::Component {
 public:
  int heard = 0;
  void Hear() { ++heard; }
};

class EventBusTest : public EngineTest {
 protected:
  EventSendMgr bus;
  std::vector<std::string> calls;
  Listener Make(const char* name) { return Listener{&calls, name, &bus, nullptr}; }
};

TEST_F(EventBusTest, AListenerRemovedDuringASendIsCalledByThatSendOnly) {
  Listener first = Make("first"), second = Make("second");
  first.victim = &second;
  bus.AddEventListener(BaseEvent::TimingOne, EventSendMgr::Plain::Of(&first, &Listener::RemoveVictim));
  bus.AddEventListener(BaseEvent::TimingOne, EventSendMgr::Plain::Of(&second, &Listener::Plain));
  bus.SendEvent(BaseEvent::TimingOne);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  bus.SendEvent(BaseEvent::TimingOne);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(EventBusTest, CallbacksAreTheirOwnerAndHandler) {
  Listener a = Make("a"), b = Make("b");
  // Added twice: runs twice; one removal takes one.
  bus.AddEventListener(BaseEvent::LoginSucceed, EventSendMgr::Plain::Of(&a, &Listener::Plain));
  bus.AddEventListener(BaseEvent::LoginSucceed, EventSendMgr::Plain::Of(&a, &Listener::Plain));
  bus.SendEvent(BaseEvent::LoginSucceed);
  EXPECT_EQ(calls.size(), 2u);
  // Another owner's callback of the same handler removes nothing; a fresh one of the same pair does.
  bus.RemoveEventListener(BaseEvent::LoginSucceed, EventSendMgr::Plain::Of(&b, &Listener::Plain));
  EXPECT_EQ(bus.ListenerCount(BaseEvent::LoginSucceed), 2);
  bus.RemoveEventListener(BaseEvent::LoginSucceed, EventSendMgr::Plain::Of(&a, &Listener::Plain));
  EXPECT_EQ(bus.ListenerCount(BaseEvent::LoginSucceed), 1);
  calls.clear();
  bus.SendEvent(BaseEvent::LoginSucceed);
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  // The last one gone, the empty holder stays and a send does nothing.
  bus.RemoveEventListener(BaseEvent::LoginSucceed, EventSendMgr::Plain::Of(&a, &Listener::Plain));
  EXPECT_TRUE(bus.HasHolder(BaseEvent::LoginSucceed));
  calls.clear();
  bus.SendEvent(BaseEvent::LoginSucceed);
  bus.SendEvent(BaseEvent::LoginFailed);  // never listened to
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventBusTest, PlainAndPayloadSendsNeverCross) {
  Listener a = Make("a");
  bus.AddEventListener(BaseEvent::RefreshGuiCamera, EventSendMgr::Plain::Of(&a, &Listener::Plain));
  bus.AddEventListener(BaseEvent::RefreshGuiCamera, EventSendMgr::WithInts::Of(&a, &Listener::Ints));
  bus.AddEventListener(BaseEvent::RefreshGuiCamera, EventSendMgr::WithIntsAndTexts::Of(&a, &Listener::IntsAndTexts));
  const std::vector<int> ints{1, 2, 3};
  const std::vector<std::string> texts{"t"};
  bus.SendEvent(BaseEvent::RefreshGuiCamera);
  bus.SendEvent(BaseEvent::RefreshGuiCamera, &ints);
  bus.SendEvent(BaseEvent::RefreshGuiCamera, nullptr);
  bus.SendEvent(BaseEvent::RefreshGuiCamera, &ints, &texts);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "a ints 3", "a ints 0", "a texts t"}));
}

TEST_F(EventBusTest, AnOwnerDestroyedWhileListeningIsNeverCalled) {
  auto* first = E().CreateObject("First")->AddComponent<Heard>();
  auto* gone = E().CreateObject("Gone")->AddComponent<Heard>();
  // The first listener destroys the second during the send that has already taken it.
  struct Destroyer {
    eng::Handle target;
    void Kill() {
      if (eng::Object* o = target.get()) eng::engine().Destroy(o);
    }
  } destroyer{gone->object()};
  bus.AddEventListener(BaseEvent::BeforeLogout, EventSendMgr::Plain::Of(first, &Heard::Hear));
  bus.AddEventListener(BaseEvent::BeforeLogout, EventSendMgr::Plain::Of(&destroyer, &Destroyer::Kill));
  bus.AddEventListener(BaseEvent::BeforeLogout, EventSendMgr::Plain::Of(gone, &Heard::Hear));
  bus.SendEvent(BaseEvent::BeforeLogout);
  EXPECT_EQ(first->heard, 1);
  EXPECT_EQ(gone->heard, 0);
  Frames(1);  // the object is gone for good; its entry stays and is skipped
  bus.SendEvent(BaseEvent::BeforeLogout);
  EXPECT_EQ(first->heard, 2);
}

}  // namespace
}  // namespace qmtest
