#pragma once
// DIRECTION: the shared direction of facings, sight boxes, splashes and level settings.
#include <array>
#include <string_view>

enum class DIRECTION : int { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3, LEFT_N_RIGHT = 4, NONE = 5 };
inline constexpr std::array<std::string_view, 6> DIRECTION_names{"LEFT", "RIGHT",        "UP",
                                                                 "DOWN", "LEFT_N_RIGHT", "NONE"};
