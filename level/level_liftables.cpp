// Liftables taken from the liftable pool, for placed "L" objects and run-time spawns.
#include <optional>
#include <string>

#include "level/level_build_logic.h"

// Takes a liftable from its pool, turns it to the given angle and hands its identity to the box,
// which it returns for the caller to name.
BoxLogic* LevelBuildLogic::_TakeLiftable(BoxLogic_WHAT kind, eng::Vec3 position, float angle,
                                         const std::string& code, const std::string& destroyed_GIS,
                                         bool all_bright, int hp) {
  eng::Object* o = _TakeFromPool(liftable_template, position);
  o->transform().SetEulerAngles({0, 0, angle});
  BoxLogic& box = _Part<BoxLogic>(o);
  // An empty script text is passed as no script at all.
  box.MasterSetWhat(kind, code, destroyed_GIS.empty() ? std::nullopt : std::optional<std::string>(destroyed_GIS),
                    all_bright, all_bright, hp);
  return &box;
}
