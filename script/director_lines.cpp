// The line language: starting a line, the line interpreter with its commands and the text it
// shows, choice texts and the two branching operations of the script.
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "core/db.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "script/bubble_tags.h"
#include "script/dialoguer_logic.h"
#include "script/director_logic.h"
#include "script/gis_interpreter.h"

namespace {

// The result holds at least one piece: an empty text gives one empty string, and a trailing
// separator gives an empty last piece, so "a;b;" becomes "a", "b" and "". Callers can therefore
// read element 0 without a check. The separator must not be empty, because the scan moves forward
// by its length.
std::vector<std::string> SplitText(std::string_view text, std::string_view sep) {
  std::vector<std::string> out;
  for (size_t start = 0;;) {
    const size_t at = text.find(sep, start);
    out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + sep.size();
  }
}

// A command with too few fields fails with the same exception and message as a bad line number.
const std::string& Field(const std::vector<std::string>& fields, size_t i) {
  if (i >= fields.size()) throw std::out_of_range(DirectorLogic::kBadLineIndex);
  return fields[i];
}

// Every "{0}" of the text replaced by the value.
std::string Format(std::string text, const std::string& value) {
  // The search resumes behind the inserted value, so a value that itself contains "{0}" is not
  // expanded again and cannot keep the loop running.
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
    text.replace(at, 3, value);
  return text;
}

// The condition of a line command: the command text after its first "|".
std::string_view Condition(std::string_view command) {
  // Works on the uncut command, so commas inside the condition survive, as do later bars.
  // "JUMP_TO,A,IF_TRUE|x" gives "x"; without a bar the whole command is evaluated.
  const size_t bar = command.find('|');
  return bar == std::string_view::npos ? command : command.substr(bar + 1);
}

bool Holds(std::string_view condition) {
  if (!QM2::save_file) throw std::runtime_error("Script line conditions need the save model.");
  return QM2::save_file->QL_EvaluateExpression(condition);
}

// The settings a line's commands give its bubble.
struct BubbleSettings {
  eng::Color text_color = eng::Color::White();
  eng::Color bubble_color = eng::Color::Black();
  std::string profile = "normal";
  float x = -1, y = -1;
  float delay = 0, auto_close = 0;
  std::string voice;
  float voice_pitch = 1;
  float box_width = 0;
  eng::Transform* owner_override = nullptr;
  // Tells "OWNER,none" (no owner wanted) from a line without OWNER, where the speaker passed in
  // owns the bubble; owner_override is null in both cases.
  bool owner_given = false;
  bool delay_or_lock_seen = false;
  // Set once a GOIF_LATE or JUMP_AT_END has held; a later GO would overwrite its target and
  // therefore throws.
  bool late_jump_seen = false;
};

}  // namespace

DirectorLogic::LineParts DirectorLogic::_ReadLine(int index) {
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one.
  if (index < 0 || static_cast<size_t>(index) >= DB::lines.size() || !DB::lines[static_cast<size_t>(index)])
    throw std::out_of_range(kBadLineIndex);
  std::vector<std::string> parts = SplitText(*DB::lines[static_cast<size_t>(index)], CSV_SEPERATOR);
  // The record holds the code first and the text second. A record without a separator is all code
  // with an empty text, and pieces after the second are ignored.
  return {parts[0], parts.size() > 1 ? parts[1] : std::string()};
}

void DirectorLogic::StartCommand(int speech_id, eng::Transform* npc_transform, bool take_control_away) {
  HACK_ME_OUT = false;
  is_directing = take_control_away;
  LineParts line = _ReadLine(speech_id);
  DB::missionCheckByLines(speech_id);
  // Set before the interpreter runs, so that a BG_TALK in the line can still decide the mode
  // itself.
  if (line.text.empty()) _in_ACTIONS_mode = true;
  _ProcessTextAndCodes(line.text, line.code, npc_transform, false, false, false);
}

void DirectorLogic::ProcessTextAndCodes(std::string text, std::string all_code_string,
                                        eng::Transform* speaker, bool use_old_dialoguer,
                                        bool new_child_process, bool non_block) {
  _ProcessTextAndCodes(std::move(text), std::move(all_code_string), speaker, use_old_dialoguer,
                       new_child_process, non_block);
}

