/*
 * Turns device state into the action values that game code asks for, and loads, applies and saves
 * the bindings behind them. Once per frame BeginFrame advances the devices, polls the mappers, and
 * then works out controller activity, clicks taken by the user interface and the action states.
 * InputPlayer answers from those stored states, which share their index with actions_. Pads gain a
 * Controller when first connected and keep it through later disconnects. Saved bindings travel as
 * JSON in the preferences and are checked in full before any map is replaced.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/mapper.h"

namespace eng {

using nlohmann::json;

namespace {
// The largest size_t, which no real position in actions_ reaches; ActionIndex returns it for an
// unknown id.
constexpr size_t kNone = static_cast<size_t>(-1);
constexpr const char* kElementsPath = "engine/input_elements.json";
constexpr const char* kBindingsPath = "engine/input_bindings.json";

}  // namespace

// ================= InputPlayer =================

const InputPlayer::ActionState& InputPlayer::State(std::string_view action) const {
  auto it = input_.action_by_name_.find(std::string(action));
  if (it == input_.action_by_name_.end())
    throw std::invalid_argument("Unknown input action. Culprit: " + std::string(action));
  // The same index serves actions_ and states_, which the Input constructor sizes alike.
  return states_[it->second];
}

const InputPlayer::ActionState& InputPlayer::StateById(int actionId) const {
  size_t i = input_.ActionIndex(actionId);
  if (i == kNone) throw std::invalid_argument("Unknown input action. Culprit: " + std::to_string(actionId));
  return states_[i];
}

bool InputPlayer::GetButtonDown(std::string_view action) const { return State(action).down; }
bool InputPlayer::GetButton(std::string_view action) const { return State(action).held; }
bool InputPlayer::GetButtonUp(std::string_view action) const { return State(action).up; }
float InputPlayer::GetAxis(std::string_view action) const { return State(action).value; }
float InputPlayer::GetAxisPrev(std::string_view action) const { return State(action).prev_value; }
bool InputPlayer::GetButtonDown(int actionId) const { return StateById(actionId).down; }
bool InputPlayer::GetButton(int actionId) const { return StateById(actionId).held; }
bool InputPlayer::GetButtonUp(int actionId) const { return StateById(actionId).up; }
float InputPlayer::GetAxis(int actionId) const { return StateById(actionId).value; }

// Computed in UpdateActions and fixed for the frame, whereas GetAnyButton below is worked out at
// each call.
bool InputPlayer::GetAnyButtonDown() const { return any_button_down_; }

bool InputPlayer::GetAnyButton() const {
  // An action driven by an axis counts here once it passes the threshold. The loop over
  // controllers then adds buttons that no action is bound to.
  for (auto& s : states_)
    if (s.held) return true;
  for (Controller* c : controllers())
    if (c->enabled() && c->isConnected() && c->GetAnyButton()) return true;
  return false;
}

std::vector<const InputAction*> InputPlayer::GetButtonDownActions() const {
  std::vector<const InputAction*> out;
  // The results point into Input's actions_ and are not copies.
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].down) out.push_back(&input_.actions_[i]);
  return out;
}

Controller& InputPlayer::keyboard() const { return *input_.keyboard_; }
Controller& InputPlayer::mouse() const { return *input_.mouse_; }

std::vector<Controller*> InputPlayer::controllers() const {
  // Keyboard and mouse come first, then the pads in the order they were added.
  std::vector<Controller*> out{input_.keyboard_.get(), input_.mouse_.get()};
  out.insert(out.end(), joysticks_.begin(), joysticks_.end());
  return out;
}

bool InputPlayer::ContainsController(const Controller& c) const {
  if (c.type() != ControllerType::Joystick) return true;
  return std::find(joysticks_.begin(), joysticks_.end(), &c) != joysticks_.end();
}

void InputPlayer::AddController(Controller& joystick, bool /*removeFromOtherPlayers*/) {
  if (joystick.type() != ControllerType::Joystick) return;  // keyboard and mouse stay with player 0
  // A pad is listed at most once, so adding it again changes nothing.
  if (!ContainsController(joystick)) joysticks_.push_back(&joystick);
}

void InputPlayer::RemoveController(Controller& joystick) {
  // Only the pointer leaves the list; Input::joysticks_ goes on owning the Controller.
  joysticks_.erase(std::remove(joysticks_.begin(), joysticks_.end(), &joystick), joysticks_.end());
}

