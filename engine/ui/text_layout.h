#pragma once
// Rich text: parsing the inline tags and laying the characters out in a box, with no scene objects
// involved (RichText, the component, calls these).
//
// Tags (names are case-insensitive; a tag that does not parse is shown as plain text):
//   <sprite=n>                 an inline sprite of the font's sprite sheet; one character, 1 em wide
//   <color=#rgb|#rgba|#rrggbb|#rrggbbaa>, <#rrggbb> ...   colour, closed by </color> (a stack)
//   <size=n> <size=+n> <size=-n> <size=n%> <size=nem> <size=npx>   size, closed by </size>
//   <b> </b> <i> </i>          bold, italic
//   <br> and "\n"              line break; one character
//   <link="id"> (or <link=id>) ... </link>   a link; links do not nest (a new one closes the open one)
// Every code point outside tags is one character (spaces, line breaks and "\r" included); tags
// count none; a sprite counts one.
//
// Layout: characters advance by the metrics; a line wraps (when wrapping is on) before a character
// that would cross the box width, at the last whitespace of the line, or before or after an East
// Asian wide character, else before the character itself. Whitespace never wraps and trailing
// whitespace takes no width. Each line is as high as its largest character (metrics line height
// times size); `lineSpacing` adds lineSpacing/100 em of the base size between lines. A line break
// at the very end starts one more (empty) line. Sizes are points; unitsPerPoint turns them into
// the box's local units.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/font.h"

namespace eng {

enum class TextAnchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// U+FFFC stands for an inline sprite among the characters.
inline constexpr char32_t kSpriteCharacter = 0xFFFC;

struct ParsedCharacter {
  char32_t character = 0;
  bool isSprite = false;
  int spriteIndex = -1;
  bool hasTagColor = false;
  Color tagColor{};
  float size = 0;  // point size from the size tags (the base size when none)
  bool bold = false, italic = false;
  int linkIndex = -1;
};

struct ParsedLink {
  std::string id;
  int firstCharacterIndex = 0;
  int characterCount = 0;
};

struct ParsedText {
  std::vector<ParsedCharacter> characters;
  std::vector<ParsedLink> links;
  int spriteCount = 0;
};

// Parses the tags of a UTF-8 text. With rich = false every code point is a plain character.
ParsedText ParseRichText(std::string_view text, float base_size, bool rich = true);
// The text without its tags, sprites as U+FFFC (UTF-8).
std::string StripRichTextTags(std::string_view text);

struct CharacterInfo {
  char32_t character = 0;
  int index = 0;
  bool isSprite = false;
  int spriteIndex = -1;
  // Has something to draw (not whitespace or a control character).
  bool isVisible = false;
  // Within the visible-character and visible-word limits.
  bool revealed = true;
  // No font of the chain holds the character (it is drawn as a missing-glyph box).
  bool missing = false;
  const FontAsset* font = nullptr;
  int lineNumber = 0;
  int wordIndex = -1;
  int linkIndex = -1;
  float pointSize = 0;  // points (local size = points x unitsPerPoint)
  bool bold = false, italic = false;
  Color color{};
  float origin = 0;    // left edge (local x)
  float xAdvance = 0;  // right edge (local x)
  float baseLine = 0;  // local y
  // Quad in the text's local space (the rect's coordinates): from below the baseline to the top
  // of the glyph cell.
  Vec2 bottomLeft, topLeft, topRight, bottomRight;
};

struct LineInfo {
  int firstCharacterIndex = 0;
  int lastCharacterIndex = -1;  // inclusive; -1 for a line without characters
  int characterCount = 0;
  float width = 0;       // without trailing whitespace
  float lineHeight = 0;  // metrics line height x the largest size on the line
  float ascender = 0;    // local y of the line's top
  float baseline = 0;    // local y
  float descender = 0;   // local y of the line's bottom
};

struct WordInfo {
  int firstCharacterIndex = 0;
  int lastCharacterIndex = 0;
  int characterCount = 0;
};

struct LinkInfo {
  std::string linkId;
  int linkTextfirstCharacterIndex = 0;
  int linkTextLength = 0;
  const std::string& GetLinkID() const { return linkId; }
};

struct TextInfo {
  int characterCount = 0;
  int spriteCount = 0;
  int wordCount = 0;
  int lineCount = 0;
  int linkCount = 0;
  std::vector<CharacterInfo> characterInfo;
  std::vector<LineInfo> lineInfo;
  std::vector<WordInfo> wordInfo;
  std::vector<LinkInfo> linkInfo;
  // Widest line and the height of all lines, after layout.
  float width = 0;
  float height = 0;
  // Characters that neither the font nor its fallbacks hold, in order of first appearance.
  std::vector<char32_t> missingCharacters;
};

struct TextLayoutParams {
  Rect box{0, 0, 0, 0};  // local rect the text is laid out in
  TextAnchor alignment = TextAnchor::TopLeft;
  bool wrap = true;
  float fontSize = 36;  // points
  // Local units per point: 1 on a canvas, 0.1 for a label placed in the world.
  float unitsPerPoint = 1;
  float lineSpacing = 0;  // 1/100 em of the base size, added between lines
  Color color = Color::White();
  const FontAsset* font = nullptr;
  const FontMetrics* metrics = nullptr;  // nullptr: the headless metrics
  int maxVisibleCharacters = 99999;
  int maxVisibleWords = 99999;
};

TextInfo LayoutText(const ParsedText& parsed, const TextLayoutParams& params);
// Sets the characters' `revealed` flags for new visible-character and visible-word limits.
void ApplyRevealLimits(TextInfo& info, int max_visible_characters, int max_visible_words);

}  // namespace eng
