#pragma once
// Renderers: the drawable state of an object (sprite or mesh), its material, property block and
// place in the draw order (sorting layer, then order within the layer).
//
// A renderer draws while it is enabled and its object is active. RenderSystem::DrawList() gives
// every drawing renderer in draw order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace eng {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };
enum class LightProbeUsage { Off, BlendProbes };
enum class ReflectionProbeUsage { Off, BlendProbes };

class Renderer : public Component {
 public:
  // Sorting layer by id (the ids of the engine's sorting-layer table) or by name. An unknown name
  // selects "Default" (id 0).
  int sortingLayerID() const { return sorting_layer_id_; }
  void SetSortingLayerID(int id) { sorting_layer_id_ = id; }
  std::string sortingLayerName() const;
  void SetSortingLayerName(std::string_view name);
  int sortingOrder() const { return sorting_order_; }
  void SetSortingOrder(int order) { sorting_order_ = order; }
  // Draw-order position of the sorting layer (its place in the table).
  int sortingLayerValue() const;

  // The material in use: the per-renderer copy once one was made, else the shared one (or the
  // renderer kind's default material when none was given).
  std::shared_ptr<Material> sharedMaterial() const;
  // Sets the shared material; a per-renderer copy made earlier is dropped.
  void SetSharedMaterial(std::shared_ptr<Material> m);
  void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }
  // The shared material of that name from the material table; an unknown name throws.
  void SetMaterialByName(std::string_view name);
  // This renderer's own copy of its material, made on the first request (named "<name> (copy)");
  // changing it changes no other renderer.
  std::shared_ptr<Material> material();
  bool hasMaterialInstance() const { return instanced_; }

  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }
  bool HasPropertyBlock() const { return !block_.isEmpty(); }

  ShadowCastingMode shadowCastingMode() const { return shadow_casting_; }
  void SetShadowCastingMode(ShadowCastingMode m) { shadow_casting_ = m; }
  bool receiveShadows() const { return receive_shadows_; }
  void SetReceiveShadows(bool on) { receive_shadows_ = on; }
  LightProbeUsage lightProbeUsage() const { return light_probes_; }
  void SetLightProbeUsage(LightProbeUsage u) { light_probes_ = u; }
  ReflectionProbeUsage reflectionProbeUsage() const { return reflection_probes_; }
  void SetReflectionProbeUsage(ReflectionProbeUsage u) { reflection_probes_ = u; }

  // True while the renderer would draw: enabled, object active, not destroyed.
  bool drawing() const { return isActiveAndEnabled(); }
  // World-space box of what the renderer draws (zero size when it draws nothing).
  virtual Rect bounds() const = 0;

 protected:
  virtual std::shared_ptr<Material> DefaultMaterial() const = 0;

 private:
  int sorting_layer_id_ = 0;
  int sorting_order_ = 0;
  std::shared_ptr<Material> material_;
  bool instanced_ = false;
  MaterialPropertyBlock block_;
  ShadowCastingMode shadow_casting_ = ShadowCastingMode::On;
  bool receive_shadows_ = true;
  LightProbeUsage light_probes_ = LightProbeUsage::BlendProbes;
  ReflectionProbeUsage reflection_probes_ = ReflectionProbeUsage::BlendProbes;
};

class SpriteRenderer : public Renderer {
 public:
  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> s) { sprite_ = std::move(s); }
  // The sprite of that name (see RenderSystem::GetSprite); "" clears the sprite.
  void SetSpriteByName(std::string_view name);
  // Tint, RGBA floats; white unless set.
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool flipX() const { return flip_x_; }
  void SetFlipX(bool f) { flip_x_ = f; }
  bool flipY() const { return flip_y_; }
  void SetFlipY(bool f) { flip_y_ = f; }

  Rect bounds() const override;
  std::string TypeName() const override { return "SpriteRenderer"; }

 protected:
  std::shared_ptr<Material> DefaultMaterial() const override;

 private:
  std::shared_ptr<const Sprite> sprite_;
  Color color_ = Color::White();
  bool flip_x_ = false, flip_y_ = false;
};

// One textured quad of a mesh, in the object's local units. UVs are 0..1 of the main texture
// (before the material's offset and scale).
struct MeshQuad {
  Vec2 min, max;
  Vec2 uv_min{0, 0}, uv_max{1, 1};
  bool flip_x = false, flip_y = false, rotate90 = false;
  constexpr bool operator==(const MeshQuad&) const = default;
};

struct Mesh {
  std::string name;
  std::vector<MeshQuad> quads;
  uint64_t version = 0;  // bumped by each rebuild
  // A single quad of size 1 x 1 centred on the origin.
  static std::shared_ptr<Mesh> UnitQuad();
};

class MeshRenderer : public Renderer {
 public:
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
  Rect bounds() const override;
  std::string TypeName() const override { return "MeshRenderer"; }

 protected:
  std::shared_ptr<Material> DefaultMaterial() const override;

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace eng
