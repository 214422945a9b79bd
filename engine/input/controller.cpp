/*
 * Answers what a keyboard, mouse or pad element is doing in the current frame and looks up the
 * maps a controller owns. Values come from InputDevices and limits from the input settings, both
 * reached through input_. GetElementValue brings every element to a number, and the held test
 * builds on it; the down and up tests ask the devices for edges instead. Results change only when
 * the devices advance to a new frame.
 */
#include "engine/input/controller.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"

namespace eng {

namespace {
// Pointer movement in pixels per frame that reads as a full mouse axis.
constexpr float kMouseAxisPerPixel = 0.1f;
}  // namespace

Controller::Controller(Input& input, ControllerType type, int id, std::string name)
    : input_(input), type_(type), id_(id), name_(std::move(name)) {}

bool Controller::IsUnknownHardware() const {
  if (type_ != ControllerType::Joystick) return false;
  // An empty guid skips the loop and counts as unknown, as does one of only zeros, dashes and
  // braces. A single other character makes the hardware known.
  for (char ch : guid_)
    if (ch != '0' && ch != '-' && ch != '{' && ch != '}') return false;
  return true;
}

std::string Controller::hardwareIdentifier() const {
  if (type_ != ControllerType::Joystick) return std::string(ControllerTypeName(type_));
  // The prefix keeps names and guids apart as keys: an unknown pad called Pad gives "name:Pad".
  return IsUnknownHardware() ? "name:" + name_ : "guid:" + guid_;
}

const std::vector<ElementIdentifier>& Controller::elementIdentifiers() const {
  return input_.elements().Of(type_);
}

const ElementIdentifier* Controller::GetElementIdentifierByName(std::string_view name) const {
  return input_.elements().FindByName(type_, name);
}

std::vector<ControllerMap*> Controller::maps() const {
  std::vector<ControllerMap*> out;
  // The pointers stay owned by maps_ and dangle once Input::InstallMaps replaces the maps.
  for (auto& m : maps_) out.push_back(m.get());
  return out;
}

ControllerMap* Controller::GetMap(std::string_view category, std::string_view layout) const {
  for (auto& m : maps_)
    if (m->categoryName == category && m->layoutName == layout) return m.get();
  return nullptr;
}

void Controller::SetMapsEnabled(bool on, std::string_view category, std::string_view layout) {
  // An empty layout matches every layout, but an empty category is compared like any other name.
  for (auto& m : maps_)
    if (m->categoryName == category && (layout.empty() || m->layoutName == layout)) m->enabled = on;
}

float Controller::GetElementValue(const ElementIdentifier& el) const {
  const InputDevices& d = input_.devices();
  switch (type_) {
    case ControllerType::Keyboard:
      return d.GetKey(el.key) ? 1.f : 0.f;
    case ControllerType::Mouse:
      if (el.type == ElementType::Button) return d.GetMouseButton(el.mouse_button) ? 1.f : 0.f;
      switch (el.mouse_axis) {
        case MouseAxis::X:
          // A movement of 4 pixels in the frame gives 0.4; 10 pixels or more give the full 1.
          return std::clamp(d.pointerDelta().x * kMouseAxisPerPixel, -1.f, 1.f);
        case MouseAxis::Y:
          return std::clamp(d.pointerDelta().y * kMouseAxisPerPixel, -1.f, 1.f);
        case MouseAxis::Wheel:
          return std::clamp(d.scrollDelta().y, -1.f, 1.f);
      }
      return 0;
    case ControllerType::Joystick: {
      if (!connected_) return 0;
      if (el.type == ElementType::Button) return d.PadButtonHeld(id_, el.pad_button) ? 1.f : 0.f;
      float v = d.PadAxisValue(id_, el.pad_axis);
      // Values outside the dead zone are not rescaled: with a dead zone of 0.2, 0.19 becomes 0 and
      // 0.25 stays 0.25.
      return std::fabs(v) < input_.settings().dead_zone ? 0.f : v;
    }
  }
  return 0;
}

bool Controller::GetElementHeld(const ElementIdentifier& el) const {
  // The magnitude is compared, so an axis pushed far enough either way is held.
  return std::fabs(GetElementValue(el)) >= input_.settings().button_threshold;
}

bool Controller::GetElementDown(const ElementIdentifier& el) const {
  const InputDevices& d = input_.devices();
  if (el.type == ElementType::Button) {
    switch (type_) {
      case ControllerType::Keyboard:
        return d.GetKeyDown(el.key);
      case ControllerType::Mouse:
        return d.GetMouseButtonDown(el.mouse_button);
      case ControllerType::Joystick:
        return connected_ && d.PadButtonDown(id_, el.pad_button);
    }
    return false;
  }
  // Mouse axes report neither down nor up; only pad axes have a previous value to compare with.
  if (type_ != ControllerType::Joystick || !connected_) return false;
  float t = input_.settings().button_threshold;
  // With a threshold of 0.5, going from 0.3 to 0.7 is a down, while 0.7 to 0.8 is not.
  return std::fabs(d.PadAxisValue(id_, el.pad_axis)) >= t &&
         std::fabs(d.PadAxisPrevious(id_, el.pad_axis)) < t;
}

bool Controller::GetElementUp(const ElementIdentifier& el) const {
  const InputDevices& d = input_.devices();
  if (el.type == ElementType::Button) {
    switch (type_) {
      case ControllerType::Keyboard:
        return d.GetKeyUp(el.key);
      case ControllerType::Mouse:
        return d.GetMouseButtonUp(el.mouse_button);
      case ControllerType::Joystick:
        // connected_ is not asked here, unlike in GetElementDown: a disconnect releases the pad's
        // buttons, and that release still shows as up in the next frame.
        return d.PadButtonUp(id_, el.pad_button);
    }
    return false;
  }
  if (type_ != ControllerType::Joystick) return false;
  float t = input_.settings().button_threshold;
  return std::fabs(d.PadAxisValue(id_, el.pad_axis)) < t &&
         std::fabs(d.PadAxisPrevious(id_, el.pad_axis)) >= t;
}

bool Controller::GetAnyButtonDown() const {
  for (auto& el : elementIdentifiers())
    if (el.type == ElementType::Button && GetElementDown(el)) return true;
  return false;
}

bool Controller::GetAnyButton() const {
  for (auto& el : elementIdentifiers())
    if (el.type == ElementType::Button && GetElementHeld(el)) return true;
  return false;
}

}  // namespace eng
