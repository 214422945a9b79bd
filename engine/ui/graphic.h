#pragma once
// Drawable UI elements: the Graphic base (colour, raycast target, material with its modifiers,
// renderer alpha) and the Image.
//
// What a drawer reads of a graphic is its final colour (colour x transition tint, alpha times the
// canvas groups' alpha and the renderer alpha, the latter clamped to 0..1), its material after the
// modifiers (materialForRendering) and, per kind, the sprite and fill or the laid-out glyphs
// (UISystem::DrawList gathers it all in draw order).
#include <memory>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace eng {

class Canvas;
class RectTransform;

// A component that rewrites the material of the graphics on its object when the toolkit rebuilds
// them (every end of frame after SetMaterialDirty, and before a draw list is made). Modifiers run
// in component order, each getting the previous one's result.
class IMaterialModifier {
 public:
  virtual ~IMaterialModifier() = default;
  virtual std::shared_ptr<Material> GetModifiedMaterial(std::shared_ptr<Material> base) = 0;
};

class Graphic : public Component {
 public:
  enum class Kind { Image, Text };
  virtual Kind kind() const = 0;

  Color color() const { return color_; }
  void SetColor(Color c);
  // Takes part in raycasts (pointer events).
  bool raycastTarget() const { return raycast_target_; }
  void SetRaycastTarget(bool on) { raycast_target_ = on; }
  // The renderer's own alpha on top of the colour; values above 1 draw as 1.
  float rendererAlpha() const { return renderer_alpha_; }
  void SetRendererAlpha(float a);
  // The tint of a control's state transition (white unless a control sets it).
  Color transitionTint() const { return tint_; }
  void SetTransitionTint(Color c);

  // The material set on the graphic, else the toolkit's default UI material.
  std::shared_ptr<Material> material() const;
  void SetMaterial(std::shared_ptr<Material> m);
  // The material after every modifier on the object (rebuilt when marked dirty).
  std::shared_ptr<Material> materialForRendering();
  void SetMaterialDirty();
  void SetVerticesDirty();
  void SetAllDirty();
  bool materialDirty() const { return material_dirty_; }
  // Bumped by every change a drawer would see.
  uint64_t version() const { return version_; }

  RectTransform& rectTransform() const;
  // The nearest enabled canvas on the object or its parents (nullptr when none).
  Canvas* canvas() const;
  // Colour with the transition tint, the canvas groups' alpha and the renderer alpha applied.
  Color drawColor() const;
  // Whether a screen point falls on the graphic (inside its rect as its canvas shows it).
  virtual bool Raycast(Vec2 screen) const;

  // Runs the material modifiers when the material is dirty (the toolkit calls it).
  void Rebuild();

  void Awake() override;
  void OnEnable() override { SetAllDirty(); }

 protected:
  void Touch() { ++version_; }

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycast_target_ = true;
  float renderer_alpha_ = 1;
  std::shared_ptr<Material> material_;
  std::shared_ptr<Material> material_for_rendering_;
  bool material_dirty_ = true;
  bool queued_ = false;  // waiting in the toolkit's rebuild queue
  uint64_t version_ = 0;
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  // Radial fills go around the rect's centre (Radial360), a corner (Radial90) or an edge's middle
  // (Radial180), starting at fillOrigin (0 bottom, 1 right, 2 top, 3 left for Radial360).
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  Kind kind() const override { return Kind::Image; }
  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> s);
  // The sprite of that name from the render system's table; "" clears it.
  void SetSpriteByName(std::string_view name);

  Type type() const { return type_; }
  void SetType(Type t);
  FillMethod fillMethod() const { return fill_method_; }
  void SetFillMethod(FillMethod m);
  // 0..1 (clamped).
  float fillAmount() const { return fill_amount_; }
  void SetFillAmount(float f);
  bool fillClockwise() const { return fill_clockwise_; }
  void SetFillClockwise(bool cw);
  int fillOrigin() const { return fill_origin_; }
  void SetFillOrigin(int o);

  std::string TypeName() const override { return "Image"; }

 private:
  std::shared_ptr<const Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fill_method_ = FillMethod::Radial360;
  float fill_amount_ = 1;
  bool fill_clockwise_ = true;
  int fill_origin_ = 0;
};

}  // namespace eng
