// The developer layers on the window: line displays seen through the main view, then the
// immediate-mode GUI's commands of the last pass.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/line_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/immediate_gui.h"
#include "engine/window/bitmap_font.h"
#include "engine/window/overlay.h"

namespace eng {

// Each line is drawn as separate straight segments in canvas pixels, with a width given in world
// units; lines with fewer than two points are skipped.
void DrawLines(Engine& e, const ViewSpec& view, OverlayCanvas& canvas) {
  // A canvas 180 pixels high showing 9 world units gives 20 pixels per unit.
  const float px_per_unit = view.size.y > 0 ? static_cast<float>(canvas.height()) / view.size.y : 1.f;
  for (LineRenderer* line : e.FindObjectsOfType<LineRenderer>()) {
    if (!line->isActiveAndEnabled()) continue;
    const std::vector<Vec2> pts = line->WorldPoints();
    if (pts.size() < 2) continue;
    // A loop has one more segment, from the last point back to the first; the modulo below wraps
    // the index for it.
    const size_t segments = line->loop() ? pts.size() : pts.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
      // The width is constant within a segment and steps from start to end: three segments use t =
      // 0, 0.5 and 1. A single segment takes the start width.
      const float t = segments > 1 ? static_cast<float>(i) / static_cast<float>(segments - 1) : 0.f;
      const float width = line->startWidth() + (line->endWidth() - line->startWidth()) * t;
      const Vec2 a = view.WorldToPixel(pts[i], canvas.width(), canvas.height());
      const Vec2 b = view.WorldToPixel(pts[(i + 1) % pts.size()], canvas.width(), canvas.height());
      // Thin lines stay at least one pixel wide, so zooming out does not make them vanish.
      canvas.Line(a, b, line->color(), std::max(1.f, width * px_per_unit));
    }
  }
}

namespace {

// A GUI rectangle (screen pixels from the top-left) on the canvas (content pixels from the bottom-left).
Rect ToCanvas(const Rect& r, float sx, float sy, int canvas_h) {
  // The bottom edge, r.y + r.h from the top, becomes the new y. With a canvas 360 high and scales
  // of 0.5, y = 20 and h = 40 give y = 330 and h = 20.
  return Rect{r.x * sx, static_cast<float>(canvas_h) - (r.y + r.h) * sy, r.w * sx, r.h * sy};
}

// A size of 0 or less means 14. At sy = 1, size 14 gives scale 2 and size 20 gives 3; the result
// is never below 1.
int TextScale(int font_size, float sy) {
  const float px = (font_size > 0 ? static_cast<float>(font_size) : 14.f) * sy;
  // A glyph and its line gap are six font pixels: the text stands about as tall as its font size.
  return std::max(1, static_cast<int>(std::lround(px / 6.f)));
}

}  // namespace

// Commands are drawn in list order, so later ones land on top. Without a GUI service nothing is
// drawn.
void DrawImmediateGui(Engine& e, OverlayCanvas& canvas) {
  const ImmediateGui* gui = e.FindService<ImmediateGui>();
  if (!gui) return;
  // Canvas pixels per screen pixel; a screen size of zero falls back to 1 instead of dividing by
  // it.
  const float sx = e.screen().width > 0 ? static_cast<float>(canvas.width()) / static_cast<float>(e.screen().width) : 1.f;
  const float sy = e.screen().height > 0 ? static_cast<float>(canvas.height()) / static_cast<float>(e.screen().height) : 1.f;
  for (const GuiCommand& c : gui->commands()) {
    const Rect r = ToCanvas(c.rect, sx, sy, canvas.height());
    const Vec2 top_left{r.x, r.yMax()};
    switch (c.kind) {
      case GuiCommand::Kind::Window:
        canvas.FillRect(r, Color{0.05f, 0.05f, 0.08f, 0.95f});
        canvas.Outline(r, Color{0.6f, 0.6f, 0.7f, 1});
        canvas.Text({r.x + r.w * 0.5f - OverlayCanvas::TextWidth(c.text) * 0.5f, r.yMax() - 4}, c.text, {1, 1, 1, 1});
        break;
      case GuiCommand::Kind::Label: {
        const int scale = TextScale(c.font_size, sy);
        // A little room from the rectangle's top and left, so the text never touches the screen's edge.
        const float pad = static_cast<float>(scale);
        float x = top_left.x + pad;
        // Only UpperCenter is centred; other anchors start at the left edge.
        if (c.anchor == GuiAnchor::UpperCenter) x = r.x + (r.w - OverlayCanvas::TextWidth(c.text, scale)) * 0.5f;
        canvas.Text({x, top_left.y - pad}, c.text, c.color, scale);
        break;
      }
      case GuiCommand::Kind::ScrollView: {
        // The end of the text: as many lines from the bottom as the view holds.
        const int scale = TextScale(0, sy);
        const float line_h = 9.f * static_cast<float>(scale);
        std::vector<std::string_view> lines;
        std::string_view rest = c.text;
        // Blank lines inside the text are kept, but a final newline adds none, since the loop ends
        // once nothing is left. The views point into c.text.
        while (!rest.empty()) {
          const size_t nl = rest.find('\n');
          lines.push_back(rest.substr(0, nl));
          if (nl == std::string_view::npos) break;
          rest.remove_prefix(nl + 1);
        }
        // Whole lines only, and at least one: a height of 100 with 18-pixel lines fits 5, so of 12
        // lines drawing starts at index 7.
        const size_t fit = static_cast<size_t>(std::max(1.f, r.h / line_h));
        const size_t first = lines.size() > fit ? lines.size() - fit : 0;
        float y = top_left.y;
        for (size_t i = first; i < lines.size(); ++i, y -= line_h) canvas.Text({r.x + 2, y}, lines[i], {1, 1, 1, 1}, scale);
        break;
      }
      case GuiCommand::Kind::TextField:
        canvas.FillRect(r, Color{0, 0, 0, 0.9f});
        canvas.Outline(r, c.focused ? Color{1, 1, 0.4f, 1} : Color{0.5f, 0.5f, 0.5f, 1});
      {
        const int scale = TextScale(0, sy);
        // Centres one line of text vertically; in a low field the text still starts two pixels
        // below the top edge.
        const float top = r.yMax() - std::max(2.f, (r.h - static_cast<float>(placeholder::kGlyphHeight * scale)) * 0.5f);
        // The underscore marks the caret and appears only while the field has focus.
        canvas.Text({r.x + 3, top}, c.text + (c.focused ? "_" : ""), {1, 1, 1, 1}, scale);
      }
        break;
      case GuiCommand::Kind::Picture: {
        if (!c.picture || c.picture->pixels().empty()) break;
        // A new texture is built from the picture each time. The quad holds only a raw pointer and
        // tex ends with this case, so the shared pointer is passed to the canvas too.
        auto tex = std::make_shared<Texture2D>(c.picture->width(), c.picture->height());
        tex->SetPixels32(c.picture->pixels());
        tex->Apply();
        DrawQuad q;
        q.texture = tex.get();
        // Corners run counter-clockwise from the bottom-left, and each uv entry belongs to the
        // corner with the same index.
        const Vec2 p[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
        const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) q.pos[i] = p[i], q.uv[i] = uv[i], q.color[i] = Color32{255, 255, 255, 255};
        canvas.Quad(q, tex);
        break;
      }
    }
  }
}

}  // namespace eng
