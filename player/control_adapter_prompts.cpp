// Key bindings and control prompts: binding names per device, their key-cap decoration, the
// at-sign and sprite placeholders of displayed texts, the remapping screen's callbacks.
#include <sstream>

#include "core/db.h"
#include "core/qm2.h"
#include "engine/core/log.h"
#include "player/control_adapter.h"
#include "script/director_logic.h"

namespace {

// Both constants are menu string keys, not display text. Their looked-up texts double as the
// failure values that the read methods return and IsFallback recognizes.
constexpr const char* kNoController = "__OPT_rebind_msg5";
constexpr const char* kNoElement = "__OPT_rebind_msg6";
// Closes the color tag opened by the prefix in _Decorate, so the two must change together.
constexpr const char* kCapsSuffix = "</color><sprite=42>";

// The read methods return plain strings without an error flag, so failure is recognized by
// comparing with the same looked-up texts.
bool IsFallback(const std::string& s) {
  return s == DB::GetMenuString(kNoController) || s == DB::GetMenuString(kNoElement);
}

}  // namespace

// Compiled once, on first use. Group 1 holds the digits that RegexReadTerm converts, and at least
// one digit is needed for a match.
const std::regex& ControlAdapter::_sprite_regex() {
  static const std::regex re("<sprite=(\\d+)>");
  return re;
}

// Returns the bare element name or one of the two fallback texts, undecorated, so that callers can
// test the result with IsFallback before adding the key-cap sprites.
std::string ControlAdapter::_ReadBackKeyBinding_ByController(eng::ControllerType control_type,
                                                             const std::string& action_name) const {
  const eng::Controller* c = player->GetLastActiveController(control_type);
  if (!c) return DB::GetMenuString(kNoController);
  // An unknown action is caught before the player is asked for a map. Unknown and unbound actions
  // therefore end in the same fallback text.
  const eng::ActionElementMap* m =
      _input->FindAction(action_name) ? player->GetFirstElementMapWithAction(*c, action_name) : nullptr;
  if (!m) return DB::GetMenuString(kNoElement);
  return m->elementIdentifierName;
}

// Builds the key cap as optional device icon, sprite 41, colored name, closing suffix. A keyboard
// name without a remap entry, icon included, gives sprite 47, sprite 41, the name itself and
// sprite 42; a joystick gets 48 instead of 47.
std::string ControlAdapter::_Decorate(const std::string& name, bool exclude_icon, bool joystick) const {
  auto it = _binding_remap.find(name);
  const std::string& shown = it == _binding_remap.end() ? name : it->second;
  std::string prefix = "<sprite=41><#fffffe>";
  if (!exclude_icon) prefix = (joystick ? "<sprite=48>" : "<sprite=47>") + prefix;
  return prefix + shown + kCapsSuffix;
}

// A request for the keyboard tries the mouse first, so an action bound on both shows its mouse
// name. Other device types go straight to their own binding.
std::string ControlAdapter::ReadKeyBindingByType(eng::ControllerType control_type,
                                                 const std::string& action_name,
                                                 bool exclude_controller_img) const {
  std::string name;
  if (control_type == eng::ControllerType::Keyboard) {
    const eng::Controller* mouse = player->GetLastActiveController(eng::ControllerType::Mouse);
    const eng::ActionElementMap* m = mouse && _input->FindAction(action_name)
                                         ? player->GetFirstElementMapWithAction(*mouse, action_name)
                                         : nullptr;
    // An empty identifier counts as no mouse binding, which leaves name empty and gives the
    // requested device its turn below.
    if (m && !m->elementIdentifierName.empty()) name = m->elementIdentifierName;
  }
  if (name.empty()) {
    name = _ReadBackKeyBinding_ByController(control_type, action_name);
    // A fallback text is a message, not a key, so it goes back without the key-cap sprites.
    if (IsFallback(name)) return name;
  }
  return _Decorate(name, exclude_controller_img, control_type == eng::ControllerType::Joystick);
}

