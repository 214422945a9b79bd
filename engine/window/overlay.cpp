/*
 * Collects debug shapes and text as flat quads on a canvas measured in pixels with y up; nothing
 * reaches the screen from here. DrawDebugOverlay walks the colliders, the animators and the main
 * camera, culls the first two in world units, converts points to pixels through the view, and
 * appends quads in that order. The text lines come last, built by DebugOverlayLines, and their
 * glyphs go through the same FillRect as the other solid boxes.
 */
#include "engine/window/overlay.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/window/bitmap_font.h"

namespace eng {

namespace {

DrawQuad Plain(const Vec2 p[4], Color c) {
  DrawQuad q;
  const Color32 c32 = ToColor32(c);
  for (int i = 0; i < 4; ++i) {
    q.pos[i] = p[i];
    q.uv[i] = {0, 0};
    q.color[i] = c32;
  }
  return q;
}

}  // namespace

// Points closer than 0.0001 are dropped, as they give no direction to normalize.
void OverlayCanvas::Line(Vec2 a, Vec2 b, Color c, float thickness) {
  Vec2 d = b - a;
  if (d.SqrLength() < 1e-8f) return;
  d = d.Normalized();
  const Vec2 n = Vec2{-d.y, d.x} * (thickness * 0.5f);
  // Both ends reach half a thickness further, which closes the corners where outline edges meet.
  // From (0,0) to (10,0) at thickness 2 the quad spans x -1 to 11 and y -1 to 1.
  const Vec2 ext = d * (thickness * 0.5f);
  const Vec2 p[4] = {a - n - ext, b - n + ext, b + n + ext, a + n - ext};
  quads_.push_back(Plain(p, c));
}

// The strokes are centred on the edges, so the frame extends half a thickness outside the
// rectangle.
void OverlayCanvas::Outline(const Rect& r, Color c, float thickness) {
  const Vec2 p[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
  for (int i = 0; i < 4; ++i) Line(p[i], p[(i + 1) % 4], c, thickness);
}

void OverlayCanvas::FillRect(const Rect& r, Color c) {
  const Vec2 p[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
  quads_.push_back(Plain(p, c));
}

// N points add N - 2 quads, and fewer than three add none. The loop tests i + 1 < size because
// size - 2 would wrap around for short lists.
void OverlayCanvas::FillConvex(const std::vector<Vec2>& pts, Color c) {
  // A fan of triangles, each a quad with two equal corners.
  for (size_t i = 1; i + 1 < pts.size(); ++i) {
    const Vec2 p[4] = {pts[0], pts[i], pts[i + 1], pts[i + 1]};
    quads_.push_back(Plain(p, c));
  }
}

void OverlayCanvas::Quad(const DrawQuad& q, std::shared_ptr<Texture2D> keep) {
  quads_.push_back(q);
  // Only the last kept texture is compared, so a run of quads sharing one stores it once. A
  // texture that comes back after another is stored again.
  if (keep && (textures_.empty() || textures_.back() != keep)) textures_.push_back(std::move(keep));
}

float OverlayCanvas::TextWidth(std::string_view text, int scale) {
  return static_cast<float>(placeholder::TextWidth(text, scale));
}

// Every lit glyph pixel becomes its own quad of scale by scale. A Rect starts at its bottom edge,
// hence gy + 1: with the top at 100 and scale 2, glyph row 0 covers 98 to 100.
void OverlayCanvas::Text(Vec2 top_left, std::string_view text, Color c, int scale) {
  float x0 = top_left.x;
  const float s = static_cast<float>(scale);
  for (char ch : text) {
    for (int gy = 0; gy < placeholder::kGlyphHeight; ++gy)
      for (int gx = 0; gx < placeholder::kGlyphWidth; ++gx)
        if (placeholder::GlyphPixel(ch, gx, gy))
          FillRect(Rect{x0 + gx * s, top_left.y - (gy + 1) * s, s, s}, c);
    x0 += placeholder::kGlyphAdvance * s;
  }
}

Color DebugLayerColor(int layer) {
  switch (layer) {
    case 4:
      return {0.2f, 0.6f, 1.f, 1};  // Water
    case 8:
      return {0.2f, 1.f, 0.3f, 1};  // Ground
    case 9:
      return {1.f, 0.9f, 0.1f, 1};  // OneWayPlatform
    case 10:
      return {1.f, 0.55f, 0.1f, 1};  // Liftable
    case 11:
      return {0.7f, 0.45f, 0.2f, 1};  // Ladder
    case 12:
      return {1.f, 1.f, 1.f, 1};  // Player
    case 13:
      return {1.f, 0.2f, 0.2f, 1};  // Enemy
    case 15:
      return {0.6f, 1.f, 0.9f, 1};  // NPC
    case 16:
      return {1.f, 0.2f, 1.f, 1};  // Hitbox
    case 17:
      return {1.f, 0.6f, 0.8f, 1};  // Hurtbox
    case 20:
      return {0.6f, 0.4f, 1.f, 1};  // AI_Zone
    case 21:
      return {0.4f, 0.9f, 1.f, 1};  // SongField
    case 24:
      return {0.9f, 0.9f, 0.5f, 1};  // Interactive
    default:
      return {0.75f, 0.75f, 0.75f, 1};
  }
}

void DrawDebugOverlay(Engine& e, const ViewSpec& view, const DebugOverlayInfo& info, OverlayCanvas& canvas) {
  const int w = canvas.width(), h = canvas.height();
  auto px = [&](Vec2 p) { return view.WorldToPixel(p, w, h); };
  const Rect vb = view.Bounds();

  std::vector<LocalShape2D> shapes;
  std::vector<Vec2> pts;
  for (Collider2D* c : e.FindObjectsOfType<Collider2D>()) {
    if (!c->isActiveAndEnabled()) continue;
    const Bounds2D b = c->bounds();
    // The comparison is in world units, before any conversion to pixels. A collider that just
    // touches the view's edge is still drawn.
    if (b.max.x < vb.x || b.min.x > vb.xMax() || b.max.y < vb.y || b.min.y > vb.yMax()) continue;
    Color col = DebugLayerColor(c->object()->layer());
    shapes.clear();
    c->GetLocalShapes(shapes);
    const Transform& t = c->transform();
    const Vec3 sc = t.lossyScale();
    for (const LocalShape2D& s : shapes) {
      pts.clear();
      bool closed = true;
      if (s.kind == geom::Shape::Kind::Circle && !s.points.empty()) {
        const Vec2 centre = t.TransformPoint(s.points[0]).xy();
        // The larger axis scale is used, so a circle stays round under uneven scaling: radius 0.5
        // at scale (2, -3) becomes 1.5. fabs keeps mirrored objects from giving a negative radius.
        const float r = s.radius * std::max(std::fabs(sc.x), std::fabs(sc.y));
        for (int i = 0; i < 24; ++i) {
          const float a = static_cast<float>(i) * 2.f * mathf::PI / 24.f;
          pts.push_back(px(centre + Vec2{std::cos(a), std::sin(a)} * r));
        }
      } else {
        for (Vec2 p : s.points) pts.push_back(px(t.TransformPoint(p).xy()));
        // Only polygons join their last point to the first; other shapes handled here stay open
        // lines.
        closed = s.kind == geom::Shape::Kind::Polygon;
      }
      // Must come before the edge count below, where size() - 1 would wrap around on an empty
      // list.
      if (pts.empty()) continue;
      if (c->isTrigger() && closed && pts.size() >= 3) canvas.FillConvex(pts, {col.r, col.g, col.b, 0.25f});
      // Four points give four edges when closed and three when open, so the modulo below wraps
      // only for closed shapes.
      const size_t n = closed ? pts.size() : pts.size() - 1;
      for (size_t i = 0; i < n; ++i)
        canvas.Line(pts[i], pts[(i + 1) % pts.size()], col, c->isTrigger() ? 1.f : 2.f);
      // A lone point yields no line, so it is marked with a 4 by 4 square instead.
      if (pts.size() == 1) canvas.FillRect(Rect{pts[0].x - 2, pts[0].y - 2, 4, 4}, col);
    }
  }

  // Sprites' animation clips, above each animated sprite in view.
  for (Animator* a : e.FindObjectsOfType<Animator>()) {
    // The state is checked here because the clip name is read from the current state further down.
    if (!a->isActiveAndEnabled() || !a->hasState()) continue;
    auto* sr = a->object()->GetComponent<SpriteRenderer>();
    if (!sr || !sr->drawing()) continue;
    const Rect b = sr->bounds();
    if (b.xMax() < vb.x || b.x > vb.xMax() || b.yMax() < vb.y || b.y > vb.yMax()) continue;
    const std::string clip = a->currentStateInfo().clip;
    const Vec2 top = px({b.x + b.w * 0.5f, b.yMax()});
    const float tw = OverlayCanvas::TextWidth(clip, 2);
    canvas.FillRect(Rect{top.x - tw * 0.5f - 2, top.y + 2, tw + 4, 14}, {0, 0, 0, 0.6f});
    canvas.Text({top.x - tw * 0.5f, top.y + 14}, clip, {1, 1, 0.6f, 1}, 2);
  }

  // The game camera's own view, shown while the free camera looks elsewhere.
  if (Camera2D* cam = Camera2D::main();
      cam && info.free_camera && (info.free_offset.x != 0 || info.free_offset.y != 0)) {
    // With the free camera at zero offset this block is skipped and no frame is drawn.
    const Rect r = cam->viewRect();
    const Vec2 a = px({r.x, r.y}), b = px({r.xMax(), r.yMax()});
    // Taking the minimum and the absolute difference keeps the width and height positive whichever
    // way the corners map.
    canvas.Outline(Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)},
                   {1, 1, 1, 0.8f}, 2.f);
  }

  const std::vector<std::string> lines = DebugOverlayLines(e, view, info);
  // The box is at least wide enough for 300 pixels of text and grows with the longest line. It
  // starts at x 4 and the text at x 10, which leaves 6 pixels on each side.
  float box_w = 300.f;
  for (const std::string& l : lines) box_w = std::max(box_w, OverlayCanvas::TextWidth(l));
  const float top = static_cast<float>(h) - 8;
  canvas.FillRect(Rect{4, top - 6 - 14 * lines.size(), box_w + 12, 4 + 14.f * lines.size()}, {0, 0, 0, 0.55f});
  for (size_t i = 0; i < lines.size(); ++i)
    canvas.Text({10, top - 4 - 14.f * (lines.size() - 1 - i)}, lines[i], {1, 1, 1, 1});
}

std::vector<std::string> DebugOverlayLines(Engine& e, const ViewSpec& view, const DebugOverlayInfo& info) {
  std::vector<std::string> lines;
  // One buffer serves all the lines, because emplace_back copies it into a string before the next
  // snprintf. Longer text is cut at 159 characters.
  char line[160];
  // A frame of 16.7 ms shows 60 FPS. A time of zero or less shows 0 instead of dividing by it.
  std::snprintf(line, sizeof line, "FRAME %.1f MS  %.0f FPS", info.frame_ms,
                info.frame_ms > 0 ? 1000.f / info.frame_ms : 0.f);
  lines.emplace_back(line);
  std::snprintf(line, sizeof line, "CAM %.1f %.1f  VIEW %.1f X %.1f%s", view.center.x, view.center.y,
                view.size.x, view.size.y, info.free_camera ? "  FREE CAM" : "");
  lines.emplace_back(line);
  // Only the first active match is reported. With none the list has two lines, so callers must not
  // count on a third.
  for (Object* hero : e.FindObjectsWithTag("Player")) {
    if (!hero->activeInHierarchy()) continue;
    const Vec3 p = hero->transform().position();
    std::snprintf(line, sizeof line, "HERO %.1f %.1f", p.x, p.y);
    lines.emplace_back(line);
    break;
  }
  return lines;
}

}  // namespace eng
