// The two palette combiners.
#include "effects/palette/dp_palette_combiner.h"

#include <string>

#include "effects/dp_sprite_palette.h"
#include "effects/palette/dp_palette_multi_combiner.h"
#include "effects/palette/dp_sprite_palette_ui.h"
#include "engine/core/log.h"

namespace {
// Builds combined palette textures pixel by pixel and hands them to the palette component on the
// same object. One combiner crosses two sources so that a single column index stands for a pair of
// palettes; the other stacks a list of entries into two columns, source column 0 beside the
// selected one. Both look up their components in Awake and rebuild through UpdateTextures, which
// hands over a new texture on success and null on failure. The pair combiner needs a rebuild
// before its index methods, because CombineTextures sets the counts they clamp against.
constexpr const char* kTooManyRows =
    "The combined palette color number exceeds the MAX_PALETTE_COLORS value!";

// Finds the palette components of the object; logs when neither is there.
template <class Combiner>
void FindPaletteComponents(Combiner& c) {
  // Combiner is a template parameter, so the word template is required here; without it the
  // compiler would read the < as less-than.
  c.dps = c.template GetComponent<DPSpritePalette>();
  c.dpsui = c.template GetComponent<DPSpritePaletteUI>();
  if (!c.dps && !c.dpsui)
    eng::Log::Error(
        "The game object " + c.gameObject()->name() +
        " doesn't have a DPSpritePalette or DPSpritePaletteUI component attached. Please attach it "
        "then add this component!");
}

template <class Combiner>
void HandTexture(Combiner& c, const std::shared_ptr<eng::Texture2D>& tex) {
  // Writes the field directly instead of calling SetPalette, so neither the size warning nor the
  // index reset runs. Null is handed over too, and makes the component's LateUpdate stop feeding.
  if (c.dps) c.dps->paletteTexture = tex;
  if (c.dpsui) c.dpsui->paletteTexture = tex;
}

// A built palette texture: point-filtered, no mipmaps, pixels dropped once applied.
std::shared_ptr<eng::Texture2D> Finish(std::shared_ptr<eng::Texture2D> tex, std::string name) {
  // Has to come after the last SetPixel32, since it releases the pixels. A combined texture
  // therefore cannot be the source of another combination: Readable would turn it down.
  tex->Apply(false, true);
  tex->SetName(std::move(name));
  return tex;
}

std::shared_ptr<eng::Texture2D> NewPaletteTexture(int width, int height) {
  auto tex = std::make_shared<eng::Texture2D>(width, height, eng::TextureFormat::RGBA32, false);
  // Neighbouring columns belong to different palettes, so sampling must not blend them.
  tex->SetFilterMode(eng::FilterMode::Point);
  return tex;
}

// A source whose pixels were released cannot be copied: logged, as every combiner error.
bool Readable(const eng::Texture2D& t) {
  if (t.isReadable()) return true;
  eng::Log::Error("Texture '" + t.name() + "' is not readable: its pixels were released");
  return false;
}

// The next / previous index of count columns (a count of 0 does not wrap).
int Next(int i, int count) { return count == 0 ? i + 1 : (i + 1) % count; }
// Swaps 0 for the count before subtracting: of 4 columns, 0 gives 4 - 1 = 3 and 3 gives 2. A plain
// (i - 1) % 4 would give -1 for 0, as C++ keeps the sign.
int Prev(int i, int count) { return (i == 0 ? count : i) - 1; }
}  // namespace

// ---- DPPaletteCombiner ----

void DPPaletteCombiner::Awake() {
  // The components come first: the rebuild hands its result to them, and its row limit applies
  // only when one was found.
  FindPaletteComponents(*this);
  UpdateTextures();
}

int DPPaletteCombiner::numberOfPalettesCombinedTexture() const {
  return combinedPaletteTexture ? combinedPaletteTexture->width() : 1;
}
int DPPaletteCombiner::numberOfColorsCombinedTexture() const {
  return combinedPaletteTexture ? combinedPaletteTexture->height() : 1;
}

