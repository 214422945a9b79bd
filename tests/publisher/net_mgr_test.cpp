// The server login against a local server on 127.0.0.1, the offline login, the time-out scan, the
// waiting count, the flat parameter dictionary and the account record.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#include "publisher/net_mgr.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "port/manager/mgr7151.h"
#include "port/manager/test_mgr.h"
#include "publisher/kvsdk/kvsdk.h"
#include "publisher/kvsdk_manager.h"
#include "publisher/publisher_settings.h"
#include "publisher/user_data.h"
#include "tests/support/engine_fixture.h"

namespace qmtest {
namespace {

constexpr const char* kSecret = "0123456789abcdef0123456789abcdef";

// A game server on 127.0.0.1 (a free port) that checks the login request and answers as told.
class LoopbackServer {
 public:
  explicit LoopbackServer(httplib::Server* server) : server_(server) {
    server_->Post("/open/login/auth", [this](const httplib::Request& req, httplib::Response& res) {
      last_body = req.body;
      last_query_ts = req.get_param_value("timeStamp");
      last_gid = req.get_param_value("gid");
      last_v = req.get_param_value("v");
      last_content_type = req.get_header_value("Content-Type");
      ++hits;
      if (stall_ms) std::this_thread::sleep_for(std::chrono::milliseconds(stall_ms));
      res.status = status;
      // The server knows the secret: a body signed with another one is refused.
      const std::string sign = NetMgr::MD5Hash(last_gid + kSecret + last_query_ts);
      const bool signed_ok = req.body.find("\"sign\":\"" + sign + "\"}") != std::string::npos;
      res.set_content(signed_ok ? reply : R"({"errCode":-1,"errMsg":"sign"})", "application/json");
    });
    server_->set_keep_alive_max_count(1);  // one request a connection: stop() need not wait
    server_->set_read_timeout(1, 0);
    port = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    server_->stop();
    thread_.join();
  }
  int port = 0;
  int status = 200;
  int stall_ms = 0;
  std::string reply = R"({"errCode":1})";
  std::atomic<int> hits{0};
  std::string last_body, last_query_ts, last_gid, last_v, last_content_type;

 private:
  httplib::Server* server_;
  std::thread thread_;
};

class NetMgrTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    KVSDKApi::Restart();
    PublisherSettings::Reset();
    auto& s = PublisherSettings::Get();
    s.gid = "77";
    s.app_secret = kSecret;
    s.server_version = "3";
    UserDataMgr::Instance().Reset();
    ConstMgr::_PackFor = PackFor::Ww;
    ConstMgr::LoginState = LoginState::BeforeLogin;
    for (Ear& ear : ears) {
      ear.heard = &heard;
      Mgr7151::EventSendMgr_.AddEventListener(ear.event, EventSendMgr::Plain::Of(&ear, &Ear::Heard));
    }
    KVInvoker::ObserveOnInvoke = [this](const std::string& api, const KVParam* p) {
      if (api == "setOauthData" && p) oauth.push_back(p->get("oauthData").value_or(""));
    };
    NetMgr::start_login_timeout = [] { ++watchdog_started; };
    NetMgr::cancel_login_timeout = [] { ++watchdog_cancelled; };
    watchdog_started = watchdog_cancelled = 0;
  }
  void TearDown() override {
    for (Ear& ear : ears)
      Mgr7151::EventSendMgr_.RemoveEventListener(ear.event, EventSendMgr::Plain::Of(&ear, &Ear::Heard));
    KVInvoker::ObserveOnInvoke = nullptr;
    NetMgr::start_login_timeout = NetMgr::cancel_login_timeout = nullptr;
    NetMgr::clock = nullptr;
    ConstMgr::_PackFor = PackFor::Ww;
    ConstMgr::LoginState = LoginState::BeforeLogin;
    PublisherSettings::Reset();
    UserDataMgr::Instance().Reset();
    KVSDKApi::Restart();
    EngineTest::TearDown();
  }
  static std::string Name(BaseEvent e) {
    return e == NetMgr::HideLoginBtn ? "HideLoginBtn" : e == NetMgr::LoginSucceed ? "LoginSucceed" : "LoginFailed";
  }
  NetMgr& Net() {
    if (!net) net = E().CreateObject("NetMgrObj")->AddComponent<NetMgr>();
    return *net;
  }
  // Logs in and steps frames until an outcome (or 5 s of real time).
  std::string Login(const char* name = "Ann", const char* state = "st@te") {
    outcome.clear();
    Net().SendLogin("u1", std::string(name), std::string(state), [this] { outcome = "ok"; heard.push_back("success"); },
                    [this] { outcome = "failed"; heard.push_back("failure"); });
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (outcome.empty() && std::chrono::steady_clock::now() < end) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return outcome;
  }
  void PointAt(const LoopbackServer& s, const char* scheme = "http") {
    PublisherSettings::Get().base_ww = std::string(scheme) + "://127.0.0.1:" + std::to_string(s.port);
  }
  NetMgr* net = nullptr;
  std::string outcome;
  std::vector<std::string> heard, oauth;
  // One listener on the port bus for each login event, writing its name into `heard`.
  struct Ear {
    BaseEvent event;
    std::vector<std::string>* heard = nullptr;
    void Heard() { heard->push_back(Name(event)); }
  };
  Ear ears[3] = {{NetMgr::HideLoginBtn}, {NetMgr::LoginSucceed}, {NetMgr::LoginFailed}};
  static inline int watchdog_started = 0, watchdog_cancelled = 0;
};