// Works in two stages: the loop runs the commands, starting over whenever one replaces the whole
// line, and the part after it shows whatever text is left. Text and code are taken by value
// because jumps and replacements overwrite them. SPAWN and RUN_SEPARATE call this method again in
// the middle of a line, so members such as goto_id are shared between the outer and the nested
// run.
void DirectorLogic::_ProcessTextAndCodes(std::string text, std::string all_code_string,
                                         eng::Transform* speaker, bool use_old_dialoguer,
                                         bool new_child_process, bool non_block) {
  BubbleSettings st;
  // Restarts (GOIF_FAST, JUMP_TO, CLOSE_ALL_DIALOGUE) replace the line and come back here.
  for (bool restart = true; restart;) {
    restart = false;
    // A child leaves the flag alone, so the false that SPAWN sets just before its nested call
    // stays in force.
    if (!new_child_process) allow_player_interrupt = true;
    if (!non_block) goto_id = 0;
    _in_CHOICE_mode = false;
    _replacement_text.clear();
    // A restarted line begins with default settings; colours, owner or delay given before the jump
    // do not carry over.
    st = BubbleSettings{};
    use_alt_binding = false;
    if (!text.empty() && text.find("<sprite=") != std::string::npos) {
      // The prompts are replaced before the commands run, so the keyword is looked for in the
      // whole code here. When the command loop reaches ALT_BINDING there is nothing left to do.
      if (all_code_string.find("ALT_BINDING") != std::string::npos) use_alt_binding = true;
      if (control) text = control->ReplaceControlPromptsFromSwitch(text);
    }
    // Script actions of this line go to the non-blocking queue (the call asks, or an ON_DONE came).
    bool sa_non_block = non_block;
    // Turns the call into a run of another line. The target counts as an ordinary blocking line
    // even if a child or non-blocking run jumped, and its text may continue in the current bubble.
    // The line is read first, so a bad index throws before anything is replaced. Callers must
    // leave the command loop afterwards, or the old line's remaining commands would still run.
    auto jump_to = [&](int line_index) {
      LineParts next = _ReadLine(line_index);
      text = std::move(next.text);
      all_code_string = std::move(next.code);
      use_old_dialoguer = true;
      new_child_process = false;
      non_block = false;
      restart = true;
    };

    // The loop walks over copies of the commands, so jump_to may replace all_code_string while the
    // current command is still in use.
    for (const std::string& command : SplitText(all_code_string, ";")) {
      if (command.empty()) continue;
      const std::vector<std::string> f = SplitText(command, ",");
      const std::string& kw = f[0];
      if (kw == "GO") {
        if (st.late_jump_seen) throw std::runtime_error(kGoAfterLate);
        // Sets the default that a later conditional jump may replace: "GO,A;GOIF_LATE,B,|x" ends
        // at B when x holds and at A otherwise.
        goto_id = DB::GetLine(Field(f, 1));
      } else if (kw == "GOIF_FAST") {
        if (Holds(Condition(command))) {
          const size_t bar = command.find('|');
          const std::string_view ref =
              std::string_view(command).substr(10, bar == std::string::npos ? bar : bar - 10);
          jump_to(DB::GetLine(ref));
          break;
        }
      } else if (kw == "GOIF_LATE") {
        if (Holds(Condition(command))) {
          // The target ends at the next comma here, not at the bar as in GOIF_FAST, so the
          // condition follows a comma of its own: "GOIF_LATE,B,|x".
          goto_id = DB::GetLine(Field(f, 1));
          st.late_jump_seen = true;
        }
      } else if (kw == "JUMP_AT_END" || kw == "JUMP_TO") {
        // Only the start is compared, because this field also carries the bar and the beginning of
        // the condition, as in "IF_TRUE|x". Any other word means the jump is taken when the
        // condition is false.
        const bool if_true = Field(f, 2).starts_with("IF_TRUE");
        if (Holds(Condition(command)) != if_true) continue;
        const int target = DB::GetLine(Field(f, 1));
        if (kw == "JUMP_AT_END") {
          // The jump waits until the line is advanced, and the remaining commands still run. Of
          // several that hold, the last one decides.
          goto_id = target;
          st.late_jump_seen = true;
          continue;
        }
        jump_to(target);
        if (text.empty()) _in_ACTIONS_mode = true;
        break;
      } else if (kw == "CLOSE_ALL_DIALOGUE") {
        // Looked up before the bubbles close, so an unknown line ID throws while they are still
        // open.
        const int target = DB::GetLine(Field(f, 1));
        // This also drops the current bubble, so the target line's text opens a fresh one although
        // jump_to allows continuing.
        CloseAllDialoguers();
        jump_to(target);
        break;
      } else if (kw == "SPAWN" || kw == "RUN_SEPARATE") {
        const bool child = kw == "SPAWN";
        // SPAWN names its line by number, RUN_SEPARATE by line ID.
        const int index = child ? eng::ParseInt(Field(f, 1)) : DB::GetLine(Field(f, 1));
        LineParts nested = _ReadLine(index);
        if (child) allow_player_interrupt = false;
        // A child run resets goto_id to 0, and either kind of nested line may set it with its own
        // GO, so the outer line's target is kept and put back.
        const int kept_goto = goto_id;
        // SPAWN shows its text in an extra bubble and files blocking actions; RUN_SEPARATE uses
        // the main bubble and files non-blocking ones. Neither inherits the speaker.
        _ProcessTextAndCodes(nested.text, nested.code, nullptr, false, child, !child);
        goto_id = kept_goto;
      } else if (kw == "DO") {
        // Completes the tail that ON_DONE began: with actions filed in slots 3 and 5 the text is
        // "3,5,", and "DO,41" makes it "3,5,41". Without an ON_DONE the tail is the line index
        // alone.
        _on_done_do_string = _on_done_do_string.value_or("") + Field(f, 1);
        _AddOnDoneStringToQueue();
      } else if (kw == "ON_DONE") {
        _on_done_do_string = std::string();
        // Stays on for the rest of this line, also after a DO, since a tail can only wait on
        // non-blocking slots.
        sa_non_block = true;
      } else if (kw == "DIRECT_PLAYER") {
        is_directing = true;
      } else if (kw == "PROFILE") {
        st.profile = Field(f, 1);
      } else if (kw == "POS") {
        st.x = eng::ParseFloat(Field(f, 1));
        st.y = eng::ParseFloat(Field(f, 2));
      } else if (kw == "OWNER") {
        const std::string& who = Field(f, 1);
        if (who == "new") {
          // Ends the bubble at once and rules out continuing in it. The owner is not changed here,
          // so the new bubble has none unless an earlier OWNER named one.
          if (curr_dialoguer) curr_dialoguer->Exit();
          curr_dialoguer = nullptr;
          use_old_dialoguer = false;
        } else if (who == "none") {
          st.owner_override = nullptr;
        } else {
          st.owner_override = _ScriptNameTransform(who);
        }
        st.owner_given = true;
      } else if (kw == "COLOR_TEXT") {
        if (f.size() > 2) throw std::runtime_error(kColorTextArgs);
        st.text_color = QM2::GIS_ParseColor(Field(f, 1));
      } else if (kw == "COLOR_BUBBLE") {
        if (f.size() > 2) throw std::runtime_error(kColorBubbleArgs);
        st.bubble_color = QM2::GIS_ParseColor(Field(f, 1));
      } else if (kw == "VOICE") {
        st.voice = Field(f, 1);
        if (f.size() > 2) st.voice_pitch = eng::ParseFloat(f[2]);
      } else if (kw == "TXT_BOX_WIDTH") {
        st.box_width = eng::ParseFloat(Field(f, 1));
      } else if (kw == "DELAY") {
        allow_player_interrupt = false;
        st.delay = eng::ParseFloat(Field(f, 1));
        st.delay_or_lock_seen = true;
      } else if (kw == "AUTO_LOCK") {
        if (new_child_process) throw std::runtime_error(kChildAutoLock);
        if (st.delay_or_lock_seen) throw std::runtime_error(kDelayAndLock);
        allow_player_interrupt = false;
        // The line gives no time of its own; this tiny value differs from the default 0, so the
        // bubble still receives a delay.
        st.delay = 0.001f;
        st.delay_or_lock_seen = true;
      } else if (kw == "AUTO_CLOSE") {
        allow_player_interrupt = false;
        st.auto_close = eng::ParseFloat(Field(f, 1));
      } else if (kw == "REPLACE_TEXT_EQUIPPED_ITEM") {
        if (!QM2::save_file) throw std::runtime_error("'REPLACE_TEXT_EQUIPPED_ITEM' needs the save model.");
        // An ID outside the table throws; a negative one becomes a huge index and throws as well.
        const auto& item = DB::ITEM_DEFS.at(static_cast<size_t>(QM2::save_file->tool_hud_ID));
        // Kept besides being put into the text, because the choice prompt is rendered again from
        // its stored parts.
        _replacement_text = item.item_name.value_or("");
        text = Format(text, _replacement_text);
      } else if (kw == "REPLACE_TEXT_PLACE") {
        const std::string level =
            QM2::services.persist_level ? QM2::services.persist_level->GetLevelName() : std::string();
        auto it = DB::TRANSLATE_map.find(level);
        _replacement_text = it == DB::TRANSLATE_map.end() ? "unknown" : it->second;
        text = Format(text, _replacement_text);
      } else if (kw == "CHOICE") {
        std::vector<std::string> parts = SplitText(text, CHOICE_SEPARATOR);
        // The prompt stands against the keyword, so equal sizes mean one target per choice:
        // "Go?||Yes||No" with "CHOICE,A,B" has 3 parts, 3 fields and 2 choices.
        if (parts.size() != f.size()) throw std::runtime_error(kChoiceCount);
        const int count = static_cast<int>(f.size()) - 1;
        if (count > kMaxChoices) throw std::runtime_error(kTooManyChoices + std::to_string(count));
        // Targets are gathered locally and stored after the last lookup, so an unknown line ID
        // leaves the previous choice data whole.
        std::array<int, kMaxChoices> targets{};
        for (int i = 0; i < count; ++i)
          targets[static_cast<size_t>(i)] = DB::GetLine(f[static_cast<size_t>(i) + 1]);
        _choice_string_array = std::move(parts);
        _num_choices = count;
        _choice_goto_array = targets;
        _choice_index = 0;
        _choice_shown_frame = -1;
        // Reads the members stored just above, so it has to follow them.
        text = _RenderChoicesText();
        _in_CHOICE_mode = true;
        // The player asks by default. An OWNER before or after this command wins, since the
        // bubble's owner is settled after the loop.
        if (!st.owner_given) speaker = _ScriptNameTransform("vizu");
      } else if (kw == "GIS") {
        // Skips "GIS," and passes the rest on uncut, commas included.
        GisInterpreter::GIS_ProcessInstructions(command.substr(4), {0, 0, 0});
      } else if (kw == "BG_TALK") {
        _HandleSA_BgTalk(f, text, sa_non_block);
        _in_ACTIONS_mode = !sa_non_block;
        // The background talk has taken the text, so the main bubble must not show it too. A
        // replacement command therefore has to stand before BG_TALK to affect it.
        text.clear();
      } else if (kw == "CUTSCENE_START") {
        if (QM2::services.level_builder)
          QM2::services.level_builder->LoadCutsceneOnScroller(eng::ParseInt(Field(f, 1)), f);
      } else if (kw == "CUTSCENE_END") {
        if (QM2::services.level_builder)
          QM2::services.level_builder->EndCutsceneOnScroller(eng::ParseInt(Field(f, 1)));
      } else if (kw == "ALT_BINDING") {
      } else if (kw == "MOVE_NPC") {
        _HandleSA_MoveNpc(f, sa_non_block);
      } else if (kw == "SHORT_WALK" || kw == "SHORT_RUN") {
        _HandleSA_ShortWalk(f, sa_non_block, kw == "SHORT_RUN");
      } else if (kw == "JUMP_NPC") {
        _HandleSA_JumpNpc(f, sa_non_block);
      } else if (kw == "SHORT_HOP") {
        _HandleSA_ShortHop(f, sa_non_block);
      } else if (kw == "GROUND_NPC") {
        _HandleSA_Ground(f, sa_non_block);
      } else if (kw == "FLIP_NPC") {
        _HandleSA_FlipNpc(f, sa_non_block);
      } else if (kw == "ANIMATE") {
        _HandleSA_Animate(f, sa_non_block);
      } else if (kw == "MOVE_CAMERA") {
        _HandleSA_MoveCamera(f, sa_non_block);
      } else if (kw == "WAIT" || kw == "AUTO_CAM_WAIT") {
        _HandleSA_Wait(f, sa_non_block, kw == "AUTO_CAM_WAIT");
      } else if (kw == "CLEAR_SA") {
        _HandleSA_Clear(f);
      } else {
        std::string joined;
        for (size_t i = 0; i < f.size(); ++i) joined += (i ? "," : "") + f[i];
        throw std::runtime_error(kUnknownCommand + joined);
      }
    }
  }

  // Showing the text.
  bool continuation = use_old_dialoguer && curr_dialoguer;
  // A bubble is only continued for the same owner; naming another one opens a fresh bubble.
  if (continuation && st.owner_given && st.owner_override != curr_dialoguer->owner_transform) {
    speaker = st.owner_override;
    continuation = false;
  }
  eng::Transform* owner = st.owner_given ? st.owner_override : speaker;
  // A line without text takes no bubble and leaves the current one as it is.
  if (text.empty()) return;
  DialoguerLogic* bubble = nullptr;
  if (new_child_process) {
    // Taking a bubble for a third child could take one in use: refuse before.
    if (_child_count >= kMaxChildren) throw std::runtime_error(kThirdChild + text);
    bubble = _GetNewDialoguer();
    bubble->SetAppearance(st.profile);
    bubble->SetOwnerAndPosition(owner, st.x, st.y);
    _AddChildProcess(bubble);
  } else {
    if (!continuation) {
      if (curr_dialoguer) curr_dialoguer->Exit();
      curr_dialoguer = _GetNewDialoguer();
      // The profile is applied to a fresh bubble only, so PROFILE has no effect on a line that
      // continues in the old one.
      curr_dialoguer->SetAppearance(st.profile);
    }
    curr_dialoguer->SetOwnerAndPosition(owner, st.x, st.y);
    bubble = curr_dialoguer;
  }
  bubble->SetAttributes(text, continuation, st.text_color, st.bubble_color, st.delay, st.auto_close, st.voice,
                        st.voice_pitch, st.box_width);
  bubble->transform().SetAsLastSibling();
  bubble->Fire();
}

