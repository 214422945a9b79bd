#pragma once
// The input package's events are the engine's multicast Signal.
#include "engine/core/signal.h"
