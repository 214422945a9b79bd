#pragma once
// The floating number a test's last hit showed, read back from its digit pictures (the number
// pictures "hud_sprites/5" to "hud_sprites/14" are the digits 0 to 9).
#include <string>

#include "core/qm2.h"
#include "engine/render/renderer.h"
#include "physics_combat/damage_number_logic.h"
#include "physics_combat/item_generator.h"

namespace qmtest {

// The number object the spawn hub used last, or null before any.
inline DamageNumberLogic* LastNumberObject() {
  if (!QM2::item_gen || QM2::item_gen->_damage_num_index < 0) return nullptr;
  return QM2::item_gen->_damage_numbers_array.at(static_cast<size_t>(QM2::item_gen->_damage_num_index));
}

// The value the last number shows (-1 when none is shown or its pictures are no digits).
inline int LastShownNumber() {
  DamageNumberLogic* d = LastNumberObject();
  if (!d || !d->_left_sprite || !d->_left_sprite->enabled() || !d->_left_sprite->sprite()) return -1;
  auto digit = [](const eng::SpriteRenderer* r) {
    const std::string& name = r->sprite()->name;
    const std::string prefix = "hud_sprites/";
    if (name.rfind(prefix, 0) != 0) return -1;
    const int n = std::stoi(name.substr(prefix.size())) - 5;
    return n >= 0 && n <= 9 ? n : -1;
  };
  const int left = digit(d->_left_sprite);
  if (left < 0) return -1;
  if (!d->_right_sprite || !d->_right_sprite->enabled() || !d->_right_sprite->sprite()) return left;
  const int right = digit(d->_right_sprite);
  return right < 0 ? -1 : left * 10 + right;
}

}  // namespace qmtest
