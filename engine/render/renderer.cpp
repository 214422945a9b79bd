/*
 * Resolves a renderer's sorting layer and material and computes the world-space boxes of sprites
 * and meshes. Layer names and positions come from the engine's tables, and named or default assets
 * from RenderSystem. One pointer, material_, holds either the shared material or the renderer's
 * private copy, and instanced_ tells which.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace eng {

// ---- Renderer ----

std::string Renderer::sortingLayerName() const {
  return Engine::Get().tables().SortingLayerIDToName(sorting_layer_id_);
}

void Renderer::SetSortingLayerName(std::string_view name) {
  sorting_layer_id_ = Engine::Get().tables().SortingLayerNameToID(name);
}

// Looked up from the stored id on each call; DrawList sorts by this position, not by the id.
int Renderer::sortingLayerValue() const {
  return Engine::Get().tables().SortingLayerValue(sorting_layer_id_);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return material_ ? material_ : DefaultMaterial();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  material_ = std::move(m);
  // Clearing the flag makes the next material() call copy the new material instead of returning it
  // as if it were private.
  instanced_ = false;
}

void Renderer::SetMaterialByName(std::string_view name) {
  auto m = Engine::Get().Service<RenderSystem>().GetMaterial(name);
  // Throws before anything is assigned, so the renderer keeps its current material.
  if (!m) throw std::runtime_error("Unknown material requested of a renderer. Culprit: " + std::string(name));
  SetSharedMaterial(std::move(m));
}

std::shared_ptr<Material> Renderer::material() {
  if (!instanced_) {
    std::shared_ptr<Material> base = sharedMaterial();
    auto copy = base ? std::make_shared<Material>(*base) : std::make_shared<Material>("Material", nullptr);
    copy->SetName((base ? base->name() : std::string("Material")) + " (copy)");
    // The copy replaces the shared pointer, so sharedMaterial() returns it too from now on.
    material_ = std::move(copy);
    instanced_ = true;
  }
  return material_;
}

// ---- SpriteRenderer ----

void SpriteRenderer::SetSpriteByName(std::string_view name) {
  if (name.empty()) {
    sprite_.reset();
    return;
  }
  sprite_ = Engine::Get().Service<RenderSystem>().GetSprite(name);
}

std::shared_ptr<Material> SpriteRenderer::DefaultMaterial() const {
  return Engine::Get().Service<RenderSystem>().DefaultSpriteMaterial();
}

namespace {
// Rotation or a negative scale can make any corner the extreme one, so all four are transformed. A
// box from (0, 0) to (2, 1) turned 90 degrees counterclockwise about the origin becomes x -1, y 0,
// width 1, height 2.
Rect BoxOfPoints(const Transform& t, Vec2 lo, Vec2 hi) {
  Vec3 corners[4] = {t.TransformPoint({lo.x, lo.y, 0}), t.TransformPoint({hi.x, lo.y, 0}),
                     t.TransformPoint({lo.x, hi.y, 0}), t.TransformPoint({hi.x, hi.y, 0})};
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Vec3& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

Rect SpriteRenderer::bounds() const {
  Vec3 p = transform().position();
  if (!sprite_) return Rect{p.x, p.y, 0, 0};
  Vec2 size = sprite_->size();
  // The pivot is a fraction of the size: pivot (0.5, 0) with size (1, 2) spans (-0.5, 0) to (0.5,
  // 2).
  Vec2 lo{-sprite_->pivot.x * size.x, -sprite_->pivot.y * size.y};
  return BoxOfPoints(transform(), lo, lo + size);
}

// ---- Mesh / MeshRenderer ----

std::shared_ptr<Mesh> Mesh::UnitQuad() {
  auto m = std::make_shared<Mesh>();
  m->name = "Quad";
  m->quads.push_back(MeshQuad{{-0.5f, -0.5f}, {0.5f, 0.5f}});
  return m;
}

std::shared_ptr<Material> MeshRenderer::DefaultMaterial() const {
  return Engine::Get().Service<RenderSystem>().DefaultMeshMaterial();
}

Rect MeshRenderer::bounds() const {
  Vec3 p = transform().position();
  if (!mesh_ || mesh_->quads.empty()) return Rect{p.x, p.y, 0, 0};
  // Starts from the first quad, since starting from zero would pull the origin into every box.
  Vec2 lo = mesh_->quads[0].min, hi = mesh_->quads[0].max;
  for (const MeshQuad& q : mesh_->quads) {
    lo = {std::min(lo.x, q.min.x), std::min(lo.y, q.min.y)};
    hi = {std::max(hi.x, q.max.x), std::max(hi.y, q.max.y)};
  }
  return BoxOfPoints(transform(), lo, hi);
}

}  // namespace eng