TEST_F(NetMgrTest, SignedLoginFillsTheAccountAndHandsTheOauthData) {
  httplib::Server http;
  LoopbackServer server(&http);
  server.reply = R"({"errCode":1,"errMsg":"","data":{"originJson":"{\"o\":1}","token":"tok-9","game_uid":"g5"}})";
  PointAt(server);
  eng::Log::ClearRecent();
  ASSERT_EQ(Login(), "ok");
  const std::string ts = server.last_query_ts;
  EXPECT_EQ(server.last_gid, "77");
  EXPECT_EQ(server.last_v, "3");
  EXPECT_EQ(server.last_content_type, "application/json");
  EXPECT_EQ(server.last_body, R"({"uid":"u1","name":"Ann","state":"st@te","sign":")" +
                                  NetMgr::MD5Hash(std::string("77") + kSecret + ts) + "\"}");
  UserData& d = UserDataMgr::Instance().GetUserData();
  EXPECT_EQ(d.token, "tok-9");
  EXPECT_EQ(d.game_uid, "g5");
  EXPECT_EQ(d.ext, "st@te");
  EXPECT_EQ(oauth, std::vector<std::string>{R"({"o":1})"});
  EXPECT_EQ(ConstMgr::LoginState, LoginState::AfterLogin);
  EXPECT_EQ(heard, (std::vector<std::string>{"HideLoginBtn", "success", "LoginSucceed"}));
  EXPECT_EQ(watchdog_started, 1);
  EXPECT_EQ(watchdog_cancelled, 1);
  EXPECT_EQ(Net().WaitingNum, 0);
  EXPECT_FALSE(Net().MaskShown);
  // Nothing secret reaches the log.
  for (const eng::LogEntry& e : eng::Log::Recent()) {
    EXPECT_EQ(e.message.find("st@te"), std::string::npos) << e.message;
    EXPECT_EQ(e.message.find("tok-9"), std::string::npos) << e.message;
    EXPECT_EQ(e.message.find(kSecret), std::string::npos) << e.message;
    EXPECT_EQ(e.message.find("\"sign\""), std::string::npos) << e.message;
  }
}

