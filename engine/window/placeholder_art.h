#pragma once
// Placeholder art drawn at start-up, since the game ships no pictures: a tile-set picture whose
// tiles are drawn by their class, and named rectangles for sprites.
//
// Tile classes go by the tile's column in its row of the 64-column tile set (tile % 64), so every
// row repeats the same layout:
//   0 .. 15   solid ground         (brown earth with pebbles and a lit top edge)
//   16 .. 23  one-way platforms    (yellow planks)
//   24 .. 31  water                (blue, partly see-through, with a wave crest)
//   32 .. 39  background           (slate bricks)
//   40 .. 43  decoration           (green tufts on nothing)
//   44 .. 47  ladders              (two wooden rails and rungs on nothing; a column of them is one
//                                   ladder, drawn where a ladder's climbing area stands)
//   48 .. 55  decoration
//   56 .. 63  hazards              (grey spikes with red tips on nothing)
// Ground, platform, water and background tiles have a darker rim and a light mark in their top-left
// corner (so flips and turns show); the debug overlay's picture adds each tile's number in the
// built-in font.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/render_system.h"
#include "engine/render/texture.h"

namespace eng::placeholder {

enum class TileClass { Ground, Platform, Water, Background, Decoration, Ladder, Hazard };

TileClass ClassOfTile(int tile);
const char* TileClassName(TileClass c);
// Fill colour of a class (the rim is darker, the corner mark lighter).
Color32 TileClassColor(TileClass c);
Color32 TileRimColor(TileClass c);
Color32 TileMarkColor(TileClass c);
// Size of the corner mark in pixels, inside the one-pixel rim.
inline constexpr int kMarkSize = 3;

// The tile set's picture: columns x rows tiles of tile_size pixels, tile 0 in the top-left cell
// (the layout TileSet::TileUV reads). Sides are limited to 8192 pixels (tiles beyond stay clear).
// With `numbers` (the debug overlay's picture) every tile shows its number too.
std::shared_ptr<Texture2D> MakeTileSetTexture(const TileSet& ts, bool numbers = false);

// A sprite stand-in of w x h pixels (each side kept within 4 .. 256): the name's colour, a darker
// rim and the name's first letters.
std::shared_ptr<Texture2D> MakeSpriteTexture(std::string_view name, int w, int h);
// A palette sprite's stand-in of w x h pixels (each side kept within 4 .. 256) whose pixels name
// colour slots of a palette of `slots` rows (the red byte; alpha 255): slot 0 the rim, slots / 3 the
// upper half, 2 x slots / 3 the lower half, the last slot the name's first letters.
std::shared_ptr<Texture2D> MakePaletteIndexTexture(std::string_view name, int w, int h, int slots);
// The slot a palette sprite's pixel names.
inline int PaletteSlotOf(Color32 index_pixel) { return index_pixel.r; }
// A stable colour made from a name.
Color32 NameColor(std::string_view name);
// Up to two leading letters or digits of a name, in capitals ("main camera" -> "MC").
std::string Initials(std::string_view name);

}  // namespace eng::placeholder
