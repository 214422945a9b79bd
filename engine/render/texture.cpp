/*
 * Keeps textures, render targets and sprites as plain pixel arrays in memory, indexed y * width +
 * x from the bottom row. Game code edits a texture through its setters and then calls Apply, which
 * raises the version a back end watches; the setters do not raise it themselves. Apply can also
 * move the pixels to a drawing-only copy, after which CheckReadable refuses access until
 * Reinitialize or a successful LoadImage makes the texture readable again. RGB24 textures use the
 * same four-byte storage, so their write paths force alpha to 255.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <stdexcept>

#include "engine/formats/png_codec.h"

namespace eng {

namespace {
Color32 EmptyPixel(TextureFormat f) { return f == TextureFormat::RGB24 ? Color32{0, 0, 0, 255} : Color32{}; }
}  // namespace

// ---- Texture2D ----

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmaps)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format), mipmaps_(mipmaps) {
  // Uses the members, not the parameters, because only the members have been raised to at least 1.
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), EmptyPixel(format_));
}

// Called before pixels_ is touched: after a release that vector is empty while width_ and height_
// keep their values, so an index computed from them would run past its end.
void Texture2D::CheckReadable() const {
  if (!readable_)
    throw std::runtime_error("Texture '" + name_ + "' is not readable: its pixels were released");
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  CheckReadable();
  x = mathf::Clamp(x, 0, width_ - 1);
  y = mathf::Clamp(y, 0, height_ - 1);
  // In a texture 4 wide and 3 high, (1, 2) is index 2 * 4 + 1 = 9, and (5, -1) is first clamped to
  // (3, 0), index 3.
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
  CheckReadable();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (format_ == TextureFormat::RGB24) c.a = 255;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

std::vector<Color32> Texture2D::GetPixels32() const {
  CheckReadable();
  return pixels_;
}

std::vector<Color> Texture2D::GetPixels() const {
  CheckReadable();
  std::vector<Color> out;
  out.reserve(pixels_.size());
  for (Color32 c : pixels_) out.push_back(ToColor(c));
  return out;
}

// The range check matters because GetPixel clamps: without it, a block over the edge would
// silently repeat border pixels. A block of zero width or height gives an empty result.
std::vector<Color> Texture2D::GetPixels(int x, int y, int bw, int bh) const {
  CheckReadable();
  if (x < 0 || y < 0 || bw < 0 || bh < 0 || x + bw > width_ || y + bh > height_)
    throw std::out_of_range("texture block outside the texture '" + name_ + "'");
  std::vector<Color> out;
  out.reserve(static_cast<size_t>(bw) * static_cast<size_t>(bh));
  for (int j = 0; j < bh; ++j)
    for (int i = 0; i < bw; ++i) out.push_back(GetPixel(x + i, y + j));
  return out;
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
  CheckReadable();
  if (pixels.size() != pixels_.size())
    throw std::invalid_argument("pixel count does not match the size of texture '" + name_ + "'");
  // The count was checked first, so a mismatch throws before any pixel changes. Alpha is corrected
  // afterwards, in the texture's own copy.
  std::copy(pixels.begin(), pixels.end(), pixels_.begin());
  if (format_ == TextureFormat::RGB24)
    for (auto& p : pixels_) p.a = 255;
}

void Texture2D::SetPixels(std::span<const Color> pixels) { SetPixels(0, 0, width_, height_, pixels); }

// Both checks come before the first write, so a rejected call leaves the pixels alone. Each write
// goes through SetPixel and SetPixel32, which applies the RGB24 alpha rule.
void Texture2D::SetPixels(int x, int y, int bw, int bh, std::span<const Color> pixels) {
  CheckReadable();
  if (x < 0 || y < 0 || bw < 0 || bh < 0 || x + bw > width_ || y + bh > height_)
    throw std::out_of_range("texture block outside the texture '" + name_ + "'");
  if (pixels.size() != static_cast<size_t>(bw) * static_cast<size_t>(bh))
    throw std::invalid_argument("pixel count does not match the block size");
  for (int j = 0; j < bh; ++j)
    for (int i = 0; i < bw; ++i) SetPixel(x + i, y + j, pixels[static_cast<size_t>(j * bw + i)]);
}

void Texture2D::Fill(Color32 c) {
  CheckReadable();
  if (format_ == TextureFormat::RGB24) c.a = 255;
  std::fill(pixels_.begin(), pixels_.end(), c);
}

// Needs a readable texture even when it only raises the version, so a second Apply after a release
// throws.
void Texture2D::Apply(bool /*update_mipmaps*/, bool make_no_longer_readable) {
  CheckReadable();
  ++version_;
  if (make_no_longer_readable) {
    readable_ = false;
    // From here drawPixels() answers applied_, because readable_ is false. The move hands over the
    // buffer without copying it; a moved-from vector has unspecified content, so pixels_ is then
    // emptied explicitly.
    applied_ = std::move(pixels_);
    pixels_.clear();
    pixels_.shrink_to_fit();
  }
}