// Reads the player's keyboard directly, without asking which controller was last active and
// without preferring the mouse. The no-controller text is therefore never a result here.
std::string ControlAdapter::ReadKeyboardKeyBinding(const std::string& action_name,
                                                   bool exclude_controller_img) const {
  const eng::ActionElementMap* m = _input->FindAction(action_name)
                                       ? player->GetFirstElementMapWithAction(player->keyboard(), action_name)
                                       : nullptr;
  if (!m || m->elementIdentifierName.empty()) return DB::GetMenuString(kNoElement);
  return _Decorate(m->elementIdentifierName, exclude_controller_img, false);
}

// Follows the controller used last: a joystick shows its own binding, while anything else shows
// the mouse binding if there is one and the keyboard binding otherwise.
std::string ControlAdapter::ReadMostFittingKeyBinding(const std::string& action_name,
                                                      bool exclude_controller_img) const {
  const std::string mouse = _ReadBackKeyBinding_ByController(eng::ControllerType::Mouse, action_name);
  const std::string keyboard = _ReadBackKeyBinding_ByController(eng::ControllerType::Keyboard, action_name);
  const std::string joystick = _ReadBackKeyBinding_ByController(eng::ControllerType::Joystick, action_name);
  const eng::Controller* last = player->GetLastActiveController();
  if (!last) return DB::GetMenuString(kNoController);
  const bool is_joystick = last->type() == eng::ControllerType::Joystick;
  // The mouse wins even when the keyboard was the last device used. An action bound only on the
  // keyboard yields a fallback text for the mouse, and that selects the keyboard name.
  const std::string& name = is_joystick ? joystick : (IsFallback(mouse) ? keyboard : mouse);
  return _Decorate(name, exclude_controller_img, is_joystick);
}

bool ControlAdapter::controller_exists(bool for_joystick) const {
  return player->GetLastActiveController(for_joystick ? eng::ControllerType::Joystick
                                                      : eng::ControllerType::Keyboard) != nullptr;
}

// Mouse use counts as keyboard use, since only the joystick type is excluded. A missing player or
// no active controller gives false.
bool ControlAdapter::KeyboardIsPrimaryController() const {
  const eng::Controller* last = player ? player->GetLastActiveController() : nullptr;
  return last && last->type() != eng::ControllerType::Joystick;
}

// Splits the text at spaces and swaps whole words. In "Press @Jump now" the middle word becomes
// the binding of Jump; "@@Jump" does the same and "@-Jump" leaves out the device icon. A space
// ends the action name, so punctuation must not touch it, and names such as Alt Tool are reached
// through the numbered placeholders instead.
std::string ControlAdapter::ParseControlPrompts(const std::string& text) const {
  if (text.find('@') == std::string::npos) return text;
  std::string out;
  size_t start = 0;
  while (true) {
    const size_t space = text.find(' ', start);
    std::string word = text.substr(start, space == std::string::npos ? std::string::npos : space - start);
    if (word.find('@') != std::string::npos) {
      std::string action;
      bool exclude_icon = false;
      if (word.size() == 1) {
        action.clear();
      } else if (word[1] == '@') {
        action = word.substr(2);
      } else if (word[1] == '-') {
        action = word.substr(2);
        exclude_icon = true;
      } else {
        action = word.substr(1);
      }
      word = ReadMostFittingKeyBinding(action, exclude_icon);
    }
    out += word;
    // Leaving before the space is appended keeps the end of the text as it was. Double or trailing
    // spaces survive too, because they produce empty words that are copied like the others.
    if (space == std::string::npos) break;
    out += ' ';
    start = space + 1;
  }
  return out;
}

