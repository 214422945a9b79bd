/*
 * Turns the JSON texts for input elements, actions and bindings into typed tables, and live
 * controller maps back into JSON. The element table comes first, because a binding names its
 * element and is resolved against that table; within the bindings data the actions are read before
 * the maps for the same reason. The first bad value throws, and since results are built in locals,
 * the caller never receives a half-filled table or set. Saving runs the other way: live maps
 * become detached templates, and those become JSON that the map parser accepts. The controller map
 * methods in between own the live bindings and hand out plain pointers to them.
 */
#include "engine/input/maps.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/core/numtext.h"

namespace eng {

using nlohmann::json;

namespace {

// Being noreturn matters to the callers: they dereference an optional or a found pointer right
// after the check, with no else branch.
[[noreturn]] void Fail(const std::string& what, std::string_view culprit) {
  throw std::runtime_error(what + " Culprit: " + std::string(culprit));
}

std::string Str(const json& j, const char* key, const std::string& def = "") {
  // This test must come before the indexing: operator[] on a const json with a missing key is
  // undefined behaviour. A key that is present with null counts as present, so it is refused below
  // instead of taking the default.
  if (!j.contains(key)) return def;
  if (!j[key].is_string()) Fail(std::string("Input data expects a text for \"") + key + "\".", j.dump());
  return j[key].get<std::string>();
}

bool Bool(const json& j, const char* key, bool def) {
  if (!j.contains(key)) return def;
  // Numbers are not converted: 0 or 1 for a flag is an error.
  if (!j[key].is_boolean())
    Fail(std::string("Input data expects true or false for \"") + key + "\".", j.dump());
  return j[key].get<bool>();
}

// A whole number an int holds, checked before it becomes one (a wider one would be cut to another:
// 4294967297 to 1). `what` names the member and its entry.
// Written as an integer: "1.0" is refused.
int IntOf(const json& v, const std::string& what) {
  // Both callers have already tested is_number_integer, so what is left to fail here is chiefly
  // the range.
  const std::optional<int> n = TryWhole<int>(v, WholeFloats::Refused);
  if (!n) Fail(what + " must be a whole number in the int range.", v.dump());
  return *n;
}

// The order must match the values of ControllerType (0, 1, 2), as the array is indexed by them.
// The words are also the keys in the element table and the "controller" values in saved maps, so
// changing one makes existing data unreadable.
const char* kTypeNames[] = {"keyboard", "mouse", "joystick"};

}  // namespace

// A value outside the enum, which a cast can produce, gives an empty view and no read past the
// array.
std::string_view ControllerTypeName(ControllerType t) {
  int i = static_cast<int>(t);
  return i >= 0 && i < 3 ? kTypeNames[i] : "";
}

// The match is exact, including case: "Mouse" gives nullopt.
std::optional<ControllerType> ControllerTypeFromName(std::string_view name) {
  for (int i = 0; i < 3; ++i)
    if (name == kTypeNames[i]) return static_cast<ControllerType>(i);
  return std::nullopt;
}

// ---- element table ----

ElementTable ElementTable::FromJson(std::string_view text) {
  json j;
  try {
    j = json::parse(text);
  } catch (const std::exception& e) {
    Fail("Input element table is not valid JSON.", e.what());
  }
  if (!j.is_object()) Fail("Input element table must be an object.", j.dump().substr(0, 80));
  ElementTable t;
  // ti serves as index into the names, as index into lists_ and as the enum value. All three types
  // must be present, though a list may be empty.
  for (int ti = 0; ti < 3; ++ti) {
    const char* tname = kTypeNames[ti];
    if (!j.contains(tname) || !j[tname].is_array())
      Fail("Input element table lacks a controller type.", tname);
    // Uniqueness is checked per controller type, so a keyboard and a mouse element may share an id
    // or a name. That is why the lookups take a type as well.
    std::set<int> ids;
    std::set<std::string> names;
    for (const json& e : j[tname]) {
      if (!e.is_object() || !e.contains("id") || !e["id"].is_number_integer() || !e.contains("name") ||
          !e["name"].is_string())
        Fail("Input element table has a malformed entry.", e.dump());
      ElementIdentifier el;
      el.name = e["name"].get<std::string>();
      if (el.name.empty()) Fail("Input element table has a malformed entry.", e.dump());
      el.id = IntOf(e["id"], std::string("The \"id\" of ") + tname + " element \"" + el.name + "\"");
      if (!ids.insert(el.id).second || !names.insert(el.name).second)
        Fail("Input element table repeats an element.", el.name);
      auto type = static_cast<ControllerType>(ti);
      // A keyboard entry needs its "key" and keeps the default type Button; a "button" or "axis"
      // member in it is not looked at.
      if (type == ControllerType::Keyboard) {
        std::string k = Str(e, "key");
        auto key = KeyFromName(k);
        if (!key || *key == Key::None) Fail("Input element table names an unknown key.", k);
        el.key = *key;
      } else if (e.contains("button")) {
        // An entry with both "button" and "axis" is taken as a button, since this branch is tested
        // first.
        std::string b = Str(e, "button");
        if (type == ControllerType::Mouse) {
          auto mb = MouseButtonFromName(b);
          if (!mb) Fail("Input element table names an unknown mouse button.", b);
          el.mouse_button = *mb;
        } else {
          auto pb = GamepadButtonFromName(b);
          if (!pb) Fail("Input element table names an unknown pad button.", b);
          el.pad_button = *pb;
        }
      } else if (e.contains("axis")) {
        std::string a = Str(e, "axis");
        // The device fields that do not apply keep their defaults, so an axis element still reads
        // mouse_button Left and pad_button South. Readers must go by controller type and element
        // type before using one.
        el.type = ElementType::Axis;
        if (type == ControllerType::Mouse) {
          if (a == "x")
            el.mouse_axis = MouseAxis::X;
          else if (a == "y")
            el.mouse_axis = MouseAxis::Y;
          else if (a == "wheel")
            el.mouse_axis = MouseAxis::Wheel;
          else
            Fail("Input element table names an unknown mouse axis.", a);
        } else {
          auto pa = GamepadAxisFromName(a);
          if (!pa) Fail("Input element table names an unknown pad axis.", a);
          el.pad_axis = *pa;
        }
      } else {
        Fail("Input element table entry names no button or axis.", el.name);
      }
      t.lists_[ti].push_back(std::move(el));
    }
  }
  return t;
}

// The pointer leads into the table's own vector, so it lasts no longer than the table. nullptr
// means no such id for that type.
const ElementIdentifier* ElementTable::Find(ControllerType t, int id) const {
  for (auto& e : Of(t))
    if (e.id == id) return &e;
  return nullptr;
}

const ElementIdentifier* ElementTable::FindByName(ControllerType t, std::string_view name) const {
  for (auto& e : Of(t))
    if (e.name == name) return &e;
  return nullptr;
}

// ---- element maps ----

std::string ActionElementMap::ToString() const {
  // For an axis action's negative half on the negative part of an axis named "Stick X" this gives
  // "Move -: Stick X -": the first sign is the pole, the second the range.
  std::string s = actionName;
  if (axisContribution == Pole::Negative) s += " -";
  s += ": " + elementIdentifierName;
  if (elementType == ElementType::Axis && axisRange != AxisRange::Full)
    s += axisRange == AxisRange::Positive ? " +" : " -";
  return s;
}

ActionElementMap* ControllerMap::GetElementMap(int elementMapId) const {
  for (auto& m : maps_)
    if (m->id == elementMapId) return m.get();
  return nullptr;
}

// skipDisabled looks at the binding's own flag; whether the whole map is enabled is left to the
// caller.
ActionElementMap* ControllerMap::GetFirstElementMapWithAction(int actionId, bool skipDisabled) const {
  for (auto& m : maps_)
    if (m->actionId == actionId && (!skipDisabled || m->enabled)) return m.get();
  return nullptr;
}

std::vector<ActionElementMap*> ControllerMap::ElementMapsWithAction(int actionId, bool skipDisabled) const {
  std::vector<ActionElementMap*> out;
  for (auto& m : maps_)
    if (m->actionId == actionId && (!skipDisabled || m->enabled)) out.push_back(m.get());
  return out;
}

// Unlike the lookups by action, this one also returns disabled bindings.
std::vector<ActionElementMap*> ControllerMap::ElementMapsWithElement(int elementIdentifierId) const {
  std::vector<ActionElementMap*> out;
  for (auto& m : maps_)
    if (m->elementIdentifierId == elementIdentifierId) out.push_back(m.get());
  return out;
}

ActionElementMap& ControllerMap::AddElementMap(ActionElementMap m) {
  // Id 0 marks a binding without a number. With the shared counter at 7 the binding gets 7 and the
  // counter moves to 8; an id that is already set is kept without a check for duplicates.
  if (m.id == 0) m.id = next_id_ ? (*next_id_)++ : static_cast<int>(maps_.size()) + 1;
  // The owner and type are overwritten whatever the argument held, so a binding copied from a
  // template or another map belongs to this one afterwards.
  m.controllerMap = this;
  m.controllerType = controllerType;
  // Each binding has its own allocation, so pointers and references to it survive growth of the
  // vector and end when the binding is deleted.
  maps_.push_back(std::make_unique<ActionElementMap>(std::move(m)));
  return *maps_.back();
}

bool ControllerMap::DeleteElementMap(int elementMapId) {
  for (auto it = maps_.begin(); it != maps_.end(); ++it) {
    if ((*it)->id == elementMapId) {
      // Erasing destroys the binding and invalidates the iterator, hence the immediate return.
      // Pointers to it held elsewhere dangle from here on.
      maps_.erase(it);
      return true;
    }
  }
  return false;
}

// Compares addresses and does not read through m: nullptr gives false, and so does an equal copy
// of a binding.
bool ControllerMap::ContainsElementMap(const ActionElementMap* m) const {
  for (auto& p : maps_)
    if (p.get() == m) return true;
  return false;
}

// ---- bindings data ----

std::vector<MapTemplate> ParseMaps(const json& list, const std::vector<InputAction>& actions,
                                   const ElementTable& elements, std::optional<ControllerType> forced) {
  if (!list.is_array()) Fail("Input bindings expect a list of maps.", list.dump().substr(0, 80));
  std::vector<MapTemplate> out;
  for (const json& jm : list) {
    if (!jm.is_object()) Fail("Input bindings have a malformed map.", jm.dump().substr(0, 80));
    MapTemplate m;
    // A type named by the map itself wins over `forced`, which is a fallback.
    if (jm.contains("controller")) {
      std::string c = Str(jm, "controller");
      auto t = ControllerTypeFromName(c);
      if (!t) Fail("Input bindings name an unknown controller type.", c);
      m.type = *t;
    } else if (forced) {
      m.type = *forced;
    } else {
      Fail("Input bindings have a map without a controller type.", jm.dump().substr(0, 80));
    }
    m.category = Str(jm, "category", "Default");
    m.layout = Str(jm, "layout", "Default");
    m.enabled = Bool(jm, "enabled", true);
    if (!jm.contains("bindings") || !jm["bindings"].is_array())
      Fail("Input bindings have a map without a list of bindings.", m.category);
    for (const json& jb : jm["bindings"]) {
      if (!jb.is_object()) Fail("Input bindings have a malformed binding.", jb.dump());
      std::string aname = Str(jb, "action");
      auto ait =
          std::find_if(actions.begin(), actions.end(), [&](const InputAction& a) { return a.name == aname; });
      if (ait == actions.end()) Fail("Input bindings name an unknown action.", aname);
      std::string ename = Str(jb, "element");
      // The name is looked up within the map's type, so the map's controller must be settled
      // before its bindings are read.
      const ElementIdentifier* el = elements.FindByName(m.type, ename);
      if (!el)
        Fail("Input bindings name an unknown " + std::string(ControllerTypeName(m.type)) + " element.",
             ename);
      ActionElementMap b;
      // The id comes from the current action list and is not read from the binding. Saved bindings
      // therefore survive a renumbering of actions, but not a renaming.
      b.actionId = ait->id;
      b.actionName = ait->name;
      b.controllerType = m.type;
      b.elementType = el->type;
      b.elementIdentifierId = el->id;
      b.elementIdentifierName = el->name;
      std::string pole = Str(jb, "pole", "positive");
      if (pole == "positive")
        b.axisContribution = Pole::Positive;
      else if (pole == "negative")
        b.axisContribution = Pole::Negative;
      else
        Fail("Input bindings name an unknown pole.", pole);
      std::string range = Str(jb, "range", "full");
      if (range == "full")
        b.axisRange = AxisRange::Full;
      else if (range == "positive")
        b.axisRange = AxisRange::Positive;
      else if (range == "negative")
        b.axisRange = AxisRange::Negative;
      else
        Fail("Input bindings name an unknown axis range.", range);
      // An explicit "full" on a button passes, as it equals the default.
      if (el->type == ElementType::Button && b.axisRange != AxisRange::Full)
        Fail("Input bindings give an axis range to a button.", ename);
      b.invert = Bool(jb, "invert", false);
      b.isProtected = Bool(jb, "protected", false);
      b.enabled = Bool(jb, "enabled", true);
      // An axis action shows the text of the half this binding drives. The text is derived again
      // at each parse and is not part of the saved form.
      if (ait->type == InputActionType::Axis)
        b.actionDescriptiveName = b.axisContribution == Pole::Positive ? ait->positiveDescriptiveName
                                                                       : ait->negativeDescriptiveName;
      else
        b.actionDescriptiveName = ait->descriptiveName;
      m.bindings.push_back(std::move(b));
    }
    out.push_back(std::move(m));
  }
  return out;
}

BindingSet ParseBindings(std::string_view text, const ElementTable& elements) {
  json j;
  try {
    j = json::parse(text);
  } catch (const std::exception& e) {
    Fail("Input bindings are not valid JSON.", e.what());
  }
  if (!j.is_object()) Fail("Input bindings must be an object.", j.dump().substr(0, 80));
  BindingSet set;
  if (j.contains("settings")) {
    const json& s = j["settings"];
    if (!s.is_object()) Fail("Input bindings have malformed settings.", s.dump());
    auto num = [&](const char* key, float def) {
      if (!s.contains(key)) return def;
      if (!s[key].is_number())
        Fail(std::string("Input settings expect a number for \"") + key + "\".", s.dump());
      float v = s[key].get<float>();
      // The range is tested after conversion to float: 0 passes, 1 fails, and 0.99999999 fails too
      // because it rounds to 1.
      if (!(v >= 0 && v < 1)) Fail(std::string("Input setting out of range: ") + key + ".", s[key].dump());
      return v;
    };
    set.settings.dead_zone = num("dead_zone", set.settings.dead_zone);
    set.settings.button_threshold = num("button_threshold", set.settings.button_threshold);
    set.settings.auto_assign_joysticks = Bool(s, "auto_assign_joysticks", set.settings.auto_assign_joysticks);
    // num lets 0 through, which suits a dead zone. A threshold of 0 would make an element at rest
    // count as pressed, so it is refused separately.
    if (set.settings.button_threshold <= 0) Fail("Input setting out of range: button_threshold.", "0");
  }
  if (!j.contains("actions") || !j["actions"].is_array())
    Fail("Input bindings lack the list of actions.", "actions");
  std::set<int> ids;
  std::set<std::string> names;
  for (const json& ja : j["actions"]) {
    if (!ja.is_object() || !ja.contains("id") || !ja["id"].is_number_integer())
      Fail("Input bindings have a malformed action.", ja.dump());
    InputAction a;
    a.name = Str(ja, "name");
    if (a.name.empty()) Fail("Input bindings have a malformed action.", ja.dump());
    a.id = IntOf(ja["id"], "The \"id\" of action \"" + a.name + "\"");
    std::string type = Str(ja, "type", "button");
    if (type == "button")
      a.type = InputActionType::Button;
    else if (type == "axis")
      a.type = InputActionType::Axis;
    else
      Fail("Input bindings name an unknown action type.", type);
    // These three lines depend on their order, each falling back on an earlier one. An action
    // "Move" with just "positive": "Right" gets "Move" as its general and negative text and
    // "Right" as its positive one.
    a.descriptiveName = Str(ja, "descriptive", a.name);
    a.positiveDescriptiveName = Str(ja, "positive", a.descriptiveName);
    a.negativeDescriptiveName = Str(ja, "negative", a.descriptiveName);
    if (!ids.insert(a.id).second || !names.insert(a.name).second)
      Fail("Input bindings define an action twice.", a.name);
    set.actions.push_back(std::move(a));
  }
  if (!j.contains("maps")) Fail("Input bindings lack the list of maps.", "maps");
  // Without a forced type, every map here must name its controller.
  set.maps = ParseMaps(j["maps"], set.actions, elements, std::nullopt);
  return set;
}

std::vector<MapTemplate> TemplatesOf(const std::vector<ControllerMap*>& maps) {
  std::vector<MapTemplate> out;
  for (const ControllerMap* m : maps) {
    MapTemplate t;
    t.type = m->controllerType;
    t.category = m->categoryName;
    t.layout = m->layoutName;
    t.enabled = m->enabled;
    for (auto& b : m->AllMaps()) {
      ActionElementMap copy = *b;
      // The id is cleared because AddElementMap keeps a nonzero one, and a binding built from this
      // template would then reuse the number of the live one. The owner pointer is cleared because
      // the template may outlive the map.
      copy.id = 0;
      copy.controllerMap = nullptr;
      t.bindings.push_back(std::move(copy));
    }
    out.push_back(std::move(t));
  }
  return out;
}

// Binding members at their default are left out, so the defaults in ParseMaps are part of the
// format: change one there and saved bindings change meaning. For example, a missing "pole" is
// read back as positive.
json MapsToJson(const std::vector<MapTemplate>& maps) {
  json list = json::array();
  for (const MapTemplate& m : maps) {
    json jm = json::object();
    jm["controller"] = std::string(ControllerTypeName(m.type));
    jm["category"] = m.category;
    jm["layout"] = m.layout;
    jm["enabled"] = m.enabled;
    json bl = json::array();
    for (const ActionElementMap& b : m.bindings) {
      json jb = json::object();
      jb["action"] = b.actionName;
      jb["element"] = b.elementIdentifierName;
      if (b.axisContribution == Pole::Negative) jb["pole"] = "negative";
      if (b.axisRange != AxisRange::Full)
        jb["range"] = b.axisRange == AxisRange::Positive ? "positive" : "negative";
      if (b.invert) jb["invert"] = true;
      if (b.isProtected) jb["protected"] = true;
      if (!b.enabled) jb["enabled"] = false;
      bl.push_back(std::move(jb));
    }
    // Written even when empty, since ParseMaps refuses a map without the list.
    jm["bindings"] = std::move(bl);
    list.push_back(std::move(jm));
  }
  return list;
}

}  // namespace eng