// Makes no readability check, so it also revives a released texture. The copy kept for drawing is
// dropped, and the version rises at once, without an Apply.
void Texture2D::Reinitialize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  readable_ = true;
  applied_.clear();
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), EmptyPixel(format_));
  ++version_;
}

bool Texture2D::LoadImage(std::span<const uint8_t> png_bytes) {
  RgbaImage img;
  try {
    // Decoding goes into a local image, and no member is written until it has succeeded; that is
    // what keeps the texture intact on failure.
    img = DecodePng(png_bytes);
  } catch (const std::exception&) {
    return false;
  }
  width_ = img.width;
  height_ = img.height;
  readable_ = true;
  // Old values may survive the resize, but the loops below overwrite every pixel.
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  // The decoder gives the top row first; we keep the bottom row first.
  for (int y = 0; y < height_; ++y) {
    // With a height of 4, our row 0 is read from the decoder's row 3, and our row 3 from its row
    // 0.
    const uint8_t* src =
        img.rgba.data() + static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) * 4;
    for (int x = 0; x < width_; ++x) {
      Color32 c{src[x * 4], src[x * 4 + 1], src[x * 4 + 2], src[x * 4 + 3]};
      if (format_ == TextureFormat::RGB24) c.a = 255;
      pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
    }
  }
  ++version_;
  return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  CheckReadable();
  std::vector<uint8_t> rgba(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  for (int y = 0; y < height_; ++y) {
    // The same row reversal as in LoadImage, so an image that is loaded and encoded again keeps
    // its orientation.
    uint8_t* dst = rgba.data() + static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) * 4;
    for (int x = 0; x < width_; ++x) {
      const Color32& c =
          pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
      dst[x * 4] = c.r;
      dst[x * 4 + 1] = c.g;
      dst[x * 4 + 2] = c.b;
      dst[x * 4 + 3] = c.a;
    }
  }
  // The buffer has four bytes per pixel for both formats; the last argument tells the encoder
  // whether alpha is to be kept.
  return EncodePng(width_, height_, rgba, format_ == TextureFormat::RGBA32);
}

// Clips pixel by pixel, so source and destination may start at negative positions. With source.x =
// -2 and dest_x = 0, the first two columns are skipped and destination column 2 receives source
// column 0. Both images store the bottom row first, so no flip is needed.
void Texture2D::ReadPixels(const RenderTexture& src, RectInt source, int dest_x, int dest_y) {
  CheckReadable();
  for (int j = 0; j < source.height; ++j) {
    int sy = source.y + j, dy = dest_y + j;
    if (sy < 0 || sy >= src.height() || dy < 0 || dy >= height_) continue;
    for (int i = 0; i < source.width; ++i) {
      int sx = source.x + i, dx = dest_x + i;
      if (sx < 0 || sx >= src.width() || dx < 0 || dx >= width_) continue;
      SetPixel32(dx, dy, src.GetPixel32(sx, sy));
    }
  }
}

// ---- RenderTexture ----

RenderTexture::RenderTexture(int width, int height, int depth_bits)
    : width_(std::max(1, width)), height_(std::max(1, height)), depth_(depth_bits) {
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32{});
}

Color32 RenderTexture::GetPixel32(int x, int y) const {
  x = mathf::Clamp(x, 0, width_ - 1);
  y = mathf::Clamp(y, 0, height_ - 1);
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

// Does not touch the render count; whoever draws into the target reports it through MarkRendered.
void RenderTexture::SetPixel32(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

void RenderTexture::Clear(Color32 c) { std::fill(pixels_.begin(), pixels_.end(), c); }

// ---- Sprite ----

int Sprite::textureWidth() const { return texture ? texture->width() : static_cast<int>(rect.w); }
int Sprite::textureHeight() const { return texture ? texture->height() : static_cast<int>(rect.h); }

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot,
                                       float pixels_per_unit) {
  auto s = std::make_shared<Sprite>();
  if (texture) {
    // The names must be read before the move below, which leaves the local pointer empty.
    s->name = texture->name();
    s->texture_name = texture->name();
  }
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  // Zero and negative values fall back to 16, because size() divides by this number.
  s->pixelsPerUnit = pixels_per_unit > 0 ? pixels_per_unit : 16;
  return s;
}

}  // namespace eng
