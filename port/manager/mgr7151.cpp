#include "port/manager/mgr7151.h"

#include <cxxabi.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <random>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/formats/envelope.h"
#include "port/manager/test_mgr.h"

namespace {

// "." + a fresh random 128-bit id as 32 lower-case hexadecimal digits + ".tmp".
std::string NewTempName() {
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
  char* demangled = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
  std::string kind = status == 0 && demangled ? demangled : typeid(e).name();
  std::free(demangled);
  return kind + ": " + e.what();
}

}  // namespace

Mgr7151::Mgr7151() = default;

Mgr7151::~Mgr7151() {
  if (_instance == this) _instance = nullptr;
}

void Mgr7151::Awake() {
  _instance = this;
  FirstInit();
  // Lives across scene changes (only a root object can be kept).
  if (!transform().parent()) gameObject()->SetPersistent(true);
}

void Mgr7151::FirstInit() {
  ViewMgr = std::make_unique<::ViewMgr>();
  ViewMgr->InitViews(ViewTemplates);
  TestMgr::Init();
}

void Mgr7151::SaveFileAtomically(const std::string& filePath, const std::string& dataToSave) {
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
  if (name.size() != 1 + 32 + kSuffix.size() || name.front() != '.' || name.substr(33) != kSuffix)
    return false;
  for (char c : name.substr(1, 32))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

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

namespace {
float ScreenAspect() {
  const eng::Screen& s = eng::Engine::Get().screen();
  return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 16.f / 9.f;
}
}  // namespace

bool Mgr7151::IsHeightscreen() { return ScreenAspect() < 1919.f / 1080.f; }

bool Mgr7151::IsWidescreen() { return ScreenAspect() > 1921.f / 1080.f; }

float Mgr7151::GetHeghtFillScreenScale() {
  const eng::Screen& s = eng::Engine::Get().screen();
  return s.width > 0 ? static_cast<float>(s.height) / static_cast<float>(s.width) * 16.f / 9.f : 1.f;
}

// ---- world-map markers ----

const MapTipIconData* Mgr7151::GetMapTipIconData(int id) const {
  for (const MapTipIconData& icon : MapTipIconList)
    if (icon.Id == id) return &icon;
  return nullptr;
}

void Mgr7151::ShowAlert(const std::string& message, const std::vector<std::string>&) {
  eng::Log::Info(message, "Mgr7151");
  alerts.push_back(message);
  if (alerts.size() > 64) alerts.erase(alerts.begin());
}