// Maps a placeholder number to an action and shows its binding without the device icon. Group 1
// contains digits only, so the conversion has a number to parse.
std::string ControlAdapter::RegexReadTerm(const std::smatch& match) const {
  const int n = std::stoi(match[1].str());
  auto binding = [this](const char* action) { return ReadMostFittingKeyBinding(action, true); };
  switch (n) {
    case 0: {
      // Placeholder 0 depends on the director's state at the time of the call; without a director
      // it means Attack.
      const DirectorLogic* director = QM2::director;
      return binding(director && director->use_alt_binding ? "ConfirmTalk" : "Attack");
    }
    case 1:
      return binding("Jump");
    case 2:
      return binding("Alt Tool");
    case 3:
      return binding("Tool");
    case 4:
      return binding("Camera");
    case 5:
      return binding("Grab");
    case 10:
      return binding("Inventory");
    case 11:
      return binding("Options");
    case 13:
      // A fixed key cap with sprite 75 in place of a name; no binding is read.
      return "<sprite=41><#fffffe><sprite=75></color><sprite=42>";
    case 14:
      return binding("Crouch");
    case 29:
      return binding("DpadDown");
    default:
      // Numbers without a case are ordinary sprites and must come back unchanged, or pictures in
      // the text would vanish.
      return match[0].str();
  }
}

// Copies the stretches between matches and puts each replacement in their place. The scan runs
// over the source text only, so the sprite tags that a replacement brings along are not matched
// again.
std::string ControlAdapter::ReplaceControlPromptsFromSwitch(const std::string& text) const {
  std::string out;
  auto begin = std::sregex_iterator(text.begin(), text.end(), _sprite_regex());
  size_t last = 0;
  for (auto it = begin; it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    // For a ten-character placeholder at position 4, this copies characters 0 to 3, and last then
    // moves to 14.
    out.append(text, last, static_cast<size_t>(m.position(0)) - last);
    out += RegexReadTerm(m);
    last = static_cast<size_t>(m.position(0) + m.length(0));
  }
  // Adds the tail after the final match, or the whole text if nothing matched, since last is then
  // still 0.
  out.append(text, last, std::string::npos);
  return out;
}

// ---------------------------------------------------------------------------------------------
// Remapping screen and developer tests

void ControlAdapter::OnInputMapped(const eng::InputMappedEventData& data) {
  std::ostringstream log;
  log << "<color=#00ffff>Mapped QQQ </color>! " << data.inputMapper;
  if (const eng::ActionElementMap* m = data.actionElementMap) {
    log << "\n         data.actionElementMap.actionDescriptiveName : " << m->actionDescriptiveName
        << "\n         data.actionElementMap.actionId : " << m->actionId
        << "\n         data.actionElementMap.elementIdentifierName : " << m->elementIdentifierName
        << "\n         data.actionElementMap.elementIdentifierId : " << m->elementIdentifierId
        << "\n         data.actionElementMap.ToString() : " << m->ToString();
  }
  eng::Log::Info(log.str());
}

// Answers a remapping conflict at once, without asking the player: a protected binding cancels the
// new mapping, any other is replaced.
void ControlAdapter::OnConflictFound(const eng::ConflictFoundEventData& data) {
  eng::Log::Info("<color=#ff0000>Remap CONFLICT!!</color> " + data.ToString());
  // Stored before the early returns, so conflictData holds the latest conflict even when there is
  // no callback to answer.
  conflictData = data;
  if (!data.responseCallback) return;
  if (data.isProtected) {
    data.responseCallback(eng::ConflictResponse::Cancel);
    return;
  }
  eng::Log::Info("<color=#00ff00>Remapping was allowed... you lost an input!!</color>");
  data.responseCallback(eng::ConflictResponse::Replace);
}

// Logs raw binding names, without key caps. The first line follows the controller used last; the
// two TALK lines ask the keyboard and the joystick regardless of it.
void ControlAdapter::TavinControllerReadTest() {
  const eng::Controller* last = player->GetLastActiveController();
  auto bind = [this, last](const char* action) {
    return last ? _ReadBackKeyBinding_ByController(last->type(), action) : DB::GetMenuString(kNoController);
  };
  eng::Log::Info("<color=#00ffff>Curr Controller : " + (last ? last->name() : std::string()) +
                 " / JUMP is : " + bind("Jump") + " / ATTACK is : " + bind("Attack") + "</color>");
  eng::Log::Info("Keyboard TALK : " +
                 _ReadBackKeyBinding_ByController(eng::ControllerType::Keyboard, "ConfirmTalk"));
  eng::Log::Info("Joystick TALK : " +
                 _ReadBackKeyBinding_ByController(eng::ControllerType::Joystick, "ConfirmTalk"));
}
