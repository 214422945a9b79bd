/*
 * Sets up a pooled coin from a small table and runs its timed life. SetPickup has to be called on
 * each reuse, as it overwrites the life, counters, speed, box and worth left by the last use;
 * Awake only caches the components it writes to. From then on the fixed step counts the life down,
 * blinks the picture and recycles the object, while collisions play up to two sounds.
 */
#include "physics_combat/pickup_logic.h"

#include <stdexcept>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/sprite_lib.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"

namespace {

// Box size, picture (element of SpriteLib::q1_tiles), class and worth of each coin, by type.
struct Coin {
  eng::Vec2 box;
  int tile;
  int worth;
};
constexpr Coin kCoins[] = {
    {{0.375f, 0.375f}, 152, 1},   // Q1_1_rai
    {{0.5f, 0.5f}, 153, 3},       // Q1_3_rai
    {{0.4375f, 0.625f}, 154, 5},  // Q1_5_rai
    {{0.5f, 0.75f}, 155, 25},     // Q1_25_rai
};

}  // namespace

void PickupLogic::Awake() {
  _transform = &transform();
  _sprite = gameObject()->GetComponentInChildren<eng::SpriteRenderer>(true);
  _bc = GetComponent<eng::BoxCollider2D>();
  _rb = GetComponent<eng::Rigidbody2D>();
}

void PickupLogic::SetPickup(PICKUP_TYPE pickup_type, eng::Vec2 velocity, int sort_order_num) {
  eng::Random& r = eng::engine().random();
  _life_time = 14.f + 2.f * r.Value();
  // The random start puts coins dropped together out of step when they begin to blink; the counter
  // stands still until 6.5 s are left.
  _blink_counter = r.RangeInclusive(0, 15);
  _num_bounces = 0;
  _time_spawned = eng::time().time;
  if (_rb) _rb->SetVelocity(velocity);
  if (_sprite) {
    _sprite->SetEnabled(true);
    _sprite->SetSortingOrder(sort_order_num);
  }
  const int index = static_cast<int>(pickup_type);
  if (index < 0 || index >= static_cast<int>(std::size(kCoins))) {
    // Nothing of the coin's previous use may be collected.
    if (!eng::engine().pools().IsRecycled(gameObject())) eng::engine().pools().Recycle(gameObject());
    throw std::invalid_argument("Unimplemented currency pickup type");
  }
  const Coin& coin = kCoins[index];
  if (_bc) _bc->SetSize(coin.box);
  if (_sprite && QM2::sprite_lib)
    _sprite->SetSprite(ItemGenerator::SpriteAt(QM2::sprite_lib->q1_tiles, coin.tile, "q1_tiles"));
  pickup_effect = PICKUP_CLASS::Q1_RAI;
  amount = coin.worth;
}

void PickupLogic::OnCollisionEnter2D(const eng::Collision2D&) {
  if (_num_bounces > 1) return;
  if (eng::time().time - _time_spawned < 0.15f) return;
  ++_num_bounces;
  if (QM2::sound_g)
    QM2::sound_g->PlayCommonSfx(136, _transform->position(), 1.f, 0.5f, GL::M_RandomPitch(1.f, 0.1f), 0.f);
}

void PickupLogic::FixedUpdate() {
  _life_time -= eng::time().deltaTime;
  if (_life_time >= 6.5f) return;
  if (_life_time <= 0.f) {
    eng::engine().pools().Recycle(gameObject());
    return;
  }
  // Counts down in fixed steps; a start value of 0 or 1 toggles on the first blinking step.
  if (--_blink_counter > 0) return;
  if (!_sprite) return;
  const bool now_visible = !_sprite->enabled();
  _sprite->SetEnabled(now_visible);
  // A visible spell lasts longer than a hidden one, 9 steps against 7, then 6 against 4 below 3 s;
  // in the last second both last 2.
  if (_life_time < 1.f)
    _blink_counter = 2;
  else if (_life_time < 3.f)
    _blink_counter = now_visible ? 6 : 4;
  else
    _blink_counter = now_visible ? 9 : 7;
}
