#pragma once
// The upper library includes the lower one, as its DEPS allow.
#include "base/base_core.h"
