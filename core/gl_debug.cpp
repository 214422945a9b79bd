// GL debug drawing and printing.
#include <string>

#include "core/gl.h"
#include "engine/core/engine.h"

namespace {

// Alpha is fixed at 255. The hex text is converted on each call, even when no sink is set.
eng::Color DebugColor(std::optional<std::string_view> color, std::string_view fallback) {
  return GL::C_HexToColor(color ? *color : fallback, 255);
}

// Without a sink, drawing does nothing.
void Line(eng::Vec2 a, eng::Vec2 b, eng::Color c, float duration) {
  if (GL::debug_line_sink) GL::debug_line_sink(a, b, c, duration);
}

}  // namespace

// Draws an X around the point. line_length is the reach along each axis from the centre, so the
// mark is twice that wide and high.
void GL::D_DrawPoint(eng::Vec2 point, float duration, float line_length,
                     std::optional<std::string_view> color) {
  eng::Color c = DebugColor(color, cyan_color);
  float l = line_length;
  Line(point + eng::Vec2{-l, l}, point + eng::Vec2{l, -l}, c, duration);
  Line(point + eng::Vec2{l, l}, point + eng::Vec2{-l, -l}, c, duration);
}

// The points are opposite corners, in either order.
void GL::D_DrawRect(eng::Vec2 ptA, eng::Vec2 ptB, std::optional<std::string_view> color, float time) {
  eng::Color c = DebugColor(color, white_color);
  eng::Vec2 b_a{ptB.x, ptA.y}, a_b{ptA.x, ptB.y};
  Line(ptA, b_a, c, time);
  Line(b_a, ptB, c, time);
  Line(ptB, a_b, c, time);
  Line(a_b, ptA, c, time);
}

// origin is the centre: (5, 5) with size (4, 2) draws from (3, 4) to (7, 6).
void GL::D_DrawRect2(eng::Vec2 origin, eng::Vec2 size, std::optional<std::string_view> color, float time) {
  eng::Vec2 half = size / 2.f;
  D_DrawRect(origin - half, origin + half, color ? color : std::optional<std::string_view>(white_color),
             time);
}

// The separator also follows the last entry: {1, 2, 3} in rows of 2 gives "1, 2, ", a line break,
// then "3, ". Zero or fewer per row means no breaks.
std::string GL::D_PrintIntArrayToString(const std::vector<int>& data_array, int entries_per_row) {
  std::string out;
  for (size_t i = 0; i < data_array.size(); ++i) {
    out += std::to_string(data_array[i]) + ", ";
    if (entries_per_row > 0 && (i + 1) % static_cast<size_t>(entries_per_row) == 0) out += "\n";
  }
  return out;
}

std::string GL::D_PrintMaskToString(int masks) {
  const eng::Tables& t = eng::engine().tables();
  std::string out;
  bool first = true;
  for (int bit = 0; bit < 32; ++bit) {
    // The unsigned cast lets bit 31 be tested without shifting a negative number.
    if ((static_cast<unsigned>(masks) >> bit) & 1u) {
      if (!first) out += ", ";
      out += t.LayerToName(bit);
      first = false;
    }
  }
  return out;
}

void GL::D_PrintAttackResult(const Hurtbox_AttackResult& /*attack_result*/) {}
