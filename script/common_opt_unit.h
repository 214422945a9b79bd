#pragma once
// A button for one line of the options menu: its text, its highlight image, its option key and the
// director it belongs to. A click is handled as a plain button click. Nothing in the game creates
// one; scene data may place them.
#include <string>

#include "engine/ui/selectable.h"

namespace eng {
class RichText;
class Image;
}  // namespace eng
class DirectorLogic;

class CommonOPTUnit : public eng::Button {
 public:
  eng::RichText* optValue = nullptr;
  eng::Image* seleteImg = nullptr;
  std::string optUnitKey;
  DirectorLogic* controller = nullptr;

  void InitOptUnit(const std::string& unitKey, DirectorLogic* controLogic) {
    optUnitKey = unitKey;
    controller = controLogic;
  }
  std::string TypeName() const override { return "CommonOPTUnit"; }
};