void DPPaletteCombiner::SetPaletteIndex(int index1, int index2) {
  auto clamp = [](int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); };
  _currentIndex1 = clamp(index1, numberOfPalettesTexture1 - 1);
  _currentIndex2 = clamp(index2, numberOfPalettesTexture2 - 1);
  // With W2 = 4, the pair (2, 3) selects 3 + 2 x 4 = 11, the column CombineTextures filled for it.
  const int index = GetIndex(_currentIndex1, _currentIndex2);
  // The component checks the column against the texture it holds and ignores the call without one,
  // so the combined texture must have been handed over before.
  if (dps) dps->SetPaletteIndex(index);
  if (dpsui) dpsui->SetPaletteIndex(index);
}

void DPPaletteCombiner::NextPalette1() {
  _currentIndex1 = Next(_currentIndex1, numberOfPalettesTexture1);
  SetPaletteIndex(_currentIndex1, _currentIndex2);
}
void DPPaletteCombiner::NextPalette2() {
  _currentIndex2 = Next(_currentIndex2, numberOfPalettesTexture2);
  SetPaletteIndex(_currentIndex1, _currentIndex2);
}
void DPPaletteCombiner::PrevPalette1() {
  _currentIndex1 = Prev(_currentIndex1, numberOfPalettesTexture1);
  SetPaletteIndex(_currentIndex1, _currentIndex2);
}
void DPPaletteCombiner::PrevPalette2() {
  _currentIndex2 = Prev(_currentIndex2, numberOfPalettesTexture2);
  SetPaletteIndex(_currentIndex1, _currentIndex2);
}

void DPPaletteCombiner::UpdateTextures() {
  // Runs before the clamping because it refreshes both counts. With a missing source it returns
  // before touching them, so the previous counts stay in force.
  combinedPaletteTexture = CombineTextures(paletteTexture1, paletteTexture2);
  SetPaletteTexture();
  auto clamp = [](int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); };
  // Only the stored pair is adjusted here; the component's column changes with the next
  // SetPaletteIndex.
  _currentIndex1 = clamp(_currentIndex1, numberOfPalettesTexture1 - 1);
  _currentIndex2 = clamp(_currentIndex2, numberOfPalettesTexture2 - 1);
}

void DPPaletteCombiner::SetPaletteTexture() { HandTexture(*this, combinedPaletteTexture); }

std::shared_ptr<eng::Texture2D> DPPaletteCombiner::CombineTextures(
    const std::shared_ptr<eng::Texture2D>& tex1, const std::shared_ptr<eng::Texture2D>& tex2) {
  if (!tex1 || !tex2) return nullptr;
  // The sizes go into the fields as well as the locals, even when a check below then rejects the
  // pair.
  const int w1 = numberOfPalettesTexture1 = tex1->width();
  const int w2 = numberOfPalettesTexture2 = tex2->width();
  const int h1 = numberOfColorsTexture1 = tex1->height();
  const int h2 = numberOfColorsTexture2 = tex2->height();
  // The sum counts, so two sources that each fit can fail together. Without a palette component to
  // show the result, no limit applies.
  if (h1 + h2 > DPPaletteBase::MAX_PALETTE_COLORS && (dps || dpsui)) {
    eng::Log::Error(kTooManyRows);
    return nullptr;
  }
  if (!Readable(*tex1) || !Readable(*tex2)) return nullptr;
  // Sources of 3 x 8 and 4 x 6 give 12 columns of 14 rows.
  auto out = NewPaletteTexture(w1 * w2, h1 + h2);
  for (int i1 = 0; i1 < w1; ++i1)
    for (int i2 = 0; i2 < w2; ++i2) {
      // The second source varies fastest, as in GetIndex; the two formulas must change together.
      // With w2 = 4, i1 = 1 fills columns 4 to 7.
      const int column = i2 + i1 * w2;
      for (int r = 0; r < h1; ++r) out->SetPixel32(column, r, tex1->GetPixel32(i1, r));
      for (int r = 0; r < h2; ++r) out->SetPixel32(column, h1 + r, tex2->GetPixel32(i2, r));
    }
  return Finish(out, tex1->name() + "_" + tex2->name());
}

// ---- DPPaletteMultiCombiner ----

void DPPaletteMultiCombiner::Awake() { FindPaletteComponents(*this); }

// Building here and not in Awake lets entries assigned between the two calls take part in the
// first combination.
void DPPaletteMultiCombiner::Start() { UpdateTextures(); }