TEST_F(NetMgrTest, EmptyNameIsLeftOutAndABareSuccessKeepsTheTokenEmpty) {
  httplib::Server http;
  LoopbackServer server(&http);
  PointAt(server);
  ASSERT_EQ(Login("", "s"), "ok");
  EXPECT_EQ(server.last_body.find("\"name\""), std::string::npos);
  EXPECT_EQ(UserDataMgr::Instance().GetUserData().token, std::nullopt);
  EXPECT_TRUE(oauth.empty());
}

TEST_F(NetMgrTest, FailedRepliesRunTheFailurePathAndKeepTheAccount) {
  struct Case { const char* name; int status; std::string reply; int stall_ms; std::string secret; };
  std::vector<Case> cases = {
      {"errCode 0", 200, R"({"errCode":0,"errMsg":"bad"})", 0, kSecret},
      {"HTTP 500", 500, R"({"errCode":1})", 0, kSecret},
      {"malformed", 200, R"({"errCode":1,)", 0, kSecret},
      {"stalled", 200, R"({"errCode":1})", 1500, kSecret},
      {"wrong secret", 200, R"({"errCode":1})", 0, "ffffffffffffffffffffffffffffffff"},
      {"no secret", 200, R"({"errCode":1})", 0, ""},
      {"errCode past the int range", 200, R"({"errCode":1e10})", 0, kSecret},
      {"20,000 nested arrays", 200,
       R"({"errCode":1,"data":)" + std::string(20000, '[') + std::string(20000, ']') + "}", 0, kSecret},
  };
  for (const Case& c : cases) {
    httplib::Server http;
    LoopbackServer server(&http);
    server.status = c.status;
    server.reply = c.reply;
    server.stall_ms = c.stall_ms;
    PointAt(server);
    PublisherSettings::Get().transfer_timeout = 0.5f;
    if (net) E().Destroy(net->object());
    net = nullptr;
    PublisherSettings::Get().app_secret = c.secret;
    UserDataMgr::Instance().GetUserData().uid = "before";
    ConstMgr::LoginState = LoginState::AfterLogin;
    heard.clear();
    EXPECT_EQ(Login(), "failed") << c.name;
    EXPECT_EQ(ConstMgr::LoginState, LoginState::BeforeLogin) << c.name;
    EXPECT_EQ(heard, (std::vector<std::string>{"HideLoginBtn", "LoginFailed", "failure"})) << c.name;
    EXPECT_EQ(UserDataMgr::Instance().GetUserData().uid, "before") << c.name;
    EXPECT_EQ(server.hits.load(), c.secret.empty() ? 0 : 1) << c.name;
    Frames(1);
    EXPECT_EQ(Net().WaitingNum, 0) << c.name;
  }
}

TEST(NetReplies, AnErrCodeNoIntHoldsIsNoReplyRecordAndSaysSoOnce) {
  struct Case { const char* text; std::optional<int> code; const char* culprit; };
  for (Case c : {Case{R"({"errCode":1e10})", std::nullopt, "10000000000"},
                 Case{R"({"errCode":-1e300})", std::nullopt, "-1E+300"},
                 Case{R"({"errCode":2147483648})", std::nullopt, "2147483648"},
                 Case{R"({"errCode":2.9})", 2, ""}, Case{R"({"errCode":-0.5})", 0, ""},
                 Case{R"({"errMsg":"m"})", 0, ""}}) {
    SCOPED_TRACE(c.text);
    eng::Log::ClearRecent();
    std::optional<RespDataBase> r = NetMgr::ReadRespBase(c.text);
    EXPECT_EQ(r.has_value(), c.code.has_value());
    if (r) {
      EXPECT_EQ(r->errCode, *c.code);
    }
    std::vector<std::string> lines;
    for (const eng::LogEntry& e : eng::Log::Recent())
      if (e.message.find("errCode") != std::string::npos) lines.push_back(e.message);
    if (c.code) {
      EXPECT_TRUE(lines.empty());
    } else {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0], std::string("Reply refused: its errCode is out of range for a whole number. Culprit: ") +
                              c.culprit);
    }
  }
}

