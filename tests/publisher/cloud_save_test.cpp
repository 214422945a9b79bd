// The cloud save slots and the master HUD's cloud-save screen: the cloud JSON, the bundle, the
// upload, the fetch with its download from a server on 127.0.0.1, the confirm dialogs' checks, the
// daily upload counter and the account deletion's hook.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "core/menu_services.h"
#include "core/qm2.h"
#include "core/save_data_handler.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/formats/envelope.h"
#include "engine/formats/json.h"
#include "engine/ui/rich_text.h"
#include "port/cloud_choice.h"
#include "port/manager/mgr7151.h"
#include "port/toast_utils.h"
#include "port/tv_hud_cloud_scene.h"
#include "port/tv_hud_logic.h"
#include "publisher/kvsdk_manager.h"
#include "publisher/net_mgr.h"
#include "publisher/publisher_settings.h"
#include "publisher/user_data.h"
#include "tests/publisher/sdk_test_client.h"
#include "tests/support/engine_fixture.h"

namespace qmtest {
namespace {

// Shared by the failure tests. Toasted compares whole strings, so it must match the shown message
// character for character.
constexpr const char* kFetchFailed = "云存获取失败，请检查网络后重试";

// A save text the save model reads: room, play time, zeros, an empty account record and the final
// comma.
std::string SaveText(const std::string& room, int secs) {
  std::string t = room + "," + std::to_string(secs);
  // The minus 3 makes room for the three fields written separately: room, seconds and the account
  // record. If the model wanted 10 fields, this would add 7 zeros, and the closing comma would end
  // the tenth field without starting another.
  for (int i = 0; i < SaveFile::kSaveTextFields - 3; ++i) t += ",0";
  return t + ",{},";
}

// The title screen, as far as the cloud screen needs it.
class TitleDouble : public IOpeningMenu {
 public:
  void DoThing(int) override {}
  void DesummonedOptions() override {}
  void SetTipVisual(bool) override {}
  void RefreshTextsForFont(const std::shared_ptr<eng::FontAsset>&) override {}
  eng::Object* MenuObject() override { return nullptr; }
  void SetCanClick(bool c) override { can_click = c; }
  // Where a fetch arrives when it succeeds, so opened tells the tests whether one did. It lowers
  // the mask, which is the state Fetch waits for, and then opens the cloud screen.
  void CloudHandle() override {
    ToastUtils::showToast("云存获取成功");
    QM2::tv_hud->ShowMask(false, 1);
    ++opened;
    QM2::tv_hud->ShowCloudHandle();
  }
  void CloseCloud() override { ++closed; }
  bool can_click = true;
  int opened = 0, closed = 0;
};

// A file server on 127.0.0.1 answering every GET as told.
class FileServer {
 public:
  // The handler runs on the server's threads and reads status, body and stall_ms at the time of
  // the request, so tests set them before they call Fetch.
  FileServer() {
    server.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      // The path comes without the query string, so a token in the address does not show up in
      // last_path.
      last_path = req.path;
      // The wait comes before anything is answered, so the client sees a connection that is open
      // but silent.
      if (stall_ms) std::this_thread::sleep_for(std::chrono::milliseconds(stall_ms));
      res.status = status;
      res.set_content(body, "application/octet-stream");
    });
    // One request per connection: no idle kept-alive connection is left to hold up the shutdown in
    // the destructor.
    server.set_keep_alive_max_count(1);
    // Binding happens here, before the thread starts, so the port the system chose is known by the
    // time Url needs it.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FileServer() {
    // Stop has to come first: the thread ends only when listening returns, and destroying a thread
    // that was not joined would terminate the program.
    server.stop();
    thread.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  httplib::Server server;
  std::thread thread;
  int port = 0, status = 200, stall_ms = 0;
  std::string body, last_path;
};

// Builds the whole path of a cloud save: test client, network manager, account manager, HUD with
// its cloud screen, and the title double. Tests drive it through Fetch and Upload, then read the
// toasts, the mask, the manager's slots and the bundle file.
class CloudTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Login, settings and toasts are static, so they are reset here as well as in TearDown; a test
    // then starts clean whatever ran before it.
    KVSDKManager::ResetLogin();
    PublisherSettings::Reset();
    ToastUtils::Reset();
    // Installed before the managers exist, so that anything they ask of the SDK while starting
    // already meets the test client.
    sdk = std::make_unique<sdktest::Install>();
    E().CreateObject("NetMgrObj")->AddComponent<NetMgr>();
    eng::Object* mgr_obj = E().CreateObject("Mgr7151");
    mgr_obj->AddComponent<Mgr7151>();
    mgr = KVSDKManager::Instance();
    // The id becomes part of the bundle's file name, 1_77_save.dat, and is sent as uid with an
    // upload.
    mgr->user_id = "77";
    hud = E().CreateObject("TVHud")->AddComponent<TVHudLogic>();
    port::BuildHudCloudScene(E(), *hud);
    MenuServices::opening_menu = &title;
    // Fills the cache only and writes no files. Slot 0 gets room q1_forest_path_01 with 100
    // seconds, slot 3 gets q1_forest_path_04 with 400, so mixed-up slots show in the comparisons.
    for (int i = 0; i < 4; ++i) SaveFile::_FileCacheRef(i) = SaveText("q1_forest_path_0" + std::to_string(i + 1), 100 * (i + 1));
    Frames(1);  // the HUD starts: the counter is read
  }
  void TearDown() override {
    // The title double is a member of this fixture, so the static pointer has to let go of it
    // before the fixture is destroyed.
    MenuServices::opening_menu = nullptr;
    for (int i = 0; i < 4; ++i) SaveFile::_FileCacheRef(i).reset();
    TVHudLogic::now_clock = nullptr;
    // A test may install a clock that captures one of its locals by reference; left in place, it
    // would be called after that local is gone.
    NetMgr::transfer_clock_ms = nullptr;
    KVSDKManager::ResetLogin();
    sdk.reset();
    PublisherSettings::Reset();
    ToastUtils::Reset();
    EngineTest::TearDown();
  }
  // The first star reaches the Install inside the unique_ptr, the second the client that the
  // Install holds.
  sdktest::TestClient& Sdk() { return **sdk; }
  bool Toasted(const std::string& text) const {
    return std::find(ToastUtils::shown.begin(), ToastUtils::shown.end(), text) != ToastUtils::shown.end();
  }
  std::string BundleJson() {
    // The bundle must already be on disk, as the read is dereferenced unchecked. An envelope that
    // cannot be read gives an empty text instead.
    return eng::ReadEnvelope(*E().files().ReadBytes(mgr->BundlePath())).value_or("");
  }
  // Fetches with the store answering `result`, then steps frames until the mask is down (5 s).
  void Fetch(const std::string& result) {
    Sdk().supported.insert("FerroxHub_getGameData");
    // The mask must be up first: the loop below runs only while it is visible and would otherwise
    // end before a single frame.
    hud->ShowMask(true, 2);
    KVSDKManager::GetGameData();
    Sdk().Answer("FerroxHub_getGameData", 1, {{"result", result}});
    // The deadline is in real time because the transfer uses real sockets, and the short sleeps
    // give the server's thread its turn. Running out of time raises no failure here; the callers'
    // checks on the mask or the toasts report it.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (hud->mask_visible && std::chrono::steady_clock::now() < end) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // The same pretty JSON and envelope that a real bundle has, returned as a string so that it can
  // be a server's response body.
  std::string Bundle(const AllSaveData& d) {
    auto bytes = eng::WriteEnvelope(d.ToJsonString(true));
    return std::string(bytes.begin(), bytes.end());
  }
  // Uploads local slot l into cloud slot c through the dialog and the store's reply.
  void Upload(int l, int c, bool confirm = true) {
    hud->LeftSaveClick(l);
    hud->RightSaveClick(c);
    // Type 4 is the upload, type 5 the download. A filled cloud slot opens the dialog, while an
    // empty one is sent to straight away, which is why the confirmation below depends on the
    // dialog being active.
    hud->ShowConfirmDialog(4);
    if (confirm && hud->_confirm_dialog->activeSelf()) hud->ConfirmSure();
    // The mask is up only while a request is waiting for its reply. A refused or failed upload has
    // already lowered it, and then there is nothing to answer.
    if (hud->mask_visible) Sdk().Answer("FerroxHub_saveGameData", 1, {{"saveId", "s1"}});
  }
  std::unique_ptr<sdktest::Install> sdk;
  KVSDKManager* mgr = nullptr;
  TVHudLogic* hud = nullptr;
  TitleDouble title;
};

