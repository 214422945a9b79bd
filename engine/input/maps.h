#pragma once
// The input map: element identifiers of each controller type (data/engine/input_elements.json),
// named actions, and the controller maps that bind elements to actions
// (data/engine/input_bindings.json; the user's own bindings are stored in the preferences).
//
// Bad data throws std::runtime_error with a message that ends in "Culprit: " and the value.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/keys.h"

namespace eng {

class Controller;
class ControllerMap;

enum class ControllerType : int { Keyboard = 0, Mouse = 1, Joystick = 2 };
std::string_view ControllerTypeName(ControllerType t);  // "keyboard", "mouse", "joystick"
std::optional<ControllerType> ControllerTypeFromName(std::string_view name);

enum class ElementType { Button, Axis };
enum class MouseAxis { X, Y, Wheel };

// One input element of a controller type (a key, a mouse button or axis, a pad button or axis),
// with the name that bindings and prompts use ("Space", "Left Arrow", "Cross", "D-Pad Up").
struct ElementIdentifier {
  int id = 0;
  std::string name;
  ElementType type = ElementType::Button;
  Key key = Key::None;
  MouseButton mouse_button = MouseButton::Left;
  MouseAxis mouse_axis = MouseAxis::X;
  GamepadButton pad_button = GamepadButton::South;
  GamepadAxis pad_axis = GamepadAxis::LeftX;
};

class ElementTable {
 public:
  static ElementTable FromJson(std::string_view text);
  const std::vector<ElementIdentifier>& Of(ControllerType t) const { return lists_[static_cast<int>(t)]; }
  const ElementIdentifier* Find(ControllerType t, int id) const;
  const ElementIdentifier* FindByName(ControllerType t, std::string_view name) const;

 private:
  std::vector<ElementIdentifier> lists_[3];
};

enum class InputActionType { Button, Axis };

struct InputAction {
  int id = 0;
  std::string name;
  InputActionType type = InputActionType::Button;
  std::string descriptiveName;          // defaults to the name
  std::string positiveDescriptiveName;  // axes: the positive and negative halves
  std::string negativeDescriptiveName;
};

enum class AxisRange { Full, Positive, Negative };
enum class Pole { Positive, Negative };

// One binding: an element of a controller that feeds an action.
class ActionElementMap {
 public:
  int id = 0;
  int actionId = 0;
  std::string actionDescriptiveName;
  ControllerType controllerType = ControllerType::Keyboard;
  ElementType elementType = ElementType::Button;
  int elementIdentifierId = 0;
  std::string elementIdentifierName;
  AxisRange axisRange = AxisRange::Full;   // axis elements: which part of the axis counts
  Pole axisContribution = Pole::Positive;  // which way the element drives the action
  bool invert = false;
  bool enabled = true;
  bool isProtected = false;  // remapping never removes or changes it
  ControllerMap* controllerMap = nullptr;
  // "Jump: Space" / "Move Horizontally -: A" (action name, pole for axis actions, element name).
  std::string ToString() const;
  std::string actionName;  // the action's name (kept beside the id for logs and saving)
};

// The bindings of one controller in one category and layout.
class ControllerMap {
 public:
  int id = 0;
  ControllerType controllerType = ControllerType::Keyboard;
  Controller* controller = nullptr;
  std::string categoryName;
  std::string layoutName;
  bool enabled = true;

  const std::vector<std::unique_ptr<ActionElementMap>>& AllMaps() const { return maps_; }
  ActionElementMap* GetElementMap(int elementMapId) const;
  ActionElementMap* GetFirstElementMapWithAction(int actionId, bool skipDisabled = true) const;
  std::vector<ActionElementMap*> ElementMapsWithAction(int actionId, bool skipDisabled = true) const;
  std::vector<ActionElementMap*> ElementMapsWithElement(int elementIdentifierId) const;
  ActionElementMap& AddElementMap(ActionElementMap m);  // keeps m.id when set, else numbers it
  bool DeleteElementMap(int elementMapId);
  bool ContainsElementMap(const ActionElementMap* m) const;

 private:
  friend class Input;
  std::vector<std::unique_ptr<ActionElementMap>> maps_;
  int* next_id_ = nullptr;  // the input service's element-map numbering
};

// A controller map as written in data, before it belongs to a controller.
struct MapTemplate {
  ControllerType type = ControllerType::Keyboard;
  std::string category = "Default";
  std::string layout = "Default";
  bool enabled = true;
  std::vector<ActionElementMap> bindings;  // ids 0
};

struct InputSettings {
  float dead_zone = 0.2f;         // joystick axes below it read 0
  float button_threshold = 0.5f;  // an action (or axis element) counts as pressed from here
  bool auto_assign_joysticks = true;
};

struct BindingSet {
  InputSettings settings;
  std::vector<InputAction> actions;
  std::vector<MapTemplate> maps;
};

// Parses the bindings file (settings, actions, maps).
BindingSet ParseBindings(std::string_view text, const ElementTable& elements);
// Parses a list of maps; `forced` sets the controller type of maps that name none.
std::vector<MapTemplate> ParseMaps(const nlohmann::json& list, const std::vector<InputAction>& actions,
                                   const ElementTable& elements, std::optional<ControllerType> forced);
// Writes maps in the same form ParseMaps reads.
nlohmann::json MapsToJson(const std::vector<MapTemplate>& maps);
// The maps of a controller as templates (binding ids dropped).
std::vector<MapTemplate> TemplatesOf(const std::vector<ControllerMap*>& maps);

}  // namespace eng
