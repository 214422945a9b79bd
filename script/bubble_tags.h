#pragma once
// The inline tags of a bubble's text, found in one pass each: "<*...>" are the flow-control tags the
// bubble acts on while it reveals its text (pauses, rates, scripts), "<sprite...>" pictures, and any
// other "<...>" holding no "*" a rich-text tag. A tag ends at its first ">"; a flow-control or
// picture tag holds at least one character and never a line break (line feed, carriage return and,
// in a wide text, the line and paragraph separators), a rich-text tag may hold line breaks.
// Each scan looks at every character a bounded number of times, so a text of unclosed "<" costs no
// more than any other text of its length.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bubble_tags {

template <class Ch>
bool IsLineBreak(Ch c) {
  if (c == Ch('\n') || c == Ch('\r')) return true;
  if constexpr (sizeof(Ch) > 1) return c == Ch(0x2028) || c == Ch(0x2029);
  return false;
}

// For every index k of `s` (and k = size), the first index at or after k whose character satisfies
// `pred` (size when none).
template <class Ch, class Pred>
std::vector<size_t> NextIndexWhere(std::basic_string_view<Ch> s, Pred pred) {
  std::vector<size_t> next(s.size() + 1, s.size());
  for (size_t k = s.size(); k-- > 0;) next[k] = pred(s[k]) ? k : next[k + 1];
  return next;
}

template <class Ch>
bool StartsWithSprite(std::basic_string_view<Ch> s, size_t at) {
  static constexpr char kSprite[] = "sprite";
  if (s.size() - at < 6) return false;
  for (size_t k = 0; k < 6; ++k)
    if (s[at + k] != Ch(kSprite[k])) return false;
  return true;
}

// The end (index of the ">") of a tag opened at `open` whose body runs from `body` and must hold at
// least `min_chars` characters and no line break; npos when there is none.
template <class Ch>
size_t TagEnd(const std::vector<size_t>& next_close, const std::vector<size_t>& next_break, size_t size,
              size_t body, size_t min_chars) {
  if (body + min_chars > size) return std::basic_string_view<Ch>::npos;
  const size_t close = next_close[body + min_chars];
  if (close >= size || next_break[body] < close) return std::basic_string_view<Ch>::npos;
  return close;
}

// `s` without its flow-control tags ("<*" up to the first ">", no line break between).
template <class Ch>
std::basic_string<Ch> RemoveFlowControlTags(std::basic_string_view<Ch> s) {
  const auto next_close = NextIndexWhere(s, [](Ch c) { return c == Ch('>'); });
  const auto next_break = NextIndexWhere(s, [](Ch c) { return IsLineBreak(c); });
  std::basic_string<Ch> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    if (s[i] == Ch('<') && i + 1 < s.size() && s[i + 1] == Ch('*')) {
      const size_t end = TagEnd<Ch>(next_close, next_break, s.size(), i + 2, 0);
      if (end != std::basic_string_view<Ch>::npos) {
        i = end + 1;
        continue;
      }
    }
    out += s[i++];
  }
  return out;
}

// `s` without its rich-text tags: a "<" not followed by "sprite", up to the first ">" with no "*"
// before it. Flow-control and picture tags stay.
template <class Ch>
std::basic_string<Ch> RemoveRichTextTags(std::basic_string_view<Ch> s) {
  std::basic_string<Ch> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    if (s[i] != Ch('<') || StartsWithSprite(s, i + 1)) {
      out += s[i++];
      continue;
    }
    size_t stop = i + 1;  // the first ">" or "*"
    while (stop < s.size() && s[stop] != Ch('>') && s[stop] != Ch('*')) ++stop;
    if (stop < s.size() && s[stop] == Ch('>')) {
      i = stop + 1;
      continue;
    }
    // No "<" before the stop closes a tag either: they all meet the same "*" or the end.
    out.append(s.substr(i, stop - i));
    i = stop;
  }
  return out;
}

// A flow-control or picture tag: where it starts, its length in characters, and for a flow-control
// tag the text between "<*" and ">".
template <class Ch>
struct Tag {
  size_t position = 0, length = 0;
  bool sprite = false;
  std::basic_string<Ch> content;
};

// The flow-control tags ("<*" + at least one character + ">") and picture tags ("<sprite" + at
// least one character + ">") of `s`, left to right, none overlapping.
template <class Ch>
std::vector<Tag<Ch>> FindFlowControlAndSpriteTags(std::basic_string_view<Ch> s) {
  const auto next_close = NextIndexWhere(s, [](Ch c) { return c == Ch('>'); });
  const auto next_break = NextIndexWhere(s, [](Ch c) { return IsLineBreak(c); });
  std::vector<Tag<Ch>> tags;
  for (size_t i = 0; i < s.size();) {
    if (s[i] == Ch('<') && i + 1 < s.size()) {
      const bool flow = s[i + 1] == Ch('*'), sprite = !flow && StartsWithSprite(s, i + 1);
      if (flow || sprite) {
        const size_t body = flow ? i + 2 : i + 7;
        const size_t end = TagEnd<Ch>(next_close, next_break, s.size(), body, 1);
        if (end != std::basic_string_view<Ch>::npos) {
          Tag<Ch> t;
          t.position = i;
          t.length = end - i + 1;
          t.sprite = sprite;
          if (flow) t.content = std::basic_string<Ch>(s.substr(body, end - body));
          tags.push_back(std::move(t));
          i = end + 1;
          continue;
        }
      }
    }
    ++i;
  }
  return tags;
}

}  // namespace bubble_tags
