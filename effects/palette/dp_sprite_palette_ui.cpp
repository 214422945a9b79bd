// The UI toolkit's palette-swap image.
#include "effects/palette/dp_sprite_palette_ui.h"

// Shows a palette on a UI image: Awake finds the image, Start gives it a material copy carrying
// the shader inputs, and LateUpdate keeps writing the colour that holds the column and tint.
void DPSpritePaletteUI::Awake() {
  sp = GetComponent<eng::Image>();
  if (paletteTexture) SetPaletteIndex(CurrentPaletteIndex);
}

void DPSpritePaletteUI::Start() { Refresh(); }

void DPSpritePaletteUI::Refresh() {
  if (!sp || !paletteMaterial) return;
  // Works on a copy so that the inputs never reach the shared paletteMaterial.
  sp->SetMaterial(GetModifiedMaterial(std::make_shared<eng::Material>(*paletteMaterial)));
}

std::shared_ptr<eng::Material> DPSpritePaletteUI::GetModifiedMaterial(
    std::shared_ptr<eng::Material> baseMaterial) {
  if (baseMaterial) _SetShaderInputs(*baseMaterial);
  return baseMaterial;
}

const eng::Sprite* DPSpritePaletteUI::_ShownSprite() const { return sp ? sp->sprite().get() : nullptr; }

void DPSpritePaletteUI::LateUpdate() {
  if (!paletteTexture || !sp) return;
  if (paletteTexture != _lastpaletteTexture) _lastpaletteTexture = paletteTexture;
  sp->SetColor(EncodedColor());
}
