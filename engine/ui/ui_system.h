#pragma once
// The UI toolkit's service (Engine::Service<UISystem>()): font metrics, the default UI material,
// the end-of-frame rebuild, raycasts and what a drawer walks.
//
// A drawer (the window back end) asks DrawList() each frame: every enabled graphic of every
// drawing root canvas, in draw order (canvas order, then the hierarchy depth first, components in
// order), with its corners on the screen and in the world, its final colour, its material after
// the modifiers, its sprite and fill, or its laid-out glyphs, and its clip rect. Graphics under no
// canvas (labels placed in the world) come from WorldDrawList(), in creation order.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/events.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"

namespace eng {

class Engine;
class Canvas;
class RichText;

struct UIGlyph {
  int characterIndex = 0;
  char32_t character = 0;
  bool isSprite = false;
  int spriteIndex = -1;
  std::string spriteAsset;  // the sprite sheet of the text's font
  const FontAsset* font = nullptr;
  const FontAsset* textFont = nullptr;  // the label's own font: its metrics gave the line and the cell
  bool missing = false;  // draw the missing-glyph box
  bool bold = false, italic = false;
  float pointSize = 0;
  Color color{};                       // final colour
  std::array<Vec3, 4> worldCorners{};  // bottom-left, top-left, top-right, bottom-right
  std::array<Vec2, 4> screenCorners{};
};

struct UIDrawItem {
  Graphic* graphic = nullptr;
  Graphic::Kind kind = Graphic::Kind::Image;
  Canvas* canvas = nullptr;  // root canvas (nullptr for world graphics)
  int sortingOrder = 0;
  int depth = 0;
  std::array<Vec3, 4> worldCorners{};  // bottom-left, top-left, top-right, bottom-right
  std::array<Vec2, 4> screenCorners{};
  Rect screenRect{};
  Color color{};  // final colour
  std::shared_ptr<Material> material;
  // Images.
  std::shared_ptr<const Sprite> sprite;
  Image::Type imageType = Image::Type::Simple;
  Image::FillMethod fillMethod = Image::FillMethod::Radial360;
  float fillAmount = 1;
  bool fillClockwise = true;
  int fillOrigin = 0;
  // Texts: the revealed, visible characters.
  std::vector<UIGlyph> glyphs;
  float outlineWidth = 0;
  Color outlineColor{};
  // Clipping by rect masks (screen space).
  bool clipped = false;
  Rect clipRect{};
  bool culled = false;  // entirely outside its clip rect
};

class UISystem {
 public:
  explicit UISystem(Engine& e);
  ~UISystem();
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  const FontMetrics& fontMetrics() const { return *metrics_; }
  // Installs real metrics (nullptr: back to the headless ones); every text lays out again.
  void SetFontMetrics(std::shared_ptr<FontMetrics> m);
  uint64_t metricsVersion() const { return metrics_version_; }

  // The material of graphics that have none ("UI/Default", registered with the render system).
  std::shared_ptr<Material> defaultMaterial();

  // Root canvases that draw, in draw order.
  std::vector<Canvas*> Canvases() const;
  // The enabled graphics under a canvas, in draw order.
  std::vector<Graphic*> GraphicsOf(const Canvas& canvas) const;

  // Runs the material modifiers of graphics marked dirty (at every end of frame, and before a
  // draw list is made).
  void Rebuild();
  std::vector<UIDrawItem> DrawList();
  std::vector<UIDrawItem> WorldDrawList();
  UIDrawItem MakeDrawItem(Graphic& g);

  // Every UI element under a screen point, topmost first: raycast targets of drawing canvases
  // whose rect holds the point, not clipped away and not under a canvas group that blocks no
  // raycasts.
  std::vector<RaycastResult> RaycastAll(Vec2 screen) const;

  // Queues a graphic for the next rebuild (Graphic::SetMaterialDirty does it).
  void MarkMaterialDirty(Graphic* g);

  // Logs each (font, character) pair once.
  void ReportMissingCharacters(const FontAsset* font, const std::vector<char32_t>& cps);

 private:
  Engine& engine_;
  std::shared_ptr<FontMetrics> metrics_;
  uint64_t metrics_version_ = 1;
  std::shared_ptr<Material> default_material_;
  std::set<std::pair<std::string, char32_t>> missing_logged_;
  std::vector<Ref<Graphic>> dirty_;
  int hook_ = 0;
};

}  // namespace eng