TEST_F(CloudTest, TheCloudJsonKeepsFourSlotsAndANullSlotReadsBackEmpty) {
  AllSaveData d;
  d.SetFileData(1, SaveText("q1_forest_path_02", 50));
  d.SetFileData(2, SaveText("cutscene_intro", 0));  // a game not past the intro stays empty
  // Slots run from 0 to 3; a write to 4 is dropped and a read of 4 gives null.
  d.SetFileData(4, SaveText("q1_forest_path_02", 50));
  EXPECT_EQ(d.GetFileData(4), nullptr);
  EXPECT_EQ(d.GetFileData(2), nullptr);
  // True asks for the indented form, so line breaks are expected. The two checks after that fix
  // the key order: file0 before file1, and the date before the game data within a slot.
  const std::string json = d.ToJsonString(true);
  EXPECT_NE(json.find("\n"), std::string::npos);
  EXPECT_LT(json.find("\"file0\""), json.find("\"file1\""));
  EXPECT_LT(json.find("\"dateStr\""), json.find("\"gameData\""));
  AllSaveData back = AllSaveData::FromJsonString(json);
  // Slot 0 was never set, yet it comes back as an object with empty text. After reading, an empty
  // slot is therefore recognised by its gameData, not by a null pointer.
  ASSERT_NE(back.GetFileData(0), nullptr);
  EXPECT_EQ(back.GetFileData(0)->gameData, "");
  EXPECT_EQ(CloudChoice::SummaryOf(back.GetFileData(0)->gameData), "空文档\n");
  EXPECT_EQ(back.GetFileData(1)->gameData, d.GetFileData(1)->gameData);
  EXPECT_EQ(back.GetFileData(1)->dateStr.size(), 10u);  // yyyy.MM.dd
}

