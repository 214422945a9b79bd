// The SDK bridge: the facade's reply holder, the callback table, reply routing, and the desktop
// substitute client.
#include "publisher/kvsdk/kvsdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "publisher/kvsdk/kv_records.h"
#include "publisher/kvsdk/kvsdk_client_editor.h"
#include "publisher/publisher_settings.h"
#include "tests/support/engine_fixture.h"

namespace qmtest {
namespace {

// A client standing in for the SDK: records every call; replies are posted later as platform
// messages to the registered receiver, as the SDK does.
class ScriptedClient : public KVClient {
 public:
  struct Call { std::string api, json; };
  std::vector<Call>* calls;
  std::vector<std::pair<std::string, std::string>>* receivers;
  ScriptedClient(std::vector<Call>* c, std::vector<std::pair<std::string, std::string>>* r) : calls(c), receivers(r) {}
  OptText invoke(const std::string& api, const std::string& json) override {
    calls->push_back({api, json});
    return "sync:" + api;
  }
  bool isSupport(const std::string& api) override { return api == "login"; }
  bool setCallbackDefault(const std::string& f, const std::string& o) override {
    receivers->push_back({f, o});
    return true;
  }
};

struct Heard {
  int code;
  OptText msg, data;
};

class KVBridgeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    KVSDKApi::Restart();
    KVSDKApi::make_client = [this] { return std::make_unique<ScriptedClient>(&calls, &receivers); };
  }
  void TearDown() override {
    KVSDKApi::Restart();
    KVSDKApi::make_client = nullptr;
    KVInvoker::ObserveOnInvoke = nullptr;
    EngineTest::TearDown();
  }
  // The id sent with call i.
  std::string IdOf(size_t i) { return KVParam(calls.at(i).json).get(KVParam::KEY_ID).value_or(""); }
  KVBack Into(std::vector<Heard>& out) {
    return [&out](int c, const OptText& m, const OptText& d) { out.push_back({c, m, d}); };
  }
  // Posts a reply to the holder and lets a frame deliver it.
  void Reply(const std::string& text) {
    KVPlatformMessages::Post("KVBackObj:KVSDK.KVSDKClient", "OnCallbackKV", text);
    Frames(1);
  }
  std::vector<ScriptedClient::Call> calls;
  std::vector<std::pair<std::string, std::string>> receivers;
};

TEST_F(KVBridgeTest, FirstFacadeCallMakesTheHolderOnceAndRegistersItsReceiver) {
  KVSDKApi::invoke("getPlatformInfo");  // a direct call makes no holder
  EXPECT_EQ(E().Find("KVBackObj:KVSDK.KVSDKClient"), nullptr);
  EXPECT_EQ(KVSDK::invoke("a", nullptr, nullptr), "sync:a");
  KVSDK::invoke("b", nullptr, nullptr);
  eng::Object* holder = E().Find("KVBackObj:KVSDK.KVSDKClient");
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->persistent());
  ASSERT_EQ(receivers.size(), 1u);
  EXPECT_EQ(receivers[0], (std::pair<std::string, std::string>{"OnCallbackKV", "KVBackObj:KVSDK.KVSDKClient"}));
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(KVBridgeTest, RepliesTooDeepOrNotUtf8AreDroppedWithOneLineAndTheCallbackStaysPending) {
  std::vector<Heard> heard;
  KVSDK::invoke("login", nullptr, Into(heard));
  std::string deep;
  for (int i = 0; i < 3000; ++i) deep += R"({"a":)";
  deep += "1" + std::string(3000, '}');
  for (const std::string& reply : {R"({"code":1,"_id_":")" + IdOf(0) + R"(","data":)" + deep + "}",
                                   std::string("\xff\xfe_id_"), R"({"code":1,"_id_":")" + IdOf(0) + "\"" +
                                                                    std::string(20000, '[')}) {
    eng::Log::ClearRecent();
    Reply(reply);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(RecentErrors(), "KVSDK: SDK reply dropped: its JSON text is malformed\n");
  }
  EXPECT_EQ(KVSDKApi::Invoker().Backs().size(), 1u);
  Reply(R"({"code":1,"_id_":")" + IdOf(0) + R"(","data":{"n":5}})");
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].data, R"({"n":"5"})");
}