void DPPaletteMultiCombiner::SetPaletteTextures(std::vector<DPPaletteTextureIndex> textures) {
  PaletteTextures = std::move(textures);
  UpdateTextures();
}

// The cast lets the const GetIndex share one range check with the methods that change entries. The
// pointer leads into the vector, so it must not be kept past a SetPaletteTextures call.
DPPaletteTextureIndex* DPPaletteMultiCombiner::_Entry(int paletteNumber) const {
  auto& self = const_cast<DPPaletteMultiCombiner&>(*this);
  if (!self.PaletteTextures || paletteNumber < 0 ||
      paletteNumber >= static_cast<int>(self.PaletteTextures->size())) {
    eng::Log::Error("Palette Number " + std::to_string(paletteNumber) + " is out of range on " +
                    gameObject()->name());
    return nullptr;
  }
  return &(*self.PaletteTextures)[static_cast<size_t>(paletteNumber)];
}

void DPPaletteMultiCombiner::SetPaletteIndex(int paletteNumber, int index) {
  if (DPPaletteTextureIndex* e = _Entry(paletteNumber)) {
    // Stored without a check against the texture's width; CombineTextures tests it during the
    // rebuild and logs there.
    e->index = index;
    UpdateTextures();
  }
}

void DPPaletteMultiCombiner::SetPaletteTexture(int paletteNumber, std::shared_ptr<eng::Texture2D> tex) {
  if (DPPaletteTextureIndex* e = _Entry(paletteNumber)) {
    e->PaletteTexture = std::move(tex);
    UpdateTextures();
  }
}

int DPPaletteMultiCombiner::GetIndex(int paletteNumber) const {
  const DPPaletteTextureIndex* e = _Entry(paletteNumber);
  return e ? e->index : 0;
}

void DPPaletteMultiCombiner::NextPalette(int paletteNumber) {
  if (DPPaletteTextureIndex* e = _Entry(paletteNumber)) e->NextPalette();
}

void DPPaletteMultiCombiner::PrevPalette(int paletteNumber) {
  if (DPPaletteTextureIndex* e = _Entry(paletteNumber)) e->PrevPalette();
}

void DPPaletteMultiCombiner::UpdateTextures() {
  paletteTexture = CombineTextures();
  HandTexture(*this, paletteTexture);
  // Must follow the hand-over, since the component ignores an index while it has no texture and
  // checks it against the width of the one it holds.
  if (dps) dps->SetPaletteIndex(1);
  if (dpsui) dpsui->SetPaletteIndex(1);
}

std::shared_ptr<eng::Texture2D> DPPaletteMultiCombiner::CombineTextures() {
  if (!PaletteTextures) {
    eng::Log::Error("Palettes not assigned on " + gameObject()->name() + "!");
    return nullptr;
  }
  int height = 0;
  // Entries without a texture add 0 rows, which matches the loop below that skips them, so the
  // rows written fill the height exactly.
  for (const DPPaletteTextureIndex& e : *PaletteTextures) height += e.numberOfColors();
  if (height > DPPaletteBase::MAX_PALETTE_COLORS && (dps || dpsui)) {
    eng::Log::Error(kTooManyRows);
    return nullptr;
  }
  auto out = NewPaletteTexture(2, height);
  int row = 0;
  for (const DPPaletteTextureIndex& e : *PaletteTextures) {
    if (!e.PaletteTexture) continue;
    // One bad entry gives up the whole combination: with 4 palettes, only 0 to 3 pass. The
    // half-filled texture is freed with its shared pointer.
    if (e.index < 0 || e.index >= e.numberOfPalettes()) {  // a negative column is no column either
      eng::Log::Error("Palette Index " + std::to_string(e.index) + " is out of range on " + e.name());
      return nullptr;
    }
    if (!Readable(*e.PaletteTexture)) return nullptr;
    // The row counter runs on across entries while r restarts: entries of 4 and 6 colours fill
    // rows 0 to 3 and 4 to 9.
    for (int r = 0; r < e.numberOfColors(); ++r, ++row) {
      out->SetPixel32(0, row, e.PaletteTexture->GetPixel32(0, r));
      out->SetPixel32(1, row, e.PaletteTexture->GetPixel32(e.index, r));
    }
  }
  return Finish(out, "Combined Palette Texture");
}
