// What the on-screen controller asks of the director: the bubbles' state and the options texts
// the pad layout editor hides and shows again.
#include "engine/ui/rich_text.h"
#include "script/dialoguer_logic.h"
#include "script/director_logic.h"

bool DirectorLogic::IsShowDialog() const {
  for (DialoguerLogic* d : dialoguers)
    if (d && d->IsShowDialog()) return true;
  return false;
}

bool DirectorLogic::SceneBubbleShown() const { return curr_dialoguer && curr_dialoguer->_is_visible; }

void DirectorLogic::ShowOptionTexts(bool title) {
  if (options_text) options_text->SetEnabled(true);
  if (title && title_text) title_text->SetEnabled(true);
}
