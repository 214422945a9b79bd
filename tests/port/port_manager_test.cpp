// The port manager's tick, logout hook, screen questions, time text, error-copy search and links.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/formats/envelope.h"
#include "port/manager/mgr7151.h"
#include "port/port_services.h"
#include "port/toast_utils.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"

namespace qmtest {
namespace {

class PortManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetHub();
    port::RegisterPortServices();
    mgr = E().CreateObject("Mgr7151")->AddComponent<Mgr7151>();
    Mgr7151::EventSendMgr_.AddEventListener(BaseEvent::TimingOne, EventSendMgr::Plain::Of(this, &PortManagerTest::Tick));
  }
  void TearDown() override {
    Mgr7151::EventSendMgr_ = EventSendMgr{};
    EngineTest::TearDown();
  }

 public:
  void Tick() { ++ticks; }
  void DeleteSaves() { ++deletions; }

 protected:
  Mgr7151* mgr = nullptr;
  int ticks = 0, deletions = 0;
};

TEST_F(PortManagerTest, OneTickAFrameAtMostAndTheExcessIsDropped) {
  E().time().maximumDeltaTime = 10.f;  // let one frame last 2.5 s
  E().Step(2.5f);
  EXPECT_EQ(ticks, 1);
  E().Step(0.9f);
  EXPECT_EQ(ticks, 1);  // the next needs a full second
  E().Step(0.1f);
  EXPECT_EQ(ticks, 2);
  E().time().timeScale = 0.f;
  for (int i = 0; i < 200; ++i) E().Step(0.05f);
  EXPECT_EQ(ticks, 2);
}

TEST_F(PortManagerTest, TheFirstInitialisationListensForTheLogoutInOrderAndMakesTheNetworkObject) {
  EXPECT_NE(E().Find("NetMgrObj"), nullptr);
  EXPECT_EQ(Mgr7151::EventSendMgr_.ListenerCount(BaseEvent::LogoutFailed), 1);
  EXPECT_EQ(Mgr7151::EventSendMgr_.ListenerCount(BaseEvent::BeforeLogout), 1);
  EXPECT_EQ(Mgr7151::EventSendMgr_.ListenerCount(BaseEvent::LogoutSucceed), 1);
  mgr->SetEnabled(false);
  EXPECT_EQ(Mgr7151::EventSendMgr_.ListenerCount(BaseEvent::BeforeLogout), 0);
  EXPECT_EQ(Mgr7151::EventSendMgr_.ListenerCount(BaseEvent::LogoutFailed), 0);
}

TEST_F(PortManagerTest, AFailedLogoutDeletesNothingNorDoesALaterOne) {
  mgr->ClearLogoutSucceedFunc();
  mgr->OnBeforeLogoutFunc.Add(EventCallback<>::Of(this, &PortManagerTest::DeleteSaves));
  Mgr7151::EventSendMgr_.SendEvent(BaseEvent::LogoutFailed);
  Mgr7151::EventSendMgr_.SendEvent(BaseEvent::BeforeLogout);
  EXPECT_EQ(deletions, 0);
  // Armed again, a confirmed logout runs the hook once and empties it.
  mgr->OnBeforeLogoutFunc.Add(EventCallback<>::Of(this, &PortManagerTest::DeleteSaves));
  Mgr7151::EventSendMgr_.SendEvent(BaseEvent::BeforeLogout);
  Mgr7151::EventSendMgr_.SendEvent(BaseEvent::BeforeLogout);
  EXPECT_EQ(deletions, 1);
}

TEST_F(PortManagerTest, ScreenShapeAgainstSixteenByNine) {
  const struct {
    int w, h;
    bool wide, tall;
    float wide_fill, height_fill;
  } cases[] = {
      {1920, 1080, false, false, 1.f, 1.f},
      {2400, 1080, true, false, 1.25f, 0.8f},
      {1024, 768, false, true, 1.f, 1.3333334f},
      {1921, 1080, false, false, 1.0005208f, 0.99947944f},  // the adjuster's pillar fix, not wide here
  };
  for (const auto& c : cases) {
    E().screen().SetSize(c.w, c.h);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(Mgr7151::IsWidescreen(), c.wide);
    EXPECT_EQ(Mgr7151::IsHeightscreen(), c.tall);
    EXPECT_NEAR(Mgr7151::WideFillCameraScale(), c.wide_fill, 1e-5f);
    EXPECT_NEAR(Mgr7151::GetHeghtFillScreenScale(), c.height_fill, 1e-4f);
  }
}