TEST_F(CloudTest, AnEmptyCloudOpensFourEmptySlots) {
  // A reply without a file address means that nothing was ever uploaded. It counts as a success
  // and opens the screen, with no download.
  Fetch("{}");
  EXPECT_EQ(title.opened, 1);
  EXPECT_TRUE(hud->_cloudScreen->activeSelf());
  for (CloudChoice* c : hud->CloudRightChoices) EXPECT_EQ(c->_text->text(), "空文档\n");
  // The local side holds a saved game, so its summary carries a colour tag; the cloud side shows
  // only the empty-slot text.
  EXPECT_NE(hud->CloudLeftChoices[0]->_text->text().find("<#7bb4c8>"), std::string::npos);
  EXPECT_FALSE(hud->mask_visible);
  EXPECT_TRUE(title.can_click);
}

TEST_F(CloudTest, UploadingSlotTwoIntoCloudZeroKeepsTheOtherSlots) {
  // Put into the manager directly, as if fetched earlier, so the upload has another slot to
  // preserve.
  mgr->allSaveData.SetFileData(1, SaveText("q1_forest_path_04", 7));
  const std::string kept = mgr->allSaveData.GetFileData(1)->gameData;
  Sdk().supported.insert("FerroxHub_saveGameData");
  Upload(2, 0);  // an empty cloud slot takes it at once
  EXPECT_EQ(mgr->BundlePath(), "1_77_save.dat");
  const AllSaveData sent = AllSaveData::FromJsonString(BundleJson());
  // Local slot 2 must land in cloud slot 0. Cloud slot 2 is checked to be empty below, which
  // catches the local index being used on the cloud side.
  EXPECT_EQ(sent.GetFileData(0)->gameData, SaveFile::getFileStringData(2));
  char today[16];
  std::time_t t = std::time(nullptr);
  std::tm local{};
  // The expected date is built in local time, so the slot must be stamped with the player's
  // calendar day and not the UTC one.
  localtime_r(&t, &local);
  std::strftime(today, sizeof today, "%Y.%m.%d", &local);
  EXPECT_EQ(sent.GetFileData(0)->dateStr, today);
  EXPECT_EQ(sent.GetFileData(1)->gameData, kept);
  EXPECT_EQ(sent.GetFileData(2)->gameData, "");
  KVParam p = Sdk().LastParams("FerroxHub_saveGameData");
  EXPECT_EQ(p.get("uid"), "77");
  EXPECT_EQ(p.get("fileFormat"), "dat");
  EXPECT_TRUE(Toasted("存档上传成功"));
  EXPECT_EQ(hud->currentClickCount, 1);
  // Success clears the picks, and -1 means that nothing is chosen; the failure path in the next
  // test keeps them.
  EXPECT_EQ(hud->cloudLeftIndex, -1);
  EXPECT_FALSE(hud->mask_visible);
}

