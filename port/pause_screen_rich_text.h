#pragma once
// The pause screen's text: a tap on one of its links goes to its controller (the director) with the
// link's position in the text plus 1 and the link's id. In operate mode 2 (the volume page) drags
// count as taps too, so a finger sliding along a bar keeps stepping it.
#include "core/menu_services.h"
#include "engine/core/object.h"
#include "engine/ui/events.h"

namespace eng {
class RichText;
}

class PauseScreenRichText : public eng::Component,
                            public eng::IPointerClickHandler,
                            public eng::IDragHandler {
 public:
  IRichTextClickReceiver* controller = nullptr;
  int operateMode = 0;
  // The label on the same object (taken when this wakes).
  eng::RichText* text = nullptr;

  void Awake() override;
  void OnPointerClick(eng::PointerEventData& e) override;
  void OnDrag(eng::PointerEventData& e) override;
  // Hands the link under the screen point to the controller; false when no link is there or no
  // controller is set, or the link's id is not a number.
  bool TapAt(eng::Vec2 screen);
};
