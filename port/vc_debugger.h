#pragma once
// A live view of the on-screen controller: per role, or per on-screen button, an image that is red
// the frame it is pressed, green while held and white otherwise, and the two sticks' values.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace eng {
class Image;
class RichText;
}  // namespace eng
class ButtonExt;
class VirtualController;
enum class KeyRole : int;

class VCDebugger : public eng::Component {
 public:
  VirtualController* vc = nullptr;  // none: the director's controller at start
  eng::Object* physicalCheckView = nullptr;
  std::vector<eng::Image*> physicalButtonImages;
  // The on-screen buttons, by position: image i shows button i. Left empty, the view takes every
  // push button of the controller at start, in the controller's order. Without images given, one
  // is made for each button under `physicalCheckView` (by `buttonImageTemplate` when set, else a
  // bare image); an image beyond the buttons is hidden.
  std::vector<ButtonExt*> buttonExts;
  using ImageTemplate = std::function<eng::Image*(eng::Object* parent, int index, const ButtonExt& button)>;
  ImageTemplate buttonImageTemplate;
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