Controller* InputPlayer::GetLastActiveController() const {
  Controller* best = nullptr;
  for (Controller* c : controllers()) {
    // A stamp of 0 means never active. If no controller passes this test, the result is nullptr.
    if (!c->enabled() || !c->isConnected() || c->activity_ == 0) continue;
    // Stamps come from one rising counter, so the larger is the more recent: a pad with 9 beats a
    // keyboard with 7.
    if (!best || c->activity_ > best->activity_) best = c;
  }
  return best;
}

Controller* InputPlayer::GetLastActiveController(ControllerType type) const {
  Controller* best = nullptr;
  for (Controller* c : controllers()) {
    if (c->type() != type || !c->enabled() || !c->isConnected() || c->activity_ == 0) continue;
    if (!best || c->activity_ > best->activity_) best = c;
  }
  return best;
}

const ActionElementMap* InputPlayer::GetFirstElementMapWithAction(const Controller& c,
                                                                  std::string_view action,
                                                                  bool skipDisabledMaps) const {
  // An unknown action name throws here, even if the controller has no maps. nullptr therefore
  // means that the action exists but no binding was found.
  int id = input_.GetAction(action).id;
  for (ControllerMap* m : c.maps()) {
    if (skipDisabledMaps && !m->enabled) continue;
    if (ActionElementMap* e = m->GetFirstElementMapWithAction(id, true)) return e;
  }
  return nullptr;
}

std::vector<const ActionElementMap*> InputPlayer::ElementMapsWithAction(const Controller& c,
                                                                        std::string_view action,
                                                                        bool skipDisabledMaps) const {
  int id = input_.GetAction(action).id;
  std::vector<const ActionElementMap*> out;
  for (ControllerMap* m : c.maps()) {
    if (skipDisabledMaps && !m->enabled) continue;
    for (ActionElementMap* e : m->ElementMapsWithAction(id, true)) out.push_back(e);
  }
  return out;
}

void InputPlayer::SetMapsEnabled(bool on, ControllerType type, std::string_view category,
                                 std::string_view layout) {
  for (Controller* c : controllers())
    if (c->type() == type) c->SetMapsEnabled(on, category, layout);
}

// ================= Input =================

Input::Input(Engine& engine) : engine_(engine) {
  // The element table is loaded first because parsing the bindings needs it. Either file missing
  // or unreadable makes the constructor throw, so an Input always has both.
  auto etext = engine.resources().LoadText(kElementsPath);
  if (!etext)
    throw std::runtime_error(std::string("Input element table is missing. Culprit: ") + kElementsPath);
  // A table's own messages say what is wrong; the file it came from goes in front.
  auto from_file = [](const char* path, auto&& read) {
    try {
      return read();
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string(path) + ": " + e.what());
    }
  };
  elements_ = from_file(kElementsPath, [&] { return ElementTable::FromJson(*etext); });
  auto btext = engine.resources().LoadText(kBindingsPath);
  if (!btext) throw std::runtime_error(std::string("Input bindings are missing. Culprit: ") + kBindingsPath);
  BindingSet set = from_file(kBindingsPath, [&] { return ParseBindings(*btext, elements_); });
  settings_ = set.settings;
  actions_ = std::move(set.actions);
  default_maps_ = std::move(set.maps);
  // Both lookups store positions in actions_, so the vector must keep its order from here on.
  // Should a name or id occur twice, the later action takes the entry.
  for (size_t i = 0; i < actions_.size(); ++i) {
    action_by_name_[actions_[i].name] = i;
    action_by_id_[actions_[i].id] = i;
  }

  player_ = std::make_unique<InputPlayer>(*this);
  // One state for each action, at the same index.
  player_->states_.resize(actions_.size());
  keyboard_ = std::make_unique<Controller>(*this, ControllerType::Keyboard, 0, "Keyboard");
  mouse_ = std::make_unique<Controller>(*this, ControllerType::Mouse, 0, "Mouse");
  BuildMaps(*keyboard_);
  BuildMaps(*mouse_);
  remap_screen_ = std::make_unique<RemapScreen>(*this);
  devices_.on_pad_status = [this](int pad, bool connected) { OnPadStatus(pad, connected); };
  // Comes after the default maps are installed, because saved maps replace those of keyboard_ and
  // mouse_. The result is not needed: on failure the error is logged and the defaults stay.
  LoadUserData();
  hook_ = engine.AddHook(Phase::FrameStart, [this] { BeginFrame(); });
}

