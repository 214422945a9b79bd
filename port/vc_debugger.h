#pragma once
// A live view of the on-screen controller: per role (or per physical button) an image that turns
// red while pressed and green while held, and the two sticks' values.
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace eng {
class Image;
class RichText;
}  // namespace eng
class VirtualButton;
class VirtualController;

class VCDebugger : public eng::Component {
 public:
  VirtualController* vc = nullptr;  // none: the director's controller at start
  eng::Object* physicalCheckView = nullptr;
  std::vector<eng::Image*> physicalButtonImages;
  std::vector<VirtualButton*> buttonExts;  // the physical buttons, by position
  eng::Object* keyRoleCheckView = nullptr;
  std::vector<eng::Image*> keyRoleImages;  // indexed by KeyRole
  eng::RichText* stickValue[2] = {nullptr, nullptr};  // left, right
  bool checkKeyRole = false;

  void Start() override;
  void Update() override;
  void SwitchPhysicalOrKeyRole();

  std::string TypeName() const override { return "VCDebugger"; }
};
