// Liftables taken from the liftable pool, for placed "L" objects and run-time spawns.
#include <stdexcept>

#include "level/level_build_logic.h"

BoxLogic* LevelBuildLogic::_TakeLiftable(BoxLogic_WHAT, eng::Vec3, float, const std::string&,
                                         const std::string&, bool, int) {
  throw std::logic_error("Liftables are set up with the liftable objects, which are not in this build yet");
}
