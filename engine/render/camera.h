#pragma once
// The 2D camera: an orthographic view centred on its transform's position (turned with its z
// rotation), sized by an orthographic size (half the view height in world units) or, equivalently,
// by a zoom factor relative to a reference screen height:
//   view height = reference_height / (pixels_per_unit * zoom) = 2 * orthographic size
// (reference height 720 px and 16 pixels per unit by default: zoom 2.25 shows 20 units of height).
// The view's aspect is that of the forced resolution, or of the screen when none is forced.
// Screen points are pixels of Engine::screen() with the origin at the bottom-left corner.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/render/texture.h"

namespace eng {

class Camera2D : public Component {
 public:
  // The main camera (RenderSystem::MainCamera); nullptr when no camera is active.
  static Camera2D* main();
  // Makes this the main camera.
  void SetAsMain();

  float orthographicSize() const { return ortho_size_; }
  // Sizes below 0.0001 are raised to it.
  void SetOrthographicSize(float size);
  float zoom() const;
  // Zoom factors below 0.0001 are raised to it.
  void SetZoom(float zoom);
  float pixelsPerUnit() const { return ppu_; }
  void SetPixelsPerUnit(float ppu);
  int referenceHeight() const { return reference_height_; }
  void SetReferenceHeight(int pixels);

  // Forced resolution in pixels; (0, 0) follows the screen.
  int forcedWidth() const { return forced_w_; }
  int forcedHeight() const { return forced_h_; }
  void SetForcedResolution(int width, int height);
  // The resolution the view is laid out for (forced, else the screen's).
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  // Current view extents: width and height in world units.
  Vec2 viewSize() const;
  // World rectangle seen (ignoring rotation).
  Rect viewRect() const;

  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The answer's z is the camera's z plus screen.z.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;  // 0..1 across the view
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;

  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) { background_ = c; }
  int cullingMask() const { return culling_mask_; }
  void SetCullingMask(int mask) { culling_mask_ = mask; }
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  // The distance in front of the camera where its view begins (the z of viewport points that
  // stand on it).
  float nearClipPlane() const { return near_clip_; }
  void SetNearClipPlane(float d) { near_clip_ = d; }

  // Where the camera draws: a render target, or the screen when empty.
  const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> rt) { target_ = std::move(rt); }
  // Draws the view once into the target texture (through the back end installed in RenderSystem;
  // without one the target is cleared to the background colour). Without a target nothing happens.
  void Render();
  int renderCount() const { return render_count_; }

  std::string TypeName() const override { return "Camera2D"; }

 private:
  float ortho_size_ = 5.f;
  float ppu_ = 16.f;
  int reference_height_ = 720;
  int forced_w_ = 0, forced_h_ = 0;
  Color background_ = Color::Black();
  int culling_mask_ = -1;
  float depth_ = 0;
  float near_clip_ = 0.3f;
  std::shared_ptr<RenderTexture> target_;
  int render_count_ = 0;
};

}  // namespace eng
