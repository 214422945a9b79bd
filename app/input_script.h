#pragma once
// Timed input for the game: a text of lines "FRAME VERB ACTION [FRAMES]" that presses the keys the
// keyboard map binds to input actions at given frames, through the engine's input devices.
//
//   # the title: tick the consent box, log in, leave the title
//   60 press confirm
//   70 press down
//   80 hold right 60        (held for 60 frames: down in frame 80, up in frame 140)
//
// FRAME counts the frames of the run from 1 (the first frame the engine steps); a press shows in
// that frame and is released for the next one. ACTION is an action of the input bindings or a half
// of an axis action ("Jump", "ConfirmTalk", "Move Right"), written in any case, with or without its
// blanks, or one of the short names confirm (ConfirmTalk), cancel (CancelBack), submit (UISubmit),
// left, right, up and down (the halves of the two move axes). Blank lines and "#" comments are
// skipped. Lines must come in frame order.
//
//   90 tap START            (a finger on the on-screen pad's START button: down in frame 90, up in 91)
//   95 tap photo            (a tap on the HUD's camera button)
//   99 tap link_1           (a tap on the link 1 of the pause screen's text, as the finger lifts)
//   99 tap back             (a tap on the pause screen's Back button)
//
// "tap" takes a key role of the on-screen pad (JUMP, CONFIRM, CANCEL, START, SELECT, DPAD_U, DPAD_D,
// NEXT_ITEM, PREV_ITEM, ... in any case), "photo", "back" or "link_N"; the pad answers such a tap
// whether it is drawn or not, as the play guide's lessons read it.
//
// The play-through test reads the same text with its checkpoints: a caller may allow further verbs,
// whose lines are kept with their words as they stand.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/keys.h"

namespace eng {
class Input;
class InputDevices;
}  // namespace eng

namespace qm {

// The latest frame a line may name and the longest hold: a billion frames, over six months of play
// at 60 frames a second. A release frame (the frame plus the count) stays far within an int64_t.
inline constexpr int64_t kMaxInputFrame = 1'000'000'000;

struct InputLine {
  int line = 0;        // in the file, from 1
  int64_t frame = 0;   // the frame the line acts in
  std::string verb;    // "press", "hold", "tap" or a verb the caller allowed
  std::string action;  // press and hold: the action as written; tap: the target
  int64_t frames = 1;  // hold: how many frames the key stays down
  eng::Key key = eng::Key::None;  // press and hold: the key bound to the action
  std::vector<std::string> words;  // the words after the verb (the caller's verbs)
};

struct InputScript {
  std::string name;  // the file, for messages
  std::vector<InputLine> lines;
};

// Reads a script; `input` resolves the actions to keys of the keyboard map. On a malformed line, an
// unknown verb or action, a frame or count outside 1 .. kMaxInputFrame, or frames out of order,
// returns nullopt with "NAME:LINE: what" in `error`.
std::optional<InputScript> ReadInputScript(std::string_view text, const std::string& name, eng::Input& input,
                                           std::string* error, const std::set<std::string>& extra_verbs = {});
// Reads the file; a file that cannot be read is an error naming it.
std::optional<InputScript> ReadInputScriptFile(const std::string& path, eng::Input& input, std::string* error,
                                               const std::set<std::string>& extra_verbs = {});

// A tap's target is a key role of the on-screen pad, "photo", "back" or "link_N".
bool IsTapTarget(std::string_view target);
// A finger goes down on (or lifts from) the target: the pad's buttons of that key role in the
// running game, the HUD's camera button (which takes the photo as the finger lifts), the pause
// screen's Back button or a link of the pause screen's text (both tapped as the finger lifts).
// Nothing happens when the scene has no such button.
void TapOnScreen(std::string_view target, bool down);

// Plays a script's presses, holds and taps into the input devices and the on-screen buttons. Call
// Before(n) before the frame n is stepped (the engine's frame start then shows what it injected).
class InputPlayback {
 public:
  explicit InputPlayback(const InputScript& script);
  void Before(eng::InputDevices& devices, int64_t frame);
  // Every press and release has been played.
  bool done() const;

 private:
  struct Event {
    int64_t frame;
    eng::Key key;
    bool down;
    std::string tap;  // a tap's target (key None)
  };
  std::vector<Event> events_;  // by frame; releases before presses of the same frame
  size_t next_ = 0;
};

}  // namespace qm
