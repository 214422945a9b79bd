/*
 * Works out how UI canvases map to the screen: which canvas is the root of its tree, how many
 * pixels one canvas unit covers, and what rect and transform a screen-space root gets from that.
 * DriveRoot writes the outcome into the RectTransform, taking its factor from scaleFactor, which
 * asks an enabled CanvasScaler before the canvas's own value. CanvasGroup::Resolve stands apart
 * and folds the groups from an object upward into one alpha and two flags.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace eng {

// ---- Canvas ----

void Canvas::Awake() { RectTransformOf(object()); }

RectTransform& Canvas::rectTransform() const { return RectTransformOf(object()); }

float Canvas::scaleFactor() const {
  if (render_mode_ != RenderMode::WorldSpace) {
    if (CanvasScaler* s = GetComponent<CanvasScaler>(); s && s->enabled()) {
      const Screen& sc = Engine::Get().screen();
      return s->ComputeScaleFactor(static_cast<float>(sc.width), static_cast<float>(sc.height));
    }
  }
  return scale_factor_;
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    if (Canvas* c = t->object()->GetComponent<Canvas>(); c && c->enabled()) return false;
  }
  return true;
}

Canvas* Canvas::rootCanvas() { return const_cast<Canvas*>(static_cast<const Canvas*>(this)->rootCanvas()); }

const Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  // The walk goes on past the first match: an enabled canvas further up replaces root, so the
  // topmost one wins, and a canvas with none above it returns itself.
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    if (Canvas* c = t->object()->GetComponent<Canvas>(); c && c->enabled()) root = c;
  }
  return root;
}

Camera2D* Canvas::eventCamera() const {
  switch (render_mode_) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return world_camera_.get();
    case RenderMode::WorldSpace:
      return world_camera_ ? world_camera_.get() : Camera2D::main();
  }
  return nullptr;
}

bool Canvas::DrivesRoot() const {
  return enabled() && !destroyed() && render_mode_ != RenderMode::WorldSpace && isRootCanvas();
}

Vec2 Canvas::RootSize() const {
  const Screen& sc = Engine::Get().screen();
  float s = scaleFactor();
  return {static_cast<float>(sc.width) / s, static_cast<float>(sc.height) / s};
}

void Canvas::DriveRoot(RectTransform& rt) const {
  const Screen& sc = Engine::Get().screen();
  float w = static_cast<float>(sc.width), h = static_cast<float>(sc.height);
  float s = scaleFactor();
  rt.anchor_min_ = {0, 0};
  rt.anchor_max_ = {0, 0};
  rt.pivot_ = {0.5f, 0.5f};
  // Size and scale cancel out: a 1600x1200 screen at factor 2 gives 800x600 units, which the scale
  // of 2 turns back into 1600x1200 pixels.
  rt.size_delta_ = {w / s, h / s};
  Transform& t = transform();
  Vec3 pos{w * 0.5f, h * 0.5f, 0};
  Vec3 scale{s, s, 1};
  Vec3 euler{0, 0, 0};
  const Camera2D* cam = render_mode_ == RenderMode::ScreenSpaceCamera ? world_camera_.get() : nullptr;
  if (cam) {
    pos = cam->ScreenToWorldPoint(Vec3{w * 0.5f, h * 0.5f, plane_distance_});
    // World units per screen pixel: a view 10 units high on 1000 pixels gives 0.01, so factor 2
    // becomes a scale of 0.02.
    float units_per_pixel = cam->viewSize().y / std::max(1.f, h);
    scale = {s * units_per_pixel, s * units_per_pixel, 1};
    euler = {0, 0, cam->transform().rotationZ()};
  }
  Vec3 cur = t.position();
  if (std::fabs(cur.x - pos.x) > 1e-4f || std::fabs(cur.y - pos.y) > 1e-4f ||
      std::fabs(cur.z - pos.z) > 1e-4f)
    t.SetPosition(pos);
  if (!(t.lossyScale() == scale)) {
    Vec3 parent_scale = t.parent() ? t.parent()->lossyScale() : Vec3{1, 1, 1};
    // The wanted scale is a world scale, so the parent's is divided out: 1 under a parent of 2
    // needs a local 0.5. A parent scale near zero is not divided by.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    t.SetLocalScale(
        {div(scale.x, parent_scale.x), div(scale.y, parent_scale.y), div(scale.z, parent_scale.z)});
  }
  // The wrap is for the comparison only: -90 is compared as 270, while SetEulerAngles gets the
  // unwrapped angle.
  if (std::fabs(t.eulerAngles().z - std::fmod(euler.z + 360.f, 360.f)) > 1e-3f) t.SetEulerAngles(euler);
}

// ---- CanvasScaler ----

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
  if (mode_ == ScaleMode::ConstantPixelSize) return scale_factor_;
  // These floors keep the ratios and logarithms below finite when the reference or the screen has
  // a zero side.
  float rw = std::max(1e-4f, reference_.x), rh = std::max(1e-4f, reference_.y);
  w = std::max(1.f, w);
  h = std::max(1.f, h);
  switch (match_mode_) {
    case ScreenMatchMode::MatchWidthOrHeight: {
      // Blending logarithms weighs doubling and halving alike. For 1600x600 against 800x600, lw is
      // 1 and lh is 0, so a match of 0.5 gives 2^0.5, about 1.41.
      float lw = std::log2(w / rw);
      float lh = std::log2(h / rh);
      return std::pow(2.f, mathf::LerpUnclamped(lw, lh, match_));
    }
    case ScreenMatchMode::Expand:
      // The smaller ratio keeps the canvas at least as large as the reference on both axes;
      // Shrink's larger ratio keeps it no larger.
      return std::min(w / rw, h / rh);
    case ScreenMatchMode::Shrink:
      return std::max(w / rw, h / rh);
  }
  return 1.f;
}

// ---- CanvasGroup ----

CanvasGroup::Effect CanvasGroup::Resolve(const Object* o) {
  Effect e;
  for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->object()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      e.alpha *= g->alpha_;
      e.interactable = e.interactable && g->interactable_;
      e.blocksRaycasts = e.blocksRaycasts && g->blocks_raycasts_;
      stop = stop || g->ignore_parent_groups_;
    }
    // Checked after the inner loop, so the other enabled groups on the same object still count,
    // whatever their order.
    if (stop) break;
  }
  return e;
}

}  // namespace eng