TEST_F(PortManagerTest, TimeTextIsUtcPlusEight) {
  EXPECT_EQ(Mgr7151::GetTimeShowStr1(0), "1970-01-01 08:00");
  EXPECT_EQ(Mgr7151::GetTimeShowStr1(1714909267), "2024-05-05 19:41");
}

TEST_F(PortManagerTest, ErrorCopiesOfTheAccountNewestFirst) {
  EXPECT_TRUE(Mgr7151::SearchErrorSave().empty());
  // Copies as the save store sets them aside, for this account (channel 0, no id).
  SaveFile save;
  const std::string empty_game = save._NS_CreateEmptySaveString(false);
  std::vector<std::string> pieces;
  for (std::string_view p : SaveFile::_SplitSaveText(empty_game, ',', SaveFile::kSaveTextFields)) pieces.emplace_back(p);
  SavaParam record;
  record.userTag = SaveDataHandler::CurrentAccountTag();
  pieces.at(290) = SaveFile::SavaParamToJson(record) + ",";
  std::string text;
  for (size_t i = 0; i < pieces.size(); ++i) text += (i ? "," : "") + pieces[i];
  auto copy = [&](const std::string& name) {
    E().files().WriteBytes(name, eng::WriteBareString(text));
  };
  copy("errorFile_0__file_21700000000_save.dat");
  copy("errorFile_0__file_11800000000_save.dat");
  copy("errorFile_0__file_3_save.dat");                        // the slot digit alone: no time
  copy("errorFile_0__file_2999999999999999999999_save.dat");  // beyond 64 bits
  copy("errorFile_0__nodigits_save.dat");
  E().files().WriteText("errorFile_0__file_1123_save.dat", "not a copy");
  std::string read;
  ASSERT_TRUE(SaveDataHandler::loadErrorSave(read, "errorFile_0__file_21700000000_save.dat", ""));
  const std::vector<ErrorSaveData> found = Mgr7151::SearchErrorSave();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].index, 1);
  EXPECT_EQ(found[0].unix, 1800000000);
  EXPECT_EQ(found[0].timeShow, Mgr7151::GetTimeShowStr1(1800000000));
  EXPECT_EQ(found[1].index, 2);
  EXPECT_EQ(found[1].unix, 1700000000);
  EXPECT_EQ(found[1].data, text);
}

TEST_F(PortManagerTest, OnlyWebLinksAreOpened) {
  // A link is opened, as written, when libcurl reads it as an http or https address with a host and
  // no user part, and it holds printable ASCII only (no byte a launcher would cut at or read another
  // way).
  struct Case {
    std::string link;
    bool opened;
  };
  const Case cases[] = {
      {"https://example.org/notice", true},
      {"HTTP://example.org/", true},
      {"https://example.org:8443/a?b=c#d", true},
      {"https://exa_mple.org/", true},
      {"http://a|b/", true},
      {"http://a~b/", true},
      {"http://a:", true},  // an empty port is no port
      {"https://example.org:/", true},
      {"http://a:000080/", true},  // port 80
      {"http:/a", true},           // read as http://a/
      {"https:///x", true},        // read as https://x/
      {"http://ex%61mple.org/", true},
      {"https://[::1]/", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"ftp://example.org/", false},
      {"javascript:alert(1)", false},
      {"https:evil", false},
      {"http://", false},
      {"https://example.org:99999/", false},
      {"https://user@example.org/", false},
      {"https://a:b@example.org/", false},
      {"https://:b@example.org/", false},
      {"https://example.org\\@evil.example/", false},  // a user part, however a browser reads the backslash
      {"https://evil.example\\.example.org/", false},
      {"http://a%40b/", false},  // an encoded "@" in the host
      {"https://example.org/a b", false},
      {"https://example.org/\nx", false},
      {"https://example.org/\xe4", false},
      {"https://ex\x7f.org/", false},
      {std::string("https://example.org/\0javascript:alert(1)", 40), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    E().screen().openUrlRequests.clear();
    Mgr7151::OpenUrl(c.link);
    EXPECT_EQ(E().screen().openUrlRequests,
              c.opened ? std::vector<std::string>{c.link} : std::vector<std::string>{});
  }
}

TEST_F(PortManagerTest, AlertsAreToasts) {
  Mgr7151::ShowAlert("标记数量已达上限", {"ignored"});
  EXPECT_EQ(ToastUtils::shown, (std::vector<std::string>{"标记数量已达上限"}));
}

}  // namespace
}  // namespace qmtest
