#pragma once
// Screen-space drawing on top of the scene: the debug overlay (F3) and the hook other back ends
// (the UI toolkit's canvases) draw through. Everything becomes plain-colour quads; no graphics
// API here.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/window/scene_draw.h"

namespace eng {

class Engine;
class RealFonts;
namespace placeholder {
class IconArt;
}

// Pixels of the content area, origin at the bottom-left corner, y up (like Screen).
class OverlayCanvas {
 public:
  OverlayCanvas(int width, int height) : width_(width), height_(height) {}
  int width() const { return width_; }
  int height() const { return height_; }

  void Line(Vec2 a, Vec2 b, Color c, float thickness = 1.5f);
  void Outline(const Rect& r, Color c, float thickness = 1.5f);
  void FillRect(const Rect& r, Color c);
  // A convex polygon (either winding).
  void FillConvex(const std::vector<Vec2>& pts, Color c);
  // Text in the built-in font; `top_left` is the top-left corner of the first glyph.
  void Text(Vec2 top_left, std::string_view text, Color c, int scale = 2);
  // Width in pixels of a text at a scale.
  static float TextWidth(std::string_view text, int scale = 2);

  // Any quad (textured ones too); the canvas keeps its texture alive until it is drawn.
  void Quad(const DrawQuad& q, std::shared_ptr<Texture2D> keep = nullptr);

  const std::vector<DrawQuad>& quads() const { return quads_; }
  const std::vector<std::shared_ptr<Texture2D>>& textures() const { return textures_; }
  std::vector<DrawQuad>& quads() { return quads_; }

 private:
  int width_, height_;
  std::vector<DrawQuad> quads_;
  std::vector<std::shared_ptr<Texture2D>> textures_;
};

// Outline colour of a physics layer in the debug overlay.
Color DebugLayerColor(int layer);

// The debug overlay: collider outlines by layer colour (triggers filled), the game camera's view
// (when the free camera looks elsewhere) and, at the bottom left, its text lines.
struct DebugOverlayInfo {
  float frame_ms = 0;
  bool free_camera = false;
  Vec2 free_offset{};
};
// The overlay's text lines, top first: the frame time, then the view's centre and size, and the
// place of the object tagged "Player" (the hero) while one is live, in world units.
std::vector<std::string> DebugOverlayLines(Engine& e, const ViewSpec& view, const DebugOverlayInfo& info);
void DrawDebugOverlay(Engine& e, const ViewSpec& view, const DebugOverlayInfo& info, OverlayCanvas& canvas);

// The UI toolkit's drawing (UISystem::DrawList, then its world graphics seen through `view`):
// images as rectangles (textured when their sprite has a picture, filled horizontally or
// vertically as far as their fill amount), texts in the built-in font, clipped to their masks.
// Nothing when the UI service was never created.
void DrawUi(Engine& e, const ViewSpec& view, OverlayCanvas& canvas);
// The same with the views of the cameras drawn over the main one: a world graphic inside one of
// them is drawn through it, after the others.
void DrawUi(Engine& e, const ViewSpec& view, const std::vector<ViewSpec>& overlay_views, OverlayCanvas& canvas);
// The same with texts drawn through installed fonts (nullptr: the built-in font) and the icons of
// `icons` (icon_art.h) for images whose sprite has no picture and for texts' inline sprites
// (nullptr, or an icon it does not know: a plain box).
void DrawUi(Engine& e, const ViewSpec& view, const std::vector<ViewSpec>& overlay_views,
            OverlayCanvas& canvas, RealFonts* fonts, const placeholder::IconArt* icons = nullptr);

// Every active line display (LineRenderer) seen through the view, in its colour and widths.
void DrawLines(Engine& e, const ViewSpec& view, OverlayCanvas& canvas);
// The immediate-mode GUI's commands of its last pass (nothing when the GUI was never created):
// windows, labels, scroll views, text fields and pictures, in the built-in font.
void DrawImmediateGui(Engine& e, OverlayCanvas& canvas);

}  // namespace eng
