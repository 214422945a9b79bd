/*
 * Keeps three cached results for a label: the parsed text, the layout in the current rect and the
 * unwrapped width. Setters mark only the caches their value affects and ask for new vertices; the
 * work is done when a query such as textInfo or preferredWidth needs it. Both queries also compare
 * the metrics version and the units per point, which can change without any setter being called.
 * Measuring for other sizes or texts lays out separately and leaves the layout caches alone.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng {

// Does not mark the parse; setters whose value feeds ParseRichText set parsed_dirty_ as well.
void RichText::Changed() {
  layout_dirty_ = true;
  unwrapped_dirty_ = true;
  SetVerticesDirty();
}

void RichText::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  parsed_dirty_ = true;
  Changed();
}

std::shared_ptr<FontAsset> RichText::font() const {
  if (font_) return font_;
  if (Fonts* f = Engine::Get().FindService<Fonts>()) return f->defaultFont();
  return Engine::Get().Service<Fonts>().defaultFont();
}

void RichText::SetFont(std::shared_ptr<FontAsset> f) {
  if (f == font_) return;
  font_ = std::move(f);
  Changed();
  SetMaterialDirty();
}

void RichText::SetFontSize(float s) {
  if (s == font_size_) return;
  font_size_ = s;
  // The parser takes the font size as input, so a new size needs a new parse, not just a new
  // layout.
  parsed_dirty_ = true;
  Changed();
}

void RichText::SetAlignment(TextAnchor a) {
  if (a == alignment_) return;
  alignment_ = a;
  // The unwrapped width is left valid, as it does not depend on how lines are aligned.
  layout_dirty_ = true;
  SetVerticesDirty();
}

void RichText::SetWordWrapping(bool on) {
  if (on == wrap_) return;
  wrap_ = on;
  // preferredWidth lays out with wrapping off whatever this setting is, so its cache stays.
  layout_dirty_ = true;
  SetVerticesDirty();
}

void RichText::SetLineSpacing(float s) {
  if (s == line_spacing_) return;
  line_spacing_ = s;
  Changed();
}

void RichText::SetOutlineWidth(float w) {
  if (w == outline_width_) return;
  outline_width_ = w;
  SetVerticesDirty();
}

void RichText::SetOutlineColor(Color c) {
  if (c == outline_color_) return;
  outline_color_ = c;
  SetVerticesDirty();
}

void RichText::SetRichText(bool on) {
  if (on == rich_) return;
  rich_ = on;
  parsed_dirty_ = true;
  Changed();
}

void RichText::SetMaxVisibleCharacters(int n) {
  if (n == max_visible_chars_) return;
  max_visible_chars_ = n;
  // A finished layout only has its limits reapplied, which keeps a character-by-character reveal
  // from laying the text out again at every step. A dirty one gets the limits through Params when
  // it is remade.
  if (!layout_dirty_) ApplyRevealLimits(info_, max_visible_chars_, max_visible_words_);
  SetVerticesDirty();
}

void RichText::SetMaxVisibleWords(int n) {
  if (n == max_visible_words_) return;
  max_visible_words_ = n;
  if (!layout_dirty_) ApplyRevealLimits(info_, max_visible_chars_, max_visible_words_);
  SetVerticesDirty();
}

void RichText::SetAlpha(float a) {
  Color c = color();
  c.a = a;
  SetColor(c);
}

float RichText::unitsPerPoint() const { return rectTransform().canvas() ? 1.f : 0.1f; }

const ParsedText& RichText::Parsed() {
  if (parsed_dirty_) {
    parsed_ = ParseRichText(text_, font_size_, rich_);
    parsed_dirty_ = false;
  }
  return parsed_;
}

TextLayoutParams RichText::Params(Rect box, bool wrap) const {
  TextLayoutParams p;
  p.box = box;
  p.alignment = alignment_;
  p.wrap = wrap;
  p.fontSize = font_size_;
  p.unitsPerPoint = unitsPerPoint();
  p.lineSpacing = line_spacing_;
  p.color = color();
  // Only a raw pointer goes into the params, so the font must be kept alive elsewhere while they
  // are in use.
  p.font = font().get();
  p.metrics = &Engine::Get().Service<UISystem>().fontMetrics();
  p.maxVisibleCharacters = max_visible_chars_;
  p.maxVisibleWords = max_visible_words_;
  return p;
}

const TextInfo& RichText::textInfo() {
  UISystem& ui = Engine::Get().Service<UISystem>();
  Rect box = rectTransform().rect();
  float upp = unitsPerPoint();
  // The whole box is compared, not just its size, so a pivot change that moves the rect also
  // remakes the layout.
  if (layout_dirty_ || !(box == layout_box_) || layout_metrics_version_ != ui.metricsVersion() ||
      upp != layout_upp_) {
    TextLayoutParams p = Params(box, wrap_);
    info_ = LayoutText(Parsed(), p);
    layout_box_ = box;
    layout_upp_ = upp;
    layout_color_ = p.color;
    layout_metrics_version_ = ui.metricsVersion();
    layout_dirty_ = false;
    // Reported only when a layout is made, not on each query.
    if (!info_.missingCharacters.empty()) ui.ReportMissingCharacters(p.font, info_.missingCharacters);
  } else if (!(color() == layout_color_)) {
    // The characters carry the text colour (tag colours keep their own, under the text's alpha).
    Color c = color();
    // Not reparsed here: the setters that mark the parse also mark the layout, which would have
    // taken the branch above.
    const ParsedText& pt = Parsed();
    for (size_t i = 0; i < info_.characterInfo.size() && i < pt.characters.size(); ++i) {
      const ParsedCharacter& pc = pt.characters[i];
      info_.characterInfo[i].color =
          pc.hasTagColor ? Color(pc.tagColor.r, pc.tagColor.g, pc.tagColor.b, std::min(pc.tagColor.a, c.a))
                         : c;
    }
    layout_color_ = c;
  }
  return info_;
}

void RichText::ForceMeshUpdate() {
  layout_dirty_ = true;
  // Repeats the layout even if nothing changed, but reuses a valid parse.
  textInfo();
}

TextInfo RichText::LayoutFor(std::string_view text, Rect box, bool wrap) {
  // Uses the label's current settings with a foreign text, parsed afresh on each call.
  TextLayoutParams p = Params(box, wrap);
  return LayoutText(ParseRichText(text, font_size_, rich_), p);
}

float RichText::preferredWidth() {
  UISystem& ui = Engine::Get().Service<UISystem>();
  if (unwrapped_dirty_ || unwrapped_metrics_version_ != ui.metricsVersion() ||
      unwrapped_upp_ != unitsPerPoint()) {
    // The empty box carries no width limit here because wrapping is off.
    TextLayoutParams p = Params(Rect{0, 0, 0, 0}, false);
    unwrapped_width_ = LayoutText(Parsed(), p).width;
    unwrapped_upp_ = p.unitsPerPoint;
    unwrapped_metrics_version_ = ui.metricsVersion();
    unwrapped_dirty_ = false;
  }
  return unwrapped_width_;
}

// Depends on the current rect, since the lines are wrapped at its width.
float RichText::preferredHeight() { return textInfo().height; }

Vec2 RichText::GetPreferredValues() { return {preferredWidth(), preferredHeight()}; }

Vec2 RichText::GetPreferredValues(float width, float height) {
  // Not cached, so calling this every frame costs a full layout each time.
  TextLayoutParams p = Params(Rect{0, 0, width, height}, wrap_);
  TextInfo t = LayoutText(Parsed(), p);
  return {t.width, t.height};
}

Vec2 RichText::GetPreferredValues(std::string_view text, float width, float height) {
  TextInfo t = LayoutFor(text, Rect{0, 0, width, height}, wrap_);
  return {t.width, t.height};
}

int RichText::FindIntersectingLink(Vec2 screen) {
  return FindIntersectingLink(screen, rectTransform().screenCamera());
}

int RichText::FindIntersectingLink(Vec2 screen, const Camera2D* camera) {
  // Brings the layout up to date before its indices and positions are used.
  const TextInfo& ti = textInfo();
  Vec2 local;
  RectTransform::ScreenPointToLocalPointInRectangle(rectTransform(), screen, camera, &local);
  for (size_t li = 0; li < ti.linkInfo.size(); ++li) {
    const LinkInfo& link = ti.linkInfo[li];
    int end = link.linkTextfirstCharacterIndex + link.linkTextLength;
    for (int i = link.linkTextfirstCharacterIndex; i < end && i < ti.characterCount; ++i) {
      const CharacterInfo& ci = ti.characterInfo[static_cast<size_t>(i)];
      const LineInfo& line = ti.lineInfo[static_cast<size_t>(ci.lineNumber)];
      // Testing each character against its own line means a link wrapped over two lines is hit on
      // its characters only, not in the empty space a common box would include. Horizontally the
      // span runs from origin to advance, so the gaps between letters count as well.
      if (local.x >= ci.origin && local.x <= ci.xAdvance && local.y >= line.descender &&
          local.y <= line.ascender)
        return static_cast<int>(li);
    }
  }
  return -1;
}

}  // namespace eng