Input::~Input() {
  // The hook and the pad callback both capture this, so they are detached before the members go
  // away. The remap screen holds a reference to this Input and is destroyed while the rest still
  // exists.
  engine_.RemoveHook(hook_);
  devices_.on_pad_status = nullptr;
  remap_screen_.reset();
}

InputPlayer& Input::GetPlayer(int id) {
  if (id != 0) throw std::out_of_range("Only input player 0 exists. Culprit: " + std::to_string(id));
  return *player_;
}

const InputAction* Input::FindAction(std::string_view name) const {
  auto it = action_by_name_.find(std::string(name));
  return it == action_by_name_.end() ? nullptr : &actions_[it->second];
}

// The throwing form of FindAction, for callers that take a missing action as an error.
const InputAction& Input::GetAction(std::string_view name) const {
  const InputAction* a = FindAction(name);
  if (!a) throw std::invalid_argument("Unknown input action. Culprit: " + std::string(name));
  return *a;
}

const InputAction* Input::GetActionById(int id) const {
  size_t i = ActionIndex(id);
  return i == kNone ? nullptr : &actions_[i];
}

size_t Input::ActionIndex(int actionId) const {
  auto it = action_by_id_.find(actionId);
  return it == action_by_id_.end() ? kNone : it->second;
}

Controller* Input::FindJoystick(int pad) const {
  auto it = joysticks_.find(pad);
  return it == joysticks_.end() ? nullptr : it->second.get();
}

void Input::InstallMaps(Controller& c, const std::vector<MapTemplate>& templates) {
  // Mappers busy with this controller are stopped before clear() destroys its maps. ControllerMap
  // pointers obtained earlier are invalid after this call.
  for (InputMapper* m : mappers_)
    if (m->ctx_.controller == &c) m->Stop();
  c.maps_.clear();
  for (const MapTemplate& t : templates) {
    // Callers may pass a mixed list, such as default_maps_, and each controller picks out the
    // templates of its own type.
    if (t.type != c.type()) continue;
    auto m = std::make_unique<ControllerMap>();
    m->id = next_map_id_++;
    m->controllerType = c.type();
    m->controller = &c;
    m->categoryName = t.category;
    m->layoutName = t.layout;
    m->enabled = t.enabled;
    // All installed maps share one counter, which lives in Input.
    m->next_id_ = &next_element_map_id_;
    for (const ActionElementMap& b : t.bindings) {
      ActionElementMap copy = b;
      // The id from the template is dropped, since the same template can be installed on several
      // pads or again later and would repeat it.
      copy.id = 0;
      m->AddElementMap(std::move(copy));
    }
    c.maps_.push_back(std::move(m));
  }
}

void Input::BuildMaps(Controller& c) {
  if (c.type() == ControllerType::Joystick) {
    // Saved maps for this hardware win over the defaults. An entry with an empty list counts as
    // well and leaves the pad without maps.
    auto it = saved_pad_maps_.find(c.hardwareIdentifier());
    if (it != saved_pad_maps_.end()) {
      InstallMaps(c, it->second);
      return;
    }
  }
  InstallMaps(c, default_maps_);
}

