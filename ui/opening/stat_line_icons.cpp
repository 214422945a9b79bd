/*
 * Places icons from the label's laid-out text: it looks up an icon's line and that line's first
 * character, hides the sprite when there is no such visible character, and otherwise sets it to
 * the left of it.
 */
#include "ui/opening/stat_line_icons.h"

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/rich_text.h"

void StatLineIcons::Place() {
  if (!label) label = GetComponent<eng::RichText>();
  if (!label) return;
  const eng::TextInfo& info = label->textInfo();
  for (const Icon& icon : icons) {
    if (!icon.sprite) continue;
    const eng::LineInfo* line = icon.line >= 0 && icon.line < static_cast<int>(info.lineInfo.size())
                                    ? &info.lineInfo[static_cast<size_t>(icon.line)]
                                    : nullptr;
    // The index checks come before characterInfo is read; an empty line has its last index below
    // its first.
    const bool shown = line && line->lastCharacterIndex >= line->firstCharacterIndex &&
                       line->firstCharacterIndex >= 0 &&
                       line->firstCharacterIndex < static_cast<int>(info.characterInfo.size()) &&
                       info.characterInfo[static_cast<size_t>(line->firstCharacterIndex)].isVisible;
    icon.sprite->SetEnabled(shown);
    if (!shown) continue;
    const float left = info.characterInfo[static_cast<size_t>(line->firstCharacterIndex)].origin;
    // The icon is a child of the label's object: its width in the label's units.
    const float half_width =
        icon.sprite->sprite() ? icon.sprite->sprite()->size().x * icon.sprite->transform().localScale().x / 2
                              : 0.f;
    // With the character at 0, a gap of 0.35 and a half width of 0.5, the icon's centre stands at
    // x -0.85.
    icon.sprite->transform().SetLocalPosition(
        {left - gap - half_width, (line->ascender + line->descender) / 2, 0});
  }
}
