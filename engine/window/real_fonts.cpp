/*
 * Finds installed faces for font assets, measures characters by them in em, and draws glyphs into
 * shared atlas pages. Face lookups end in FaceOfFamily, which opens a face once and remembers
 * families it could not find. A face then stays open until the destructor, so Face pointers can be
 * handed out and serve as keys of the glyph cache. Advance and Rasterise read the glyph index that
 * Holds stores in the face, so Holds has to run first. BeginFrame is the one place that empties
 * the atlas, and it belongs between frames.
 */
#include "engine/window/real_fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace eng {

namespace {

FT_Library Lib(void* p) { return static_cast<FT_Library>(p); }
FT_Face FtFace(const RealFonts::Face& f) { return static_cast<FT_Face>(f.ft_face); }

// Makes family names comparable: "Noto Sans" and "notosans" both become "notosans".
std::string Folded(std::string s) {
  std::string out;
  // std::tolower is undefined for negative values, which bytes of a UTF-8 name can be, hence the
  // cast to unsigned char.
  for (char c : s)
    if (c != ' ') out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return out;
}

// Whether a matched pattern carries the family asked for (fontconfig answers its best guess for an
// unknown family; that guess is not the font the table names).
bool HasFamily(FcPattern* match, const std::string& family) {
  const std::string want = Folded(family);
  FcChar8* name = nullptr;
  // A font can carry several family names, for instance one per language, so they are compared in
  // turn until fontconfig reports no further entry.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (name && Folded(reinterpret_cast<const char*>(name)) == want) return true;
  return false;
}

}  // namespace

std::shared_ptr<RealFonts> RealFonts::Create(std::string* error) {
  std::string scratch;
  // Without an error pointer the messages go to a scratch string, so the code below can write err
  // freely.
  std::string& err = error ? *error : scratch;
  if (!FcInit()) {
    err = "fontconfig could not start";
    return nullptr;
  }
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    err = "FreeType could not start";
    return nullptr;
  }
  // The constructor is private, which rules out std::make_shared.
  std::shared_ptr<RealFonts> f(new RealFonts());
  f->library_ = lib;
  return f;
}

RealFonts::~RealFonts() {
  // Faces go before the library: FT_Done_FreeType also frees faces still open, so closing them
  // afterwards would touch freed memory.
  for (auto& [_, face] : faces_)
    if (face && face->ft_face) FT_Done_Face(FtFace(*face));
  faces_.clear();
  if (library_) FT_Done_FreeType(Lib(library_));
}

const RealFonts::Face* RealFonts::FaceOfFamily(const std::string& family, bool bold) {
  const auto key = std::make_pair(family, bold);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
  // A failed search is remembered too, so a font installed later is not noticed by this object.
  if (missing_.count(key)) return nullptr;
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
  // Fontconfig expects both substitutions before a match; they apply the configured rules and fill
  // in unset properties.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &res);
  FcPatternDestroy(pat);
  std::unique_ptr<Face> face;
  if (match && HasFamily(match, family)) {
    FcChar8* file = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    // The file string belongs to match, so it is copied into the face before match is destroyed
    // below.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      FT_Face ft = nullptr;
      if (FT_New_Face(Lib(library_), reinterpret_cast<const char*>(file), index, &ft) == 0 && ft) {
        face = std::make_unique<Face>();
        face->family = family;
        face->file = reinterpret_cast<const char*>(file);
        face->index = index;
        face->bold = bold;
        // Set when the best match is lighter than demibold, as with a family that has only a
        // regular cut; Rasterise then thickens the glyph and Advance widens its step.
        face->fake_bold = bold && weight < FC_WEIGHT_DEMIBOLD;
        face->ft_face = ft;
        // Metrics are kept in em: with 1000 units, an ascender of 880 and a descender of -120 give
        // 0.88 and 0.12. Bitmap-only fonts can report 0 units, so 1000 stands in as the divisor.
        const float upem = ft->units_per_EM > 0 ? static_cast<float>(ft->units_per_EM) : 1000.f;
        face->units_per_em = upem;
        face->ascent = static_cast<float>(ft->ascender) / upem;
        face->descent = -static_cast<float>(ft->descender) / upem;
        face->line_height = std::max(static_cast<float>(ft->height) / upem, face->ascent + face->descent);
        if (face->ascent <= 0 || face->line_height <= 0) face->ascent = 0.8f, face->line_height = 1.2f;
      }
    }
  }
  if (match) FcPatternDestroy(match);
  if (!face) {
    missing_[key] = true;
    return nullptr;
  }
  return (faces_[key] = std::move(face)).get();
}

