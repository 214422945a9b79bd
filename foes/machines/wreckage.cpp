// Robot wreckage thrown as carcasses of the spawn hub.
#include "foes/machines/wreckage.h"

#include "core/gl.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "physics_combat/item_generator.h"

// Throws wreckage through one lambda, which places each piece relative to `base` and passes on the
// shared tint; without an item generator nothing happens, and `after_head` isn't called either.
// The two early returns cut the sequence after the head or after the side pieces.
void ThrowWreckage(const WreckageParts& parts, eng::Vec3 base, eng::Vec2 k, bool head_only, bool half,
                   const std::function<void()>& after_head) {
  ItemGenerator* gen = QM2::item_gen;
  if (!gen) return;
  auto piece = [&](int profile, eng::Vec2 offset, eng::Vec2 velocity, bool faces_right) {
    gen->CreateCarcass(profile, {base.x + offset.x, base.y + offset.y, base.z}, velocity, true, faces_right,
                       std::nullopt, parts.tint);
  };
  eng::Random& rng = eng::engine().random();
  const float u1 = rng.Value(), u2 = rng.Value();
  piece(parts.head, {0, 1}, {u1 * 10 - 5, k.y * 2.5f + u2 * 5}, k.x > 0);
  if (head_only) return;
  if (after_head) after_head();
  // With a knock-back of (4, 3), `m` is 5: the body leaves at (10, 7.5), the sides at speed 12.5
  // to either side of that line, the low pieces at (6, 4.5) and (-6, -4.5).
  const float a = GL::M_Vector2ToAngle(k), m = k.Length();
  piece(parts.body, {0, 0}, k * 2.5f, false);
  piece(parts.side(), {parts.dx, 0.5f}, GL::M_AngleToVector2(a + 90, 1) * (2.5f * m), true);
  piece(parts.side(), {-parts.dx, 0.5f}, GL::M_AngleToVector2(a - 90, 1) * (2.5f * m), false);
  if (half) return;
  piece(parts.low, {parts.dx, -0.5f}, k * 1.5f, false);
  piece(parts.low, {-parts.dx, -0.5f}, k * -1.5f, true);
}
