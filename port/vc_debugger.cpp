/*
 * Paints the controller's state onto images each frame, either by game role or by on-screen
 * button, with `checkKeyRole` choosing which. Start fills in whatever the scene left unset: the
 * controller, then its button list, then one image per button. Update depends on the index
 * alignment built there, since button i is drawn on image i and role r on role image r. Role mode
 * asks the controller for a role's state, while button mode reads each button's own `State`, so
 * only role mode and the stick texts need `vc`.
 */
#include "port/vc_debugger.h"

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "core/i_control_adapter.h"
#include "core/qm2.h"
#include "core/services.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"
#include "port/virtual_controller.h"

namespace {

// Indexed by the numeric value of KeyRole, so the order must follow the enum: value 0 reads "JUMP"
// and value 29 reads "COOK_DOWN". A role inserted in the middle of the enum needs its name at the
// same position here, or every later name shifts.
constexpr std::array<std::string_view, 30> kRoleNames{"JUMP",
                                                      "CONFIRM",
                                                      "CANCEL",
                                                      "OPTIONS_MENU_DOWN",
                                                      "OPTIONS_MENU_UP",
                                                      "ATTACK",
                                                      "TOOL",
                                                      "ALT_TOOL",
                                                      "START",
                                                      "SELECT",
                                                      "DPAD_U",
                                                      "DPAD_D",
                                                      "DPAD_L",
                                                      "DPAD_R",
                                                      "SPRINT",
                                                      "CAM",
                                                      "CROUCH",
                                                      "GRAB",
                                                      "NEXT_ITEM",
                                                      "PREV_ITEM",
                                                      "UP_PRESSED",
                                                      "MAP",
                                                      "FLARE",
                                                      "WALK",
                                                      "SKIP",
                                                      "WHEEL",
                                                      "COOK_UP",
                                                      "COOK_LEFT",
                                                      "COOK_RIGHT",
                                                      "COOK_DOWN"};

constexpr eng::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kWhite{1, 1, 1, 1};

// Two decimals per axis, so (0.5, -1) reads "(0.50, -1.00)". snprintf cuts the text at the
// buffer's size instead of writing past it.
std::string VecText(eng::Vec2 v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y));
  return buf;
}

}  // namespace

void VCDebugger::Start() {
  // Unassigned, the view watches the director's controller (made as the director starts).
  if (!vc && QM2::services.director_control && *QM2::services.director_control)
    vc = (*QM2::services.director_control)->vc;
  // Leaving here makes no images. Update still runs afterwards and does its own null checks on
  // `vc`.
  if (!vc) {
    eng::Log::Warning("VCDebugger : VirtualController is not assigned!", "VCDebugger");
    return;
  }
  if (buttonExts.empty()) buttonExts = vc->Buttons();
  if (physicalButtonImages.empty() && physicalCheckView) {
    for (size_t i = 0; i < buttonExts.size(); ++i) {
      if (!buttonExts[i]) {
        // The empty entry holds the place of a missing button. Without it every later image would
        // move down one index and show the wrong button.
        physicalButtonImages.push_back(nullptr);
        continue;
      }
      eng::Image* image = nullptr;
      if (buttonImageTemplate) {
        image = buttonImageTemplate(physicalCheckView, static_cast<int>(i), *buttonExts[i]);
        if (!image) throw std::runtime_error("VCDebugger: the button image template made no image");
      } else {
        eng::Object* o = eng::Engine::Get().CreateObject("Button", &physicalCheckView->transform());
        image = o->AddComponent<eng::Image>();
      }
      physicalButtonImages.push_back(image);
    }
  }
  // With 5 images given for 3 buttons, images 3 and 4 are hidden, as Update would never colour
  // them.
  for (size_t i = buttonExts.size(); i < physicalButtonImages.size(); ++i)
    if (physicalButtonImages[i]) physicalButtonImages[i]->object()->SetActive(false);
}

std::string_view VCDebugger::RoleName(KeyRole role) {
  // A negative role turns into a huge size_t, so this one comparison catches values below and
  // above the table.
  const auto i = static_cast<size_t>(role);
  return i < kRoleNames.size() ? kRoleNames[i] : std::string_view("NONE");
}

void VCDebugger::Update() {
  if (checkKeyRole) {
    if (vc) {
      for (int r = 0; r <= static_cast<int>(KeyRole::COOK_DOWN); ++r) {
        const KeyRole role = static_cast<KeyRole>(r);
        eng::Color c = kWhite;
        if (vc->GetButtonState(role, ButtonState::Pressed)) {
          c = kRed;
          eng::Log::Info("Pressed -> " + std::string(RoleName(role)), "VCDebugger");
        } else if (vc->GetButtonState(role, ButtonState::Held)) {
          c = kGreen;
        }
        // Tested only after the state was read, so a role without an image still logs its presses.
        if (static_cast<size_t>(r) < keyRoleImages.size() && keyRoleImages[static_cast<size_t>(r)])
          keyRoleImages[static_cast<size_t>(r)]->SetColor(c);
      }
    }
  } else {
    for (size_t i = 0; i < buttonExts.size(); ++i) {
      // Unlike a role, a button without an image is skipped entirely, its log line included.
      if (!buttonExts[i] || i >= physicalButtonImages.size() || !physicalButtonImages[i]) continue;
      switch (buttonExts[i]->State) {
        case ButtonState::None:
          physicalButtonImages[i]->SetColor(kWhite);
          break;
        case ButtonState::Pressed:
          physicalButtonImages[i]->SetColor(kRed);
          eng::Log::Info("Pressed -> " + std::to_string(i), "VCDebugger");
          break;
        case ButtonState::Held:
          physicalButtonImages[i]->SetColor(kGreen);
          break;
      }
    }
  }
  if (vc) {
    if (stickValue[0]) stickValue[0]->SetText(VecText(vc->GetStickValue(Stick::Left)));
    if (stickValue[1]) stickValue[1]->SetText(VecText(vc->GetStickValue(Stick::Right)));
  }
}

void VCDebugger::SwitchPhysicalOrKeyRole() {
  // Update colours only the active mode's images, so those of the other view keep their last
  // colour until it is switched back.
  checkKeyRole = !checkKeyRole;
  if (keyRoleCheckView) keyRoleCheckView->SetActive(checkKeyRole);
  if (physicalCheckView) physicalCheckView->SetActive(!checkKeyRole);
}
