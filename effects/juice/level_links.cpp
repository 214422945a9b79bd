// The level builder as the effects reach it: through core's view of the builder.
#include "effects/juice/level_links.h"

#include "core/qm2.h"
#include "engine/core/object.h"

namespace effects {

eng::Object* LevelBuilderObject() {
  // The builder is a scene component behind core's interface; its object is the component's.
  auto* c = dynamic_cast<eng::Component*>(QM2::services.level_builder);
  return c ? c->object() : nullptr;
}

eng::Animator* ControlledAnimTile(int index) {
  return QM2::services.level_builder ? QM2::services.level_builder->GetControlledAnimTile(index) : nullptr;
}

float TimeLevelLoaded() { return QM2::services.time_level_loaded ? *QM2::services.time_level_loaded : -1.f; }

bool NoAdditionalLights() {
  return QM2::services.no_additional_lights && *QM2::services.no_additional_lights;
}

}  // namespace effects