// Built entirely from stored members, so the text can be rendered again whenever _choice_index
// changes.
std::string DirectorLogic::_RenderChoicesText() const {
  std::string out = _choice_string_array.empty() ? std::string() : _choice_string_array[0];
  // Needed when the replacement command comes after CHOICE and the stored prompt still has its
  // "{0}". Only the prompt is filled here, not the choices.
  if (!_replacement_text.empty()) out = Format(out, _replacement_text);
  // Element 0 is the prompt, so choice i is element i + 1.
  for (int i = 0; i < _num_choices && static_cast<size_t>(i) + 1 < _choice_string_array.size(); ++i) {
    const bool lit = i == _choice_index;
    out += "\n    ";
    out += lit ? "<#00ffff><sprite=12><i>" : "<#555555>";
    out += _choice_string_array[static_cast<size_t>(i) + 1];
    out += lit ? "</i></color>" : "</color>";
  }
  if (isShowGuideDialog) out += "\ntip：通过摇杆切换选项，(<sprite=64>)确认选项";
  // Line data spells a break as a backslash and an "n"; converting last covers the prompt and
  // every choice.
  return eng::ReplaceAll(out, "\\n", "\n");
}

std::string DirectorLogic::_StripOutSpecialTags(const std::string& text) {
  return bubble_tags::RemoveFlowControlTags<char>(text);
}