TEST_F(CloudTest, AnUnsupportedUploadTakesTheFailurePath) {
  // The save call was never added to the supported set, so it fails by itself. Upload finds the
  // mask already down and sends no reply.
  Upload(2, 0);
  EXPECT_TRUE(Toasted("上传失败，请检查网络后重试"));
  EXPECT_FALSE(hud->mask_visible);
  EXPECT_EQ(hud->cloudLeftIndex, 2);  // the choices stay for a retry
  EXPECT_EQ(hud->currentClickCount, 0);
}

TEST_F(CloudTest, TheDailyLimitHoldsForFilledSlotsOnly) {
  Sdk().supported.insert("FerroxHub_saveGameData");
  for (int i = 0; i < 4; ++i) mgr->allSaveData.SetFileData(i, SaveText("q1_forest_path_01", 1));
  // Ten uploads cycling through slots 0 to 3, each pairing a local slot with the same cloud slot.
  // All four are filled, so each one passes through the dialog and counts towards the limit.
  for (int i = 0; i < 10; ++i) Upload(i % 4, i % 4);
  EXPECT_EQ(hud->currentClickCount, 10);
  ToastUtils::Reset();
  // The eleventh into a filled slot is refused before anything is sent, so the count stays at 10.
  Upload(1, 1);
  EXPECT_TRUE(Toasted("今日上传云存档次数过多"));
  EXPECT_EQ(hud->currentClickCount, 10);
  // With this slot emptied, the upload goes through although the limit is reached. It still
  // counts, taking the total to 11, and the new total is also written to the preferences.
  mgr->allSaveData.file3 = nullptr;
  Upload(1, 3);
  EXPECT_EQ(hud->currentClickCount, 11);
  EXPECT_EQ(E().prefs().GetInt("DailyClickCount"), 11);
}

TEST_F(CloudTest, UploadAndDownloadChecks) {
  struct Case {
    int type, left, right;
    const char* local_room;
    bool cloud_filled;
    const char* toast;
  } cases[] = {
      {4, -1, 0, "q1_forest_path_01", true, "请在两侧各选一个存档!"},
      {4, 0, 0, "cutscene_intro", true, "无法上传空存档!"},
      {5, 0, -1, "q1_forest_path_01", true, "请在两侧各选一个存档!"},
      {5, 0, 0, "q1_forest_path_01", false, "无法下载空存档!"},
  };
  for (const Case& c : cases) {
    ToastUtils::Reset();
    // Picks survive a refused dialog, so without this a row with -1 would inherit the side chosen
    // by the row before.
    hud->ResetChoices();
    SaveFile::_FileCacheRef(0) = SaveText(c.local_room, 5);
    mgr->allSaveData = AllSaveData{};
    if (c.cloud_filled) mgr->allSaveData.SetFileData(0, SaveText("q1_forest_path_02", 9));
    if (c.left >= 0) hud->LeftSaveClick(c.left);
    if (c.right >= 0) hud->RightSaveClick(c.right);
    hud->ShowConfirmDialog(c.type);
    EXPECT_TRUE(Toasted(c.toast)) << c.toast;
    EXPECT_FALSE(hud->_confirm_dialog->activeSelf()) << c.toast;
  }
  // No network: an upload into an empty cloud slot is refused.
  KVSDKManager::network_reachable = [] { return false; };
  ToastUtils::Reset();
  mgr->allSaveData = AllSaveData{};
  hud->LeftSaveClick(1);
  hud->RightSaveClick(2);
  hud->ShowConfirmDialog(4);
  EXPECT_TRUE(Toasted("上传失败，请检查网络后重试"));
  EXPECT_FALSE(hud->mask_visible);
}

