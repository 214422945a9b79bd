#pragma once
// The rich-text label: a Graphic that lays its text out in its rect (see text_layout.h for the
// tags and the layout rules).
//
// Measuring: characterCount counts code points outside tags (a sprite counts one); the layout is
// made in the current rect on demand and remade whenever the text, a setting, the rect's size or
// the font metrics changed, so every query answers for the current state.
//   preferredWidth   the widest line with the text not wrapped (explicit breaks kept)
//   preferredHeight  the height of all lines wrapped at the rect's width
//   GetPreferredValues(w, h)  widest line and height wrapped at width w
// Sizes are points: one point is one canvas unit on a canvas and 0.1 world units for a label
// under no canvas.
// Reveal: characters with an index at or beyond maxVisibleCharacters, and characters after the
// last character of word number maxVisibleWords, are laid out but not drawn.
// Characters that neither the font nor its fallbacks hold are reported (missingCharacters, and a
// warning in the log once per font and character).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace eng {

class Camera2D;

class RichText : public Graphic {
 public:
  Kind kind() const override { return Kind::Text; }

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  // The font (nullptr: the font table's default font).
  std::shared_ptr<FontAsset> font() const;
  void SetFont(std::shared_ptr<FontAsset> f);
  float fontSize() const { return font_size_; }
  void SetFontSize(float s);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a);
  bool wordWrapping() const { return wrap_; }
  void SetWordWrapping(bool on);
  // Extra space between lines in 1/100 em of the font size.
  float lineSpacing() const { return line_spacing_; }
  void SetLineSpacing(float s);
  // Outline drawn around the glyphs (0..1 of the glyph's padding); it does not change the layout.
  float outlineWidth() const { return outline_width_; }
  void SetOutlineWidth(float w);
  Color outlineColor() const { return outline_color_; }
  void SetOutlineColor(Color c);
  // Off: tags are shown as plain text.
  bool richText() const { return rich_; }
  void SetRichText(bool on);
  int maxVisibleCharacters() const { return max_visible_chars_; }
  void SetMaxVisibleCharacters(int n);
  int maxVisibleWords() const { return max_visible_words_; }
  void SetMaxVisibleWords(int n);
  // The colour's alpha.
  float alpha() const { return color().a; }
  void SetAlpha(float a);

  // The layout in the current rect.
  const TextInfo& textInfo();
  int characterCount() { return textInfo().characterCount; }
  int lineCount() { return textInfo().lineCount; }
  int wordCount() { return textInfo().wordCount; }
  // Lays the text out now (queries do it on demand anyway).
  void ForceMeshUpdate();

  float preferredWidth();
  float preferredHeight();
  // (preferredWidth, preferredHeight).
  Vec2 GetPreferredValues();
  Vec2 GetPreferredValues(float width, float height);
  Vec2 GetPreferredValues(std::string_view text, float width, float height);

  // Index of the link under a screen point (-1 for none), through the camera the text is seen
  // with, or an explicit one (nullptr: world units are screen pixels).
  int FindIntersectingLink(Vec2 screen);
  int FindIntersectingLink(Vec2 screen, const Camera2D* camera);

  const std::vector<char32_t>& missingCharacters() { return textInfo().missingCharacters; }

  // Local units per point of font size: 1 on a canvas (a point is a canvas unit), 0.1 for a
  // label under no canvas (placed in the world, where size 10 makes lines 1.2 units high).
  float unitsPerPoint() const;

  std::string TypeName() const override { return "RichText"; }

 private:
  TextLayoutParams Params(Rect box, bool wrap) const;
  const ParsedText& Parsed();
  TextInfo LayoutFor(std::string_view text, Rect box, bool wrap);
  void Changed();

  std::string text_;
  std::shared_ptr<FontAsset> font_;
  float font_size_ = 36;
  TextAnchor alignment_ = TextAnchor::TopLeft;
  bool wrap_ = true;
  float line_spacing_ = 0;
  float outline_width_ = 0;
  Color outline_color_ = Color::Black();
  bool rich_ = true;
  int max_visible_chars_ = 99999;
  int max_visible_words_ = 99999;

  bool parsed_dirty_ = true;
  ParsedText parsed_;
  bool layout_dirty_ = true;
  Rect layout_box_{};
  Color layout_color_{};
  float layout_upp_ = 1;
  uint64_t layout_metrics_version_ = 0;
  TextInfo info_;
  bool unwrapped_dirty_ = true;
  uint64_t unwrapped_metrics_version_ = 0;
  float unwrapped_width_ = 0;
  float unwrapped_upp_ = 1;
};

}  // namespace eng
