/*
 * Runs the port's global services from one persistent component: start-up wiring, a one-second
 * tick, logout callbacks, save files, links, screen ratios and gamepad help. Awake publishes the
 * instance, then FirstInit creates the network object and views and subscribes the three logout
 * handlers to the static event bus; OnDisable takes them off again. Both save methods go through
 * _ReplaceAtomically, whose temporary names are the ones RemoveStaleTempFiles later recognises.
 * The bus and the test switches outlive an engine, so a forget hook at the end resets them.
 */
#include "port/manager/mgr7151.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <random>
#include <regex>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/forget_hooks.h"
#include "engine/core/log.h"
#include "engine/formats/envelope.h"
#include "engine/input/controller.h"
#include "engine/input/input.h"
#include "port/manager/test_mgr.h"
#include "port/manager/web_address.h"

namespace {

// "." + a fresh random 128-bit id as 32 lower-case hexadecimal digits + ".tmp".
std::string NewTempName() {
  // Seeded once and then kept for the process. Two 64-bit draws give 16 digits each, so a name has
  // 1 + 32 + 4 = 37 characters, the exact shape IsTempFileName accepts; change both together.
  static std::mt19937_64 rng{std::random_device{}()};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name = ".";
  for (int half = 0; half < 2; ++half) {
    uint64_t bits = rng();
    for (int i = 0; i < 16; ++i, bits >>= 4) name += kHex[bits & 15];
  }
  return name + ".tmp";
}

// The failure's kind and message, as the log line shows them.
std::string Describe(const std::exception& e) {
  int status = 0;
  // The demangled name is allocated with malloc and must be freed here; when demangling fails the
  // raw type name is used, and free accepts the null pointer.
  char* demangled = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
  std::string kind = status == 0 && demangled ? demangled : typeid(e).name();
  std::free(demangled);
  return kind + ": " + e.what();
}

}  // namespace

Mgr7151::Mgr7151() = default;

Mgr7151::~Mgr7151() {
  // Only the registered instance clears the pointer, so destroying an older manager does not
  // unregister a newer one.
  if (_instance == this) _instance = nullptr;
}

void Mgr7151::Awake() {
  // Set before FirstInit, so whatever that call runs can already find the instance.
  _instance = this;
  FirstInit();
  // Lives across scene changes (only a root object can be kept).
  if (!transform().parent()) gameObject()->SetPersistent(true);
}

void Mgr7151::FirstInit() {
  eng::Object* net_obj = eng::engine().CreateObject("NetMgrObj");
  // Without a creator NetMgr stays null, which is why Tick tests it before use.
  NetMgr = net_mgr_creator ? net_mgr_creator(net_obj) : nullptr;
  ViewMgr = std::make_unique<::ViewMgr>();
  ViewMgr->InitViews(ViewTemplates);
  EventSendMgr_.AddEventListener(BaseEvent::LogoutFailed, EventSendMgr::Plain::Of(this, &Mgr7151::OnLogoutFailed));
  EventSendMgr_.AddEventListener(BaseEvent::BeforeLogout, EventSendMgr::Plain::Of(this, &Mgr7151::OnBeforeLogout));
  EventSendMgr_.AddEventListener(BaseEvent::LogoutSucceed, EventSendMgr::Plain::Of(this, &Mgr7151::OnLogoutSucceed));
  TestMgr::Init();
}

void Mgr7151::Update() { Tick(eng::time().deltaTime); }

// Sends at most one TimingOne per call, since the counter returns to zero instead of keeping the
// remainder: 0.9 + 0.3 reaches 1.2, one event goes out and the next count starts from 0. Bus
// listeners run before the network manager.
void Mgr7151::Tick(float scaled_dt) {
  _timingOneDown += scaled_dt;
  if (_timingOneDown < 1.f) return;
  _timingOneDown = 0.f;
  EventSendMgr_.SendEvent(BaseEvent::TimingOne);
  if (NetMgr) NetMgr->OnTimingOne();
}

