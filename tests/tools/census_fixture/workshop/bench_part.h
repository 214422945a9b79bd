#pragma once
#include "engine/core/object.h"

// In a folder the game did not have before.
class BenchPart : public eng::Component {};

namespace shop {
using PartBase = eng::Component;
typedef PartBase OldPartBase;

// Its base named through an alias, and through an alias of the alias.
class AliasedPart : public PartBase {};
class OldAliasedPart : public OldPartBase {};
}  // namespace shop