TEST_F(CloudTest, TheDownloadTipShowsOnlyForAShorterCloudGame) {
  // Compares the second field of both texts and is true only when the first is smaller: 100
  // against 200 is, 200 against 200 is not. A text without that field gives false, so a damaged
  // save raises no warning.
  EXPECT_TRUE(TVHudLogic::CheckPlayTime("r,100,x", "r,200,x"));
  EXPECT_FALSE(TVHudLogic::CheckPlayTime("r,200", "r,200"));
  EXPECT_FALSE(TVHudLogic::CheckPlayTime("r", "r,200"));
  EXPECT_FALSE(TVHudLogic::CheckPlayTime("r,300", "r,200"));
  // The cloud game has 100 seconds and the local one 200, so downloading would lose play time and
  // the tip appears.
  mgr->allSaveData.SetFileData(0, SaveText("q1_forest_path_02", 100));
  SaveFile::_FileCacheRef(1) = SaveText("q1_forest_path_03", 200);
  hud->LeftSaveClick(1);
  hud->RightSaveClick(0);
  hud->ShowConfirmDialog(5);
  EXPECT_TRUE(hud->_confirm_dialog->activeSelf());
  EXPECT_EQ(KVSDKManager::confirmType, 5);
  EXPECT_EQ(hud->confirm_question->text(), "你确定要下载覆盖该存档？");
  EXPECT_EQ(hud->confirm_tip->text(), "注意:云存档的游戏时长小于当前本地存档");
  hud->CancelSure();
  // With 100 on both sides the tip must be blank. The dialog is reused, so it has to clear the
  // text left from the first opening. Cancelling kept both picks, which is why no slot is clicked
  // again.
  SaveFile::_FileCacheRef(1) = SaveText("q1_forest_path_03", 100);
  hud->ShowConfirmDialog(5);
  EXPECT_EQ(hud->confirm_tip->text(), "");
}

TEST_F(CloudTest, AFetchedBundleIsDownloadedFromTheLoopbackServer) {
  FileServer server;
  AllSaveData d;
  d.SetFileData(3, SaveText("q1_forest_path_04", 4242));
  server.body = Bundle(d);
  std::string url = server.Url("/saves/b.dat?token=abc");
  std::string escaped;
  // Writes each slash as a backslash and a slash, an escape JSON allows. If the address were used
  // without undoing it, the request would not reach the expected path.
  for (char c : url) escaped += c == '/' ? std::string("\\/") : std::string(1, c);
  // The size given here is far below the bundle's real length, and the download is accepted all
  // the same.
  Fetch(R"({"fileUrl":")" + escaped + R"(","size":1})");
  EXPECT_EQ(server.last_path, "/saves/b.dat");  // the slashes were unescaped
  EXPECT_EQ(title.opened, 1);
  ASSERT_NE(mgr->allSaveData.GetFileData(3), nullptr);
  EXPECT_EQ(mgr->allSaveData.GetFileData(3)->gameData, d.GetFileData(3)->gameData);
  EXPECT_TRUE(E().files().Exists("1_77_save.dat"));
}