void Mgr7151::OnDisable() {
  // These freshly built callbacks remove the ones added in FirstInit because equality compares
  // owner and handler, not the callback object.
  EventSendMgr_.RemoveEventListener(BaseEvent::LogoutFailed, EventSendMgr::Plain::Of(this, &Mgr7151::OnLogoutFailed));
  EventSendMgr_.RemoveEventListener(BaseEvent::BeforeLogout, EventSendMgr::Plain::Of(this, &Mgr7151::OnBeforeLogout));
  EventSendMgr_.RemoveEventListener(BaseEvent::LogoutSucceed,
                                    EventSendMgr::Plain::Of(this, &Mgr7151::OnLogoutSucceed));
}

void Mgr7151::OnBeforeLogout() {
  // The callbacks serve one logout only: the list as it stands now is run in order, then emptied.
  // One added by a running callback is not in this snapshot and is dropped by the Clear below.
  const auto callbacks = OnBeforeLogoutFunc.Snapshot();
  if (callbacks)
    for (const EventCallback<>& c : *callbacks) c();
  OnBeforeLogoutFunc.Clear();
}

// A failed logout discards the waiting callbacks without running them, so they cannot fire at a
// later logout.
void Mgr7151::OnLogoutFailed() { OnBeforeLogoutFunc.Clear(); }

// Collects the readable error copies, newest first. A name must contain "errorFile" and also a
// lower-case "file_" followed by digits: the first digit is the slot, the rest Unix seconds.
// "file_21712345678" gives slot 2 and time 1712345678, shown as 2024-04-06 03:34. Files that do
// not load or cannot be dated are skipped.
std::vector<ErrorSaveData> Mgr7151::SearchErrorSave() {
  std::vector<ErrorSaveData> found;
  const eng::Files& files = eng::engine().files();
  static const std::regex kSlotAndTime("file_(\\d+)");
  for (const std::string& name : files.List("")) {
    if (name.find("errorFile") == std::string::npos) continue;
    std::string text;
    if (!load_error_save || !load_error_save(text, name)) continue;
    std::smatch m;
    if (!std::regex_search(name, m, kSlotAndTime)) continue;
    const std::string digits = m[1].str();
    std::cout << "提取的数字字符串: " << digits << std::endl;
    // A copy with the slot digit alone, or a time beyond 64 bits, is no copy that can be dated.
    if (digits.size() < 2) continue;
    int64_t unix = 0;
    try {
      size_t used = 0;
      // Only out_of_range needs catching: the pattern leaves nothing but digits, and the size test
      // above guarantees at least one after the slot.
      unix = std::stoll(digits.substr(1), &used);
      if (used != digits.size() - 1) continue;
    } catch (const std::out_of_range&) {
      continue;
    }
    found.push_back({digits[0] - '0', std::move(text), unix, GetTimeShowStr1(unix)});
  }
  std::sort(found.begin(), found.end(), [](const ErrorSaveData& a, const ErrorSaveData& b) { return a.unix > b.unix; });
  return found;
}

void Mgr7151::SaveFileAtomically(const std::string& filePath, const std::string& dataToSave) {
  // The lambda holds dataToSave by reference, which is sound because _ReplaceAtomically calls it
  // before returning.
  _ReplaceAtomically(filePath, [&] { return eng::WriteEnvelope(dataToSave); });
}

void Mgr7151::SaveBareStringAtomically(const std::string& filePath, const std::string& dataToSave) {
  _ReplaceAtomically(filePath, [&] { return eng::WriteBareString(dataToSave); });
}

