#pragma once
// The object templates of the puzzle elements the level builder spawns: hit switches
// ("PuzzleHitSwitch"), flip walls ("PuzzleSolidWall"), mass checkers ("PuzzleMassChecker"), trap
// shooters ("PuzzleTrapShooter") and spawners ("PuzzleSpawner"), each with its renderers, animator
// (controllers "Anim/puzzle_*.json", placeholder pictures until the art comes), colliders and child
// hurtbox. Registering is idempotent.
#include "engine/core/engine.h"

namespace world {
void RegisterPuzzleElementTemplates(eng::Engine& e);
}  // namespace world
