/*
 * Turns a text of timed input into key events and on-screen taps. Reading resolves each action to
 * a keyboard key at once, so an unknown or unbound action fails with its line number; a tap keeps
 * only its target's name, and the button is looked up when the tap is played. InputPlayback
 * flattens the lines into down and up events sorted by frame, and Before plays those that are due,
 * moving a cursor that never goes back. One playback therefore serves one run, with frame numbers
 * that do not decrease.
 */
#include "app/input_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/selectable.h"
#include "port/pause_screen_rich_text.h"
#include "port/screen_shot_capture.h"
#include "port/tv_hud_logic.h"
#include "port/virtual_button.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"

namespace qm {

namespace {

// A name as compared: lower case, without blanks and underscores.
std::string Folded(std::string_view s) {
  // Only the space and the underscore are dropped, so "Move Right" and "move_right" both become
  // "moveright". The cast to unsigned char keeps tolower defined for bytes above 127.
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '_') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A frame number or a hold's count, a whole number from 1 to kMaxInputFrame.
bool ParseCount(const std::string& s, int64_t* out) {
  if (s.empty()) return false;
  int64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The end pointer must reach the end of the word, which turns away "12x"; a number too large for
  // int64_t sets ec. `out` is written only on success.
  if (ec != std::errc() || p != s.data() + s.size() || v < 1 || v > kMaxInputFrame) return false;
  *out = v;
  return true;
}

// The line's words, split at blanks; a word in double quotes keeps its blanks ("Move Right"). False
// when a quote is not closed.
bool SplitWords(const std::string& line, std::vector<std::string>* words) {
  size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    if (line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      if (close == std::string::npos) return false;
      // An empty pair of quotes still adds a word, so it counts in the caller's checks on the
      // number of words.
      words->push_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    // A quote ends a plain word as a blank does: press"Move Right" gives two words.
    const size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '"') ++i;
    words->push_back(line.substr(start, i - start));
  }
  return true;
}

// The short names of the script and the action (or axis half) each stands for.
const std::map<std::string, std::string>& ShortNames() {
  // The keys must be in folded form, since the lookup uses the folded word; the values are folded
  // after it.
  static const std::map<std::string, std::string> names = {
      {"confirm", "ConfirmTalk"}, {"cancel", "CancelBack"}, {"submit", "UISubmit"},
      {"left", "Move Left"},      {"right", "Move Right"},  {"up", "Move Up"},
      {"down", "Move Down"},
  };
  return names;
}

// The key the keyboard map binds to an action, or to one half of an axis action.
std::optional<eng::Key> KeyOfAction(eng::Input& input, std::string_view written) {
  std::string want = Folded(written);
  if (want == "console") return eng::Key::BackQuote;  // the developer console's key, bound to no action
  // For example "left" becomes "Move Left" and then "moveleft", which matches the descriptive name
  // of an axis half below.
  if (auto it = ShortNames().find(want); it != ShortNames().end()) want = Folded(it->second);
  eng::InputPlayer& player = input.GetPlayer(0);
  for (const eng::InputAction& a : input.actions()) {
    std::optional<eng::Pole> pole;
    if (Folded(a.name) == want) {
      // The bare name of an axis action stands for its positive half.
      pole = eng::Pole::Positive;
    } else if (a.type == eng::InputActionType::Axis && Folded(a.positiveDescriptiveName) == want) {
      pole = eng::Pole::Positive;
    } else if (a.type == eng::InputActionType::Axis && Folded(a.negativeDescriptiveName) == want) {
      pole = eng::Pole::Negative;
    }
    if (!pole) continue;
    for (const eng::ActionElementMap* m : player.ElementMapsWithAction(input.keyboard(), a.name)) {
      // An axis action can have keys for both halves, so those of the other half are passed over.
      if (a.type == eng::InputActionType::Axis && m->axisContribution != *pole) continue;
      if (const eng::ElementIdentifier* el = input.elements().Find(eng::ControllerType::Keyboard, m->elementIdentifierId))
        if (el->key != eng::Key::None) return el->key;
    }
    return std::nullopt;  // the action is known, but no key is bound to it
  }
  return std::nullopt;
}

// The key roles of the on-screen pad a tap may name, in the order of their numbers.
constexpr const char* kTapRoles[] = {
    "JUMP",   "CONFIRM", "CANCEL", "OPTIONS_MENU_DOWN", "OPTIONS_MENU_UP", "ATTACK", "TOOL",
    "ALT_TOOL", "START", "SELECT", "DPAD_U", "DPAD_D", "DPAD_L", "DPAD_R", "SPRINT", "CAM",
    "CROUCH", "GRAB", "NEXT_ITEM", "PREV_ITEM",
};

std::optional<KeyRole> TapRole(std::string_view target) {
  // The index itself becomes the KeyRole, so a name added or moved in the table must keep step
  // with that enum.
  for (size_t i = 0; i < std::size(kTapRoles); ++i)
    if (Folded(target) == Folded(kTapRoles[i])) return static_cast<KeyRole>(i);
  return std::nullopt;
}

// "link_N": the link N of the pause screen's text.
std::optional<int> TapLink(std::string_view target) {
  const std::string t = Folded(target);
  // One to four characters may follow "link", so the number cannot overflow an int. "link_12"
  // folds to "link12" and gives 12.
  if (!t.starts_with("link") || t.size() == 4 || t.size() > 8) return std::nullopt;
  int id = 0;
  auto [p, ec] = std::from_chars(t.data() + 4, t.data() + t.size(), id);
  if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
  return id;
}

// Taps the pause screen's text where its link `id` lies.
void TapLinkOfPauseScreen(int id) {
  PauseScreenRichText* screen = QM2::tv_hud ? QM2::tv_hud->pointerRichText : nullptr;
  eng::RichText* text = screen ? screen->object()->GetComponent<eng::RichText>() : nullptr;
  if (!text || !screen->object()->activeInHierarchy()) return;
  const eng::Rect r = eng::RectTransformOf(screen->object()).screenRect();
  const std::string wanted = std::to_string(id);
  // The rectangle is probed row by row at points 3 apart, and the first point that lies on the
  // wanted link is tapped, so a call taps at most once.
  for (float y = r.y; y < r.y + r.h; y += 3)
    for (float x = r.x; x < r.x + r.w; x += 3) {
      const int at = text->FindIntersectingLink({x, y});
      // `at` is an index into linkInfo, not the link's ID, so the ID is fetched and compared as
      // text.
      if (at >= 0 && text->textInfo().linkInfo.at(static_cast<size_t>(at)).GetLinkID() == wanted) {
        screen->TapAt({x, y});
        return;
      }
    }
}

}  // namespace

