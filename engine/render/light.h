#pragma once
// Scene lights and the ambient colour. Lit shaders (Shader::lit) take both; unlit ones ignore them.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class Engine;

enum class LightType { Point, Spot, Directional };

class Light2D : public Component {
 public:
  LightType type() const { return type_; }
  void SetType(LightType t) { type_ = t; }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float intensity() const { return intensity_; }
  void SetIntensity(float i) { intensity_ = i; }
  // Reach of point and spot lights in world units.
  float range() const { return range_; }
  void SetRange(float r) { range_ = r; }
  // Full cone angle of a spot light in degrees.
  float spotAngle() const { return spot_angle_; }
  void SetSpotAngle(float a) { spot_angle_ = a; }
  // Layers the light shines on (bit n = layer n; -1 = all).
  int cullingMask() const { return culling_mask_; }
  void SetCullingMask(int mask) { culling_mask_ = mask; }
  // The direction the light shines in: the object's forward axis (0, 0, 1) turned by its Euler
  // angles (about z first, then x, then y). A spot turned to (a - 180, 270, 0) points along angle a
  // in the view plane.
  Vec3 direction() const;
  // True while the light shines: enabled, object active, intensity above 0.
  bool shining() const { return isActiveAndEnabled() && intensity_ > 0; }

  std::string TypeName() const override { return "Light2D"; }

 private:
  LightType type_ = LightType::Point;
  Color color_ = Color::White();
  float intensity_ = 1;
  float range_ = 10;
  float spot_angle_ = 30;
  int culling_mask_ = -1;
};

// The scene's light state (Engine::Service<LightingState>()).
class LightingState {
 public:
  explicit LightingState(Engine& e) : engine_(e) {}
  Color ambientLight() const { return ambient_; }
  void SetAmbientLight(Color c) { ambient_ = c; }
  // Every enabled light on an active object, in creation order.
  std::vector<Light2D*> ActiveLights() const;

 private:
  Engine& engine_;
  Color ambient_ = Color::Black();
};

}  // namespace eng
