#pragma once
// The palette-swap image of the UI toolkit: the same palette, column and tint as DPSpritePalette,
// fed through the image's material (rewritten whenever the toolkit rebuilds it) and its colour.
#include <memory>

#include "effects/dp_sprite_palette.h"
#include "engine/ui/graphic.h"

class DPSpritePaletteUI : public DPPaletteBase, public eng::IMaterialModifier {
 public:
  eng::Image* sp = nullptr;  // the image on the same object, or none

  // Finds the image; with a palette already set, selects CurrentPaletteIndex.
  void Awake() override;
  // Refresh.
  void Start() override;
  // Remembers a new palette texture and writes the packed colour (only with a texture set).
  void LateUpdate() override;
  // Gives the image a fresh copy of paletteMaterial passed through GetModifiedMaterial.
  void Refresh();
  // Sets "_PaletteTex", "_PaletteTextureSize" and "_SpriteSize" on the material and returns it.
  std::shared_ptr<eng::Material> GetModifiedMaterial(std::shared_ptr<eng::Material> baseMaterial) override;

 protected:
  const eng::Sprite* _ShownSprite() const override;
};
