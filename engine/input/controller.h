#pragma once
// A controller of the input map: the keyboard, the mouse, or one game pad (joystick), with its
// element identifiers and its own controller maps.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/maps.h"

namespace eng {

class Input;

class Controller {
 public:
  Controller(Input& input, ControllerType type, int id, std::string name);
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  int id() const { return id_; }
  ControllerType type() const { return type_; }
  const std::string& name() const { return name_; }
  // The pad's hardware type as the device reports it; empty (or all zeros) for hardware that the
  // input data does not know. Keyboard and mouse answer "".
  const std::string& hardwareTypeGuid() const { return guid_; }
  bool IsUnknownHardware() const;
  // Key of this controller's saved bindings: the hardware type, else the name.
  std::string hardwareIdentifier() const;
  bool isConnected() const { return connected_; }
  // A disabled controller gives no input and is never the last active one.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }
  // Joysticks: the pad slot the device uses; -1 for keyboard and mouse.
  int pad() const { return type_ == ControllerType::Joystick ? id_ : -1; }

  const std::vector<ElementIdentifier>& elementIdentifiers() const;
  const ElementIdentifier* GetElementIdentifierByName(std::string_view name) const;

  std::vector<ControllerMap*> maps() const;
  ControllerMap* GetMap(std::string_view category, std::string_view layout) const;
  // Turns every map of the category (and of the layout, when one is given) on or off.
  void SetMapsEnabled(bool on, std::string_view category, std::string_view layout = "");

  // Element state of the current frame. Axis values are dead-zoned for pads.
  float GetElementValue(const ElementIdentifier& el) const;
  bool GetElementHeld(const ElementIdentifier& el) const;
  bool GetElementDown(const ElementIdentifier& el) const;  // buttons: went down; axes: crossed the threshold
  bool GetElementUp(const ElementIdentifier& el) const;
  bool GetAnyButtonDown() const;
  bool GetAnyButton() const;

 private:
  friend class Input;
  friend class InputPlayer;
  Input& input_;
  ControllerType type_;
  int id_;
  std::string name_;
  std::string guid_;
  bool connected_ = true;
  bool enabled_ = true;
  uint64_t activity_ = 0;  // stamp of the last activity (0 = never active)
  std::vector<std::unique_ptr<ControllerMap>> maps_;
};

}  // namespace eng
