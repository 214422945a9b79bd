#pragma once
// Crosses two palette textures into one holding every pairing of their palettes, for a palette
// sprite on the same object: column i1 x W2 + i2 holds palette i1 of the first source in rows 0 to
// H1 - 1 and palette i2 of the second in rows H1 to H1 + H2 - 1. Errors are logged, never thrown;
// a failed combination leaves the sprite without a texture.
#include <memory>

#include "engine/core/object.h"
#include "engine/render/texture.h"

class DPSpritePalette;
class DPSpritePaletteUI;

class DPPaletteCombiner : public eng::Component {
 public:
  // ---- fields, in order ----
  DPSpritePalette* dps = nullptr;
  DPSpritePaletteUI* dpsui = nullptr;
  std::shared_ptr<eng::Texture2D> paletteTexture1;
  std::shared_ptr<eng::Texture2D> paletteTexture2;
  std::shared_ptr<eng::Texture2D> combinedPaletteTexture;
  int numberOfPalettesTexture1 = 0;  // W1
  int numberOfPalettesTexture2 = 0;  // W2
  int numberOfColorsTexture1 = 0;    // H1
  int numberOfColorsTexture2 = 0;    // H2
  int _currentIndex1 = 0;
  int _currentIndex2 = 0;

  // Finds the palette components (logs when neither is there), then UpdateTextures.
  void Awake() override;

  // Width / height of the combined texture; 1 without one.
  int numberOfPalettesCombinedTexture() const;
  int numberOfColorsCombinedTexture() const;
  int currentIndex1() const { return _currentIndex1; }
  int currentIndex2() const { return _currentIndex2; }
  void SetPalette1Index(int index) { SetPaletteIndex(index, _currentIndex2); }
  void SetPalette2Index(int index) { SetPaletteIndex(_currentIndex1, index); }
  // Clamps both (lower bound first), stores them and selects index2 + index1 x W2 on the sprite.
  void SetPaletteIndex(int index1, int index2);
  // index2 + index1 x W2, unclamped.
  int GetIndex(int index1, int index2) const { return index2 + index1 * numberOfPalettesTexture2; }
  void NextPalette1();
  void NextPalette2();
  void PrevPalette1();
  void PrevPalette2();
  // Rebuilds the combination, hands it to the sprite and clamps both indices to their counts.
  void UpdateTextures();
  void SetPaletteTexture();
  // The combined texture, or none (a missing source; too many rows beside a palette component).
  std::shared_ptr<eng::Texture2D> CombineTextures(const std::shared_ptr<eng::Texture2D>& tex1,
                                                  const std::shared_ptr<eng::Texture2D>& tex2);
};