TEST(PublisherSettingsFile, ATransferTimeOutOutOfRangeRefusesTheFileWithItsCulprit) {
  const std::string dir = MakeTempDir("h80a_settings");
  const std::string path = dir + "/publisher_settings.json";
  struct Case { const char* value; float kept; const char* culprit; };
  // 0 (and anything under a millisecond) would reach the transfer library as "no limit".
  for (Case c : {Case{"1e20", 15.f, "1E+20"}, Case{"-1", 15.f, "-1"}, Case{"2147484", 15.f, "2147484"},
                 Case{"30.5", 30.5f, ""}, Case{"0", 15.f, "0"}, Case{"0.0004", 15.f, "0.0004"},
                 Case{"0.001", 0.001f, ""}}) {
    SCOPED_TRACE(c.value);
    PublisherSettings::Reset();
    std::ofstream(path) << R"({"gid":"9","transfer_timeout":)" << c.value << "}";
    eng::Log::ClearRecent();
    const bool read = PublisherSettings::Load(path);
    EXPECT_EQ(read, *c.culprit == 0);
    EXPECT_FLOAT_EQ(PublisherSettings::Get().transfer_timeout, c.kept);
    EXPECT_EQ(PublisherSettings::Get().gid, read ? "9" : "");
    if (!read) {
      EXPECT_NE(RecentErrors().find(std::string("\"transfer_timeout\" must be 0.001 to 2147483 seconds (") +
                                    path + "). Culprit: " + c.culprit),
                std::string::npos)
          << RecentErrors();
    }
  }
  EXPECT_EQ(PublisherSettings::TransferTimeoutMs(0.5), 500);
  EXPECT_EQ(PublisherSettings::TransferTimeoutMs(0.001), 1);
  EXPECT_EQ(PublisherSettings::TransferTimeoutMs(0), std::nullopt);
  EXPECT_EQ(PublisherSettings::TransferTimeoutMs(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
  PublisherSettings::Reset();
  std::filesystem::remove_all(dir);
}

TEST_F(NetMgrTest, LocalLoginPostsNothing) {
  ConstMgr::_PackFor = PackFor::Local;
  const int before = NetMgr::transfers_started;
  EXPECT_EQ(Login(), "ok");
  EXPECT_EQ(heard, (std::vector<std::string>{"HideLoginBtn", "success", "LoginSucceed"}));
  EXPECT_EQ(NetMgr::transfers_started, before);
  EXPECT_FALSE(Net().MaskShown);
  EXPECT_EQ(UserDataMgr::Instance().GetUserData().uid, "u1");
  EXPECT_EQ(ConstMgr::LoginState, LoginState::AfterLogin);
  Frames(3);
  EXPECT_EQ(NetMgr::transfers_started, before);
}

TEST_F(NetMgrTest, ShippedSettingsLogInOffline) {
  PublisherSettings::LoadShipped(DataDir());
  EXPECT_EQ(ConstMgr::_PackFor, PackFor::Local);
  EXPECT_TRUE(PublisherSettings::Get().base_ww.empty());
  const int before = NetMgr::transfers_started;
  EXPECT_EQ(Login(), "ok");
  EXPECT_EQ(NetMgr::transfers_started, before);
}

TEST_F(NetMgrTest, PlainHttpIsRefusedOutsideLoopback) {
  for (const char* base : {"http://example.invalid", "ftp://127.0.0.1", ""}) {
    // The developer build logs in to its test servers over plain http too.
    if (TestMgr::DeveloperBuild() && std::string_view(base) == "http://example.invalid") continue;
    PublisherSettings::Get().base_ww = base;
    const int before = NetMgr::transfers_started;
    heard.clear();
    eng::Log::ClearRecent();
    EXPECT_EQ(Login(), "failed") << base;
    EXPECT_EQ(NetMgr::transfers_started, before) << base;
    EXPECT_NE(RecentErrors().find("服务器登录失败"), std::string::npos) << base;
  }
}

// The address is read as libcurl reads it: a host that only starts like a loopback address, or a
// loopback address in the user part, is a remote host; the same rule holds for downloads and for
// the login's base address.
TEST_F(NetMgrTest, PlainHttpIsTakenOnlyForALoopbackHostAsTheParserReadsIt) {
  const struct {
    const char* url;
    bool taken;
  } cases[] = {
      {"http://127.evil.example/", false},
      {"http://127.0.0.1@evil.example/x", false},
      {"http://127.0.0.1:80@evil.example/x", false},
      {"http://user:127.0.0.1@evil.example/", false},
      {"http://127.0.0.1.evil.example/", false},
      {"http://localhost.evil.example/", false},
      {"http://[::1].evil.example/", false},
      {"http://evil.example#@127.0.0.1/", false},
      {"http://evil.example?@127.0.0.1/", false},
      {"http://128.0.0.1/", false},
      {"http://[::2]/", false},
      {"http://192.0.2.1/b.dat", false},
      {"ftp://127.0.0.1/", false},
      {"127.0.0.1/x", false},
      {"http://", false},
      {"", false},
      {"http://127.0.0.1/x", true},
      {"http://127.200.3.4:8080/x", true},
      {"HTTP://127.0.0.1/", true},
      {"http://localhost:9/x", true},
      {"http://LocalHost/", true},
      {"http://[::1]:80/x", true},
      {"http://user@127.0.0.1/x", true},
      // The parser reads "evil.example" and a backslash as the user part: the transfer goes to 127.0.0.1.
      {"http://evil.example\\@127.0.0.1/", true},
      {"https://evil.example/x", true},
  };
  for (const auto& c : cases) {
    std::string checked;
    EXPECT_EQ(NetMgr::RefusedAddress(c.url, &checked).empty(), c.taken) << c.url;
    // The login's base address is held to the same rule (it takes no query or fragment besides),
    // but for the developer build, which logs in to its test servers over plain http too.
    if (TestMgr::DeveloperBuild() && !c.taken) continue;
    PublisherSettings::Get().base_ww = c.url;
    std::string error;
    const std::string base = Net().BaseAddress(error);
    EXPECT_EQ(error.empty(), c.taken) << c.url << ": " << error;
    if (c.taken) {
      EXPECT_EQ(NetMgr::RefusedAddress(checked), "") << checked;
      EXPECT_EQ(NetMgr::RefusedAddress(base + "/open/login/auth?gid=1"), "") << base;
    } else {
      EXPECT_EQ(base, "") << c.url;
    }
  }
  // A base address's query or fragment would take in the request's path.
  for (const char* base : {"http://127.0.0.1/?x=", "http://127.0.0.1/#x"}) {
    PublisherSettings::Get().base_ww = base;
    std::string error;
    EXPECT_EQ(Net().BaseAddress(error), "") << base;
    EXPECT_NE(error.find("query or fragment"), std::string::npos) << base;
  }
}

TEST_F(NetMgrTest, TimeOutScanAbortsRequestsOlderThanFifteenSeconds) {
  int64_t now = 100;
  NetMgr::clock = [&now] { return now; };
  httplib::Server http;
  LoopbackServer server(&http);
  server.stall_ms = 1500;
  PointAt(server);
  Net().SendLogin("u1", std::string("n"), std::string("s"), [this] { outcome = "ok"; }, [this] { outcome = "failed"; });
  ASSERT_EQ(Net().requests.size(), 1u);
  for (now = 100; now <= 115; ++now) Net().OnTimingOne();
  EXPECT_EQ(Net().requests.size(), 1u);
  now = 116;
  Net().OnTimingOne();
  EXPECT_TRUE(Net().requests.empty());
  Frames(2);
  EXPECT_EQ(outcome, "");  // ended without any callback
  EXPECT_EQ(Net().WaitingNum, 0);
}

TEST_F(NetMgrTest, WaitingCountNeverGoesBelowZero) {
  Net().SubWaitingNum();
  EXPECT_EQ(Net().WaitingNum, 0);
  EXPECT_FALSE(Net().MaskShown);
  Net().AddWaitingNum("x");
  EXPECT_TRUE(Net().MaskShown);
  Net().ClearWaitingNum();
  EXPECT_FALSE(Net().MaskShown);
}

TEST_F(NetMgrTest, TlsLoginNeedsTheConfiguredAuthority) {
  if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl tool to make a certificate";
  std::string dir = MakeTempDir("tls");
  std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
                    "subjectAltName=IP:127.0.0.1 -keyout " + dir + "/key.pem -out " + dir + "/cert.pem >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  httplib::SSLServer https((dir + "/cert.pem").c_str(), (dir + "/key.pem").c_str());
  ASSERT_TRUE(https.is_valid());
  LoopbackServer server(&https);
  PointAt(server, "https");
  PublisherSettings::Get().ca_file = dir + "/cert.pem";
  EXPECT_EQ(Login(), "ok");
  PublisherSettings::Get().ca_file = dir + "/missing-ca.pem";
  heard.clear();
  EXPECT_EQ(Login(), "failed");
  std::filesystem::remove_all(dir);
}

TEST(MixedTypeDictionary, AddEscapeAndRead) {
  MixedTypeDictionary d;
  d.Add("s", std::string("a\\\"\n\r\t"));
  d.Add("s", std::string("second"));
  d.Add("i", 5);
  d.Add("f", 1.5f);
  eng::Log::ClearRecent();
  d.Add("b", true);
  d.Add("n", static_cast<const char*>(nullptr));
  EXPECT_NE(RecentErrors().find("MixedTypeDictionary.Add() Error"), std::string::npos);
  EXPECT_EQ(d.ToJson(), R"({"s":"a\\\"\n\r\t","i":5,"f":1.5})");
  EXPECT_EQ(d.GetString("i"), "");
  EXPECT_EQ(d.GetInt("i"), 5);
  MixedTypeDictionary r = MixedTypeDictionary::FromJson(R"( {"a":"x,y","b":[1,2],"c":3,"e":"q\"z"} )");
  EXPECT_EQ(r.ToJson(), R"({"a":"x,y","c":3,"e":"q\"z"})");
  EXPECT_TRUE(MixedTypeDictionary::FromJson("[1]").data.empty());
}

