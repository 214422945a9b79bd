#pragma once
// The menus' scene content that the level builder spawns from rooms: the end credits (a puzzle
// object of a level file) with its set-up, and the play-time text the director's quit page shows.
// Registering is idempotent.
#include "engine/core/engine.h"

namespace ui {
void RegisterUiContent(eng::Engine& e);
// The script keywords ITEM_add and ITEM_fill (once per run; RegisterUiContent adds them).
void RegisterInventoryKeywords();
// The HUD's script keywords (hud_on_screen, money_show, display_small_msg, GB_...); added once, by
// RegisterUiContent.
void RegisterUiKeywords();
}  // namespace ui