void Input::OnPadStatus(int pad, bool connected) {
  if (connected) {
    // Indexing creates an empty slot for a pad number seen for the first time, which is how fresh
    // is detected.
    auto& slot = joysticks_[pad];
    bool fresh = !slot;
    if (fresh) {
      slot = std::make_unique<Controller>(*this, ControllerType::Joystick, pad, devices_.PadName(pad));
      joystick_list_.push_back(slot.get());
    }
    Controller& c = *slot;
    // Has to be read before name_ and guid_ change, because the identifier is built from them.
    std::string old_hw = c.hardwareIdentifier();
    c.name_ = devices_.PadName(pad);
    c.guid_ = devices_.PadHardwareGuid(pad);
    c.connected_ = true;
    // If the same device returns to its slot, neither branch runs and its current maps stay as
    // they were.
    if (fresh) {
      BuildMaps(c);
    } else if (c.hardwareIdentifier() != old_hw) {
      // Another device in the slot: keep what the old one had, give the new one its own maps.
      saved_pad_maps_[old_hw] = TemplatesOf(c.maps());
      BuildMaps(c);
    }
    // Only a new slot is assigned, so a pad taken away from the player is not given back when it
    // reconnects.
    if (fresh && settings_.auto_assign_joysticks) player_->AddController(c);
    // Raised last, so listeners find the controller connected, with its maps installed and its
    // player assignment done.
    ControllerConnectedEvent.Invoke(ControllerStatusChangedEventArgs{c.name(), c.id(), c.type(), &c});
  } else {
    Controller* c = FindJoystick(pad);
    // Returns without an event for an unknown pad or one already marked as disconnected.
    if (!c || !c->connected_) return;
    // The Controller object is kept, so pointers to it stay valid and its maps are there on a
    // reconnect.
    c->connected_ = false;
    for (InputMapper* m : mappers_)
      if (m->ctx_.controller == c) m->Stop();
    ControllerDisconnectedEvent.Invoke(ControllerStatusChangedEventArgs{c->name(), c->id(), c->type(), c});
  }
}

// ---- frame ----

void Input::BeginFrame() {
  // The order matters: everything below reads the new device state, and UpdateActions needs the
  // taken flags that UpdateTakenPresses sets.
  devices_.BeginFrame();
  // Goes through a copy because a Poll may change mappers_. The check against the live list skips
  // a mapper that was removed by an earlier Poll in this frame.
  auto mappers = mappers_;
  for (InputMapper* m : mappers)
    if (std::find(mappers_.begin(), mappers_.end(), m) != mappers_.end()) m->Poll();
  UpdateActivity();
  UpdateTakenPresses();
  UpdateActions();
}

void Input::UpdateTakenPresses() {
  for (size_t i = 0; i < mouse_taken_.size(); ++i) {
    const auto b = static_cast<MouseButton>(i);
    if (devices_.GetMouseButtonDown(b)) {
      // Stays false without a press taker, so the click then goes to the game.
      bool taken = false;
      if (press_taker_)
        Engine::Guard("pointer press taker", [&] { taken = press_taker_(devices_.pointerPosition()); });
      // Decided once at the press and kept while the button is held, so dragging off the user
      // interface does not turn into a game press.
      mouse_taken_[i] = taken;
    } else if (!devices_.GetMouseButton(b)) {
      // Cleared in the release frame. A tap within one frame still has down set, so its flag is
      // cleared one frame later.
      mouse_taken_[i] = false;
    }
  }
}

void Input::UpdateActivity() {
  auto active = [&](const Controller& c) {
    if (!c.enabled() || !c.isConnected()) return false;
    for (const ElementIdentifier& el : c.elementIdentifiers())
      if (c.GetElementDown(el)) return true;
    // Needed because GetElementDown is false for mouse axes. The movement must reach one pixel in
    // length: (0.6, 0.6) has a squared length of 0.72 and does not count, while (1, 0) does.
    if (c.type() == ControllerType::Mouse)
      return devices_.pointerDelta().SqrLength() >= 1.f || devices_.scrollDelta() != Vec2{};
    return false;
  };
  // Each active controller gets its own stamp. If several are active in one frame, pads rank above
  // the mouse and the mouse above the keyboard, since the later stamp is larger.
  if (active(*keyboard_)) keyboard_->activity_ = ++activity_counter_;
  if (active(*mouse_)) mouse_->activity_ = ++activity_counter_;
  for (Controller* j : joystick_list_)
    if (active(*j)) j->activity_ = ++activity_counter_;
}