TEST(NetHelpers, SignTimesAndEncryptedBody) {
  EXPECT_EQ(NetMgr::MD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(NetMgr::GetTimeShowStr1(0), "1970-01-01 08:00");
  std::vector<uint8_t> key(24, 1), iv(8, 0);
  std::string b64 = BaseRequest::EncryptStringToBase64("{}", key, iv);
  EXPECT_EQ(b64.size(), 12u);  // one 8-byte block in Base64
  EXPECT_NE(b64, BaseRequest::EncryptStringToBase64("{} ", key, iv));
}

TEST(AccountRecord, ResetEmptiesTheRecordAndTheCloudSlots) {
  UserDataMgr& m = UserDataMgr::Instance();
  m.Reset();
  EXPECT_EQ(m.GetUid(), "[no_uid]");
  EXPECT_EQ(m.GetGameUid(), "[no_gameuid]");
  KVSDKManager mgr;
  KVSDKManager::SetInstance(&mgr);
  mgr.user_id = "last";
  mgr.allSaveData.file2 = std::make_shared<FileData>(FileData{"d", "g"});
  m.GetUserData().uid = "7";
  m.AddSwitchLoginEvent([] {});
  m.ResetUserData();
  EXPECT_EQ(m.GetUserData().uid, std::nullopt);
  EXPECT_EQ(mgr.allSaveData.file2, nullptr);
  EXPECT_FALSE(m.hadSwitchLogin);
  EXPECT_TRUE(m.SwitchLoginFunc.empty());
  EXPECT_EQ(mgr.uid(), "last");
  KVSDKManager::SetInstance(nullptr);
}

}  // namespace
}  // namespace qmtest
