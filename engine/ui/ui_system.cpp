/*
 * Flattens the canvas hierarchy into draw lists and answers raycasts over the same order. Canvases
 * sorts the enabled root canvases and GraphicsOf walks one of them depth first; DrawList and
 * RaycastAll both number graphics along that walk, so their depths agree while the scene stays
 * unchanged. MakeDrawItem gathers what a drawer needs for a single graphic. Graphics with changed
 * materials wait in dirty_ until Rebuild runs, at the end of the frame or at the start of
 * DrawList.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"

namespace eng {

namespace {

// Appends an object's graphics before those of its children, so children draw over their parent.
// An inactive object cuts off its whole subtree, while a disabled graphic drops out alone and its
// children are still visited.
void CollectGraphics(const Object* o, bool root, std::vector<Graphic*>& out) {
  if (o->destroyed() || !o->activeSelf()) return;
  // The root's own canvas is not tested here; Canvases has already left out disabled ones.
  if (!root) {
    if (Canvas* c = o->GetComponent<Canvas>(); c && !c->enabled()) return;  // a switched-off sub-canvas
  }
  for (const auto& comp : o->components()) {
    if (comp->destroyed() || !comp->enabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(comp.get())) out.push_back(g);
  }
  for (const Transform* ct : o->transform().children()) CollectGraphics(ct->object(), false, out);
}

}  // namespace

UISystem::UISystem(Engine& e) : engine_(e), metrics_(std::make_shared<HeadlessFontMetrics>()) {
  hook_ = e.AddHook(Phase::EndOfFrame, [this] { Rebuild(); });
}

// The hook's lambda captures this, so it must not outlive the service.
UISystem::~UISystem() { engine_.RemoveHook(hook_); }

void UISystem::SetFontMetrics(std::shared_ptr<FontMetrics> m) {
  metrics_ = m ? std::move(m) : std::make_shared<HeadlessFontMetrics>();
  // The counter moves on each call, even when the same metrics are installed again.
  ++metrics_version_;
}

std::shared_ptr<Material> UISystem::defaultMaterial() {
  if (default_material_) return default_material_;
  RenderSystem& rs = engine_.Service<RenderSystem>();
  // A material already registered under this name wins; otherwise one is built and registered, and
  // the result is cached for later calls.
  if (auto m = rs.GetMaterial("UI/Default")) {
    default_material_ = m;
  } else {
    auto shader = rs.FindShader("UI/Default");
    if (!shader) {
      Shader s;
      s.name = "UI/Default";
      shader = rs.AddShader(s);
    }
    default_material_ = std::make_shared<Material>("UI/Default", shader);
    rs.AddMaterial(default_material_);
  }
  return default_material_;
}

std::vector<Canvas*> UISystem::Canvases() const {
  std::vector<Canvas*> out;
  for (Canvas* c : engine_.FindObjectsOfType<Canvas>()) {
    if (c->enabled() && c->isRootCanvas()) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    // Overlay canvases get key 1 and sort behind the rest whatever their order: an overlay with
    // sortingOrder -5 still draws over a camera canvas with 100.
    int ka = a->renderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
    int kb = b->renderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
    if (ka != kb) return ka < kb;
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    // The serial settles equal orders, so the result does not hinge on the order in which the
    // engine finds the canvases.
    return a->serial() < b->serial();
  });
  return out;
}

std::vector<Graphic*> UISystem::GraphicsOf(const Canvas& canvas) const {
  std::vector<Graphic*> out;
  // The walk checks activeSelf from the canvas downwards, so an inactive parent above the canvas
  // has to be caught here.
  if (canvas.object()->activeInHierarchy()) CollectGraphics(canvas.object(), true, out);
  return out;
}

void UISystem::MarkMaterialDirty(Graphic* g) { dirty_.emplace_back(g); }

void UISystem::Rebuild() {
  std::vector<Ref<Graphic>> dirty;
  // Emptying the queue first lets a graphic be marked again during its own rebuild: the new entry
  // goes to dirty_ for the next call and leaves the vector being looped over untouched.
  dirty.swap(dirty_);
  for (const Ref<Graphic>& r : dirty) {
    // A graphic may be queued several times or be gone by now; empty references and graphics no
    // longer dirty are skipped.
    if (Graphic* g = r.get(); g && g->materialDirty()) g->Rebuild();
  }
}

UIDrawItem UISystem::MakeDrawItem(Graphic& g) {
  UIDrawItem it;
  it.graphic = &g;
  it.kind = g.kind();
  RectTransform& rt = g.rectTransform();
  if (Canvas* c = rt.canvas()) {
    it.canvas = c->rootCanvas();
    it.sortingOrder = it.canvas->sortingOrder();
  }
  it.worldCorners = rt.GetWorldCorners();
  const Camera2D* cam = rt.screenCamera();
  for (int i = 0; i < 4; ++i)
    it.screenCorners[i] = RectTransform::WorldToScreenPoint(cam, it.worldCorners[i]);
  it.screenRect = rt.screenRect();
  it.color = g.drawColor();
  it.material = g.materialForRendering();
  it.clipped = RectMask::ClipRectOf(g.object(), &it.clipRect);
  if (it.clipped) {
    Rect inter = RectMask::Intersect(it.clipRect, it.screenRect);
    // A clip rect without area culls everything under it, and an overlap of zero width or height
    // counts as none.
    it.culled = it.clipRect.w <= 0 || it.clipRect.h <= 0 || inter.w <= 0 || inter.h <= 0;
  }
  if (auto* img = dynamic_cast<Image*>(&g)) {
    it.sprite = img->sprite();
    it.imageType = img->type();
    it.fillMethod = img->fillMethod();
    it.fillAmount = img->fillAmount();
    it.fillClockwise = img->fillClockwise();
    it.fillOrigin = img->fillOrigin();
  } else if (auto* txt = dynamic_cast<RichText*>(&g)) {
    it.outlineWidth = txt->outlineWidth();
    it.outlineColor = txt->outlineColor();
    const TextInfo& ti = txt->textInfo();
    std::shared_ptr<FontAsset> font = txt->font();
    std::string sheet = font ? font->spriteAsset() : std::string();
    Color tint = g.transitionTint();
    // Characters carry their own colours, so tint, group alpha and renderer alpha are applied per
    // glyph rather than taken from it.color. Character alpha 0.8 with tint alpha 0.5, group alpha
    // 0.5 and renderer alpha 1 ends at 0.2.
    float extra_alpha = CanvasGroup::Resolve(g.object()).alpha * mathf::Clamp01(g.rendererAlpha());
    const Transform& t = g.transform();
    for (const CharacterInfo& ci : ti.characterInfo) {
      // Skipped characters leave no gap in glyphs, so a position there is not a character index;
      // characterIndex leads back to the text.
      if (!ci.isVisible || !ci.revealed) continue;
      UIGlyph gl;
      gl.characterIndex = ci.index;
      gl.character = ci.character;
      gl.isSprite = ci.isSprite;
      gl.spriteIndex = ci.spriteIndex;
      if (ci.isSprite) gl.spriteAsset = sheet;
      gl.font = ci.font;
      gl.textFont = font.get();
      gl.missing = ci.missing;
      gl.bold = ci.bold;
      gl.italic = ci.italic;
      gl.pointSize = ci.pointSize;
      gl.color = Color(ci.color.r * tint.r, ci.color.g * tint.g, ci.color.b * tint.b,
                       ci.color.a * tint.a * extra_alpha);
      Vec2 lc[4] = {ci.bottomLeft, ci.topLeft, ci.topRight, ci.bottomRight};
      for (int i = 0; i < 4; ++i) {
        gl.worldCorners[i] = t.TransformPoint(Vec3{lc[i].x, lc[i].y, 0});
        gl.screenCorners[i] = RectTransform::WorldToScreenPoint(cam, gl.worldCorners[i]);
      }
      it.glyphs.push_back(std::move(gl));
    }
  }
  return it;
}

std::vector<UIDrawItem> UISystem::DrawList() {
  // Comes before the items are made, because each one copies its graphic's material for rendering.
  Rebuild();
  std::vector<UIDrawItem> out;
  int depth = 0;
  for (Canvas* c : Canvases()) {
    for (Graphic* g : GraphicsOf(*c)) {
      UIDrawItem it = MakeDrawItem(*g);
      // Depth runs on across canvases instead of restarting at 0 for each.
      it.depth = depth++;
      out.push_back(std::move(it));
    }
  }
  return out;
}

std::vector<UIDrawItem> UISystem::WorldDrawList() {
  std::vector<UIDrawItem> out;
  int depth = 0;
  for (Graphic* g : engine_.FindObjectsOfType<Graphic>()) {
    if (!g->enabled() || g->rectTransform().canvas()) continue;
    // This path does not drain the queue, so a dirty graphic is rebuilt on the spot.
    if (g->materialDirty()) g->Rebuild();
    UIDrawItem it = MakeDrawItem(*g);
    it.depth = depth++;
    out.push_back(std::move(it));
  }
  return out;
}

std::vector<RaycastResult> UISystem::RaycastAll(Vec2 screen) const {
  struct Candidate {
    Graphic* g;
    Canvas* canvas;
    int depth;
  };
  std::vector<Candidate> cands;
  int depth = 0;
  for (Canvas* c : Canvases()) {
    // Graphics that are no raycast targets still use up a depth, which keeps the numbers in step
    // with DrawList.
    for (Graphic* g : GraphicsOf(*c)) cands.push_back({g, c, depth++});
  }
  std::vector<RaycastResult> out;
  // The last one drawn lies on top, so walking backwards yields topmost first: depths 0, 1, 2 are
  // tested as 2, 1, 0.
  for (auto it = cands.rbegin(); it != cands.rend(); ++it) {
    Graphic* g = it->g;
    if (!g->raycastTarget()) continue;
    if (!CanvasGroup::Resolve(g->object()).blocksRaycasts) continue;
    if (!g->Raycast(screen)) continue;
    Rect clip;
    if (RectMask::ClipRectOf(g->object(), &clip) && !RectMask::ClipContains(clip, screen)) continue;
    RaycastResult r;
    r.gameObject = g->object();
    r.graphic = g;
    r.canvas = it->canvas;
    r.sortingOrder = it->canvas->sortingOrder();
    r.depth = it->depth;
    r.screenPosition = screen;
    const RectTransform& rt = g->rectTransform();
    r.worldPosition =
        RectTransform::ScreenToWorldPoint(rt.screenCamera(), screen, g->transform().position().z);
    out.push_back(r);
  }
  return out;
}

void UISystem::ReportMissingCharacters(const FontAsset* font, const std::vector<char32_t>& cps) {
  std::string name = font ? font->name() : std::string("(no font)");
  for (char32_t cp : cps) {
    // The key holds the font's name, not its address, so fonts sharing a name also share their
    // logged characters.
    if (!missing_logged_.insert({name, cp}).second) continue;
    char code[16];
    // Pads to at least four hex digits: 0x41 gives U+0041, 0x1F600 gives U+1F600. Even eight
    // digits fit the buffer.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    Log::Warning("The character " + std::string(code) + " is in neither the font asset " + name +
                     " nor its fallbacks. Culprit: " + code,
                 "ui text");
  }
}

}  // namespace eng
