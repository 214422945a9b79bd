#pragma once
// Text in the window through installed fonts: faces found by family name through fontconfig and
// rasterised with FreeType into a glyph atlas. The font table names the families of each font
// asset ("families", "bold" in engine/fonts.json); a character the asset's own families lack is
// looked up in the families of its fallbacks, depth first, as the layout looks up fallback assets.
//
// As FontMetrics (UISystem::SetFontMetrics) it measures every character by the face that draws it
// (unhinted advances, in em), and a line by the first face of the label's font, so the layout the
// UI makes is the layout the window draws.
//
//   std::string err;
//   auto fonts = eng::RealFonts::Create(&err);      // nullptr + err without FreeType or fontconfig
//   const eng::RealFonts::Face* f = fonts->FaceFor(asset, U'猫', false);
//   eng::RealFonts::GlyphImage g;
//   fonts->Rasterise(*f, U'猫', 24, &g);           // a picture in one of the atlas pages
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/ui/font.h"

namespace eng {

class RealFonts : public FontMetrics {
 public:
  // One installed face (a file and its index inside it).
  struct Face {
    std::string family;  // the family asked for
    std::string file;
    int index = 0;
    bool bold = false;       // the bold face was asked for
    bool fake_bold = false;  // ...and fontconfig had none: glyphs are emboldened
    void* ft_face = nullptr;
    float units_per_em = 1000;
    float ascent = 0.8f, descent = 0.2f, line_height = 1.2f;  // em
    mutable std::unordered_map<char32_t, uint32_t> glyph_index;
    mutable std::unordered_map<char32_t, float> advance;
  };

  // A rasterised glyph: its place in an atlas page, its size and its offset from the pen position
  // on the baseline (left to the picture's left edge, top from the baseline up to its top row).
  struct GlyphImage {
    std::shared_ptr<Texture2D> page;
    Rect uv{};
    int width = 0, height = 0;
    int left = 0, top = 0;
  };

  // Starts FreeType and fontconfig; nullptr with a message when either fails.
  static std::shared_ptr<RealFonts> Create(std::string* error = nullptr);
  ~RealFonts() override;
  RealFonts(const RealFonts&) = delete;
  RealFonts& operator=(const RealFonts&) = delete;

  // The installed face of a family (bold or not); nullptr when fontconfig knows no such family.
  const Face* FaceOfFamily(const std::string& family, bool bold);
  // The faces of a font asset's own families that are installed, in order.
  std::vector<const Face*> FacesOf(const FontAsset* font, bool bold);
  // The face that draws a character for a font asset: its own families, then those of its
  // fallbacks (depth first); nullptr when none holds it. A nullptr font uses the first table font
  // given by SetDefaultFont.
  const Face* FaceFor(const FontAsset* font, char32_t cp, bool bold);
  // Whether a face holds a glyph for the character.
  bool Holds(const Face& face, char32_t cp) const;
  // The font that labels without one use (the font table's default).
  void SetDefaultFont(std::shared_ptr<FontAsset> f) { default_font_ = std::move(f); }

  // A character's glyph at a pixel size (1 .. 256), from the cache or rasterised into the atlas.
  // False when the face lacks it or FreeType fails.
  bool Rasterise(const Face& face, char32_t cp, int pixel_size, GlyphImage* out);
  // Call once before a frame's drawing: when the atlas pages hold too much, they start over.
  void BeginFrame();
  // Atlas pages (for inspection) and glyphs rasterised so far.
  const std::vector<std::shared_ptr<Texture2D>>& pages() const { return pages_; }
  size_t cachedGlyphs() const { return glyphs_.size(); }

  // ---- FontMetrics ----
  float Advance(const FontAsset* font, char32_t cp, bool bold, bool italic) const override;
  float SpriteAdvance(const FontAsset* font) const override;
  float LineHeight(const FontAsset* font) const override;
  float Ascent(const FontAsset* font) const override;

  static constexpr int kPageSize = 1024;
  static constexpr int kMaxPages = 4;

 private:
  RealFonts() = default;
  const Face* LineFace(const FontAsset* font) const;
  const Face* FaceForDepth(const FontAsset* font, char32_t cp, bool bold, int depth);
  bool Place(int w, int h, int* x, int* y, std::shared_ptr<Texture2D>* page);

  void* library_ = nullptr;  // FT_Library
  std::map<std::pair<std::string, bool>, std::unique_ptr<Face>> faces_;
  std::map<std::pair<std::string, bool>, bool> missing_;
  std::set<std::string> unfound_;  // font assets without an installed family (warned once)
  std::shared_ptr<FontAsset> default_font_;
  struct GlyphKey {
    const Face* face;
    char32_t cp;
    int size;
    bool operator<(const GlyphKey& o) const {
      return face != o.face ? face < o.face : cp != o.cp ? cp < o.cp : size < o.size;
    }
  };
  std::map<GlyphKey, GlyphImage> glyphs_;
  std::vector<std::shared_ptr<Texture2D>> pages_;
  int shelf_x_ = 0, shelf_y_ = 0, shelf_h_ = 0;  // packing of the last page, rows from its top
  bool full_ = false;
};

}  // namespace eng
