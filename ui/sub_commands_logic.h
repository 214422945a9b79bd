#pragma once
// The sub-command panel (QM2::sub_commands): the hint line of the tool in use. Its hints are added
// with the HUD; here: its label, whose font follows the language.
#include "core/menu_services.h"
#include "core/qm2.h"
#include "engine/core/object.h"

class SubCommandsLogic : public eng::Component {
 public:
  eng::RichText* text = nullptr;
  void Awake() override {
    QM2::sub_commands = this;
    MenuServices::sub_command_text = &text;
  }
  void OnDestroy() override {
    if (QM2::sub_commands == this) QM2::sub_commands = nullptr;
    if (MenuServices::sub_command_text == &text) MenuServices::sub_command_text = nullptr;
  }
};
