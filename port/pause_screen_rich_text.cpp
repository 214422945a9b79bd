/*
 * Turns clicks and drags on the text into link calls to the controller; every pointer event that
 * the mode admits ends in TapAt.
 */
#include "port/pause_screen_rich_text.h"

#include <string>

#include "engine/ui/rich_text.h"

void PauseScreenRichText::Awake() {
  // A label assigned beforehand is kept.
  if (!text) text = object()->GetComponent<eng::RichText>();
}

void PauseScreenRichText::OnPointerClick(eng::PointerEventData& e) {
  if (canClick()) TapAt(e.position);
}

void PauseScreenRichText::OnBeginDrag(eng::PointerEventData& e) {
  if (canDrag()) TapAt(e.position);
}

void PauseScreenRichText::OnDrag(eng::PointerEventData& e) {
  if (canDrag()) TapAt(e.position);
}

void PauseScreenRichText::OnEndDrag(eng::PointerEventData& e) {
  if (canDrag()) TapAt(e.position);
}

bool PauseScreenRichText::TapAt(eng::Vec2 screen) {
  if (!controller || !text) return false;
  const int index = text->FindIntersectingLink(screen);
  if (index < 0) return false;
  const std::string& id = text->textInfo().linkInfo.at(static_cast<size_t>(index)).GetLinkID();
  int link_id = 0;
  try {
    // Reads the leading number, so "12ab" gives 12. It throws when there are no digits or the
    // number does not fit an int, and the tap then counts as missed.
    link_id = std::stoi(id);
  } catch (const std::exception&) {
    return false;
  }
  controller->OnPointerRichTextClick(index + 1, link_id);
  return true;
}
