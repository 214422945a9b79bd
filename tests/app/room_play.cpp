/*
 * Runs a recorded input script against the game and stops at its "check" lines to compare state. A
 * script is read with ReadFixture once an engine exists, since parsing needs that engine's input
 * service. Play then steps the engine itself, while RunHeadless leaves stepping to the configured
 * game and relies on the hook set by CheckEveryFrame. Both paths end in Checkpoint, which also
 * fails on errors and warnings logged since the previous one. RoomPlay owns the save directory,
 * log listeners and hook, and its destructor puts the shared state back.
 */
#include "tests/app/room_play.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "app/game_setup.h"
#include "app/options.h"
#include "app/startup_checks.h"
#include "core/db.h"
#include "core/qm2.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/rich_text.h"
#include "port/dialog_manager.h"
#include "port/manager/test_mgr.h"
#include "port/toast_utils.h"
#include "publisher/kvsdk_manager.h"
#include "script/dialoguer_logic.h"
#include "script/director_logic.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"
#include "ui/opening_menu_logic.h"

namespace apptest {

namespace fs = std::filesystem;

// Static members outlive an engine reset, so without this a second title start in the same process
// would begin with the login, focus and slot state of the first.
void ResetTitleStatics() {
  KVSDKManager::ResetLogin();
  OpeningMenuLogic::_FIRST_BOOT_UP = true;
  OpeningMenuLogic::IsFocus = true;
  OpeningMenuLogic::CancelDelayLoginTimeOut();
  DialogManager::ForgetInstance();
  TestMgr::bHideCloud = false;
  for (int i = 0; i < 4; ++i) OpeningMenuLogic::SlotCache(i).reset();
  ToastUtils::Reset();
}

// Holds D or A until the hero is just inside the tolerance, then lets him come to rest and
// measures again. With x = 10 and within = 0.5, walking right stops at 9.7; coasting to 10.6 is
// still outside, so the next try walks left to 10.3. The final test allows 0.1 more than the loop
// does.
bool WalkHeroTo(float x, float within) {
  eng::Engine& e = eng::engine();
  eng::InputDevices& keys = e.Service<eng::Input>().devices();
  auto hero_x = [] { return QM2::vizu_script->GetTransform()->position().x; };
  const float stop_short = within - 0.2f;
  for (int tries = 0; tries < 8 && std::fabs(x - hero_x()) >= within; ++tries) {
    const bool right = x > hero_x();
    const eng::Key key = right ? eng::Key::D : eng::Key::A;
    keys.PressKey(key);
    // The cap of 1200 frames, 20 seconds of game time, ends a try when the hero is blocked and
    // never gets there.
    for (int i = 0; i < 1200 && (right ? hero_x() < x - stop_short : hero_x() > x + stop_short); ++i)
      e.Step(1.0f / 60.0f);
    keys.ReleaseKey(key);
    for (int i = 0; i < 20; ++i) e.Step(1.0f / 60.0f);
  }
  return std::fabs(x - hero_x()) < within + 0.1f;
}

fs::path PlayFixture(const std::string& name) {
  return fs::path(QM_SOURCE_DIR) / "tests" / "app" / "fixtures" / name;
}

// Splits at the first '=', so "a=b=c" gives key "a" the value "b=c", and a repeated key keeps its
// last value.
void CheckKeyValues(const qm::InputLine& line, bool bare_words, std::map<std::string, std::string>* out) {
  out->clear();
  for (const std::string& w : line.words) {
    const size_t eq = w.find('=');
    if (eq == std::string::npos && bare_words) {
      (*out)[w] = "";
      continue;
    }
    // A fatal assertion leaves only this function, so a caller has to test for the failure before
    // relying on the map.
    ASSERT_NE(eq, std::string::npos) << "line " << line.line << ": a check takes key=value words, got " << w;
    (*out)[w.substr(0, eq)] = w.substr(eq + 1);
  }
}

// Only the coordinates named in the check are compared. "near" sets the tolerance for both axes,
// 1.5 when absent.
void CheckHeroPlace(const std::map<std::string, std::string>& want, float x, float y) {
  const auto near = want.find("near");
  const float within = near != want.end() ? std::stof(near->second) : 1.5f;
  if (const auto it = want.find("x"); it != want.end()) {
    EXPECT_NEAR(x, std::stof(it->second), within);
  }
  if (const auto it = want.find("y"); it != want.end()) {
    EXPECT_NEAR(y, std::stof(it->second), within);
  }
}

namespace {

std::string TraceText(const qm::InputLine& line, const std::string& state) {
  return "line " + std::to_string(line.line) + " (frame " + std::to_string(line.frame) + "): " + state;
}

}  // namespace

CheckTrace::CheckTrace(const qm::InputLine& line, const std::string& state, const char* env)
    : trace_(__FILE__, __LINE__, TraceText(line, state)) {
  // Setting the variable is enough to print, even to an empty value.
  if (std::getenv(env)) std::printf("%s\n", TraceText(line, state).c_str());
}

void CheckHeroHp(const std::map<std::string, std::string>& want, int hp) {
  if (const auto it = want.find("hp"); it != want.end()) {
    EXPECT_EQ(hp, std::stoi(it->second));
  }
  if (const auto it = want.find("hp_min"); it != want.end()) {
    EXPECT_GE(hp, std::stoi(it->second));
  }
  if (const auto it = want.find("hp_max"); it != want.end()) {
    EXPECT_LE(hp, std::stoi(it->second));
  }
}

void CheckBubbleShowsLine(const DialoguerLogic* bubble, const std::string& name) {
  ASSERT_NE(bubble, nullptr);
  ASSERT_NE(bubble->text_renderer, nullptr);
  // A negative index turns into a huge size_t, so at() throws instead of reading outside the
  // table.
  const auto& text = DB::lines.at(static_cast<size_t>(DB::GetLine(name)));
  ASSERT_TRUE(text.has_value()) << name;
  // The line holds its codes, the separator, then its text.
  const size_t cut = text->rfind(DirectorLogic::CSV_SEPERATOR);
  ASSERT_NE(cut, std::string::npos) << name;
  EXPECT_EQ(bubble->text_renderer->text(), text->substr(cut + DirectorLogic::CSV_SEPERATOR.size())) << name;
}

// The listener captures this object, so it must be removed before the object goes away.
RoomPlay::RoomPlay(const std::string& tag) : save_dir_(qmtest::MakeTempDir(tag)) {
  warning_listener_ = eng::Log::AddListener([this](const eng::LogEntry& entry) {
    if (entry.kind == eng::LogKind::Warning) warnings_.push_back(entry.message + " @ " + entry.where);
  });
}

// Hook and listeners go first because they point into this object. The engine is replaced before
// the save directory is deleted, and the error_code overload keeps a failed delete from throwing
// out of a destructor.
RoomPlay::~RoomPlay() {
  if (check_hook_ && eng::Engine::Exists()) eng::engine().RemoveHook(check_hook_);
  eng::Log::RemoveListener(warning_listener_);
  if (listener_) eng::Log::RemoveListener(listener_);
  if (handle_mode_before_) TestMgr::bHandleMode = *handle_mode_before_;
  qmtest::ResetHub();
  eng::Engine::Reset(eng::EngineSettings{qmtest::DataDir(), save_dir_, 0.02f, 12345, false});
  std::error_code ec;
  fs::remove_all(save_dir_, ec);
}

eng::Engine& RoomPlay::StartEngine() {
  qmtest::ResetHub();
  eng::EngineSettings s;
  s.data_dir = qmtest::DataDir();
  s.persistent_dir = save_dir_;
  s.log_echo = false;
  eng::Engine& e = eng::Engine::Reset(s);
  e.prefs().Bind(&e.files());
  std::string error;
  EXPECT_TRUE(qm::LoadEngineTables(e, &error)) << error;
  return e;
}

eng::Engine& RoomPlay::StartGame() {
  eng::Engine& e = StartEngine();
  // Saved on the first start only: a second start would read the true set below and lose the real
  // earlier value.
  if (!handle_mode_before_) handle_mode_before_ = TestMgr::bHandleMode;
  TestMgr::bHandleMode = true;  // scripted input is keyboard input
  qm::RegisterGameContent(e);
  return e;
}

int RoomPlay::RunHeadless(eng::Engine& e, const std::string& room, const std::filesystem::path& file) {
  qm::Options o;
  o.headless = true;
  o.room = room;
  o.input_file = file.string();
  o.frames = static_cast<int>(last_frame());
  return qm::RunConfiguredGame(e, o);
}

// The minimum catches a script that ran fewer checkpoints than the test counts on.
void RoomPlay::RunHeadlessToTheEnd(eng::Engine& e, const std::string& room, const std::filesystem::path& file,
                                   int min_checks) {
  EXPECT_EQ(RunHeadless(e, room, file), 0);
  EXPECT_TRUE(all_checked()) << "checkpoints left unchecked";
  EXPECT_GE(checks(), min_checks);
}

eng::Engine& RoomPlay::StartTitle() {
  ResetTitleStatics();
  eng::Engine& e = StartGame();
  e.LoadScene("Main_Game_scene");
  // Drops the load's entries from the recent log, but warnings_ keeps its own list, so a warning
  // during loading still fails the first checkpoint.
  eng::Log::ClearRecent();
  return e;
}

eng::Engine& RoomPlay::OpenRoom(const std::string& room) {
  eng::Engine& e = StartGame();
  // Cleared before the scene loads, as the listener writes into it while loading. The listener is
  // added once and serves later rooms too.
  watch_ = qm::FirstRoomWatch{};
  watch_.room = room;
  if (!listener_)
    listener_ = eng::Log::AddListener([this](const eng::LogEntry& entry) { watch_.Note(entry); });
  e.RegisterScene("Main_Game_scene", [this, room](eng::Engine& en) {
    qm::BuildMainSceneWithFirstRoom(en, room, &watch_, false);
  });
  e.LoadScene("Main_Game_scene");
  eng::Log::ClearRecent();
  return e;
}

void RoomPlay::ReadFixture(const fs::path& file, const std::set<std::string>& verbs) {
  std::string error;
  script_ = qm::ReadInputScriptFile(file.string(), eng::engine().Service<eng::Input>(), &error, verbs);
  ASSERT_TRUE(script_) << error;
  ASSERT_FALSE(script_->lines.empty());
  check_lines_.clear();
  next_check_ = 0;
  // These pointers lead into script_->lines, so that list must not change while they are in use.
  for (const qm::InputLine& l : script_->lines)
    if (l.verb == "check") check_lines_.push_back(&l);
}

// Counts the checkpoint before judging it, and clears the logs at the end so that each one answers
// only for the stretch since the last.
void RoomPlay::Checkpoint(const qm::InputLine& line, const LineFn& check) {
  ++checks_;
  if (check) check(line);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_EQ(qmtest::RecentErrors(), "");
  // A run of the sample world warns of nothing (counted as logged: the recent entries are bounded).
  std::string warnings;
  for (const std::string& w : warnings_) warnings += w + "\n";
  EXPECT_EQ(warnings, "");
  warnings_.clear();
  eng::Log::ClearRecent();
}

// Each frame applies input, steps, calls the after hook, then handles the script lines of that
// frame, so a check sees the finished frame. A before hook that returns true replaces the scripted
// input for that frame.
void RoomPlay::Play(const Hooks& hooks) {
  ASSERT_TRUE(script_) << "no fixture read";
  qm::InputPlayback playback(*script_);
  size_t next = 0;
  for (int64_t frame = 1; frame <= last_frame(); ++frame) {
    // A restart makes a new engine: the current one is asked for each frame.
    if (!hooks.before || !hooks.before(frame))
      playback.Before(eng::engine().Service<eng::Input>().devices(), frame);
    eng::engine().Step(1.0f / 60.0f);
    if (hooks.after) hooks.after(frame);
    // Lines must be in frame order, starting at 1: one whose frame has passed would hold up all
    // that follow.
    for (; next < script_->lines.size() && script_->lines[next].frame == frame; ++next) {
      const qm::InputLine& line = script_->lines[next];
      if (line.verb == "check") {
        Checkpoint(line, hooks.check);
        if (::testing::Test::HasFatalFailure()) return;
      } else if (line.verb != "press" && line.verb != "hold" && hooks.other) {
        hooks.other(line);
      }
    }
  }
}

// A new call replaces the earlier hook. Despite its name, "first" runs on every frame, ahead of
// that frame's checks.
void RoomPlay::CheckEveryFrame(eng::Engine& e, const LineFn& check, const std::function<void()>& first) {
  if (check_hook_) e.RemoveHook(check_hook_);
  check_hook_ = e.AddHook(eng::Phase::AfterFrame, [this, &e, check, first] {
    if (first) first();
    CheckFrame(e.time().frameCount, check);
  });
}

// With checks at frames 30, 30 and 90, frame 30 runs two, the frames between run none and frame 90
// runs the third.
void RoomPlay::CheckFrame(int64_t frame, const LineFn& check) {
  for (; next_check_ < check_lines_.size() && check_lines_[next_check_]->frame == frame; ++next_check_)
    Checkpoint(*check_lines_[next_check_], check);
}

}  // namespace apptest
