/*
 * Holds what a drawer needs from a UI element and tracks when it changed. Setters for drawn state
 * raise the version count; material changes also set a dirty flag and queue the graphic with
 * UISystem. Rebuild passes the base material through the object's modifiers and caches the result,
 * either when the toolkit calls it or on demand from materialForRendering.
 */
#include "engine/ui/graphic.h"

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng {

// ---- Graphic ----

void Graphic::Awake() {
  RectTransformOf(object());
  Engine::Get().Service<UISystem>();  // its end-of-frame rebuild runs the material modifiers
}

void Graphic::SetColor(Color c) {
  if (c == color_) return;
  color_ = c;
  SetVerticesDirty();
}

void Graphic::SetRendererAlpha(float a) {
  if (a == renderer_alpha_) return;
  renderer_alpha_ = a;
  Touch();
}

void Graphic::SetTransitionTint(Color c) {
  if (c == tint_) return;
  tint_ = c;
  Touch();
}

std::shared_ptr<Material> Graphic::material() const {
  if (material_) return material_;
  return Engine::Get().Service<UISystem>().defaultMaterial();
}

// Null returns the graphic to the default material. Setting the same material again still reruns
// the modifiers.
void Graphic::SetMaterial(std::shared_ptr<Material> m) {
  material_ = std::move(m);
  SetMaterialDirty();
}

std::shared_ptr<Material> Graphic::materialForRendering() {
  if (material_dirty_ || !material_for_rendering_) Rebuild();
  return material_for_rendering_;
}

// queued_ keeps the graphic from being queued twice. When no UISystem is found it stays false, so
// a later call can still queue, and the dirty flag makes materialForRendering rebuild on demand.
void Graphic::SetMaterialDirty() {
  if (!queued_) {
    if (UISystem* ui = Engine::Exists() ? Engine::Get().FindService<UISystem>() : nullptr) {
      ui->MarkMaterialDirty(this);
      queued_ = true;
    }
  }
  material_dirty_ = true;
  Touch();
}

void Graphic::SetVerticesDirty() { Touch(); }

void Graphic::SetAllDirty() {
  SetMaterialDirty();
  SetVerticesDirty();
}

void Graphic::Rebuild() {
  queued_ = false;
  if (!material_dirty_ && material_for_rendering_) return;
  // Cleared before the modifiers run, so one that calls SetMaterialDirty leaves the graphic marked
  // for another rebuild.
  material_dirty_ = false;
  std::shared_ptr<Material> m = material();
  if (Object* o = object()) {
    for (const auto& c : o->components()) {
      if (c->destroyed() || !c->enabled()) continue;
      if (auto* mod = dynamic_cast<IMaterialModifier*>(c.get())) {
        // m changes only once a modifier returns, so one that throws leaves the previous result in
        // place.
        Engine::Guard("ui material modifier", [&] { m = mod->GetModifiedMaterial(m); });
      }
    }
  }
  material_for_rendering_ = m ? m : material();
  Touch();
}

RectTransform& Graphic::rectTransform() const { return RectTransformOf(object()); }

Canvas* Graphic::canvas() const { return rectTransform().canvas(); }

// With colour alpha 0.8, tint alpha 0.5, group alpha 0.5 and renderer alpha 2, the result is 0.8 *
// 0.5 * 0.5 * 1 = 0.2.
Color Graphic::drawColor() const {
  Color c{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
  c.a *= CanvasGroup::Resolve(object()).alpha * mathf::Clamp01(renderer_alpha_);
  return c;
}

bool Graphic::Raycast(Vec2 screen) const { return rectTransform().ContainsScreenPoint(screen); }

// ---- Image ----

void Image::SetSprite(std::shared_ptr<const Sprite> s) {
  if (s == sprite_) return;
  sprite_ = std::move(s);
  SetAllDirty();
}

void Image::SetSpriteByName(std::string_view name) {
  if (name.empty()) {
    SetSprite(nullptr);
    return;
  }
  SetSprite(Engine::Get().Service<RenderSystem>().GetSprite(name));
}

void Image::SetType(Type t) {
  if (t == type_) return;
  type_ = t;
  SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod m) {
  if (m == fill_method_) return;
  fill_method_ = m;
  SetVerticesDirty();
}

void Image::SetFillAmount(float f) {
  // Clamped before the comparison, so setting 1.5 on a full image changes nothing.
  f = mathf::Clamp01(f);
  if (f == fill_amount_) return;
  fill_amount_ = f;
  SetVerticesDirty();
}

void Image::SetFillClockwise(bool cw) {
  if (cw == fill_clockwise_) return;
  fill_clockwise_ = cw;
  SetVerticesDirty();
}

void Image::SetFillOrigin(int o) {
  if (o == fill_origin_) return;
  fill_origin_ = o;
  SetVerticesDirty();
}

}  // namespace eng
