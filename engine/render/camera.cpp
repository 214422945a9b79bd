/*
 * Converts points between world, viewport and screen space for an orthographic view, and draws
 * that view into a render target. Zoom is not stored: it is computed from ortho_size_, ppu_ and
 * reference_height_. The point conversions go through viewSize(), which takes its height from the
 * size and its width from aspect().
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace eng {

namespace {
constexpr float kMinSize = 0.0001f;

Vec2 Rotate(Vec2 v, float degrees) {
  float r = degrees * mathf::Deg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}
}  // namespace

// Answers nullptr before the engine exists; the other engine lookups here need it running.
Camera2D* Camera2D::main() {
  if (!Engine::Exists()) return nullptr;
  return Engine::Get().Service<RenderSystem>().MainCamera();
}

void Camera2D::SetAsMain() { Engine::Get().Service<RenderSystem>().SetMainCamera(this); }

void Camera2D::SetOrthographicSize(float size) { ortho_size_ = std::max(kMinSize, size); }

// With the defaults, 720 / (16 * 2 * 5) = 4.5.
float Camera2D::zoom() const { return static_cast<float>(reference_height_) / (ppu_ * 2.f * ortho_size_); }

void Camera2D::SetZoom(float z) {
  z = std::max(kMinSize, z);
  SetOrthographicSize(static_cast<float>(reference_height_) / (ppu_ * 2.f * z));
}

// The orthographic size stays, so the zoom reading shifts: 32 at size 5 gives 2.25. Set this and
// the reference height before SetZoom.
void Camera2D::SetPixelsPerUnit(float ppu) { ppu_ = std::max(kMinSize, ppu); }

void Camera2D::SetReferenceHeight(int pixels) { reference_height_ = std::max(1, pixels); }

void Camera2D::SetForcedResolution(int width, int height) {
  forced_w_ = std::max(0, width);
  forced_h_ = std::max(0, height);
}

// A forced resolution counts only when both sides are positive. The floor of 1 keeps aspect() from
// dividing by zero.
int Camera2D::pixelWidth() const {
  if (forced_w_ > 0 && forced_h_ > 0) return forced_w_;
  return std::max(1, Engine::Get().screen().width);
}

int Camera2D::pixelHeight() const {
  if (forced_w_ > 0 && forced_h_ > 0) return forced_h_;
  return std::max(1, Engine::Get().screen().height);
}

float Camera2D::aspect() const {
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Vec2 Camera2D::viewSize() const {
  float h = 2.f * ortho_size_;
  return {h * aspect(), h};
}

Rect Camera2D::viewRect() const {
  Vec2 size = viewSize();
  Vec3 c = transform().position();
  return Rect{c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

Vec3 Camera2D::WorldToViewportPoint(Vec3 world) const {
  Vec3 c = transform().position();
  // Turning by the negative angle undoes the camera's rotation; ViewportToWorldPoint turns it
  // back.
  Vec2 local = Rotate(Vec2{world.x - c.x, world.y - c.y}, -transform().rotationZ());
  Vec2 size = viewSize();
  return {local.x / size.x + 0.5f, local.y / size.y + 0.5f, world.z - c.z};
}

Vec3 Camera2D::ViewportToWorldPoint(Vec3 vp) const {
  Vec3 c = transform().position();
  Vec2 size = viewSize();
  Vec2 local{(vp.x - 0.5f) * size.x, (vp.y - 0.5f) * size.y};
  Vec2 w = Rotate(local, transform().rotationZ());
  return {c.x + w.x, c.y + w.y, c.z + vp.z};
}

// Scales by the real screen even while a resolution is forced, as ScreenToWorldPoint does, so the
// two stay inverse.
Vec3 Camera2D::WorldToScreenPoint(Vec3 world) const {
  const Screen& s = Engine::Get().screen();
  Vec3 vp = WorldToViewportPoint(world);
  return {vp.x * static_cast<float>(s.width), vp.y * static_cast<float>(s.height), vp.z};
}

Vec3 Camera2D::ScreenToWorldPoint(Vec3 screen) const {
  const Screen& s = Engine::Get().screen();
  float w = static_cast<float>(std::max(1, s.width)), h = static_cast<float>(std::max(1, s.height));
  return ViewportToWorldPoint(Vec3{screen.x / w, screen.y / h, screen.z});
}

void Camera2D::Render() {
  if (!target_) return;
  auto& rs = Engine::Get().Service<RenderSystem>();
  if (rs.cameraRenderer()) {
    rs.cameraRenderer()(*this, *target_);
  } else {
    // An installed renderer gets the target uncleared.
    target_->Clear(ToColor32(background_));
  }
  target_->MarkRendered();
  ++render_count_;
}

}  // namespace eng
