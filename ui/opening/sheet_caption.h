#pragma once
// A label whose words come from the language sheet: the caption of a service or side button, or
// of the title's age-rating mark. It shows the text of its key in the language in force and follows
// a switch of language at once, whether or not its button is shown just then.
#include <string>

#include "engine/core/object.h"

namespace eng {
class RichText;
}  // namespace eng

class SheetCaption : public eng::Component {
 public:
  // The sheet key of the caption ("HUD_BTN_FORUM").
  std::string key;
  // The label it writes (the rich text on its own object when left empty).
  eng::RichText* label = nullptr;

  // Adds a caption to `o` that writes `label` (the rich text on `o` when null) with the text of `key`.
  static SheetCaption* Attach(eng::Object* o, eng::RichText* label, std::string key);

  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }
  // Writes the key's text when it differs from the label's. Before the sheets are read the label
  // stays as it is; a key the read sheet lacks is logged once as an error.
  void Refresh();

 private:
  bool _reported = false;
};
