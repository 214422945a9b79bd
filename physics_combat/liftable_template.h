#pragma once
// The liftable object as its template builds it: the liftable component with a box collider, a
// circle collider and a rigid body on a root on the liftable layer, a first child with the sprite
// renderer and its animator and a second child with the fuse graphic's animator. The special
// behaviour lives with the world objects: `add_special_behaviour` adds it to the root (before the
// liftable component, which finds it when it wakes). The root is built inactive, so that its
// components wake on the first spawn with every child in place.
#include <functional>

#include "engine/core/engine.h"

eng::Object* BuildLiftableObject(eng::Engine& e, const char* name,
                                 const std::function<void(eng::Object*)>& add_special_behaviour);
