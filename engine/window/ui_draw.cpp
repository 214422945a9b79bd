// The UI toolkit's graphics on the window: placeholder drawing of images and texts.
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"
#include "engine/window/bitmap_font.h"
#include "engine/window/icon_art.h"
#include "engine/window/overlay.h"
#include "engine/window/real_fonts.h"

namespace eng {

namespace {

Rect BoxOf(const std::array<Vec2, 4>& c) {
  float lx = c[0].x, hx = c[0].x, ly = c[0].y, hy = c[0].y;
  for (const Vec2& p : c)
    lx = std::min(lx, p.x), hx = std::max(hx, p.x), ly = std::min(ly, p.y), hy = std::max(hy, p.y);
  return Rect{lx, ly, hx - lx, hy - ly};
}

// Whether corners (bottom-left, top-left, top-right, bottom-right) are turned off the pixel axes.
bool Turned(const std::array<Vec2, 4>& c) {
  return std::fabs(c[0].x - c[1].x) > 0.5f || std::fabs(c[0].y - c[3].y) > 0.5f;
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// A rectangle with the matching part of a UV rectangle.
void AddRect(OverlayCanvas& canvas, Rect r, Rect uv, const Rect* clip, Color c,
             const std::shared_ptr<Texture2D>& tex) {
  if (clip) {
    const Rect k = Intersect(r, *clip);
    if (k.w <= 0 || k.h <= 0) return;
    const float su = r.w > 0 ? uv.w / r.w : 0, sv = r.h > 0 ? uv.h / r.h : 0;
    uv = Rect{uv.x + (k.x - r.x) * su, uv.y + (k.y - r.y) * sv, k.w * su, k.h * sv};
    r = k;
  }
  if (r.w <= 0 || r.h <= 0) return;
  DrawQuad q;
  q.texture = tex.get();
  const Vec2 p[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
  const Vec2 t[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
  const Color32 c32 = ToColor32(c);
  for (int i = 0; i < 4; ++i) q.pos[i] = p[i], q.uv[i] = t[i], q.color[i] = c32;
  canvas.Quad(q, tex);
}

// A text's glyphs through the installed fonts: each glyph's picture sits on the baseline the layout
// gave its cell, at the pixel size of the cell's height (the same metrics made the layout).
// An inline sprite's icon, square in the middle of its glyph box; false when it has none.
bool DrawSpriteIcon(const UIGlyph& g, const Rect& box, const Rect* clip, OverlayCanvas& canvas,
                    const placeholder::IconArt* icons) {
  if (!icons || !g.isSprite) return false;
  const std::shared_ptr<Texture2D> tex = icons->TextSprite(g.spriteAsset, g.spriteIndex);
  if (!tex) return false;
  const float side = std::round(std::min(box.w, box.h) * 0.8f);
  const Rect r{std::round(box.x + (box.w - side) * 0.5f), std::round(box.y + (box.h - side) * 0.5f), side, side};
  AddRect(canvas, r, Rect{0, 0, 1, 1}, clip, Color{1, 1, 1, g.color.a}, tex);
  return true;
}

void DrawRealGlyphs(const UIDrawItem& it, RealFonts& fonts, const Rect* clip, OverlayCanvas& canvas,
                    const placeholder::IconArt* icons) {
  // An outline keeps the text readable over whatever lies behind it.
  const bool outlined = it.outlineWidth > 0;
  for (int pass = outlined ? 0 : 1; pass < 2; ++pass) {
    for (const UIGlyph& g : it.glyphs) {
      const Rect box = BoxOf(g.screenCorners);
      if (box.w <= 0 || box.h <= 0) continue;
      if (g.isSprite && icons && icons->TextSprite(g.spriteAsset, g.spriteIndex)) {
        if (pass == 1) DrawSpriteIcon(g, box, clip, canvas, icons);
        continue;
      }
      const RealFonts::Face* face =
          g.isSprite || g.missing ? nullptr : fonts.FaceFor(g.font, g.character, g.bold);
      if (!face) {
        if (pass == 1)
          AddRect(canvas, Rect{box.x + box.w * 0.15f, box.y + box.h * 0.15f, box.w * 0.7f, box.h * 0.7f},
                  Rect{0, 0, 1, 1}, clip, g.color, nullptr);
        continue;
      }
      const float line = fonts.LineHeight(g.textFont), ascent = fonts.Ascent(g.textFont);
      const float ppem = box.h / std::max(0.01f, line);
      const int px = static_cast<int>(std::lround(ppem));
      if (px < 1) continue;
      RealFonts::GlyphImage img;
      if (!fonts.Rasterise(*face, g.character, std::min(px, 256), &img) || img.width == 0) continue;
      const float k = px > 256 ? ppem / 256.f : 1.f;  // very large text: the picture is stretched
      const float baseline = std::round(box.y + (line - ascent) * ppem);
      const float x0 = std::round(box.x) + static_cast<float>(img.left) * k;
      const Rect r{x0, baseline + static_cast<float>(img.top - img.height) * k,
                   static_cast<float>(img.width) * k, static_cast<float>(img.height) * k};
      if (pass == 0) {
        Color oc = it.outlineColor;
        oc.a *= g.color.a;
        const float d = std::max(1.f, std::round(ppem * 0.06f));
        for (Vec2 o : {Vec2{-d, 0}, Vec2{d, 0}, Vec2{0, -d}, Vec2{0, d}})
          AddRect(canvas, Rect{r.x + o.x, r.y + o.y, r.w, r.h}, img.uv, clip, oc, img.page);
      } else {
        AddRect(canvas, r, img.uv, clip, g.color, img.page);
      }
    }
  }
}

// A panel behind a text that has none of its own (its canvas holds no picture), so that nothing of
// the room shows through it: its glyphs' box with a margin of a third of a line.
void DrawTextPlate(const UIDrawItem& it, OverlayCanvas& canvas) {
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0, line = 0;
  for (const UIGlyph& g : it.glyphs) {
    const Rect b = BoxOf(g.screenCorners);
    if (b.w <= 0 || b.h <= 0 || g.color.a <= 0.05f) continue;
    if (!any) x0 = b.x, y0 = b.y, x1 = b.xMax(), y1 = b.yMax();
    x0 = std::min(x0, b.x), y0 = std::min(y0, b.y), x1 = std::max(x1, b.xMax()), y1 = std::max(y1, b.yMax());
    line = std::max(line, b.h);
    any = true;
  }
  if (!any) return;
  const float m = std::round(line / 3);
  const Rect r{std::floor(x0 - m), std::floor(y0 - m * 0.5f), std::ceil(x1 - x0 + 2 * m),
               std::ceil(y1 - y0 + m)};
  const Rect* clip = it.clipped ? &it.clipRect : nullptr;
  AddRect(canvas, r, Rect{0, 0, 1, 1}, clip, Color{0.06f, 0.07f, 0.12f, 0.93f}, nullptr);
  const Color rim{0.55f, 0.6f, 0.75f, 0.9f};
  AddRect(canvas, Rect{r.x, r.yMax() - 1, r.w, 1}, Rect{0, 0, 1, 1}, clip, rim, nullptr);
  AddRect(canvas, Rect{r.x, r.y, r.w, 1}, Rect{0, 0, 1, 1}, clip, rim, nullptr);
  AddRect(canvas, Rect{r.x, r.y, 1, r.h}, Rect{0, 0, 1, 1}, clip, rim, nullptr);
  AddRect(canvas, Rect{r.xMax() - 1, r.y, 1, r.h}, Rect{0, 0, 1, 1}, clip, rim, nullptr);
}

void DrawItem(const UIDrawItem& it, OverlayCanvas& canvas, RealFonts* fonts, const placeholder::IconArt* icons) {
  if (it.culled) return;
  const Rect* clip = it.clipped ? &it.clipRect : nullptr;
  if (it.kind == Graphic::Kind::Image) {
    Rect r = BoxOf(it.screenCorners);
    Rect uv{0, 0, 1, 1};
    std::shared_ptr<Texture2D> tex;
    if (it.sprite && it.sprite->texture && it.sprite->texture->width() > 0) {
      tex = it.sprite->texture;
      const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
      uv = Rect{it.sprite->rect.x / tw, it.sprite->rect.y / th, it.sprite->rect.w / tw,
                it.sprite->rect.h / th};
    } else if (it.sprite && icons) {
      tex = icons->Picture(it.sprite->name);  // an icon by the sprite's name, or none
    }
    if (it.imageType == Image::Type::Filled) {
      const float f = std::clamp(it.fillAmount, 0.f, 1.f);
      if (it.fillMethod == Image::FillMethod::Horizontal) {
        const float cut = r.w * (1 - f), ucut = uv.w * (1 - f);
        if (it.fillOrigin == 1) r.x += cut, uv.x += ucut;
        r.w -= cut, uv.w -= ucut;
      } else if (it.fillMethod == Image::FillMethod::Vertical) {
        const float cut = r.h * (1 - f), vcut = uv.h * (1 - f);
        if (it.fillOrigin == 1) r.y += cut, uv.y += vcut;
        r.h -= cut, uv.h -= vcut;
      } else if (f <= 0) {
        return;  // an empty radial fill draws nothing
      } else {
        // A radial fill (the speech bubble's tail) draws as a wedge: its whole right edge narrowing
        // to the middle of its left edge, turned as the image is.
        const auto& c = it.screenCorners;  // bottom-left, top-left, top-right, bottom-right
        canvas.FillConvex({c[3], c[2], (c[0] + c[1]) * 0.5f}, it.color);
        return;
      }
    }
    if (!clip && Turned(it.screenCorners)) {
      // A turned image keeps its corners: its box around them would cover far more than it does.
      DrawQuad q;
      q.texture = tex.get();
      const Vec2 t[4] = {{uv.x, uv.y}, {uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}};
      const Color32 c32 = ToColor32(it.color);
      for (int i = 0; i < 4; ++i) q.pos[i] = it.screenCorners[i], q.uv[i] = t[i], q.color[i] = c32;
      canvas.Quad(q, tex);
      return;
    }
    AddRect(canvas, r, uv, clip, it.color, tex);
    return;
  }
  if (fonts) {
    DrawRealGlyphs(it, *fonts, clip, canvas, icons);
    return;
  }
  // Texts without installed fonts: each glyph's box holds the built-in glyph, as large as fits.
  for (const UIGlyph& g : it.glyphs) {
    // Glyph corners: bottom-left, top-left, top-right, bottom-right.
    const Rect box = BoxOf(g.screenCorners);
    if (box.w <= 0 || box.h <= 0) continue;
    if (DrawSpriteIcon(g, box, clip, canvas, icons)) continue;
    if (g.isSprite || g.missing) {
      AddRect(canvas, Rect{box.x + box.w * 0.15f, box.y + box.h * 0.15f, box.w * 0.7f, box.h * 0.7f},
              Rect{0, 0, 1, 1}, clip, g.color, nullptr);
      continue;
    }
    // A pixel column and row to spare keeps neighbouring glyphs apart.
    const float s = std::min(box.w / placeholder::kGlyphAdvance, box.h / (placeholder::kGlyphHeight + 1));
    const float x0 = box.x + (box.w - s * placeholder::kGlyphWidth) * 0.5f;
    const float top = box.y + (box.h + s * placeholder::kGlyphHeight) * 0.5f;
    const char ch = g.character < 128 ? static_cast<char>(g.character) : '?';
    for (int gy = 0; gy < placeholder::kGlyphHeight; ++gy)
      for (int gx = 0; gx < placeholder::kGlyphWidth; ++gx)
        if (placeholder::GlyphPixel(ch, gx, gy))
          AddRect(canvas, Rect{x0 + gx * s, top - (gy + 1) * s, s, s}, Rect{0, 0, 1, 1}, clip, g.color,
                  nullptr);
  }
}

}  // namespace

void DrawUi(Engine& e, const ViewSpec& view, OverlayCanvas& canvas) { DrawUi(e, view, {}, canvas); }

void DrawUi(Engine& e, const ViewSpec& view, const std::vector<ViewSpec>& overlay_views, OverlayCanvas& canvas) {
  DrawUi(e, view, overlay_views, canvas, nullptr);
}

void DrawUi(Engine& e, const ViewSpec& view, const std::vector<ViewSpec>& overlay_views,
            OverlayCanvas& canvas, RealFonts* fonts, const placeholder::IconArt* icons) {
  UISystem* ui = e.FindService<UISystem>();
  if (!ui) return;
  std::vector<UIDrawItem> items = ui->DrawList();
  std::vector<UIDrawItem> world = ui->WorldDrawList();
  // World graphics follow the drawn view (the free camera included), or the overlay camera whose
  // view holds them (drawn after those of the main view).
  std::vector<std::pair<int, const UIDrawItem*>> order;
  for (UIDrawItem& it : world) {
    const Vec2 centre = ((it.worldCorners[0] + it.worldCorners[2]) * 0.5f).xy();
    int seen_by = -1;
    for (size_t v = 0; v < overlay_views.size(); ++v)
      if (overlay_views[v].Bounds().Contains(centre)) seen_by = static_cast<int>(v);
    const ViewSpec& through = seen_by < 0 ? view : overlay_views[static_cast<size_t>(seen_by)];
    auto to_px = [&](Vec3 w) { return through.WorldToPixel(w.xy(), canvas.width(), canvas.height()); };
    for (int i = 0; i < 4; ++i) it.screenCorners[i] = to_px(it.worldCorners[i]);
    for (UIGlyph& g : it.glyphs)
      for (int i = 0; i < 4; ++i) g.screenCorners[i] = to_px(g.worldCorners[i]);
    it.clipped = false;
    it.culled = false;
    order.emplace_back(seen_by, &it);
  }
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [seen_by, it] : order) DrawItem(*it, canvas, fonts, icons);
  // Texts on a canvas without pictures (the pause screen's options) get a panel of their own.
  std::set<const Canvas*> pictured;
  if (fonts)
    for (const UIDrawItem& it : items)
      if (it.kind == Graphic::Kind::Image && it.color.a > 0.05f) pictured.insert(it.canvas);
  for (const UIDrawItem& it : items) {
    if (fonts && it.kind == Graphic::Kind::Text && it.canvas && !it.culled && !pictured.count(it.canvas))
      DrawTextPlate(it, canvas);
    DrawItem(it, canvas, fonts, icons);
  }
}

}  // namespace eng
