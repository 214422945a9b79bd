/*
 * Turns marked-up text into positioned characters in two stages. ParseRichText decodes UTF-8,
 * strips the tags it knows and gives each remaining character the size, colour, style and link in
 * force at that point. LayoutText then measures the characters, groups them into words, breaks
 * them into lines and places the lines in the box, with y growing upward. Indices in words, links
 * and lines refer to the parsed characters, not to bytes of the source text. ApplyRevealLimits
 * only sets flags, so showing text bit by bit doesn't move it.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/ui/utf8.h"

namespace eng {

namespace {

// Limit on code points between the angle brackets; a longer run is treated as plain text, which
// also bounds the search for '>'.
constexpr size_t kMaxTagLength = 128;
// Slack for float rounding, so text that exactly fills the box isn't wrapped by a tiny summing
// error.
constexpr float kWrapEpsilon = 1e-3f;

// ASCII only and independent of the locale; bytes of multi-byte UTF-8 characters pass through
// unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

std::string_view Unquote(std::string_view v) {
  // Both ends must carry the same quote mark. The size test keeps a lone quote from counting as
  // its own closing mark.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa".
bool ParseHashColor(std::string_view v, Color* out) {
  if (v.empty() || v[0] != '#') return false;
  std::string_view h = v.substr(1);
  for (char c : h)
    if (HexDigit(c) < 0) return false;
  // Every digit was checked above, so HexDigit can't return -1 in these two helpers.
  auto byte2 = [&](size_t i) { return static_cast<float>(HexDigit(h[i]) * 16 + HexDigit(h[i + 1])) / 255.f; };
  // Multiplying by 17 doubles the digit, as the short form requires: 8 becomes 136 (hex 88) and f
  // becomes 255.
  auto byte1 = [&](size_t i) { return static_cast<float>(HexDigit(h[i]) * 17) / 255.f; };
  switch (h.size()) {
    case 3:
      *out = Color(byte1(0), byte1(1), byte1(2), 1.f);
      return true;
    case 4:
      *out = Color(byte1(0), byte1(1), byte1(2), byte1(3));
      return true;
    case 6:
      *out = Color(byte2(0), byte2(2), byte2(4), 1.f);
      return true;
    case 8:
      *out = Color(byte2(0), byte2(2), byte2(4), byte2(6));
      return true;
    default:
      return false;
  }
}

bool ParseFloat(std::string_view s, float* out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = s.data() + s.size();
  // std::from_chars accepts a leading minus but not a plus, so the plus is skipped by hand.
  if (*b == '+') ++b;
  auto r = std::from_chars(b, e, *out);
  // The whole text must be consumed, so "12x" fails, and isfinite refuses the "inf" and "nan" that
  // from_chars accepts. On failure *out may already have been written, so callers must go by the
  // result.
  return r.ec == std::errc() && r.ptr == e && std::isfinite(*out);
}

// A leading sign makes the size relative to base. With base 20, "150%", "1.5em" and "+50%" all
// give 30, "+4" gives 24, "12" gives 12, and "-30" is raised from -10 to 0.
bool ParseSize(std::string_view v, float base, float* out) {
  v = Unquote(v);
  if (v.empty()) return false;
  bool relative = v[0] == '+' || v[0] == '-';
  float n = 0;
  auto ends_with = [&](std::string_view suf) {
    // Requires something before the suffix; a bare "%" falls through to the plain number case and
    // is refused there.
    return v.size() > suf.size() && LowerAscii(v.substr(v.size() - suf.size())) == suf;
  };
  if (ends_with("%")) {
    if (!ParseFloat(v.substr(0, v.size() - 1), &n)) return false;
    *out = relative ? base + base * n / 100.f : base * n / 100.f;
  } else if (ends_with("em")) {
    if (!ParseFloat(v.substr(0, v.size() - 2), &n)) return false;
    *out = relative ? base + base * n : base * n;
  } else if (ends_with("px")) {
    if (!ParseFloat(v.substr(0, v.size() - 2), &n)) return false;
    *out = relative ? base + n : n;
  } else {
    if (!ParseFloat(v, &n)) return false;
    *out = relative ? base + n : n;
  }
  *out = std::max(0.f, *out);
  return true;
}

bool ParseNonNegativeInt(std::string_view v, int* out) {
  v = Unquote(v);
  if (v.empty()) return false;
  auto r = std::from_chars(v.data(), v.data() + v.size(), *out);
  // from_chars reads a minus sign, hence the test for negatives; numbers too large for int fail
  // through ec.
  return r.ec == std::errc() && r.ptr == v.data() + v.size() && *out >= 0;
}

// The formatting in force while the text is scanned. Colours and sizes are stacks, so a closing
// tag returns to the enclosing value, while bold and italic are nesting counts. The out pointer
// must be set before Emit or Apply runs.
struct ParseState {
  float base_size = 0;
  std::vector<Color> colors;
  std::vector<float> sizes;
  int bold = 0, italic = 0;
  // An index into out->links rather than a pointer, because the vector may reallocate as links are
  // added; -1 means none is open.
  int open_link = -1;
  ParsedText* out = nullptr;

  float size() const { return sizes.empty() ? base_size : sizes.back(); }
  void Emit(char32_t c, bool sprite = false, int sprite_index = -1) {
    ParsedCharacter pc;
    pc.character = c;
    pc.isSprite = sprite;
    pc.spriteIndex = sprite_index;
    pc.hasTagColor = !colors.empty();
    if (pc.hasTagColor) pc.tagColor = colors.back();
    pc.size = size();
    pc.bold = bold > 0;
    pc.italic = italic > 0;
    pc.linkIndex = open_link;
    // Everything emitted inside a link counts toward its length, including sprites and line
    // breaks.
    if (open_link >= 0) ++out->links[static_cast<size_t>(open_link)].characterCount;
    if (sprite) ++out->spriteCount;
    out->characters.push_back(pc);
  }
  void CloseLink() { open_link = -1; }

  // Applies one tag (the text between '<' and '>'); false when it is no tag of ours.
  bool Apply(std::string_view inner) {
    if (inner.empty()) return false;
    // Shorthand such as <#f80> pushes onto the same stack as <color=...>, so </color> closes it.
    if (inner[0] == '#') {
      Color c;
      if (!ParseHashColor(inner, &c)) return false;
      colors.push_back(c);
      return true;
    }
    size_t eq = inner.find('=');
    std::string name = LowerAscii(inner.substr(0, eq));
    std::string_view value = eq == std::string_view::npos ? std::string_view() : inner.substr(eq + 1);
    bool has_value = eq != std::string_view::npos;
    if (!has_value) {
      if (name == "b") {
        ++bold;
      } else if (name == "/b") {
        // Held at 0 so that a stray closing tag can't cancel a later opening one. The stray tag is
        // still accepted and vanishes from the text.
        bold = std::max(0, bold - 1);
      } else if (name == "i") {
        ++italic;
      } else if (name == "/i") {
        italic = std::max(0, italic - 1);
      } else if (name == "/color") {
        if (!colors.empty()) colors.pop_back();
      } else if (name == "/size") {
        if (!sizes.empty()) sizes.pop_back();
      } else if (name == "/link") {
        CloseLink();
      } else if (name == "br") {
        Emit('\n');
      } else {
        return false;
      }
      return true;
    }
    if (name == "color") {
      Color c;
      // Only hash colours are read; <color=red> is refused and stays visible as text.
      if (!ParseHashColor(Unquote(value), &c)) return false;
      colors.push_back(c);
      return true;
    }
    if (name == "size") {
      float s = 0;
      // Measured from the base size, not the enclosing one, so nested sizes don't compound:
      // <size=50%> inside <size=200%> is half the base.
      if (!ParseSize(value, base_size, &s)) return false;
      sizes.push_back(s);
      return true;
    }
    if (name == "sprite") {
      int idx = 0;
      if (!ParseNonNegativeInt(value, &idx)) return false;
      Emit(kSpriteCharacter, true, idx);
      return true;
    }
    if (name == "link") {
      // Links don't nest. Opening a second one ends the first, and the next </link> leaves none
      // open.
      CloseLink();
      ParsedLink l;
      l.id = std::string(Unquote(value));
      l.firstCharacterIndex = static_cast<int>(out->characters.size());
      out->links.push_back(std::move(l));
      open_link = static_cast<int>(out->links.size()) - 1;
      return true;
    }
    return false;
  }
};

}  // namespace

// A character must pass both limits. For "one two three" with two words allowed, the last index
// let through is 6, so the space after "two" is hidden too. Word info must already be filled in,
// since the limit is looked up there.
void ApplyRevealLimits(TextInfo& info, int max_chars, int max_words) {
  const int n = static_cast<int>(info.characterInfo.size());
  int word_end = n - 1;  // last index the word limit lets through
  if (max_words <= 0) {
    word_end = -1;
  } else if (max_words < info.wordCount) {
    word_end = info.wordInfo[static_cast<size_t>(max_words - 1)].lastCharacterIndex;
  }
  for (int i = 0; i < n; ++i)
    info.characterInfo[static_cast<size_t>(i)].revealed = i < max_chars && i <= word_end;
}

ParsedText ParseRichText(std::string_view text, float base_size, bool rich) {
  ParsedText out;
  std::u32string cps = utf8::Decode(text);
  ParseState st;
  st.base_size = base_size;
  st.out = &out;
  out.characters.reserve(cps.size());
  size_t n = cps.size();
  size_t i = 0;
  while (i < n) {
    char32_t c = cps[i];
    // The search also stops at another '<', so in "a < <b>x" the first bracket stays text and the
    // tag still works.
    if (rich && c == '<') {
      size_t j = i + 1;
      while (j < n && j - i <= kMaxTagLength && cps[j] != '>' && cps[j] != '<') ++j;
      if (j < n && cps[j] == '>') {
        std::string inner = utf8::Encode(std::u32string_view(cps).substr(i + 1, j - i - 1));
        if (st.Apply(inner)) {
          i = j + 1;
          continue;
        }
      }
    }
    // Plain characters land here, and so does the '<' of anything that wasn't accepted as a tag;
    // scanning resumes right after it.
    st.Emit(c);
    ++i;
  }
  return out;
}

std::string StripRichTextTags(std::string_view text) {
  // Sizes don't reach the output, so the base size is arbitrary. A <br> remains as a newline and a
  // sprite as its placeholder character.
  ParsedText p = ParseRichText(text, 1.f, true);
  std::string out;
  for (const auto& c : p.characters) utf8::Append(out, c.character);
  return out;
}

TextInfo LayoutText(const ParsedText& parsed, const TextLayoutParams& params) {
  static const HeadlessFontMetrics kHeadless;
  const FontMetrics& m = params.metrics ? *params.metrics : kHeadless;
  TextInfo info;
  const int n = static_cast<int>(parsed.characters.size());
  info.characterCount = n;
  info.spriteCount = parsed.spriteCount;
  info.characterInfo.resize(static_cast<size_t>(n));
  std::vector<float> adv(static_cast<size_t>(n), 0.f);

  // Characters: font, colour, advance.
  for (int i = 0; i < n; ++i) {
    const ParsedCharacter& pc = parsed.characters[static_cast<size_t>(i)];
    CharacterInfo& ci = info.characterInfo[static_cast<size_t>(i)];
    ci.character = pc.character;
    ci.index = i;
    ci.isSprite = pc.isSprite;
    ci.spriteIndex = pc.spriteIndex;
    ci.pointSize = pc.size;
    ci.bold = pc.bold;
    ci.italic = pc.italic;
    ci.linkIndex = pc.linkIndex;
    if (pc.hasTagColor) {
      // The tag chooses the colour, but its alpha can't exceed the text's own: a tag alpha of 1 in
      // text faded to 0.3 draws at 0.3.
      ci.color = Color(pc.tagColor.r, pc.tagColor.g, pc.tagColor.b, std::min(pc.tagColor.a, params.color.a));
    } else {
      ci.color = params.color;
    }
    bool ws = !pc.isSprite && (IsWhitespaceCharacter(pc.character) || IsControlCharacter(pc.character));
    ci.isVisible = !ws;
    const FontAsset* draw_font = params.font;
    if (params.font && !pc.isSprite && !ws) {
      // Looks for a font that has the character. If there is none, the character is flagged,
      // listed once in missingCharacters and measured with the main font.
      draw_font = params.font->FontFor(pc.character);
      if (!draw_font) {
        ci.missing = true;
        draw_font = params.font;
        if (std::find(info.missingCharacters.begin(), info.missingCharacters.end(), pc.character) ==
            info.missingCharacters.end())
          info.missingCharacters.push_back(pc.character);
      }
    }
    ci.font = draw_font;
    // Advances are per unit of size, so point size and unitsPerPoint bring them into the units of
    // the box.
    adv[static_cast<size_t>(i)] =
        pc.size * params.unitsPerPoint *
        (pc.isSprite ? m.SpriteAdvance(params.font) : m.Advance(draw_font, pc.character, pc.bold, pc.italic));
  }

  // Words: runs of characters that are neither whitespace, control characters nor sprites.
  for (int i = 0; i < n;) {
    const CharacterInfo& ci = info.characterInfo[static_cast<size_t>(i)];
    if (ci.isSprite || !ci.isVisible) {
      ++i;
      continue;
    }
    WordInfo w;
    w.firstCharacterIndex = i;
    while (i < n && !info.characterInfo[static_cast<size_t>(i)].isSprite &&
           info.characterInfo[static_cast<size_t>(i)].isVisible) {
      // The word is appended after this loop, so the current count is the index it will get.
      info.characterInfo[static_cast<size_t>(i)].wordIndex = static_cast<int>(info.wordInfo.size());
      ++i;
    }
    w.lastCharacterIndex = i - 1;
    w.characterCount = i - w.firstCharacterIndex;
    info.wordInfo.push_back(w);
  }
  info.wordCount = static_cast<int>(info.wordInfo.size());

  for (const ParsedLink& pl : parsed.links) {
    LinkInfo li;
    li.linkId = pl.id;
    li.linkTextfirstCharacterIndex = pl.firstCharacterIndex;
    li.linkTextLength = pl.characterCount;
    info.linkInfo.push_back(std::move(li));
  }
  info.linkCount = static_cast<int>(info.linkInfo.size());

  // Has to follow the word pass, whose wordInfo and wordCount it reads.
  ApplyRevealLimits(info, params.maxVisibleCharacters, params.maxVisibleWords);

  // Empty text has no lines at all; the code below may assume at least one character.
  if (n == 0) return info;

  // Line breaking.
  struct Span {
    int first, last;  // inclusive; last = first - 1 for an empty line
  };
  std::vector<Span> spans;
  std::vector<float> xoff(static_cast<size_t>(n), 0.f);
  const float width = params.box.w;
  int line_start = 0;
  // Index of the last character after which this line may break; -1 while there is none.
  int last_break = -1;
  float x = 0;
  for (int i = 0; i < n;) {
    const CharacterInfo& ci = info.characterInfo[static_cast<size_t>(i)];
    // Handled before the width test, so a newline doesn't wrap. It belongs to the line it ends.
    if (!ci.isSprite && ci.character == '\n') {
      xoff[static_cast<size_t>(i)] = x;
      spans.push_back({line_start, i});
      line_start = i + 1;
      x = 0;
      last_break = -1;
      ++i;
      continue;
    }
    float a = adv[static_cast<size_t>(i)];
    bool ws = !ci.isSprite && !ci.isVisible;
    bool wide = !ci.isSprite && IsWideCharacter(ci.character);
    // A wide character may be split from its neighbours, so a break is allowed before it here and
    // after it below.
    if (wide && i > line_start) last_break = std::max(last_break, i - 1);
    // Whitespace may hang past the edge instead of wrapping. Requiring i > line_start leaves at
    // least one character on each line, so a box narrower than a character can't loop forever.
    if (params.wrap && !ws && i > line_start && x + a > width + kWrapEpsilon) {
      // With width 5 and advances of 1, "aaa bbb" overflows at index 5. The last break is the
      // space at 3, so the line is 0..3 and scanning goes back to 4 to measure again from x = 0. A
      // word with no break is cut just before the character that overflows.
      int break_at = last_break >= line_start ? last_break : i - 1;
      spans.push_back({line_start, break_at});
      line_start = break_at + 1;
      x = 0;
      last_break = -1;
      i = line_start;
      continue;
    }
    xoff[static_cast<size_t>(i)] = x;
    x += a;
    if (ws || wide) last_break = i;
    ++i;
  }
  // The rest of the text. After a trailing newline this span is empty: "a" plus a newline gives
  // 0..1 and then 2..1.
  spans.push_back({line_start, n - 1});

  // Line metrics.
  const float upp = params.unitsPerPoint;
  // Line spacing is in hundredths of the font size: 10 at size 20 adds 2 points between lines.
  const float spacing = params.lineSpacing * 0.01f * params.fontSize * upp;
  float total = 0;
  for (size_t k = 0; k < spans.size(); ++k) {
    const Span& s = spans[k];
    LineInfo li;
    li.firstCharacterIndex = s.first;
    li.lastCharacterIndex = s.last;
    li.characterCount = s.last - s.first + 1;
    float max_size = 0;
    for (int i = s.first; i <= s.last; ++i) {
      CharacterInfo& ci = info.characterInfo[static_cast<size_t>(i)];
      ci.lineNumber = static_cast<int>(k);
      max_size = std::max(max_size, ci.pointSize);
      bool ws = !ci.isSprite && !ci.isVisible;
      // Set by the last character that isn't whitespace, so trailing spaces don't shift centred or
      // right-aligned lines.
      if (!ws) li.width = xoff[static_cast<size_t>(i)] + adv[static_cast<size_t>(i)];
    }
    if (li.characterCount == 0) {
      if (s.first > 0) {
        // An empty line has no characters to take a height from, so it uses the size of the
        // newline before it.
        max_size = info.characterInfo[static_cast<size_t>(s.first - 1)].pointSize;
      } else {
        max_size = params.fontSize;
      }
      // Marks the line as empty and makes the placement loop below skip it.
      li.lastCharacterIndex = -1;
    }
    li.lineHeight = m.LineHeight(params.font) * max_size * upp;
    li.ascender = m.Ascent(params.font) * max_size * upp;  // relative for now
    info.width = std::max(info.width, li.width);
    total += li.lineHeight + (k > 0 ? spacing : 0.f);
    info.lineInfo.push_back(li);
  }
  info.lineCount = static_cast<int>(info.lineInfo.size());
  info.height = total;

  // Placement.
  const Rect& b = params.box;
  int h = 0, v = 0;  // 0 left/top, 1 centre, 2 right/bottom
  switch (params.alignment) {
    case TextAnchor::TopLeft:
      h = 0, v = 0;
      break;
    case TextAnchor::Top:
      h = 1, v = 0;
      break;
    case TextAnchor::TopRight:
      h = 2, v = 0;
      break;
    case TextAnchor::Left:
      h = 0, v = 1;
      break;
    case TextAnchor::Center:
      h = 1, v = 1;
      break;
    case TextAnchor::Right:
      h = 2, v = 1;
      break;
    case TextAnchor::BottomLeft:
      h = 0, v = 2;
      break;
    case TextAnchor::Bottom:
      h = 1, v = 2;
      break;
    case TextAnchor::BottomRight:
      h = 2, v = 2;
      break;
  }
  // Top edge of the first line. For a box from 0 to 100 and text 40 high, it is 100 for top, 70
  // for centre and 40 for bottom alignment, where the last line ends at 0.
  float top = v == 0 ? b.yMax() : (v == 1 ? b.y + b.h * 0.5f + total * 0.5f : b.y + total);
  const float ascent_em = m.Ascent(params.font);
  // Whatever the line height has beyond the ascent counts as descent, so a character's box is as
  // tall as a line of its size.
  const float descent_em = m.LineHeight(params.font) - ascent_em;
  for (size_t k = 0; k < info.lineInfo.size(); ++k) {
    LineInfo& li = info.lineInfo[k];
    if (k > 0) top -= spacing;
    // Read before the next statement replaces the distance with a position.
    float asc = li.ascender;
    li.ascender = top;
    li.baseline = top - asc;
    li.descender = top - li.lineHeight;
    float x0 = h == 0 ? b.x : (h == 1 ? b.x + (b.w - li.width) * 0.5f : b.xMax() - li.width);
    for (int i = li.firstCharacterIndex; i <= li.lastCharacterIndex; ++i) {
      CharacterInfo& ci = info.characterInfo[static_cast<size_t>(i)];
      ci.origin = x0 + xoff[static_cast<size_t>(i)];
      ci.xAdvance = ci.origin + adv[static_cast<size_t>(i)];
      ci.baseLine = li.baseline;
      // Uses the character's own size around the shared baseline, so small and large text on one
      // line stand on the same level.
      float y0 = li.baseline - descent_em * ci.pointSize * upp;
      float y1 = li.baseline + ascent_em * ci.pointSize * upp;
      ci.bottomLeft = {ci.origin, y0};
      ci.topLeft = {ci.origin, y1};
      ci.topRight = {ci.xAdvance, y1};
      ci.bottomRight = {ci.xAdvance, y0};
    }
    top -= li.lineHeight;
  }
  return info;
}

}  // namespace eng
