#pragma once
// Canvases (the roots of UI trees), their scalers and canvas groups.
//
// A root canvas in a screen-space mode drives its own RectTransform: it covers the screen, its
// size in canvas units is the screen size divided by the scale factor, and its scale is the scale
// factor. On an overlay canvas one world unit is one screen pixel; on a camera canvas the canvas
// stands in front of its camera at the plane distance and fills its view. A world-space canvas
// keeps the rect it is given. Canvases draw in the order: camera and world-space canvases first,
// then overlay canvases, each kind by sorting order, then by creation.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace eng {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
 public:
  RenderMode renderMode() const { return render_mode_; }
  void SetRenderMode(RenderMode m) { render_mode_ = m; }
  // The camera of a camera or world-space canvas (nullptr: the main camera).
  Camera2D* worldCamera() const { return world_camera_.get(); }
  void SetWorldCamera(Camera2D* cam) { world_camera_ = Ref<Camera2D>(cam); }
  float planeDistance() const { return plane_distance_; }
  void SetPlaneDistance(float d) { plane_distance_ = d; }
  int sortingOrder() const { return sorting_order_; }
  void SetSortingOrder(int order) { sorting_order_ = order; }

  // Canvas units to screen pixels: the CanvasScaler's factor when the object has an enabled one,
  // else the factor set here (1 unless set).
  float scaleFactor() const;
  void SetScaleFactor(float s) { scale_factor_ = s > 0 ? s : 1e-4f; }

  // No enabled canvas above this one.
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  const Canvas* rootCanvas() const;
  // The camera screen points are seen through: nullptr for an overlay canvas (and for a camera
  // canvas without any camera); the canvas's camera, else the main camera, otherwise.
  Camera2D* eventCamera() const;
  RectTransform& rectTransform() const;

  void Awake() override;
  std::string TypeName() const override { return "Canvas"; }

 private:
  friend class RectTransform;
  bool DrivesRoot() const;
  Vec2 RootSize() const;
  void DriveRoot(RectTransform& rt) const;

  RenderMode render_mode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera2D> world_camera_;
  float plane_distance_ = 100;
  int sorting_order_ = 0;
  float scale_factor_ = 1;
};

// Scales a screen-space canvas: a constant factor, or the screen size against a reference
// resolution (matching width, height or a blend of both in log space; expanding; shrinking).
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode m) { mode_ = m; }
  Vec2 referenceResolution() const { return reference_; }
  void SetReferenceResolution(Vec2 r) { reference_ = r; }
  ScreenMatchMode screenMatchMode() const { return match_mode_; }
  void SetScreenMatchMode(ScreenMatchMode m) { match_mode_ = m; }
  // 0 matches the width, 1 the height.
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m) { match_ = mathf::Clamp01(m); }
  // The factor of ConstantPixelSize.
  float scaleFactor() const { return scale_factor_; }
  void SetScaleFactor(float s) { scale_factor_ = s > 0 ? s : 1e-4f; }

  float ComputeScaleFactor(float screen_width, float screen_height) const;
  std::string TypeName() const override { return "CanvasScaler"; }

 private:
  ScaleMode mode_ = ScaleMode::ConstantPixelSize;
  Vec2 reference_{800, 600};
  ScreenMatchMode match_mode_ = ScreenMatchMode::MatchWidthOrHeight;
  float match_ = 0;
  float scale_factor_ = 1;
};

// Alpha and interaction of a whole subtree. Groups multiply down the tree; a group that ignores
// its parents stops the walk.
class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = mathf::Clamp01(a); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocks_raycasts_; }
  void SetBlocksRaycasts(bool on) { blocks_raycasts_ = on; }
  bool ignoreParentGroups() const { return ignore_parent_groups_; }
  void SetIgnoreParentGroups(bool on) { ignore_parent_groups_ = on; }

  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // What the enabled groups on an object and its parents do to it.
  static Effect Resolve(const Object* o);
  std::string TypeName() const override { return "CanvasGroup"; }

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocks_raycasts_ = true;
  bool ignore_parent_groups_ = false;
};

}  // namespace eng
