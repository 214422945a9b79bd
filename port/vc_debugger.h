#pragma once
// A live view of the on-screen controller: per role (or per physical button) an image that turns
// red while pressed and green while held, and the two sticks' values.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace eng {
class Image;
class RichText;
}  // namespace eng
class VirtualButton;
class VirtualController;
enum class KeyRole : int;

class VCDebugger : public eng::Component {
 public:
  VirtualController* vc = nullptr;  // none: the director's controller at start
  eng::Object* physicalCheckView = nullptr;
  std::vector<eng::Image*> physicalButtonImages;
  // The physical buttons, by position. Left empty, the view takes the controller's at start: with
  // images given, the button of role i for image i (an image whose role has no one button is
  // hidden); without, one new image for each button the controller has.
  std::vector<VirtualButton*> buttonExts;
  eng::Object* keyRoleCheckView = nullptr;
  std::vector<eng::Image*> keyRoleImages;             // indexed by KeyRole
  eng::RichText* stickValue[2] = {nullptr, nullptr};  // left, right
  bool checkKeyRole = false;

  void Start() override;
  void Update() override;
  void SwitchPhysicalOrKeyRole();
  // The role's name as the log shows it ("JUMP" ... "COOK_DOWN").
  static std::string_view RoleName(KeyRole role);

  std::string TypeName() const override { return "VCDebugger"; }
};
