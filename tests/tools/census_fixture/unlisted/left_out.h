#pragma once
#include "engine/core/object.h"

// In a folder the build does not list: no code of the game.
class LeftOutPart : public eng::Component {};