TEST_F(CloudTest, AFailedDownloadChangesNothing) {
  // Limits small enough to be hit quickly: half a second is well under the 1500 ms stall, and 4096
  // bytes is half of the oversized body. TearDown resets the settings.
  PublisherSettings::Get().transfer_timeout = 0.5f;
  PublisherSettings::Get().cloud_download_cap = 4096;
  AllSaveData good;
  good.SetFileData(0, SaveText("q1_forest_path_01", 1));
  const struct {
    const char* name;
    int status;
    int stall_ms;
    std::string body;
  } cases[] = {
      {"HTTP 404", 404, 0, Bundle(good)},
      {"stalled", 200, 1500, Bundle(good)},
      {"not an envelope", 200, 0, "plain text"},
      {"malformed JSON", 200, 0, [] { auto b = eng::WriteEnvelope(std::string("{\"file0\":")); return std::string(b.begin(), b.end()); }()},
      {"unreadable slot", 200, 0, [] { auto b = eng::WriteEnvelope(std::string(R"({"file0":{"dateStr":"","gameData":"x,1"},"file1":{"dateStr":"","gameData":""},"file2":{"dateStr":"","gameData":""},"file3":{"dateStr":"","gameData":""}})")); return std::string(b.begin(), b.end()); }()},
      {"oversized", 200, 0, std::string(8192, 'x')},
      // Enough fields and a plain room name, but no account record where the reader wants one.
      {"slot the save model refuses", 200, 0, [this] {
         AllSaveData d;
         std::string text = "demo_room_01";
         // The room plus 300 zeros makes 301 fields, so this text fails on its missing account
         // record and not for being short.
         for (int i = 1; i < 301; ++i) text += ",0";
         d.SetFileData(0, text);
         return Bundle(d);
       }()},
  };
  // Taken before any download, so the loop can show that no failure touches the local saves.
  std::vector<std::string> local;
  for (int i = 0; i < 4; ++i) local.push_back(SaveFile::getFileStringData(i));
  for (const auto& c : cases) {
    FileServer server;
    server.status = c.status;
    server.stall_ms = c.stall_ms;
    server.body = c.body;
    ToastUtils::Reset();
    mgr->allSaveData = AllSaveData{};
    // A slot known from before the fetch. It must still be there afterwards while slot 0 stays
    // null, so a bad bundle is dropped whole rather than merged in part.
    mgr->allSaveData.SetFileData(2, SaveText("q1_forest_path_03", 3));
    // Removed before each case, so a bundle found afterwards could only have been written by the
    // failed download.
    E().files().Delete(mgr->BundlePath());
    Fetch(R"({"fileUrl":")" + server.Url("/b.dat") + R"("})");
    EXPECT_FALSE(hud->mask_visible) << c.name;
    EXPECT_TRUE(Toasted(kFetchFailed)) << c.name;
    EXPECT_EQ(title.opened, 0) << c.name;
    EXPECT_EQ(mgr->allSaveData.GetFileData(0), nullptr) << c.name;
    ASSERT_NE(mgr->allSaveData.GetFileData(2), nullptr) << c.name;
    EXPECT_FALSE(E().files().Exists(mgr->BundlePath())) << c.name;
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(SaveFile::getFileStringData(i), local[static_cast<size_t>(i)]) << c.name;
  }
}