void Input::UpdateActions() {
  struct Acc {
    // Each direction keeps its strongest contribution, not a sum: two keys bound to the same
    // direction give 1, not 2, while opposite keys cancel out.
    float pos = 0, neg = 0;
    float tap_pos = 0, tap_neg = 0;  // buttons pressed and let go again before this frame
    bool element_down = false;
  };
  std::vector<Acc> acc(actions_.size());
  bool any_down = false;
  for (Controller* c : player_->controllers()) {
    if (!c->enabled() || !c->isConnected()) continue;
    // Looks at the controller's buttons directly, so it includes those without a binding and
    // clicks that the user interface took.
    if (c->GetAnyButtonDown()) any_down = true;
    for (auto& m : c->maps_) {
      if (!m->enabled) continue;
      for (auto& b : m->AllMaps()) {
        if (!b->enabled) continue;
        size_t ai = ActionIndex(b->actionId);
        const ElementIdentifier* el = elements_.Find(c->type(), b->elementIdentifierId);
        // A binding whose action or element is unknown is skipped without an error.
        if (ai == kNone || !el) continue;
        // A click the user interface took is not the game's.
        if (c->type() == ControllerType::Mouse && el->type == ElementType::Button &&
            MouseButtonTaken(el->mouse_button))
          continue;
        float v = c->GetElementValue(*el);
        // A button pressed and let go again before this frame started moves the action's value in
        // this frame (a short tap is not lost to an axis); it is not held.
        const bool tapped = el->type != ElementType::Axis && v == 0.f && c->GetElementDown(*el);
        // The element's value is already 0 again after a tap, so a full press is put in its place.
        if (tapped) v = 1.f;
        float mag = v;
        if (el->type == ElementType::Axis) {
          // Inverting comes before the range is applied, so it also swaps the halves: 0.8 becomes
          // -0.8, which gives 0 for the positive range and 0.8 for the negative one.
          if (b->invert) v = -v;
          switch (b->axisRange) {
            case AxisRange::Full:
              mag = v;
              break;
            case AxisRange::Positive:
              mag = std::max(v, 0.f);
              break;
            case AxisRange::Negative:
              mag = std::max(-v, 0.f);
              break;
          }
        } else if (c->GetElementDown(*el)) {
          // Set for buttons only; an action driven by an axis gets its down from the threshold
          // test at the end.
          acc[ai].element_down = true;
        }
        // A full axis keeps its sign: -0.6 on the positive pole gives s = -0.6 and is stored as
        // 0.6 in neg. On the negative pole the same value ends up in pos.
        float s = b->axisContribution == Pole::Positive ? mag : -mag;
        // Taps are gathered apart, so that they can move the value without making the action held.
        float& pos = tapped ? acc[ai].tap_pos : acc[ai].pos;
        float& neg = tapped ? acc[ai].tap_neg : acc[ai].neg;
        if (s > 0)
          pos = std::max(pos, s);
        else if (s < 0)
          neg = std::max(neg, -s);
      }
    }
  }
  float t = settings_.button_threshold;
  for (size_t i = 0; i < actions_.size(); ++i) {
    InputPlayer::ActionState& s = player_->states_[i];
    bool was_held = s.held;
    // Has to be saved before the new value is written; GetAxisPrev reads it.
    s.prev_value = s.value;
    // Leaves the taps out. With one key held and the opposite one tapped, value is 1 - 1 = 0 for
    // this frame, but held_value is 1 and the action stays held.
    const float held_value = std::clamp(acc[i].pos - acc[i].neg, -1.f, 1.f);
    s.value =
        std::clamp(std::max(acc[i].pos, acc[i].tap_pos) - std::max(acc[i].neg, acc[i].tap_neg), -1.f, 1.f);
    s.held = std::fabs(held_value) >= t;
    // A tap on an idle action has held false and element_down true, so down is set here and up by
    // the next statement, both in the same frame. A second button pressed while the action is
    // already held gives no new down.
    s.down = !was_held && (s.held || acc[i].element_down);
    s.up = (was_held && !s.held) || (s.down && !s.held);
    if (s.down) any_down = true;
  }
  // Also true when an axis took an action past the threshold, because the loop above adds each
  // action's down.
  player_->any_button_down_ = any_down;
}

// ---- saved bindings ----

std::string Input::UserDataJson() const {
  // Writes the form that ApplyUserDataJson reads: a version, and a list of controllers with type,
  // hardware and maps. A change to the layout has to be made in both.
  json j = json::object();
  j["version"] = 1;
  json list = json::array();
  auto add = [&](const std::string& type, const std::string& hw, const json& maps) {
    list.push_back(json{{"type", type}, {"hardware", hw}, {"maps", maps}});
  };
  add("keyboard", keyboard_->hardwareIdentifier(), MapsToJson(TemplatesOf(keyboard_->maps())));
  add("mouse", mouse_->hardwareIdentifier(), MapsToJson(TemplatesOf(mouse_->maps())));
  // Pads seen earlier or saved before keep their entries; pads known now write their current maps.
  std::map<std::string, json> pads;
  for (auto& [hw, templates] : saved_pad_maps_) pads[hw] = MapsToJson(templates);
  // Runs after the saved entries so that current maps replace them. Pads with the same identifier
  // share one entry, and the last in the list supplies it.
  for (const Controller* c : joystick_list_)
    pads[c->hardwareIdentifier()] = MapsToJson(TemplatesOf(c->maps()));
  for (auto& [hw, maps] : pads) add("joystick", hw, maps);
  j["controllers"] = std::move(list);
  return j.dump();
}

