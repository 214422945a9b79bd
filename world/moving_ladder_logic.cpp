// MovingLadderLogic: a ladder that shuttles back and forth with its rider.
#include "world/moving_ladder_logic.h"

#include "engine/core/engine.h"

void MovingLadderLogic::FixedUpdate() {
  if (++wait_frames > 100) {
    wait_frames = 0;
    vx = -vx;
    vy = -vy;
  }
  const float dt = eng::time().deltaTime;
  const eng::Vec3 step{vx * dt, vy * dt, 0.f};
  transform().TranslateWorld(step);
  if (_attached_entity) _attached_entity->TranslateWorld(step);
}