TEST_F(KVBridgeTest, EachReplyReachesTheCallbackOfItsOwnId) {
  std::vector<Heard> first, second;
  KVSDK::invoke("login", nullptr, Into(first));
  KVSDK::invoke("login", nullptr, Into(second));
  EXPECT_EQ(KVSDKApi::Invoker().Backs().size(), 2u);
  EXPECT_NE(IdOf(0), IdOf(1));
  Reply(R"({"code":1,"msg":"two","_id_":")" + IdOf(1) + "\"}");
  Reply(R"({"code":-1,"msg":"one","_id_":")" + IdOf(0) + "\"}");
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(first[0].code, -1);
  EXPECT_EQ(second[0].msg, "two");
  EXPECT_TRUE(KVSDKApi::Invoker().Backs().empty());
  Reply(R"({"code":1,"_id_":")" + IdOf(0) + "\"}");  // answered already
  EXPECT_EQ(first.size(), 1u);
}

TEST_F(KVBridgeTest, ReplacingCallsDropOlderEntriesOfTheSameApi) {
  std::vector<Heard> a, b, c;
  KVSDK::invoke("setCallbackLoginState", nullptr, Into(a));
  KVSDK::invoke("SETCALLBACKLOGINSTATE", nullptr, Into(b));
  Reply(R"({"code":1,"_id_":")" + IdOf(0) + R"(","_keep_":"true"})");
  EXPECT_TRUE(a.empty());
  auto keep = std::make_shared<KVParam>();
  keep->put("_keep_", "1");
  keep->put("_id_", "mine");  // overwritten by the generated id
  KVSDK::invoke("pay", nullptr, Into(c));
  KVSDK::invoke("PAY", keep, Into(c));
  EXPECT_NE(IdOf(3), "mine");
  EXPECT_EQ(KVSDKApi::Invoker().Backs().size(), 2u);  // the second login-state one and the last pay
}

TEST_F(KVBridgeTest, KeepTrueInAnyCaseKeepsTheEntry) {
  struct Case { const char* keep; bool stays; };
  for (Case k : {Case{R"(,"_keep_":"TRUE")", true}, Case{R"(,"_keep_":true)", true},
                 Case{R"(,"_keep_":"false")", false}, Case{R"(,"_keep_":"1")", false}, Case{"", false}}) {
    std::vector<Heard> h;
    calls.clear();
    KVSDK::invoke("q", nullptr, Into(h));
    Reply(R"({"code":1,"_id_":")" + IdOf(0) + "\"" + k.keep + "}");
    EXPECT_EQ(h.size(), 1u) << k.keep;
    EXPECT_EQ(KVSDKApi::Invoker().Backs().count(IdOf(0)) == 1, k.stays) << k.keep;
    KVSDKApi::Invoker().RemoveBack(IdOf(0));
  }
}

TEST_F(KVBridgeTest, RepliesWithoutIdOrJsonDoNothingAndMalformedOnesKeepTheEntry) {
  std::vector<Heard> h;
  KVSDK::invoke("q", nullptr, Into(h));
  Reply(R"({"code":1})");
  Reply("ok");
  Reply("");
  eng::Log::ClearRecent();
  Reply(R"({"code":1,"_id_":")" + IdOf(0) + R"(","msg":"secret-token)");  // unterminated string
  EXPECT_TRUE(h.empty());
  EXPECT_EQ(KVSDKApi::Invoker().Backs().size(), 1u);
  std::string errors = RecentErrors();
  EXPECT_NE(errors.find("malformed"), std::string::npos);
  EXPECT_EQ(errors.find("secret-token"), std::string::npos);
}

TEST_F(KVBridgeTest, PayloadAndCodeReachTheCallbackReserialised) {
  struct Case { std::string members; int code; OptText data; };
  std::vector<Case> cases = {
      {R"("code":1)", 1, std::nullopt},
      {R"("code":1,"data":{})", 1, "{}"},
      {R"("code":1,"data":"abc")", 1, R"({"_result_":"abc"})"},
      {R"("code":"1","data":{"n":5,"b":true})", 1, R"({"n":"5","b":"True"})"},
      {R"("code":"x")", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<Heard> h;
    calls.clear();
    KVSDK::invoke("q", nullptr, Into(h));
    Reply("{" + c.members + R"(,"_id_":")" + IdOf(0) + "\"}");
    ASSERT_EQ(h.size(), 1u) << c.members;
    EXPECT_EQ(h[0].code, c.code) << c.members;
    EXPECT_EQ(h[0].data, c.data) << c.members;
  }
}

TEST_F(KVBridgeTest, EmptyNamesSendNothingButTheObserverSeesThem) {
  std::vector<std::string> seen;
  KVInvoker::ObserveOnInvoke = [&](const std::string& api, const KVParam*) { seen.push_back(api); };
  std::vector<Heard> h;
  EXPECT_EQ(KVSDK::invoke("", nullptr, Into(h)), std::nullopt);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(KVSDKApi::Invoker().Backs().empty());
  EXPECT_EQ(seen, std::vector<std::string>{""});
  EXPECT_FALSE(KVSDKApi::isSupport(""));
  EXPECT_TRUE(KVSDKApi::isSupport("login"));
  EXPECT_FALSE(KVSDKApi::setCallbackDefault("", "x"));
}