// The download keeps its time-out itself: past the deadline, read on its own clock, a stalled
// transfer ends and the mask comes down, whatever the transfer library's timer does.
TEST_F(CloudTest, AStalledDownloadEndsAtTheRoutinesOwnDeadline) {
  PublisherSettings::Get().transfer_timeout = 600;  // the transfer library's timer: ten minutes
  int64_t now = 0;
  // Time advances only when it is read: 400000, 800000, 1200000. Counted from the first reading,
  // 400000 ms have passed at the second, still within the limit of 600000, and 800000 at the
  // third, which is over it.
  NetMgr::transfer_clock_ms = [&now] { return now += 400'000; };  // each look: 400 s on
  AllSaveData good;
  good.SetFileData(0, SaveText("q1_forest_path_01", 1));
  FileServer server;
  // The body is good on purpose: if the deadline did not hold, the bundle would arrive and open
  // the screen, and the checks below would fail.
  server.stall_ms = 1500;  // then it would answer with a good bundle
  server.body = Bundle(good);
  mgr->allSaveData = AllSaveData{};
  eng::Log::ClearRecent();
  Fetch(R"({"fileUrl":")" + server.Url("/b.dat") + R"("})");
  EXPECT_FALSE(hud->mask_visible);
  EXPECT_TRUE(Toasted(kFetchFailed));
  EXPECT_EQ(title.opened, 0);
  EXPECT_EQ(mgr->allSaveData.GetFileData(0), nullptr);
  // The message names the limit in milliseconds, 600 s being 600000 ms. That ties the failure to
  // this deadline and not to some other network error.
  EXPECT_NE(RecentErrors().find("the transfer took longer than 600000 ms"), std::string::npos)
      << RecentErrors();
}

// A slot text is taken only when the save model's reader takes it; each refusal names its slot.
TEST_F(CloudTest, ABundleIsCheckedByTheSaveModelsReader) {
  std::string many = "demo_room_01";
  for (int i = 1; i < 301; ++i) many += ",0";
  std::string no_record = SaveText("q1_forest_path_01", 1);
  // The last pair of braces is the account record; a plain 0 in its place keeps the field count
  // right, so only the record is wrong.
  no_record.replace(no_record.rfind("{}"), 2, "0");
  std::string word = SaveText("q1_forest_path_01", 1);
  // The first match is the play time straight after the room name, and the +1 steps over its
  // comma, so 1 becomes x and nothing else changes.
  word.replace(word.find(",1,") + 1, 1, "x");
  const struct {
    const char* name;
    std::string text;
    bool taken;
  } cases[] = {
      {"readable", SaveText("q1_forest_path_01", 1), true},
      {"empty slot", "", true},
      {"301 fields, a plain room name", many, false},
      {"no account record", no_record, false},
      {"a word where a number belongs", word, false},
      {"too few fields", "demo_room_01,0,0", false},
      {"room name with a space", SaveText("demo room", 1), false},
  };
  for (const auto& c : cases) {
    AllSaveData d;
    // A good neighbour in slot 2: when slot 1 is accepted, it must come through unchanged.
    d.SetFileData(2, SaveText("q1_forest_path_03", 3));
    d.SetFileData(1, c.text);
    const std::string json = d.ToJsonString(false);
    if (c.taken) {
      const AllSaveData read = AllSaveData::FromJsonString(json);
      ASSERT_NE(read.GetFileData(2), nullptr) << c.name;
      EXPECT_EQ(read.GetFileData(2)->gameData, SaveText("q1_forest_path_03", 3)) << c.name;
    } else {
      // Only invalid_argument is caught, so any other exception fails the test. The message must
      // name file1, the one slot that is bad here.
      try {
        AllSaveData::FromJsonString(json);
        ADD_FAILURE() << c.name << " was taken";
      } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("slot file1"), std::string::npos) << c.name << ": " << e.what();
      }
    }
  }
}

