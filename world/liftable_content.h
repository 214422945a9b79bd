#pragma once
// The liftable template ("Liftable", LevelBuildLogic::liftable_template): the liftable component
// with a box collider, a circle collider, a rigid body and the special-behaviour component on the
// root, a first child with the sprite renderer and its animator, and a second child with the bomb's
// fuse graphic. Registering is idempotent.
#include "engine/core/engine.h"

void RegisterLiftableContent(eng::Engine& e);