// Only sets goto_id, so the chosen line plays when the current one is advanced, and a later GO in
// the same line replaces it.
void DirectorLogic::BranchLine(const std::string& item_we_seek) {
  struct Category {
    const char *name, *first, *last, *finished;
  };
  static constexpr Category kCategories[] = {
      {"moon", "MOON_FIELD_1", "MOON_FINAL", "MOON_FINISHED"},
      {"heart", "HEART_PANSELO_1", "HEART_EX_VAULT", "HEART_FINISHED"},
      {"oxy", "OXY_FOREST_1", "OXY_EX_VAULT", "OXY_FINISHED"},
  };
  const Category* category = nullptr;
  for (const Category& c : kCategories)
    if (item_we_seek == c.name) category = &c;
  if (!category) throw std::runtime_error(kBadBranchCategory + item_we_seek);
  if (!QM2::save_file) throw std::runtime_error("GIS 'BRANCH_LINE' needs the save model.");
  const std::optional<std::string> name =
      _GetRandomUncollectedLootName(QM2::save_file->TranslateSaveIndex(category->first),
                                    QM2::save_file->TranslateSaveIndex(category->last));
  // The save flag's name doubles as the ID of its hint line; with nothing left to collect the
  // finished line is used.
  goto_id = DB::GetLine(name ? *name : std::string(category->finished));
}

// Both ends are included, and a range whose start lies past its end yields none.
std::optional<std::string> DirectorLogic::_GetRandomUncollectedLootName(int start_bool_index,
                                                                        int end_bool_index) {
  if (!QM2::save_file) throw std::runtime_error("GIS 'BRANCH_LINE' needs the save model.");
  const SaveFile& save = *QM2::save_file;
  std::vector<std::string> uncollected;
  for (int i = start_bool_index; i <= end_bool_index; ++i)
    if (!save.GetBool(i)) uncollected.push_back(save._fortune_map.at(i));
  if (uncollected.empty()) return std::nullopt;
  // The index must stay below the list's size, so this relies on Range leaving out its upper
  // bound.
  return uncollected[static_cast<size_t>(
      eng::engine().random().Range(0, static_cast<int>(uncollected.size())))];
}

eng::Transform* DirectorLogic::_ScriptNameTransform(std::string_view name) const {
  auto it = name_transform_map.find(std::string(name));
  // A name mapped to a null transform counts as missing, so callers get a non-null pointer or an
  // exception.
  if (it == name_transform_map.end() || !it->second)
    throw std::out_of_range("The given key '" + std::string(name) + "' was not present in the dictionary.");
  return it->second;
}