TEST_F(CloudTest, AddressesOutsideLoopbackOverPlainHttpAreRefused) {
  const int before = NetMgr::transfers_started;
  Fetch(R"({"fileUrl":"http://192.0.2.1/b.dat"})");
  // An unchanged count shows that the address was turned down before a transfer began; a transfer
  // that started and then failed would show the same toast.
  EXPECT_EQ(NetMgr::transfers_started, before);
  EXPECT_TRUE(Toasted(kFetchFailed));
  ToastUtils::Reset();
  Fetch(R"({"fileUrl":""})");  // an empty address: the mask goes, nothing opens
  EXPECT_FALSE(hud->mask_visible);
  EXPECT_FALSE(Toasted(kFetchFailed));
  EXPECT_EQ(title.opened, 0);
  EXPECT_EQ(KVSDKManager::ExtractFileUrlFromJson(R"({"fileUrl":"a\/b"})"), "a/b");
  // The key is not accepted at the very start of the text. Inside an object the opening brace
  // comes before it, so there it is found at position 1 or later.
  EXPECT_EQ(KVSDKManager::ExtractFileUrlFromJson(R"("fileUrl":"a")"), std::nullopt);  // at position 0
}

TEST_F(CloudTest, TheCounterKeepsItsDayAndResetsOnANewOne) {
  std::tm noon{};
  // A tm counts years from 1900 and months from 0, so these values fall on the day used in the
  // first row. The -1 below lets mktime work out daylight saving.
  noon.tm_year = 126;
  noon.tm_mon = 5;
  noon.tm_mday = 10;
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  const int64_t t = std::mktime(&noon);
  // Fixes the HUD's clock at that noon, so the rows do not depend on the day the test runs.
  TVHudLogic::now_clock = [t] { return t; };
  const struct {
    const char* stored;
    int count;
  } cases[] = {
      {"2026-06-10 08:00:00", 7},  // today
      {"2026-07-01 00:00:00", 7},  // in the future
      {"2026-06-09 23:59:59", 0},  // yesterday
      {"not a date", 0},
  };
  for (const auto& c : cases) {
    E().prefs().SetInt("DailyClickCount", 7);
    E().prefs().SetString("LastClickDate", c.stored);
    hud->LoadUpLoadSaveClickData();
    EXPECT_EQ(hud->currentClickCount, c.count) << c.stored;
    // A reset also rewrites the stored day as today's midnight. Otherwise the old date would reset
    // the count again at the next load.
    if (c.count == 0) {
      EXPECT_EQ(E().prefs().GetString("LastClickDate"), "2026-06-10 00:00:00") << c.stored;
    }
  }
}

TEST_F(CloudTest, DeleteLoginArmsTheHookOnlyForALogout) {
  Mgr7151* port = Mgr7151::Instance();
  ASSERT_NE(port, nullptr);
  // Without "logout" nothing is armed: a later logout would otherwise delete the saves unannounced.
  Sdk().unsupported.insert("logout");
  TVHudLogic::DeleteLogin();
  EXPECT_EQ(Sdk().Count("logout"), 0);
  EXPECT_EQ(port->OnBeforeLogoutFunc.size(), 0u);
  // With it the hook is armed once; a failed logout empties it without running it.
  Sdk().unsupported.clear();
  // Held means that the logout stays unanswered until LoginState reports a result, which leaves
  // time to look at the armed hook.
  Sdk().held.insert("logout");
  KVSDKManager::LoginCallback([](int) {});
  TVHudLogic::DeleteLogin();
  // A second request while the first is pending sends another logout but must not add a second
  // hook, or the deletion would run twice.
  TVHudLogic::DeleteLogin();
  EXPECT_EQ(Sdk().Count("logout"), 2);
  EXPECT_EQ(port->OnBeforeLogoutFunc.size(), 1u);
  // State 6 reports a failed logout. The hook must go, or a later ordinary logout would set off
  // the deletion.
  Sdk().LoginState(6);
  EXPECT_EQ(port->OnBeforeLogoutFunc.size(), 0u);
}

TEST_F(CloudTest, DeleteLoginDeletesTheLocalSavesOnlyWhenTheLogoutSucceeds) {
  SaveDataHandler handler;
  QM2::save_data_handler = &handler;
  // A guard rather than a line at the end, because a failed ASSERT returns early. Being declared
  // after the handler, it is destroyed first, so the static pointer never outlives what it points
  // to.
  struct Unset {
    ~Unset() { QM2::save_data_handler = nullptr; }
  } unset;
  for (int i = 0; i < 4; ++i) handler.save(SaveText("q1_forest_path_01", 10 + i), "file_" + std::to_string(i));
  auto on_disk = [this] {
    int n = 0;
    // Counts the four slots by the names they are stored under, so a partial deletion shows as a
    // number between 0 and 4.
    for (int i = 0; i < 4; ++i)
      n += E().files().Exists(SaveDataHandler::FilePath(SaveDataHandler::StoredName("file_" + std::to_string(i))));
    return n;
  };
  ASSERT_EQ(on_disk(), 4);
  Sdk().held.insert("logout");
  KVSDKManager::LoginCallback([](int) {});
  TVHudLogic::DeleteLogin();
  Sdk().LoginState(6);  // the logout failed
  EXPECT_EQ(on_disk(), 4);
  ASSERT_TRUE(SaveFile::_FileCacheRef(0).has_value());
  // The failed attempt emptied the hook, so this call has to arm it again for the deletion to
  // happen.
  TVHudLogic::DeleteLogin();
  Sdk().LoginState(5);  // it succeeded
  EXPECT_EQ(on_disk(), 0);
  // The cached texts must go along with the files, or the deleted games would still be offered
  // from memory.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(SaveFile::_FileCacheRef(i).has_value());
}

}  // namespace
}  // namespace qmtest