void Mgr7151::_ReplaceAtomically(const std::string& filePath,
                                 const std::function<std::vector<uint8_t>()>& serialise) {
  namespace fs = std::filesystem;
  const eng::Files& files = eng::engine().files();

  // 1. The folder (with its parents), and 2. the temporary name beside the target. Failures here
  // reach the caller without the log line.
  const fs::path target(filePath);
  // Empty for a bare file name, in which case no folder is created. The temporary file shares the
  // target's folder because a rename can replace a file in one step only within one file system.
  const fs::path folder = target.parent_path();
  if (!folder.empty()) files.CreateDirectory(folder.string());
  const std::string tmp_name = NewTempName();
  const std::string tmp_rel = (folder / tmp_name).string();

  // 3 to 7. Serialise, write the temporary file, flush it through to the device and rename it over
  // the target in one step (the previous file stays until the new one has replaced it).
  auto remove_tmp = [&] {
    try {
      if (files.Exists(tmp_rel)) files.Delete(tmp_rel);
    } catch (...) {
      // 8. errors while removing the temporary file are ignored
    }
  };
  try {
    // Serialising happens inside the try, before any write, so data that cannot be serialised is
    // logged like a disk error and leaves the previous file untouched.
    files.AtomicReplace(filePath, serialise(), tmp_name);
  } catch (const std::exception& e) {
    eng::Log::Error("保存存档失败: " + Describe(e), "Mgr7151");
    remove_tmp();
    throw;
  } catch (...) {
    eng::Log::Error("保存存档失败: unknown failure", "Mgr7151");
    remove_tmp();
    throw;
  }
  remove_tmp();
}

bool Mgr7151::IsTempFileName(std::string_view name) {
  constexpr std::string_view kSuffix = ".tmp";
  // The length is tested first, so substr(33) is always within range. Upper-case digits or another
  // length fail, which keeps a file such as "notes.tmp" from being deleted as a leftover.
  if (name.size() != 1 + 32 + kSuffix.size() || name.front() != '.' || name.substr(33) != kSuffix)
    return false;
  for (char c : name.substr(1, 32))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Call it only while no save is running in the folder, since a temporary file still in use has the
// same kind of name. A file that cannot be deleted is logged and the loop goes on; the result
// counts successful deletions only.
int Mgr7151::RemoveStaleTempFiles(const std::string& folder) {
  const eng::Files& files = eng::engine().files();
  int removed = 0;
  for (const std::string& name : files.List(folder)) {
    if (!IsTempFileName(name)) continue;
    const std::string rel = folder.empty() ? name : folder + "/" + name;
    try {
      if (files.Delete(rel)) ++removed;
    } catch (const std::exception& e) {
      eng::Log::Error(
          "The temporary save file " + rel + " left by an earlier run cannot be deleted: " + e.what(),
          "Mgr7151");
    }
  }
  if (removed)
    eng::Log::Info("Removed " + std::to_string(removed) + " temporary save file(s) left by an earlier run",
                   "Mgr7151");
  return removed;
}

int64_t Mgr7151::GetTimeUnix() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string Mgr7151::GetTimeShowStr1(int64_t unix) {
  // Adds eight hours and then formats as UTC, so the text shows UTC+8 whatever the device's time
  // zone: 0 becomes "1970-01-01 08:00".
  const std::time_t t = static_cast<std::time_t>(unix + 28800);
  std::tm tm{};
  if (!gmtime_r(&t, &tm)) return {};
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
  return buf;
}

bool Mgr7151::IsAndroidDevice() { return eng::engine().screen().platform == eng::RuntimePlatform::Android; }

bool Mgr7151::IsIosDevice() { return eng::engine().screen().platform == eng::RuntimePlatform::IPhonePlayer; }

namespace {
// A link the browser may be given: http or https with a host and no user part, as libcurl reads it,
// in printable ASCII only (no space, control byte or zero byte a browser or a launcher would cut at
// or read another way).
bool WebLink(const std::string& url) {
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7e) return false;
  const std::optional<WebAddress> a = ParseAddress(url);
  return a && a->IsWeb() && !a->user_part;
}
}  // namespace

void Mgr7151::OpenUrl(const std::string& url) {
  if (url.empty()) return;
  eng::Log::Info("openURL:" + url, "Mgr7151");
  if (!WebLink(url)) {
    eng::Log::Warning("Only http and https links are opened; refused: " + url, "Mgr7151");
    return;
  }
  eng::engine().screen().OpenURL(url);
}

namespace {
float ScreenAspect() {
  const eng::Screen& s = eng::Engine::Get().screen();
  // With no height yet, 16:9 is assumed, which makes both IsHeightscreen and IsWidescreen false.
  return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 16.f / 9.f;
}
}  // namespace

