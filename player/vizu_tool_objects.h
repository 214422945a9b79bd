#pragma once
// The scene objects of the hero's tools, made with the hero in the main scene: the lamp (its object
// follows the hero; a glow sprite and a point light), the fishing lure (from its template), and the
// slingshot's path parent with its template dot.
#include "engine/core/engine.h"

class VizuLogicOne;

namespace qm {
// Makes the objects and hands them to the hero's fields; the lamp starts unlit.
void BuildVizuToolObjects(eng::Engine& e, VizuLogicOne& vizu);
}  // namespace qm
