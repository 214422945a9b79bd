#pragma once
// A lower library's header that reaches up: the planted fault.
#include "base/base_core.h"
#include "top/top_part.h"