// The reader uses this to refuse a bad target with its line number, because TapOnScreen ignores an
// unknown one silently.
bool IsTapTarget(std::string_view target) {
  const std::string t = Folded(target);
  return t == "photo" || t == "back" || TapRole(target).has_value() || TapLink(target).has_value();
}

void TapOnScreen(std::string_view target, bool down) {
  if (!eng::Engine::Exists()) return;
  if (Folded(target) == "photo") {
    ScreenShotCapture* capture = eng::engine().FindObjectOfType<ScreenShotCapture>(true);
    // The click comes on the lift alone; the down event of the same tap does nothing here.
    if (!down && capture && capture->cameraButton && capture->cameraButton->object()->activeInHierarchy())
      capture->cameraButton->onClick.Invoke();
    return;
  }
  if (Folded(target) == "back") {
    eng::Button* back = QM2::director ? QM2::director->Btn_Back : nullptr;
    if (!down && back && back->object()->activeInHierarchy()) back->onClick.Invoke();
    return;
  }
  if (const std::optional<int> link = TapLink(target)) {
    if (!down) TapLinkOfPauseScreen(*link);
    return;
  }
  const std::optional<KeyRole> role = TapRole(target);
  VirtualController* pad = QM2::director && QM2::director->control ? QM2::director->control->vc : nullptr;
  if (!role || !pad) return;
  // All buttons listed for the role get the event, and the lift must follow the press or they
  // would stay held.
  for (VirtualButton* b : pad->ButtonList(*role).buttons) {
    if (down)
      b->OnPointerDown();
    else
      b->OnPointerUp();
  }
}

