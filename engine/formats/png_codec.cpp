/*
 * Converts between PNG bytes and RGBA pixels in memory by driving libpng with callbacks. EncodePng
 * and DecodePng check their input, create the libpng structs and hand them to EncodeSteps or
 * DecodeSteps, which set the jump point and make the calls that may fail. The same PngIo is
 * registered as error pointer and as io pointer, so the callbacks reach the buffers and the
 * message through it. When a step function returns false, the caller destroys the structs before
 * it throws FormatError.
 */
#include "engine/formats/png_codec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>

namespace eng {
namespace {

// Shared by libpng's callbacks. libpng reports errors by calling OnError, which records the message
// and jumps back to the setjmp in the function that drives libpng. Everything that must be released
// lives in this struct (owned by a frame above the setjmp), so the jump leaks nothing.
struct PngIo {
  std::span<const uint8_t> in;
  size_t in_pos = 0;
  std::vector<uint8_t>* out = nullptr;
  std::string error;
  std::vector<uint8_t> pixels;
  std::vector<png_bytep> rows;
};

// Keeps the first message only. libpng does not allow an error handler to return, so control
// leaves through the jump.
void OnError(png_structp png, png_const_charp msg) {
  auto* io = static_cast<PngIo*>(png_get_error_ptr(png));
  if (io && io->error.empty()) io->error = msg ? msg : "PNG error";
  png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}  // warnings are not errors; say nothing

void ReadBytes(png_structp png, png_bytep data, size_t length) {
  auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
  // Compares with what is left instead of adding to in_pos, so a huge length cannot wrap; in_pos
  // never exceeds the size.
  if (io->in.size() - io->in_pos < length) png_error(png, "the PNG data ends early");
  std::memcpy(data, io->in.data() + io->in_pos, length);
  io->in_pos += length;
}

void WriteBytes(png_structp png, png_bytep data, size_t length) {
  auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
  bool ok = true;
  try {
    io->out->insert(io->out->end(), data, data + length);
  } catch (...) {
    ok = false;
  }
  if (!ok) png_error(png, "out of memory");  // outside the handler: the jump must not leave it
}
void FlushBytes(png_structp) {}

// The libpng calls of a decode; runs inside the setjmp frame and holds no C++ objects of its own.
bool DecodeSteps(png_structp png, png_infop info, PngIo& io, int& width, int& height) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &io, ReadBytes);
  // A header claiming a side over 8192 fails in png_read_info, so the pixel buffer below needs at
  // most 8192 * 8192 * 4 = 268435456 bytes.
  png_set_user_limits(png, kPngMaxSide, kPngMaxSide);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  const int type = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  // These transforms bring the colour types to four 8-bit channels. A 4-bit grey image without
  // tRNS is widened to 8 bits, tripled to RGB, then given alpha 255: 4 bytes a pixel.
  if (depth == 16) png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  // Recomputes the row size with the transforms applied. The check after it relies on that: a row
  // wider than w * 4 would overrun its place in the buffer.
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) png_error(png, "unexpected pixel layout");
  // Allocation failures become a PNG error, not an exception through libpng's frames.
  bool allocated = true;
  try {
    io.pixels.resize(static_cast<size_t>(w) * h * 4);
    io.rows.resize(h);
  } catch (...) {
    allocated = false;
  }
  if (!allocated) png_error(png, "out of memory");
  // Taken after the resize, since growing pixels could move the storage these pointers lead into.
  for (png_uint_32 y = 0; y < h; ++y) io.rows[y] = io.pixels.data() + static_cast<size_t>(y) * w * 4;
  png_read_image(png, io.rows.data());
  // Reads on to the end chunk, so a file cut off after its last row still fails.
  png_read_end(png, nullptr);
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool EncodeSteps(png_structp png, png_infop info, PngIo& io, int width, int height, const uint8_t* rgba,
                 bool with_alpha) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &io, WriteBytes, FlushBytes);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               with_alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  if (!with_alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);  // rows stay RGBA; the alpha byte is dropped
  for (int y = 0; y < height; ++y) {
    // The cast only satisfies the parameter type: libpng transforms and filters its own copy of
    // the row.
    png_write_row(png, const_cast<png_bytep>(rgba + static_cast<size_t>(y) * width * 4));
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, std::span<const uint8_t> rgba, bool with_alpha) {
  if (width <= 0 || height <= 0 || width > kPngMaxSide || height > kPngMaxSide) {
    throw FormatError("PNG error: bad image size " + std::to_string(width) + " x " + std::to_string(height));
  }
  // EncodeSteps computes row addresses from width and height alone, so this check keeps them
  // inside rgba.
  if (rgba.size() != static_cast<size_t>(width) * height * 4) {
    throw FormatError("PNG error: " + std::to_string(rgba.size()) + " pixel bytes for a " +
                      std::to_string(width) + " x " + std::to_string(height) + " RGBA image");
  }
  std::vector<uint8_t> out;
  PngIo io;
  io.out = &out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &io, OnError, OnWarning);
  if (!png) throw FormatError("PNG error: cannot start the encoder");
  png_infop info = png_create_info_struct(png);
  // Without an info struct the steps are skipped, and an empty io.error then selects the general
  // message below.
  bool ok = info && EncodeSteps(png, info, io, width, height, rgba.data(), with_alpha);
  png_destroy_write_struct(&png, info ? &info : nullptr);
  if (!ok) throw FormatError("PNG error: " + (io.error.empty() ? std::string("cannot encode") : io.error));
  return out;
}

RgbaImage DecodePng(std::span<const uint8_t> bytes) {
  // The length test comes first because png_sig_cmp reads eight bytes.
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
    throw FormatError("PNG error: not a PNG file");
  PngIo io;
  io.in = bytes;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &io, OnError, OnWarning);
  if (!png) throw FormatError("PNG error: cannot start the decoder");
  png_infop info = png_create_info_struct(png);
  int width = 0, height = 0;
  bool ok = info && DecodeSteps(png, info, io, width, height);
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (!ok) throw FormatError("PNG error: " + (io.error.empty() ? std::string("cannot decode") : io.error));
  RgbaImage img;
  img.width = width;
  img.height = height;
  img.rgba = std::move(io.pixels);
  return img;
}

}  // namespace eng
