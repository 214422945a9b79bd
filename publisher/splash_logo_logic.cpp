/*
 * Runs the start-up chain: the SDK's initialisation answer sets up the crash reporter, starts the
 * update check and plays the logos, after which the main game loads. The terms dialog stores the
 * player's consent before it tells its listener. FerroxContext queues runnables and drains them
 * from an after-frame hook, with a mutex guarding the queue.
 */
#include "publisher/splash_logo_logic.h"

#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/render/animator.h"
#include "port/game_boot_up_logic.h"
#include "port/manager/mgr7151.h"
#include "publisher/kvsdk_manager.h"
#include "publisher/publisher_settings.h"

namespace {
constexpr const char* kWhere = "SplashLogoLogic";
}

int SplashLogoLogic::Speed() {
  static const int id = eng::Animator::StringToHash("Speed");
  return id;
}

void SplashLogoLogic::Start() {
  // The callback keeps a handle instead of a bare pointer, so an answer that comes after the
  // component has gone does nothing.
  KVSDKManager::Instance()->InitCallback([h = eng::Ref<eng::Component>(this)] {
    if (auto* self = static_cast<SplashLogoLogic*>(h.get())) self->OnInitSucceeded();
  });
}

void SplashLogoLogic::OnInitSucceeded() {
  CrashReporter::SetDebugMode(false);
  CrashReporter::Init(PublisherSettings::Get().crash_app_id);
  CrashReporter::Log("android");
  CrashReporter::EnableExceptionHandler();
  KVSDKManager::Instance()->CheckUpdate();
  AcceptAndLoadGame();
}

void SplashLogoLogic::AcceptAndLoadGame() {
  if (_acceptPanel) _acceptPanel->SetActive(false);
  logos_started = true;
  StartRoutine(_LogoRoutine());
}

eng::Routine SplashLogoLogic::_LogoRoutine() {
  eng::Log::Info("showStartEvents", kWhere);
  for (auto& e : showStartEvents)
    if (e) e();
  if (showLogos) showLogos->SetFloat(Speed(), 1.f);
  co_await eng::WaitSeconds{kLogoSeconds};
  eng::Log::Info("showEndEvents", kWhere);
  for (auto& e : showEndEvents)
    if (e) e();
  // Gives the end events one frame to take effect before the scene changes.
  co_await eng::NextFrame{};
  eng::Log::Info("To MainGame", kWhere);
  GameBootUpLogic::LoadMainGame();
}

void SplashLogoLogic::ClosApp() { eng::engine().Quit(); }

void EulaDialog::AgreeEula() {
  if (QM2::save_file) {
    QM2::save_file->eulaAgreement = true;
    QM2::save_file->SettingsSave();
  }
  if (onAgree) onAgree();
  eng::engine().Destroy(object());
}

void EulaDialog::DisagreeEura() { eng::engine().Quit(); }

void EulaDialog::OnServiceTermPressed() {
  const std::string& url = PublisherSettings::Get().terms_url;
  if (!url.empty()) Mgr7151::OpenUrl(url);
}

FerroxContext& FerroxContext::Instance() {
  static FerroxContext c;
  return c;
}

const std::string& FerroxContext::GetActivity() {
  if (!_activity_read) {
    // Set before the read, so an empty answer is remembered as well and the platform is not asked
    // again until Reset.
    _activity_read = true;
    ++activity_reads;
    if (read_current_activity) _activity = read_current_activity();
  }
  return _activity;
}

void FerroxContext::RunOnUIThread(std::function<void()> runnable) {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _posted.push_back(std::move(runnable));
  }
  // One after-frame hook per batch, on the engine running now (a hook goes with its engine).
  eng::Engine* e = &eng::engine();
  // Later posts of a batch find this hook and only queue. A different engine needs a new hook,
  // since the old one belongs to the old engine.
  if (_hook && _hook_engine == e) return;
  _hook_engine = e;
  _hook = e->AddHook(eng::Phase::AfterFrame, [] {
    FerroxContext& c = Instance();
    if (c._hook_engine && c._hook) c._hook_engine->RemoveHook(c._hook);
    // Cleared before the tasks run, so a task that posts again registers a hook for the next
    // batch.
    c._hook = 0;
    c.RunPosted();
  });
}

void FerroxContext::RunPosted() {
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // The tasks are swapped out and run without the lock; a task that posts would otherwise lock
    // the same mutex twice.
    tasks.swap(_posted);
  }
  for (auto& t : tasks)
    if (t) t();
}

size_t FerroxContext::Pending() {
  std::lock_guard<std::mutex> lock(_mutex);
  return _posted.size();
}

void FerroxContext::Reset() {
  FerroxContext& c = Instance();
  std::lock_guard<std::mutex> lock(c._mutex);
  c._posted.clear();
  c._hook = 0;  // the hooks went with the old engine
  c._hook_engine = nullptr;
  c._activity_read = false;
  c._activity.clear();
  activity_reads = 0;
}
