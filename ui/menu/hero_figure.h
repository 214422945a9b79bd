#pragma once
// The hero figure of the pause menu, which the file confirm's preview borrows: the hero standing
// with his bat raised, drawn until the art comes. Its hair, armour, trousers and bat are slots of
// the hero's palette (a pixel's red byte names the row, as the palette sprites' pixels do), so the
// figure wears the colours its palette sprite hands it, and no bat shows while the bat's rows are
// see-through; the outline, the skin, the eye, the scarf and the boots keep colours of their own.
#include <memory>

#include "engine/render/texture.h"

namespace ui {

// The figure's picture (made once): 22 x 26 pixels, 7 pixels a unit, its pivot in its middle.
std::shared_ptr<const eng::Sprite> HeroFigureSprite();

}  // namespace ui
