#pragma once
// Stacks palette textures for a palette sprite on the same object: each entry with a texture adds
// its rows (in array order from row 0 up) with column 0 its base colour and column 1 its selected
// column; the sprite then shows column 1. Errors are logged, never thrown; a failed combination
// leaves the sprite without a texture.
#include <memory>
#include <optional>
#include <vector>

#include "effects/palette/dp_palette_texture_index.h"
#include "engine/core/object.h"

class DPSpritePalette;
class DPSpritePaletteUI;

class DPPaletteMultiCombiner : public eng::Component {
 public:
  // ---- fields, in order ----
  std::optional<std::vector<DPPaletteTextureIndex>> PaletteTextures;  // none: not assigned
  std::shared_ptr<eng::Texture2D> paletteTexture;                     // the last combination
  DPSpritePalette* dps = nullptr;
  DPSpritePaletteUI* dpsui = nullptr;

  // Finds the palette components (logs when neither is there).
  void Awake() override;
  // UpdateTextures.
  void Start() override;

  const std::optional<std::vector<DPPaletteTextureIndex>>& GetPaletteTextures() const {
    return PaletteTextures;
  }
  void SetPaletteTextures(std::vector<DPPaletteTextureIndex> textures);
  // The five operations on one entry; a number outside the array logs
  // "Palette Number {0} is out of range on {1}" and changes nothing (GetIndex then answers 0).
  void SetPaletteIndex(int paletteNumber, int index);
  void SetPaletteTexture(int paletteNumber, std::shared_ptr<eng::Texture2D> tex);
  int GetIndex(int paletteNumber) const;
  // Step the entry's column without rebuilding (the change shows at the next UpdateTextures).
  void NextPalette(int paletteNumber);
  void PrevPalette(int paletteNumber);
  // Rebuilds, hands the result to the sprite and selects column 1.
  void UpdateTextures();
  std::shared_ptr<eng::Texture2D> CombineTextures();

 private:
  DPPaletteTextureIndex* _Entry(int paletteNumber) const;
};
