/*
 * Checks the PNG encoder and decoder against each other, against a file assembled byte by byte,
 * and on input they must refuse. Pattern supplies the pixels for the encoder tests. PutU32BE and
 * Crc build the chunks of the handmade file, so decoding is also checked on bytes EncodePng did
 * not write.
 */
#include "engine/formats/png_codec.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/formats/zlib_stream.h"

namespace eng {
namespace {

// Channels follow x and y differently, so swapped channels, rows or columns change the result. At
// 37 x 19 nothing wraps: red peaks at 36 * 7 = 252, green at 18 * 13 = 234.
std::vector<uint8_t> Pattern(int w, int h) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>(x * 7);
      p[1] = static_cast<uint8_t>(y * 13);
      p[2] = static_cast<uint8_t>(x ^ y);
      p[3] = static_cast<uint8_t>(255 - x);
    }
  }
  return px;
}

void PutU32BE(std::vector<uint8_t>& v, uint32_t x) {
  // Highest byte first, as PNG stores integers: 2 becomes 0, 0, 0, 2.
  for (int i = 3; i >= 0; --i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
uint32_t Crc(const std::vector<uint8_t>& chunk_type_and_data);

TEST(Png, RoundTripKeepsEveryPixelAndTheRowOrder) {
  const int w = 37, h = 19;
  const std::vector<uint8_t> px = Pattern(w, h);
  const std::vector<uint8_t> png = EncodePng(w, h, px);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  const RgbaImage img = DecodePng(png);
  EXPECT_EQ(img.width, w);
  EXPECT_EQ(img.height, h);
  EXPECT_EQ(img.rgba, px);  // top row first both ways
}

TEST(Png, WithoutAlphaWritesColourOnlyAndReadsBackOpaque) {
  const int w = 5, h = 3;
  const std::vector<uint8_t> px = Pattern(w, h);
  const std::vector<uint8_t> png = EncodePng(w, h, px, /*with_alpha=*/false);
  ASSERT_GT(png.size(), 26u);
  // Offset 25 is 8 signature bytes, 4 length, 4 type, 4 width, 4 height and 1 bit depth.
  EXPECT_EQ(png[25], 2);  // IHDR colour type: truecolour without alpha
  const RgbaImage img = DecodePng(png);
  ASSERT_EQ(img.rgba.size(), px.size());
  for (size_t i = 0; i < px.size(); i += 4) {
    EXPECT_EQ(img.rgba[i], px[i]);
    EXPECT_EQ(img.rgba[i + 1], px[i + 1]);
    EXPECT_EQ(img.rgba[i + 2], px[i + 2]);
    // The source alpha here runs from 255 down to 251, so a leaked alpha would fail from the
    // second column on.
    EXPECT_EQ(img.rgba[i + 3], 255);
  }
}

TEST(Png, DecodesOtherPixelFormatsToRgba) {
  // A 2 x 1 eight-bit grey image built by hand: grey values 0 and 200, opaque.
  std::vector<uint8_t> f = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The length counts the data alone, while the checksum covers type and data. The type must have
  // four characters, and call order is file order.
  auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
    PutU32BE(f, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> td(type, type + 4);
    td.insert(td.end(), data.begin(), data.end());
    f.insert(f.end(), td.begin(), td.end());
    PutU32BE(f, Crc(td));
  };
  std::vector<uint8_t> ihdr;
  PutU32BE(ihdr, 2);
  PutU32BE(ihdr, 1);
  ihdr.insert(ihdr.end(), {8, 0, 0, 0, 0});  // depth 8, grey, no interlace
  chunk("IHDR", ihdr);
  chunk("IDAT", Deflate(std::vector<uint8_t>{0, 0, 200}));  // filter byte, two pixels
  chunk("IEND", {});
  const RgbaImage img = DecodePng(f);
  EXPECT_EQ(img.rgba, (std::vector<uint8_t>{0, 0, 0, 255, 200, 200, 200, 255}));
}

TEST(Png, BadInputFailsClearly) {
  const std::vector<uint8_t> good = EncodePng(8, 8, Pattern(8, 8));
  const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<uint8_t> damaged = good;
  damaged[good.size() / 2] ^= 0xFF;  // inside IDAT: the chunk's checksum no longer holds
  const std::vector<uint8_t> not_png = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
  for (const std::vector<uint8_t>* bytes :
       std::initializer_list<const std::vector<uint8_t>*>{&cut, &damaged, &not_png}) {
    try {
      DecodePng(*bytes);
      ADD_FAILURE() << "accepted";
    } catch (const FormatError& e) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(std::string(e.what()).rfind("PNG error: ", 0), 0u) << e.what();
    }
  }
  EXPECT_THROW(DecodePng(std::vector<uint8_t>{}), FormatError);
  // 4 x 4 RGBA needs 64 bytes, not 10.
  EXPECT_THROW(EncodePng(4, 4, std::vector<uint8_t>(10)), FormatError);
  EXPECT_THROW(EncodePng(0, 4, {}), FormatError);
}

uint32_t Crc(const std::vector<uint8_t>& bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (uint8_t b : bytes) {
    c ^= b;
    // The subtraction gives an all-ones mask when the low bit is set and zero otherwise, so the
    // polynomial is applied without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return c ^ 0xFFFFFFFFu;
}

}  // namespace
}  // namespace eng
