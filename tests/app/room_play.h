#pragma once
// A played room: the game started in a test as the executable starts it (headless, on a save
// folder of its own), a room opened as `--room NAME` opens it, and the timed input of a fixture
// (the reader of the game's --input option) played frame by frame. The fixture's "check" lines are
// the checkpoints: each is handed to the test's own checker, and no error or warning may be logged
// since the last one.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/first_room.h"
#include "app/input_script.h"
#include "engine/core/engine.h"

class DialoguerLogic;

namespace apptest {

// What a start of the executable finds: the login and the opening menu as a new process has them.
void ResetTitleStatics();

// Walks the hero along the floor by keyboard (D or A held) until he stands within `within` of x,
// stepping the current engine; whether he got there.
bool WalkHeroTo(float x, float within = 0.5f);

// A fixture of tests/app/fixtures.
std::filesystem::path PlayFixture(const std::string& name);

// A check line's words as key=value; a bare word maps to "" where `bare_words` allows it, else it
// fails the check (call under ASSERT_NO_FATAL_FAILURE).
void CheckKeyValues(const qm::InputLine& line, bool bare_words, std::map<std::string, std::string>* out);

// The hero's place against a check's "x=X y=Y near=R" (each optional; near defaults to 1.5).
void CheckHeroPlace(const std::map<std::string, std::string>& want, float x, float y);
// The hero's hit points against a check's "hp=N" (exactly), "hp_min=N" and "hp_max=N" (each optional).
void CheckHeroHp(const std::map<std::string, std::string>& want, int hp);
// A speech bubble shows the text of the line named `name`, in the game's language (call under
// ASSERT_NO_FATAL_FAILURE).
void CheckBubbleShowsLine(const DialoguerLogic* bubble, const std::string& name);

// A checkpoint's state, "line L (frame F): STATE", named in every failure of its checks and printed
// as well where the environment variable `env` is set (QM_ROAD_TRACE=1 and the like).
class CheckTrace {
 public:
  CheckTrace(const qm::InputLine& line, const std::string& state, const char* env);

 private:
  ::testing::ScopedTrace trace_;
};

class RoomPlay {
 public:
  using LineFn = std::function<void(const qm::InputLine&)>;

  // What the test does around the frames it plays; each may be left empty.
  struct Hooks {
    LineFn check;  // a "check" line, at the end of its frame
    LineFn other;  // a line of another verb the fixture was read with (a restart), at the end of its frame
    // Before the frame's step; true: it drove the input itself and the fixture's input is not played.
    std::function<bool(int64_t frame)> before;
    std::function<void(int64_t frame)> after;  // after the frame's step, before its lines
  };

  explicit RoomPlay(const std::string& tag);  // the tag names the save folder
  ~RoomPlay();  // puts the engine, the hub and the keyboard drive back and removes the save folder
  RoomPlay(const RoomPlay&) = delete;
  RoomPlay& operator=(const RoomPlay&) = delete;

  // The engine as the executable makes it: the save folder, the stored settings, the engine tables.
  eng::Engine& StartEngine();
  // And the game's content, with scripted input as keyboard input.
  eng::Engine& StartGame();
  // What a start of the executable does without `--room`: the title statics of a new process, the
  // game, and the main scene loaded with the title room.
  eng::Engine& StartTitle();
  // What `--room ROOM` does before its first frame: the main scene opening `room`, watched.
  eng::Engine& OpenRoom(const std::string& room);

  // Reads the fixture `file` with `verbs` beside press and hold (call under ASSERT_NO_FATAL_FAILURE).
  void ReadFixture(const std::filesystem::path& file, const std::set<std::string>& verbs);
  const qm::InputScript& script() const { return *script_; }
  int64_t last_frame() const { return script_->lines.back().frame; }

  // Runs the game's own loop on the engine of StartEngine as `--room ROOM --headless --input FILE`
  // runs it, to the fixture's last frame (read first); the run's exit code.
  int RunHeadless(eng::Engine& e, const std::string& room, const std::filesystem::path& file);
  // RunHeadless, expecting exit code 0, every checkpoint reached and at least `min_checks` of them.
  void RunHeadlessToTheEnd(eng::Engine& e, const std::string& room, const std::filesystem::path& file,
                           int min_checks);

  // Plays the fixture from frame 1 to its last line's frame at 1/60 s a frame; stops at the first
  // fatal failure.
  void Play(const Hooks& hooks);
  // The checkpoints of `frame` (for a run the game's own loop drives).
  void CheckFrame(int64_t frame, const LineFn& check);
  // Hands the checkpoints of every frame `e` steps to `check` (CheckFrame at the frame's end, after
  // `first` where given): a hook the RoomPlay takes off again.
  void CheckEveryFrame(eng::Engine& e, const LineFn& check, const std::function<void()>& first = {});
  int checks() const { return checks_; }
  // CheckFrame reached every checkpoint.
  bool all_checked() const { return next_check_ == check_lines_.size(); }

  const std::string& save_dir() const { return save_dir_; }
  const qm::FirstRoomWatch& watch() const { return watch_; }

 private:
  void Checkpoint(const qm::InputLine& line, const LineFn& check);

  std::string save_dir_;
  std::optional<qm::InputScript> script_;
  std::vector<const qm::InputLine*> check_lines_;
  size_t next_check_ = 0;  // CheckFrame's next checkpoint
  int checks_ = 0;
  qm::FirstRoomWatch watch_;
  int listener_ = 0;
  int warning_listener_ = 0;
  int check_hook_ = 0;
  std::vector<std::string> warnings_;  // logged since the last checkpoint
  std::optional<bool> handle_mode_before_;
};

}  // namespace apptest