// The two limits leave a narrow band around 1920 x 1080 that is neither tall nor wide, so rounded
// sizes count as 16:9: 1366 x 768 is 1.77865, between 1.77685 and 1.77870.
bool Mgr7151::IsHeightscreen() { return ScreenAspect() < 1919.f / 1080.f; }

bool Mgr7151::IsWidescreen() { return ScreenAspect() > 1921.f / 1080.f; }

float Mgr7151::GetHeghtFillScreenScale() {
  const eng::Screen& s = eng::Engine::Get().screen();
  // Height relative to a 16:9 screen of the same width: 1920 x 1200 gives about 1.11, and wider
  // screens fall below 1.
  return s.width > 0 ? static_cast<float>(s.height) / static_cast<float>(s.width) * 16.f / 9.f : 1.f;
}

float Mgr7151::WideFillCameraScale() {
  const float aspect = ScreenAspect();
  // 0.0625 is 1/16, so this is the aspect divided by 16:9: 2400 x 1080 gives 1.25. Taller screens
  // stay at 1 instead of shrinking.
  return aspect < 1919.f / 1080.f ? 1.f : aspect * 9.f * 0.0625f;
}

// Acts only on player 0's first joystick, and only when its hardware is unknown; a recognised pad
// keeps its maps and no toast appears.
void Mgr7151::ForceSetXBoxGamepad() {
  eng::InputPlayer& player = eng::engine().Service<eng::Input>().GetPlayer(0);
  if (player.joysticks().empty()) return;
  eng::Controller* pad = player.joysticks().front();
  if (!pad->IsUnknownHardware()) return;
  pad->SetMapsEnabled(false, "Joystick");
  pad->SetMapsEnabled(true, "UnknownController", "Joystick");
  eng::Log::Info("尝试强制设置手柄", "Mgr7151");
  ShowAlert("尝试强制设置手柄");
}

void Mgr7151::PrintControlls() {
  std::string text = "目前手柄：";
  for (const eng::Controller* pad : eng::engine().Service<eng::Input>().GetPlayer(0).joysticks()) {
    text += pad->name() + ";\n";
    for (const eng::ElementIdentifier& el : pad->elementIdentifiers()) text += el.name + ",";
    text += "\n";
  }
  eng::Log::Info(text, "Mgr7151");
}

// ---- world-map markers ----

const MapTipIconData* Mgr7151::GetMapTipIconData(int id) const {
  // The first entry wins if an id occurs twice. The result points into the list, so it must not be
  // kept across changes to it.
  for (const MapTipIconData& icon : MapTipIconList)
    if (icon.Id == id) return &icon;
  return nullptr;
}

void Mgr7151::ShowAlert(const std::string& message, const std::vector<std::string>&) {
  if (show_toast)
    show_toast(message);
  else
    eng::Log::Info("Toast (no toast service): " + message, "Mgr7151");
}

namespace {
// The event bus's listeners and the play and developer switches a run turned on belong to the
// engine they were set in.
void ForgetPortManagerState() {
  // A new bus drops the listeners of the previous engine. A switch missing from this list would
  // carry its value into the next engine; bCheckAccount is the one that goes back to true.
  Mgr7151::EventSendMgr_ = EventSendMgr{};
  TestMgr::bHandleMode = false;
  TestMgr::bHegemony = false;
  TestMgr::bInvincibility = false;
  TestMgr::bCheckAccount = true;
  TestMgr::FakeUid.clear();
  TestMgr::bShowGM = false;
  TestMgr::bOpenAllTools = false;
  TestMgr::bOpenAllAchi = false;
  TestMgr::bStamina = false;
  TestMgr::SetTestRenderScale(false);
  TestMgr::bHideCloud = false;
  TestMgr::TestBtnDataList.clear();
}
// Initialising this constant registers the hook during static initialisation, so no start-up code
// has to call it.
[[maybe_unused]] const bool kPortManagerStateForgotten = eng::AddForgetHook(&ForgetPortManagerState);
}  // namespace
