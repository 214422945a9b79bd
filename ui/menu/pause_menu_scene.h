#pragma once
// The pause menu's scene objects: the menu with its backdrop, page sheet, hero figure, page-change
// hints and header, the item grid under it (the grid makes its own pictures, texts and cursors),
// the sub-command list, the album's photo viewer and the photo store. All stand under the HUD
// camera, so the scene's HUD camera must exist first.
#include "engine/core/engine.h"

class MenuLogic;

namespace ui {
MenuLogic* BuildPauseMenu(eng::Engine& e);
}