std::vector<const RealFonts::Face*> RealFonts::FacesOf(const FontAsset* font, bool bold) {
  std::vector<const Face*> out;
  if (!font) font = default_font_.get();
  if (!font) return out;
  for (const std::string& fam : font->families())
    if (const Face* f = FaceOfFamily(fam, bold || font->bold())) out.push_back(f);
  // insert reports true only for a new name, which limits the warning to one per asset name; an
  // asset that lists no families is not reported.
  if (out.empty() && !font->families().empty() && unfound_.insert(font->name()).second)
    Log::Warning("None of the families of the font asset " + font->name() +
                     " is installed; its texts use its fallbacks' families. Culprit: " + font->families().front(),
                 "window fonts");
  return out;
}

// Glyph index 0 is FreeType's missing glyph. Both answers are cached in the face.
bool RealFonts::Holds(const Face& face, char32_t cp) const {
  auto it = face.glyph_index.find(cp);
  if (it == face.glyph_index.end())
    it = face.glyph_index.emplace(cp, FT_Get_Char_Index(FtFace(face), static_cast<FT_ULong>(cp))).first;
  return it->second != 0;
}

const RealFonts::Face* RealFonts::FaceFor(const FontAsset* font, char32_t cp, bool bold) {
  if (!font) font = default_font_.get();
  return FaceForDepth(font, cp, bold, 0);
}

const RealFonts::Face* RealFonts::FaceForDepth(const FontAsset* font, char32_t cp, bool bold, int depth) {
  if (!font || depth > 8) return nullptr;  // a fallback cycle in the data: stop searching
  for (const Face* f : FacesOf(font, bold))
    if (Holds(*f, cp)) return f;
  // A fallback is searched together with its own fallbacks before its next sibling; a null entry
  // just ends that branch.
  for (const auto& fb : font->fallbacks())
    if (const Face* f = FaceForDepth(fb.get(), cp, bold, depth + 1)) return f;
  return nullptr;
}

// Picks the face for line metrics without looking at a character: the first regular face,
// following only the first fallback at each step, through at most eight fonts. Line height
// therefore does not change with the text or with bold.
const RealFonts::Face* RealFonts::LineFace(const FontAsset* font) const {
  auto* self = const_cast<RealFonts*>(this);
  if (!font) font = default_font_.get();
  for (int depth = 0; font && depth < 8; ++depth) {
    auto faces = self->FacesOf(font, false);
    if (!faces.empty()) return faces.front();
    font = font->fallbacks().empty() ? nullptr : font->fallbacks().front().get();
  }
  return nullptr;
}

