#pragma once
// One entry of the marker icon chooser: a button standing for an icon id (scene data). When it becomes
// active it binds its button to report its id through `OnClick` and shows the icon of its id when the
// icon table has one.
#include <functional>

#include "engine/core/object.h"

namespace eng {
class Button;
class Image;
}  // namespace eng

class MapTip_PointBtn : public eng::Component {
 public:
  eng::Button* Btn = nullptr;
  eng::Image* Image = nullptr;
  int Id = 1;
  std::function<void(int id)> OnClick;

  void OnEnable() override;
  // What a press of the button does.
  void Press() {
    if (OnClick) OnClick(Id);
  }

 private:
  int _listener = 0;
};