TEST_F(KVBridgeTest, IdsAreTicksThenSevenRandomDigitsStartingWithOne) {
  std::string id = KVSDKApi::Invoker().CreateCallbackId();
  EXPECT_TRUE(std::regex_match(id, std::regex(R"(\d{18}_1\d{6})"))) << id;
  KVInvoker::local_ticks = [] { return int64_t{42}; };
  EXPECT_EQ(KVSDKApi::Invoker().CreateCallbackId().substr(0, 3), "42_");
  KVInvoker::local_ticks = nullptr;
}

TEST_F(KVBridgeTest, AndroidClientWithoutItsClassLogsOnceAndAnswersNothing) {
  eng::Log::ClearRecent();
  KVSDKClientAndroid client;
  EXPECT_FALSE(client.HasClass());
  EXPECT_NE(RecentErrors().find(KVSDKClientAndroid::bridge_class_name), std::string::npos);
  eng::Log::ClearRecent();
  EXPECT_EQ(client.invoke("login", "{}"), std::nullopt);
  EXPECT_FALSE(client.isSupport("login"));
  EXPECT_FALSE(client.setCallbackDefault("a", "b"));
  EXPECT_EQ(RecentErrors(), "");
}

// A platform class whose "invoke" fails and whose other calls answer true.
class FailingClass : public KVPlatformClass {
 public:
  OptText CallStaticText(const std::string&, const std::vector<std::string>&) override {
    throw std::runtime_error("bridge gone");
  }
  bool CallStaticBool(const std::string&, const std::vector<std::string>&) override { return true; }
};

TEST_F(KVBridgeTest, AndroidClientForwardsThroughThePlatformClassAndSurvivesItsFailures) {
  KVSDKApi::Restart();
  KVSDKApi::make_client = nullptr;
  std::string loaded;
  KVPlatformBridge::load_class = [&loaded](const std::string& name) {
    loaded = name;
    return std::make_unique<FailingClass>();
  };
  std::vector<Heard> h;
  eng::Log::ClearRecent();
  EXPECT_EQ(KVSDK::invoke("login", nullptr, Into(h)), std::nullopt);
  EXPECT_EQ(loaded, KVSDKClientAndroid::bridge_class_name);
  EXPECT_NE(RecentErrors().find("invoke(login,...)"), std::string::npos);
  EXPECT_EQ(KVSDKApi::Invoker().Backs().size(), 1u);  // the entry stays
  EXPECT_TRUE(KVSDKApi::isSupport("login"));
  KVPlatformBridge::load_class = nullptr;
}

TEST_F(KVBridgeTest, DesktopSubstituteAnswersInsideTheCall) {
  KVSDKApi::Restart();
  KVSDKApi::make_client = [] { return std::make_unique<KVSDKClientEditor>(); };
  PublisherSettings::Reset();
  PublisherSettings::Get().local_uid = "u-7";
  std::vector<Heard> init, state, upd;
  KVSDK::invoke("setCallbackInitState", nullptr, Into(init));
  KVSDK::invoke("setCallbackLoginState", nullptr, Into(state));
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].code, 1);
  ASSERT_EQ(state.size(), 1u);
  EXPECT_EQ(state[0].code, 0);
  KVSDK::invoke("login", nullptr, nullptr);
  KVSDK::invoke("logout", nullptr, nullptr);
  ASSERT_EQ(state.size(), 3u);  // kept for every later login event
  EXPECT_EQ(state[1].code, 1);
  EXPECT_EQ(KVParam(state[1].data).get("uid"), "u-7");
  EXPECT_EQ(state[2].code, 5);
  KVSDK::invoke("checkUpdate", nullptr, Into(upd));
  KVSDK::invoke("showExitDialog", nullptr, Into(upd));
  ASSERT_EQ(upd.size(), 2u);
  EXPECT_EQ(upd[1].code, 2);
  EXPECT_EQ(KVSDKApi::Invoker().Backs().size(), 2u);  // the two set-callback entries
  EXPECT_EQ(PlatformInfo(KVSDKApi::invoke("getPlatformInfo")).kvpidraw, "0");
  eng::Log::ClearRecent();
  EXPECT_EQ(KVSDKApi::invoke("pay"), std::nullopt);
  EXPECT_NE(RecentErrors(), "");
  EXPECT_FALSE(KVSDKApi::isSupport("pay"));
  PublisherSettings::Reset();
}

}  // namespace
}  // namespace qmtest
