#pragma once
// Textures made or loaded at run time, render targets and sprites.
//
// Pixels are kept as 8-bit RGBA, row by row from the bottom row (row 0) upward. A window back end
// uploads a texture whenever its version() changes (Apply bumps it).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/color_text.h"

namespace eng {

struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const RectInt&) const = default;
};

enum class TextureFormat { RGBA32, RGB24 };  // both are stored as RGBA8; RGB24 keeps alpha at 255
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class RenderTexture;

class Texture2D {
 public:
  // A new texture holds (0, 0, 0, 0) for RGBA32 and opaque black for RGB24. Sizes below 1 are
  // raised to 1.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = false);

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  bool mipmaps() const { return mipmaps_; }
  FilterMode filterMode() const { return filter_; }
  void SetFilterMode(FilterMode f) { filter_ = f; }
  TextureWrapMode wrapMode() const { return wrap_; }
  void SetWrapMode(TextureWrapMode w) { wrap_ = w; }
  // False after Apply(…, true): the pixels are gone and reading or writing them throws.
  bool isReadable() const { return readable_; }

  // Reads clamp the coordinates into the texture; writes outside it are ignored.
  Color32 GetPixel32(int x, int y) const;
  Color GetPixel(int x, int y) const { return ToColor(GetPixel32(x, y)); }
  void SetPixel32(int x, int y, Color32 c);
  void SetPixel(int x, int y, Color c) { SetPixel32(x, y, ToColor32(c)); }
  // Whole texture, rows from the bottom.
  std::vector<Color32> GetPixels32() const;
  std::vector<Color> GetPixels() const;
  // A block, rows from the block's bottom. Blocks reaching outside the texture throw.
  std::vector<Color> GetPixels(int x, int y, int block_width, int block_height) const;
  // Whole texture; the span must hold width * height entries (throws otherwise).
  void SetPixels32(std::span<const Color32> pixels);
  void SetPixels(std::span<const Color> pixels);
  void SetPixels(int x, int y, int block_width, int block_height, std::span<const Color> pixels);
  // Fills the whole texture with one colour.
  void Fill(Color32 c);

  // Marks the pixels as final (a back end uploads them). make_no_longer_readable drops the pixels
  // for game code; the drawing back end keeps what was applied (drawPixels).
  void Apply(bool update_mipmaps = true, bool make_no_longer_readable = false);
  uint64_t version() const { return version_; }
  // New size; the content becomes undefined (cleared).
  void Reinitialize(int width, int height);

  // Decodes a PNG into this texture, taking the PNG's own size. Bad data answers false and leaves
  // the texture as it was. RGB24 textures drop the alpha channel.
  bool LoadImage(std::span<const uint8_t> png_bytes);
  // PNG of the current pixels: 8-bit RGBA, or 24-bit colour for an RGB24 texture.
  std::vector<uint8_t> EncodeToPNG() const;
  // Copies `source` (pixels of the render target, from its bottom-left) to (dest_x, dest_y).
  // Parts outside either image are skipped.
  void ReadPixels(const RenderTexture& src, RectInt source, int dest_x, int dest_y);

  const std::vector<Color32>& data() const { return pixels_; }
  // What a drawing back end shows: the pixels, or those last applied once they were released.
  const std::vector<Color32>& drawPixels() const { return readable_ ? pixels_ : applied_; }

 private:
  void CheckReadable() const;
  std::string name_;
  int width_ = 1, height_ = 1;
  TextureFormat format_ = TextureFormat::RGBA32;
  bool mipmaps_ = false;
  FilterMode filter_ = FilterMode::Bilinear;
  TextureWrapMode wrap_ = TextureWrapMode::Repeat;
  bool readable_ = true;
  uint64_t version_ = 0;
  std::vector<Color32> pixels_;
  std::vector<Color32> applied_;  // kept for drawing after Apply(…, true)
};

// A render target: size, depth buffer bits and the pixels last drawn into it (a window back end
// or Camera2D::Render fills them).
class RenderTexture {
 public:
  RenderTexture(int width, int height, int depth_bits = 0);
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depth_; }
  FilterMode filterMode() const { return filter_; }
  void SetFilterMode(FilterMode f) { filter_ = f; }
  bool IsCreated() const { return created_; }
  void Create() { created_ = true; }
  void Release() { created_ = false; }
  // True while taken through RenderSystem::GetTemporary and not yet handed back.
  bool temporary() const { return temporary_; }

  Color32 GetPixel32(int x, int y) const;  // clamped coordinates
  void SetPixel32(int x, int y, Color32 c);
  void Clear(Color32 c);
  std::vector<Color32>& pixels() { return pixels_; }
  const std::vector<Color32>& pixels() const { return pixels_; }
  // Bumped each time something renders into the target.
  uint64_t renderCount() const { return render_count_; }
  void MarkRendered() { ++render_count_; }

 private:
  friend class RenderSystem;
  std::string name_;
  int width_, height_, depth_;
  FilterMode filter_ = FilterMode::Bilinear;
  bool created_ = true;
  bool temporary_ = false;
  uint64_t render_count_ = 0;
  std::vector<Color32> pixels_;
};

// A rectangle of a texture drawn as one picture. Textures may be absent (the art is not loaded);
// the sprite still carries its name and geometry.
struct Sprite {
  std::string name;
  std::string texture_name;
  std::shared_ptr<Texture2D> texture;  // may be empty
  Rect rect{0, 0, 16, 16};             // pixels of the texture, from its bottom-left
  Vec2 pivot{0.5f, 0.5f};              // within rect, 0..1
  float pixelsPerUnit = 16;

  // Size in world units.
  Vec2 size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
  // Pixel size of the sprite's texture (the rect's size when the texture is absent).
  int textureWidth() const;
  int textureHeight() const;
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot,
                                        float pixels_per_unit = 16);
};

}  // namespace eng
