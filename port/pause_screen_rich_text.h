#pragma once
// The pause screen's text: a tap on one of its links goes to its controller (the director) with the
// link's position in the text plus 1 and the link's id. Its operate mode says which pointer events
// count: clicks (`Click`), drags (`Drag`: the begin, every move and the end) or both (`Both`, the
// volume page, so that a finger sliding along a bar keeps stepping it).
#include "core/menu_services.h"
#include "engine/core/object.h"
#include "engine/ui/events.h"

namespace eng {
class RichText;
}

class PauseScreenRichText : public eng::Component,
                            public eng::IPointerClickHandler,
                            public eng::IBeginDragHandler,
                            public eng::IDragHandler,
                            public eng::IEndDragHandler {
 public:
  enum class Mode : int { Click = 0, Drag = 1, Both = 2 };

  IRichTextClickReceiver* controller = nullptr;
  Mode operateMode = Mode::Click;
  // The label on the same object (taken when this wakes).
  eng::RichText* text = nullptr;

  bool canClick() const { return operateMode == Mode::Click || operateMode == Mode::Both; }
  bool canDrag() const { return operateMode == Mode::Drag || operateMode == Mode::Both; }

  void Awake() override;
  // Each a tap at the pointer when its mode lets it count.
  void OnPointerClick(eng::PointerEventData& e) override;
  void OnBeginDrag(eng::PointerEventData& e) override;
  void OnDrag(eng::PointerEventData& e) override;
  void OnEndDrag(eng::PointerEventData& e) override;
  // Hands the link under the screen point to the controller; false when no link is there or no
  // controller is set, or the link's id is not a number.
  bool TapAt(eng::Vec2 screen);
};
