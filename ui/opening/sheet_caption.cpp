/*
 * Keeps a label's text equal to its key's entry in DB::TRANSLATE_map: Attach ties label and key
 * together and writes at once, and later refreshes compare before they write.
 */
#include "ui/opening/sheet_caption.h"

#include <utility>

#include "core/db.h"
#include "engine/core/log.h"
#include "engine/ui/rich_text.h"

SheetCaption* SheetCaption::Attach(eng::Object* o, eng::RichText* label, std::string key) {
  auto* caption = o->AddComponent<SheetCaption>();
  caption->label = label;
  caption->key = std::move(key);
  caption->Refresh();
  return caption;
}

void SheetCaption::Refresh() {
  if (!label) label = GetComponent<eng::RichText>();
  if (key.empty() || !label || DB::TRANSLATE_map.empty()) return;  // not given its key yet
  const auto it = DB::TRANSLATE_map.find(key);
  if (it == DB::TRANSLATE_map.end()) {
    if (!_reported)
      eng::Log::Error("A caption's key has no text in the language sheet. Culprit: " + key, "SheetCaption");
    _reported = true;
    return;
  }
  // Cleared on a hit, so a key that goes missing again later is logged again.
  _reported = false;
  if (label->text() != it->second) label->SetText(it->second);
}