// `error` must not be null, as each failure writes through it. The first bad line ends the
// reading, and no partial script is returned.
std::optional<InputScript> ReadInputScript(std::string_view text, const std::string& name, eng::Input& input,
                                           std::string* error, const std::set<std::string>& extra_verbs) {
  InputScript script;
  script.name = name;
  std::istringstream in{std::string(text)};
  std::string raw;
  int number = 0;
  int64_t last_frame = 0;
  auto fail = [&](const std::string& what) {
    *error = name + ":" + std::to_string(number) + ": " + what;
    return std::nullopt;
  };
  while (std::getline(in, raw)) {
    // Blank and comment lines count too, so the number in a message matches the file.
    ++number;
    // The comment is cut before quotes are read, so an action's name cannot contain "#", even in
    // quotes.
    if (const size_t hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
    std::vector<std::string> words;
    if (!SplitWords(raw, &words)) return fail("a quoted action has no closing '\"'");
    if (words.empty()) continue;
    InputLine line;
    line.line = number;
    if (!ParseCount(words[0], &line.frame))
      return fail("a line starts with a frame number from 1 to " + std::to_string(kMaxInputFrame) +
                  ", got '" + words[0] + "'");
    // Equal frames are allowed, so several keys can go down together.
    if (line.frame < last_frame)
      return fail("frame " + words[0] + " comes before the frame of the line above (" + std::to_string(last_frame) + ")");
    last_frame = line.frame;
    if (words.size() < 2) return fail("a frame number needs a verb after it (press, hold)");
    line.verb = words[1];
    if (line.verb == "press" || line.verb == "hold") {
      // The action may be written with its blanks ("Move Right", quoted or not): every word between
      // the verb and the frame count of a hold is the action's.
      const size_t least = line.verb == "press" ? 3 : 4;
      if (words.size() < least)
        return fail(line.verb == "press" ? "press takes one action: FRAME press ACTION"
                                         : "hold takes an action and a frame count: FRAME hold ACTION FRAMES");
      // In "80 hold Move Right 60" the five words give an end of 4: words 2 and 3 join as "Move
      // Right" and the last is the count. A press has no count, so its action runs to the end and
      // `frames` stays 1.
      const size_t action_end = line.verb == "press" ? words.size() : words.size() - 1;
      line.action = words[2];
      for (size_t w = 3; w < action_end; ++w) line.action += " " + words[w];
      const std::optional<eng::Key> key = KeyOfAction(input, line.action);
      if (!key) return fail("unknown input action, or one no key is bound to: '" + line.action + "'");
      line.key = *key;
      if (line.verb == "hold" && !ParseCount(words.back(), &line.frames))
        return fail("hold needs a whole number of frames from 1 to " + std::to_string(kMaxInputFrame) +
                    ", got '" + words.back() + "'");
    } else if (line.verb == "tap") {
      if (words.size() != 3)
        return fail("tap takes one target: FRAME tap ROLE (a key role of the pad, or photo)");
      if (!IsTapTarget(words[2]))
        return fail("unknown tap target: '" + words[2] + "' (a key role of the pad, photo, back or link_N)");
      line.action = words[2];
    } else if (extra_verbs.count(line.verb)) {
      // At least two words are certain here, so the range is valid and may be empty.
      line.words.assign(words.begin() + 2, words.end());
    } else {
      return fail("unknown verb '" + line.verb + "' (press, hold, tap)");
    }
    script.lines.push_back(std::move(line));
  }
  return script;
}

std::optional<InputScript> ReadInputScriptFile(const std::string& path, eng::Input& input, std::string* error,
                                               const std::set<std::string>& extra_verbs) {
  // Binary mode leaves a carriage return at the end of a line, which SplitWords skips as a blank.
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    *error = "cannot read the input file '" + path + "'";
    return std::nullopt;
  }
  std::stringstream all;
  all << f.rdbuf();
  return ReadInputScript(all.str(), path, input, error, extra_verbs);
}

InputPlayback::InputPlayback(const InputScript& script) {
  for (const InputLine& l : script.lines) {
    if (l.verb == "tap") {
      events_.push_back({l.frame, eng::Key::None, true, l.action});
      // A tap always lifts one frame after it goes down.
      events_.push_back({l.frame + 1, eng::Key::None, false, l.action});
      continue;
    }
    // Verbs the caller allowed carry no key and are left to the caller.
    if (l.verb != "press" && l.verb != "hold") continue;
    events_.push_back({l.frame, l.key, true, {}});
    // A hold at frame 80 for 60 frames is released at 140, a press at 60 at 61.
    events_.push_back({l.frame + l.frames, l.key, false, {}});
  }
  // The lines are in frame order but their releases are not: a hold from 80 to 140 is followed by
  // the events of a line at 90.
  std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
    if (a.frame != b.frame) return a.frame < b.frame;
    // With the same key pressed at 10 and 11, the release due at 11 must come before the new
    // press, or the key would end up lifted in frame 11. Other ties keep the script's order.
    return !a.down && b.down;
  });
}

void InputPlayback::Before(eng::InputDevices& devices, int64_t frame) {
  // Comparing with <= also plays events of frames that were passed over, so a late call loses no
  // release.
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    const Event& ev = events_[next_++];
    if (!ev.tap.empty())
      TapOnScreen(ev.tap, ev.down);
    else if (ev.down)
      devices.PressKey(ev.key);
    else
      devices.ReleaseKey(ev.key);
  }
}

// This holds from the start for a script without presses, holds or taps.
bool InputPlayback::done() const { return next_ >= events_.size(); }

}  // namespace qm