float RealFonts::Advance(const FontAsset* font, char32_t cp, bool bold, bool italic) const {
  auto* self = const_cast<RealFonts*>(this);
  // A tab is as wide as four spaces: 0.25 em per space gives 1 em.
  if (cp == '\t') return 4 * Advance(font, ' ', bold, italic);
  if (IsControlCharacter(cp)) return 0.f;
  const Face* f = self->FaceFor(font, cp, bold);
  if (!f) return IsWideCharacter(cp) ? 1.f : 0.5f;  // the missing-glyph box
  auto it = f->advance.find(cp);
  if (it != f->advance.end()) return it->second;
  // This estimate stays, and is cached, if the glyph cannot be loaded.
  float adv = IsWideCharacter(cp) ? 1.f : 0.5f;
  FT_Face ft = FtFace(*f);
  // Unscaled loading gives font units, so an advance of 600 in a 1000-unit font is 0.6 em at any
  // pixel size.
  if (FT_Load_Glyph(ft, f->glyph_index[cp], FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
    adv = static_cast<float>(ft->glyph->advance.x) / f->units_per_em;
  if (f->fake_bold) adv += 0.04f;
  f->advance.emplace(cp, adv);
  return adv;
}

float RealFonts::SpriteAdvance(const FontAsset*) const { return 1.f; }

float RealFonts::LineHeight(const FontAsset* font) const {
  const Face* f = LineFace(font);
  return f ? f->line_height : 1.2f;
}

float RealFonts::Ascent(const FontAsset* font) const {
  const Face* f = LineFace(font);
  return f ? f->ascent : 1.f;
}

void RealFonts::BeginFrame() {
  if (!full_) return;
  // Glyphs of the last frames are drawn again soon: start the atlas over with one page.
  glyphs_.clear();
  pages_.clear();
  shelf_x_ = shelf_y_ = shelf_h_ = 0;
  full_ = false;
}

// Packs rectangles left to right on shelves, with y counted down from the page top and a one-pixel
// gap between neighbours. A 20 x 10 glyph lands at (0, 0), a 30 x 14 one at (21, 0), and the next
// shelf starts at y = 15.
bool RealFonts::Place(int w, int h, int* x, int* y, std::shared_ptr<Texture2D>* page) {
  if (w > kPageSize || h > kPageSize) return false;
  auto new_page = [this] {
    auto t = std::make_shared<Texture2D>(kPageSize, kPageSize, TextureFormat::RGBA32);
    t->SetName("glyph atlas " + std::to_string(pages_.size()));
    t->SetFilterMode(FilterMode::Point);
    t->SetWrapMode(TextureWrapMode::Clamp);
    pages_.push_back(t);
    shelf_x_ = shelf_y_ = shelf_h_ = 0;
  };
  if (pages_.empty()) new_page();
  if (shelf_x_ + w > kPageSize) {  // next shelf
    shelf_y_ += shelf_h_ + 1;
    shelf_x_ = 0;
    shelf_h_ = 0;
  }
  if (shelf_y_ + h > kPageSize) {
    if (static_cast<int>(pages_.size()) >= kMaxPages) return false;
    new_page();
  }
  // Reports the atlas as full once the last page is more than half used, so the next BeginFrame
  // can restart it before glyphs stop fitting.
  if (static_cast<int>(pages_.size()) >= kMaxPages && shelf_y_ > kPageSize / 2) full_ = true;
  *x = shelf_x_;
  *y = shelf_y_;
  *page = pages_.back();
  shelf_x_ += w + 1;
  shelf_h_ = std::max(shelf_h_, h);
  return true;
}

bool RealFonts::Rasterise(const Face& face, char32_t cp, int pixel_size, GlyphImage* out) {
  // Clamped before the key is built, so sizes 0 and 1 share one cache entry.
  pixel_size = std::clamp(pixel_size, 1, 256);
  const GlyphKey key{&face, cp, pixel_size};
  if (auto it = glyphs_.find(key); it != glyphs_.end()) {
    *out = it->second;
    return true;
  }
  if (!Holds(face, cp)) return false;
  FT_Face ft = FtFace(face);
  GlyphImage g;
  if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixel_size)) != 0 ||
      FT_Load_Glyph(ft, face.glyph_index[cp], FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0)
    return false;
  // Emboldening works on the loaded outline, so it comes between loading and rendering.
  if (face.fake_bold) FT_GlyphSlot_Embolden(ft->glyph);
  if (FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bm = ft->glyph->bitmap;
  g.width = static_cast<int>(bm.width);
  g.height = static_cast<int>(bm.rows);
  g.left = ft->glyph->bitmap_left;
  g.top = ft->glyph->bitmap_top;
  // A blank glyph such as a space takes no atlas room; it is cached with a null page and still
  // counts as success.
  if (g.width > 0 && g.height > 0) {
    int x = 0, y = 0;
    if (!Place(g.width, g.height, &x, &y, &g.page)) {
      // The glyph is not cached, so it is tried again after the next BeginFrame has emptied the
      // pages.
      full_ = true;
      return false;
    }
    // Rows of the bitmap go down from its top; the page keeps its bottom row first.
    Texture2D& t = *g.page;
    for (int r = 0; r < g.height; ++r) {
      const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
      for (int c = 0; c < g.width; ++c) {
        // Monochrome bitmaps pack eight pixels to a byte, highest bit first: column 10 is bit 5 of
        // byte 1.
        const uint8_t a =
            bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[c / 8] >> (7 - c % 8)) & 1 ? 255 : 0) : row[c];
        t.SetPixel32(x + c, kPageSize - 1 - (y + r), Color32{255, 255, 255, a});
      }
    }
    t.Apply();
    const float s = 1.f / static_cast<float>(kPageSize);
    // The rectangle starts at the glyph's bottom row: y = 0 with height 10 fills page rows 1014 to
    // 1023, so v starts at 1014 / 1024.
    g.uv = Rect{static_cast<float>(x) * s, static_cast<float>(kPageSize - y - g.height) * s,
                static_cast<float>(g.width) * s, static_cast<float>(g.height) * s};
  }
  glyphs_[key] = g;
  *out = g;
  return true;
}

}  // namespace eng
