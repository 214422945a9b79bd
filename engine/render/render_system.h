#pragma once
// The rendering service (Engine::Service<RenderSystem>()): the shader, material, sprite, texture and
// tile-set tables, temporary render targets, the main-camera choice and the draw list.
//
// Data it reads from the data folder, once, when the service is first used:
//   engine/materials.json  {"shaders": [{"name", "lit", "palette"}],
//                           "materials": [{"name", "shader", "color": "rrggbb" | [r,g,b,a],
//                                          "floats": {..}, "vectors": {name: [x,y,z,w]}}]}
//   engine/tiles.json      {"tile_sets": [{"name", "texture", "tile_size", "columns", "rows"}]}
//   engine/sprites.json    (optional) {"sprites": [{"name", "texture", "rect": [x,y,w,h],
//                                                   "pivot": [px,py], "pixels_per_unit"}]}
// Bad data throws std::runtime_error naming the file and the culprit.
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace eng {

class Engine;
class Renderer;
class Camera2D;

// The sprite collection tile maps draw from.
struct TileSet {
  std::string name;
  std::string texture_name;
  int tile_size = 16;
  int columns = 1;
  int rows = 1;
  std::string material = "tile_atlas_material";
  // UV rectangle (0..1, bottom-left origin) of a tile number; tile 0 is the top-left cell.
  void TileUV(int tile, Vec2* uv_min, Vec2* uv_max) const {
    int cols = std::max(1, columns), rws = std::max(1, rows);
    int col = tile % cols, row = tile / cols;
    float du = 1.f / static_cast<float>(cols), dv = 1.f / static_cast<float>(rws);
    *uv_min = {col * du, 1.f - (row + 1) * dv};
    *uv_max = {(col + 1) * du, 1.f - row * dv};
  }
};

class RenderSystem {
 public:
  explicit RenderSystem(Engine& e);

  // ---- shaders and materials ----
  std::shared_ptr<Shader> FindShader(std::string_view name) const;
  // Registers (or replaces) a shader.
  std::shared_ptr<Shader> AddShader(Shader s);
  // The shared material of that name, nullptr when unknown.
  std::shared_ptr<Material> GetMaterial(std::string_view name) const;
  void AddMaterial(std::shared_ptr<Material> m);
  std::vector<std::string> MaterialNames() const;
  // Defaults of renderers without a material: "sprite_default" and "mesh_default" (made when the
  // table lacks them).
  std::shared_ptr<Material> DefaultSpriteMaterial() const;
  std::shared_ptr<Material> DefaultMeshMaterial() const;
  // Loads a materials table text (replacing entries of the same names).
  void LoadMaterialsJson(std::string_view text, std::string_view source = "materials");

  // ---- sprites and textures ----
  // The registered sprite of that name; an unknown name gets a plain 16 x 16 sprite without a
  // texture, registered under that name (the art may simply not be loaded).
  std::shared_ptr<Sprite> GetSprite(std::string_view name);
  std::shared_ptr<Sprite> FindSprite(std::string_view name) const;  // nullptr when unknown
  void RegisterSprite(std::shared_ptr<Sprite> s);
  void RegisterTexture(const std::string& name, std::shared_ptr<Texture2D> t);
  std::shared_ptr<Texture2D> FindTexture(std::string_view name) const;
  // Loads a PNG texture by resource path ("LevelArt/forest" reads LevelArt/forest.png, or the path
  // itself when it names a file), cached by path and named after the file. Missing or bad files
  // answer nullptr and are logged once per path.
  std::shared_ptr<Texture2D> LoadTexture(std::string_view path);
  // Drops a texture loaded by path (renderers holding it keep their copy).
  void UnloadTexture(std::string_view path);

  // ---- tile sets ----
  // The tile set of that name; "" gives the first one of the table. Unknown names throw.
  const TileSet& GetTileSet(std::string_view name = {}) const;
  void AddTileSet(TileSet t);

  // ---- temporary render targets ----
  // A target of that size and depth, reusing one handed back earlier when one fits.
  std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth_bits = 0);
  void ReleaseTemporary(const std::shared_ptr<RenderTexture>& rt);
  int TemporaryInUse() const { return static_cast<int>(temp_in_use_.size()); }
  int TemporaryFree() const { return static_cast<int>(temp_free_.size()); }

  // ---- cameras ----
  // Camera2D::main(): the camera set here (while it exists and is active), else the first active
  // camera in creation order.
  void SetMainCamera(Camera2D* cam);
  Camera2D* MainCamera() const;
  // Draws one camera's view into a target. The window back end installs this; without it a render
  // only clears the target to the camera's background colour.
  using CameraRenderer = std::function<void(Camera2D& cam, RenderTexture& target)>;
  void SetCameraRenderer(CameraRenderer r) { camera_renderer_ = std::move(r); }
  const CameraRenderer& cameraRenderer() const { return camera_renderer_; }

  // ---- draw list ----
  // Every drawing renderer in draw order: sorting layer position, then sorting order, then the
  // greater world z first (farther back), then creation order.
  std::vector<Renderer*> DrawList() const;

 private:
  void LoadTables();
  void LoadTileSetsJson(std::string_view text, std::string_view source);
  void LoadSpritesJson(std::string_view text, std::string_view source);
  Engine& engine_;
  std::vector<TileSet> tile_sets_;
  std::set<std::string> missing_textures_logged_;
  std::vector<std::shared_ptr<RenderTexture>> temp_in_use_, temp_free_;
  std::vector<std::string> material_names_;
  Ref<Camera2D> main_camera_;
  CameraRenderer camera_renderer_;
};

}  // namespace eng