void Input::ApplyUserDataJson(std::string_view text) {
  json j;
  try {
    j = json::parse(text);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Saved input bindings are not valid JSON. Culprit: ") + e.what());
  }
  // Error messages quote at most 80 characters of the text, so a large document does not flood the
  // log.
  if (!j.is_object() || !j.contains("version") || !j["version"].is_number_integer())
    throw std::runtime_error("Saved input bindings lack a version. Culprit: " + j.dump().substr(0, 80));
  // Compared as the number it is: narrowed to an int first, 4294967297 would read as version 1.
  if (j["version"] != json(1))
    throw std::runtime_error("Saved input bindings have an unknown version. Culprit: " + j["version"].dump());
  if (!j.contains("controllers") || !j["controllers"].is_array())
    throw std::runtime_error("Saved input bindings lack the list of controllers. Culprit: controllers");
  struct Entry {
    ControllerType type;
    std::string hw;
    std::vector<MapTemplate> maps;
  };
  // Everything is parsed into this list first. An error in the second controller therefore throws
  // before the first one's maps are touched.
  std::vector<Entry> entries;
  for (const json& jc : j["controllers"]) {
    if (!jc.is_object() || !jc.contains("type") || !jc["type"].is_string() || !jc.contains("hardware") ||
        !jc["hardware"].is_string() || !jc.contains("maps"))
      throw std::runtime_error("Saved input bindings have a malformed controller. Culprit: " +
                               jc.dump().substr(0, 80));
    std::string tname = jc["type"].get<std::string>();
    auto type = ControllerTypeFromName(tname);
    if (!type)
      throw std::runtime_error("Saved input bindings name an unknown controller type. Culprit: " + tname);
    Entry e{*type, jc["hardware"].get<std::string>(), ParseMaps(jc["maps"], actions_, elements_, *type)};
    // Each map must have the type of its controller entry, because InstallMaps would silently pass
    // over the others.
    for (auto& m : e.maps)
      if (m.type != e.type)
        throw std::runtime_error("Saved input bindings mix controller types. Culprit: " + e.hw);
    entries.push_back(std::move(e));
  }
  // Everything read: apply.
  for (Entry& e : entries) {
    switch (e.type) {
      case ControllerType::Keyboard:
        // The hardware string is not compared for keyboard and mouse, as there is only one of
        // each.
        InstallMaps(*keyboard_, e.maps);
        break;
      case ControllerType::Mouse:
        InstallMaps(*mouse_, e.maps);
        break;
      case ControllerType::Joystick:
        // Stored even if no such pad has been seen yet; BuildMaps finds the entry when one
        // connects.
        saved_pad_maps_[e.hw] = e.maps;
        // Pads already known get the maps at once, including those that are disconnected at the
        // moment.
        for (Controller* c : joystick_list_)
          if (c->hardwareIdentifier() == e.hw) InstallMaps(*c, e.maps);
        break;
    }
  }
}

bool Input::LoadUserData() {
  Prefs& prefs = engine_.prefs();
  // Nothing saved yet is no failure: the current bindings stay and the result is true.
  if (!prefs.HasKey(kUserDataKey)) return true;
  try {
    // Throws on text it cannot accept before it changes a map, which is why the message below can
    // say that the current bindings stay.
    ApplyUserDataJson(prefs.GetString(kUserDataKey, ""));
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string("Saved input bindings could not be read; the current bindings stay. ") + e.what(),
               "input");
    return false;
  }
}

bool Input::SaveUserData() {
  // Covers both building the JSON and writing the preferences, so a failure in either is logged
  // and returned as false instead of reaching the caller as an exception.
  try {
    Prefs& prefs = engine_.prefs();
    prefs.SetString(kUserDataKey, UserDataJson());
    prefs.Save();
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string("Input bindings could not be saved. ") + e.what(), "input");
    return false;
  }
}

}  // namespace eng
