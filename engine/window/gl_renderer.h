#pragma once
// The OpenGL side of the window back end: one shader pair (GLSL 1.20, which Mesa's software
// renderer runs), textures uploaded from Texture2D whenever their version moves, colour targets
// for off-screen drawing and read-back. Needs a current GL context (the Window makes it).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/window/scene_draw.h"

namespace eng {

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Loads the GL entry points (through `get_proc`) and builds the shader; false with a message.
  using GetProc = void* (*)(const char*);
  bool Init(GetProc get_proc, std::string* error);

  // An off-screen colour target of that size (made or resized as needed) becomes current.
  // Target 0 is the window's frame; others serve render textures.
  void BindTarget(int id, int width, int height);
  // The default frame buffer (the window) becomes current.
  void BindWindow(int width, int height);
  void SetViewport(int x, int y, int width, int height);
  void Clear(Color c);
  // Draws quads with a world -> clip transform (row-major 3 x 3).
  void Draw(const std::vector<DrawQuad>& quads, const float transform[9]);
  // Draws target `id` over the whole of the current viewport.
  void DrawTarget(int id);
  // Reads the pixels of the current target: rows from the bottom, RGBA.
  void ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>* out);
  // Drops uploads of textures that no longer exist.
  void Collect();

  // A transform that maps the view's world rectangle onto clip space.
  static void ViewTransform(const ViewSpec& v, float out[9]);
  // Pixels (origin bottom-left) of a width x height area onto clip space.
  static void PixelTransform(int width, int height, float out[9]);

 private:
  struct Upload {
    std::weak_ptr<const Texture2D> owner;
    unsigned id = 0;
    uint64_t version = ~0ull;
    FilterMode filter = FilterMode::Point;
  };
  struct Target {
    unsigned fbo = 0, tex = 0;
    int width = 0, height = 0;
  };
  struct Vertex {
    float x, y, u, v;
    Color32 c;
  };
  unsigned TextureFor(const Texture2D* t);
  void DrawVertices(const Vertex* v, int count);
  void FreeTarget(Target& t);

  unsigned program_ = 0;
  int loc_transform_ = -1, loc_tex_ = -1;
  unsigned white_ = 0;
  std::map<const Texture2D*, Upload> uploads_;
  std::map<int, Target> targets_;
  std::vector<Vertex> verts_;
  const std::vector<std::shared_ptr<Texture2D>>* live_ = nullptr;

 public:
  // Textures that may be drawn this frame (their owners, so uploads can watch their lifetime).
  void SetLiveTextures(const std::vector<std::shared_ptr<Texture2D>>* live) { live_ = live; }
};

}  // namespace eng
