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
  Mgr7151::OpenUrl("");
  Mgr7151::OpenUrl("https://example.org/notice");
  Mgr7151::OpenUrl("HTTP://example.org/");
  Mgr7151::OpenUrl("file:///etc/passwd");
  Mgr7151::OpenUrl("javascript:alert(1)");
  Mgr7151::OpenUrl("https:evil");
  // Only a whole address: a host, a port an address can have, no user part, no byte a launcher
  // would cut at or read another way.
  for (const char* refused : {"http://", "https:///x", "https://example.org:99999/", "https://example.org:0/",
                              "https://example.org:/", "https://user@example.org/", "https://a:b@example.org/",
                              "https://example.org/a b", "https://example.org/\nx", "https://[::1]/",
                              "https://exa_mple.org/", "https://example.org/\xe4"})
    Mgr7151::OpenUrl(refused);
  Mgr7151::OpenUrl(std::string("https://example.org/\0javascript:alert(1)", 40));
  Mgr7151::OpenUrl("https://example.org:8443/a?b=c#d");
  EXPECT_EQ(E().screen().openUrlRequests,
            (std::vector<std::string>{"https://example.org/notice", "HTTP://example.org/",
                                      "https://example.org:8443/a?b=c#d"}));
}

TEST_F(PortManagerTest, AlertsAreToasts) {
  Mgr7151::ShowAlert("标记数量已达上限", {"ignored"});
  EXPECT_EQ(ToastUtils::shown, (std::vector<std::string>{"标记数量已达上限"}));
}

}  // namespace
}  // namespace qmtest
