// What a breaking liftable shows and counts: one row of effects per destroy behaviour.
#include <optional>
#include <string>
#include <vector>

#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "physics_combat/box_logic.h"

namespace {

using X = BoxLogic::DESTROY_BEHAVIOR;
using P = ParticleGenerator_C_PART;

// One effect of a row.
struct Effect {
  // Decides which fields count. PARTICLES reads particle, intensity, the deviation fields, dir and
  // color; SOUND reads volume, pan and the pitch range. The other kinds read nothing else from the
  // effect, as their numbers are fixed in the switch of _CustomEffectsAndSound.
  enum class KIND {
    PARTICLES,
    SOUND,
    CAMERA_ROLL,
    CAMERA_SHAKE,
    BLAST,
    LINGERING,
    SPARK_LIGHT
  } kind = KIND::PARTICLES;
  P particle = P::Q1_CLOUD;
  int intensity = 0;
  // The deviation: fixed, or the hit's knock-back scaled by knock_back_scale (when above 0).
  eng::Vec2 deviation{};
  float knock_back_scale = 0.f;
  DIRECTION dir = DIRECTION::UP;
  std::optional<std::string> color;
  // Sounds: common slot 171 with the volume, pan level and a pitch uniform in [pitch_lo, pitch_hi).
  float volume = 1.f, pan = 0.f, pitch_lo = 1.f, pitch_hi = 1.f;
};

// Several behaviours may share a row, as the sphere box and sphere pot do. A behaviour should
// stand in one row only, because the lookup keeps the last match.
struct Row {
  std::vector<X> behaviours;
  // Whether a break adds to the save file's BOXES_BROKEN count.
  bool counted;
  std::vector<Effect> effects;
};

// The helpers fill Effect by position, from kind to color, and leave the sound fields at their
// defaults. A field inserted before color would shift these values, so new fields belong at the
// end.
Effect Cloud(int n, std::optional<std::string> color = std::nullopt) {
  return {Effect::KIND::PARTICLES, P::Q1_CLOUD, n, {1, 1}, 0.f, DIRECTION::UP, std::move(color)};
}
// Debris that flies along the knock-back.
Effect Debris(P kind, int n) {
  // Scale 1 passes the hit's knock-back on unchanged; the empty deviation is not read.
  return {Effect::KIND::PARTICLES, kind, n, {}, 1.f, DIRECTION::RIGHT, std::nullopt};
}
Effect Bits(int n, std::string color) {
  return {Effect::KIND::PARTICLES, P::COLOR_BITS, n, {0, 0}, 0.f, DIRECTION::UP, std::move(color)};
}
Effect Dust(int n) {
  return {Effect::KIND::PARTICLES, P::DUST_CLOUD, n, {1, 1}, 0.f, DIRECTION::RIGHT, std::nullopt};
}
// The scale sets how much of the knock-back the pieces take: at 0.5, a knock-back of {8, 4} throws
// them with {4, 2}.
Effect Rubble(P kind, int n, float scale, std::string color) {
  return {Effect::KIND::PARTICLES, kind, n, {}, scale, DIRECTION::NONE, std::move(color)};
}
// Set field by field because the sound values sit behind the particle fields, which a sound leaves
// at their defaults.
Effect Sound171(float volume, float pan, float lo, float hi) {
  Effect e;
  e.kind = Effect::KIND::SOUND;
  e.volume = volume;
  e.pan = pan;
  e.pitch_lo = lo;
  e.pitch_hi = hi;
  return e;
}
// For the kinds that need no values beyond the kind itself.
Effect Kind(Effect::KIND k) {
  Effect e;
  e.kind = k;
  return e;
}

// Returns a list holding one row, which is why Rows appends it in a loop instead of naming it in
// the table as it does with BigBoulder.
std::vector<Row> SmallBoulder(X which, const std::string& color) {
  return {{{which},
           false,
           {Sound171(1, 0.6f, 1.1f, 1.3f), Cloud(1), Rubble(P::Q1_DEBRIS_RUBBLE_SMALL, 3, 1.f, color)}}};
}
Row BigBoulder(X which, const std::string& color) {
  // The large boulder sounds lower than the small one, with a pitch around 1.0 against 1.2, and
  // adds the two camera effects. Its big pieces take half the knock-back and its small ones all of
  // it.
  return {{which},
          false,
          {Sound171(1, 0.3f, 0.9f, 1.1f), Kind(Effect::KIND::CAMERA_ROLL), Kind(Effect::KIND::CAMERA_SHAKE),
           Cloud(2), Rubble(P::Q1_DEBRIS_RUBBLE_BIG, 2, 0.5f, color),
           Rubble(P::Q1_DEBRIS_RUBBLE_SMALL, 3, 1.f, color)}};
}

// The table is built on the first call and then kept for the rest of the run, so the row pointer
// taken in _CustomEffectsAndSound stays valid.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = [] {
    const std::string blue = "91bed0", brown = "D8B382";
    // Effects run in the order listed. The first row is empty on purpose: its behaviours show and
    // count nothing, which is also what happens to a behaviour with no row.
    std::vector<Row> r{
        {{X::NOTHING, X::METAL_BOX_S, X::METAL_BOX_L}, false, {}},
        {{X::WOODEN_BOX_S}, true, {Debris(P::Q1_DEBRIS_WOOD_CHIPS, 4), Dust(0)}},
        {{X::WOODEN_BOX_L},
         true,
         {Debris(P::Q1_DEBRIS_WOOD_CHIPS, 4), Debris(P::Q1_DEBRIS_WOOD_PLANKS, 4), Dust(1)}},
        {{X::Q1_WOOD_L},
         true,
         {Cloud(2), Debris(P::Q1_DEBRIS_WOOD_CHIPS, 4), Debris(P::Q1_DEBRIS_WOOD_PLANKS, 4)}},
        {{X::Q1_WOOD_S}, true, {Cloud(1), Debris(P::Q1_DEBRIS_WOOD_CHIPS, 4)}},
        {{X::Q1_WOOD_S_WIDE},
         true,
         {Cloud(1), Debris(P::Q1_DEBRIS_WOOD_CHIPS, 5), Debris(P::Q1_DEBRIS_WOOD_PLANKS, 2)}},
        {{X::Q1_BOMB_BOX}, true, {Kind(Effect::KIND::BLAST), Cloud(1), Debris(P::Q1_DEBRIS_WOOD_CHIPS, 4)}},
        {{X::Q1_ANURI_CERAMIC_POT_L},
         true,
         {Cloud(2), Debris(P::Q1_DEBRIS_CERAM_CHIPS_BR, 5), Bits(4, "d19f42")}},
        {{X::Q1_ANURI_CERAMIC_POT_S},
         true,
         {Cloud(1), Debris(P::Q1_DEBRIS_CERAM_CHIPS_BR, 2), Bits(3, "d19f42")}},
        {{X::Q1_OLD_WOOD_POT_L}, true, {Cloud(2), Debris(P::Q1_DEBRIS_CERAM_CHIPS_OW, 5), Bits(4, "fff0ac")}},
        {{X::Q1_OLD_WOOD_POT_S}, true, {Cloud(1), Debris(P::Q1_DEBRIS_CERAM_CHIPS_OW, 2), Bits(3, "fff0ac")}},
        {{X::Q1_ATAI_CERAMIC_POT_S},
         true,
         {Cloud(1), Debris(P::Q1_DEBRIS_CERAM_CHIPS_R, 2), Bits(3, "ab2f21")}},
        {{X::Q1_BANDIT_POT_L}, true, {Cloud(2), Debris(P::Q1_DEBRIS_CERAM_CHIPS_BL, 5), Bits(4, "4b8388")}},
        {{X::Q1_BANDIT_POT_S}, true, {Cloud(1), Debris(P::Q1_DEBRIS_CERAM_CHIPS_BL, 2), Bits(3, "4b8388")}},
        {{X::Q1_TOWER_POT_L}, true, {Cloud(2), Debris(P::Q1_DEBRIS_CERAM_CHIPS_GO, 5), Bits(4, "4f7fab")}},
        {{X::Q1_TOWER_POT_S}, true, {Cloud(1), Debris(P::Q1_DEBRIS_CERAM_CHIPS_GO, 2), Bits(3, "4f7fab")}},
        {{X::Q1_SPHERE_BOX_S, X::Q1_SPHERE_POT_S},
         true,
         {Cloud(1), Debris(P::Q1_DEBRIS_SPHERE_BOX, 3), Bits(3, "105abc")}},
        {{X::Q1_TOWER_CRYSTAL},
         false,
         {Kind(Effect::KIND::LINGERING), Cloud(1, "9966ff"), Debris(P::Q1_DEBRIS_CRYSTAL_CHIP, 2),
          Bits(3, GL::white_color), Kind(Effect::KIND::SPARK_LIGHT)}},
        {{X::Q1_SCRAP_L},
         true,
         {Cloud(2), Debris(P::Q1_DEBRIS_METAL_CHIPS, 4), Debris(P::Q1_DEBRIS_METAL_PLANKS, 4)}},
        {{X::Q1_SCRAP_S}, true, {Cloud(1), Debris(P::Q1_DEBRIS_METAL_CHIPS, 4)}},
        {{X::Q1_LAB_PUZZLER}, false, {Cloud(1, GL::white_color)}},
        BigBoulder(X::Q1_BOULDER_L_BLUE, blue),
        BigBoulder(X::Q1_BOULDER_L_BROWN, brown),
        {{X::Q1_FLINT},
         true,
         {Sound171(0.7f, 0.7f, 1.2f, 1.4f), Bits(3, "211336"), Bits(3, "3b4b89"), Cloud(1)}},
    };
    for (auto& row : SmallBoulder(X::Q1_BOULDER_S_BLUE, blue)) r.push_back(row);
    for (auto& row : SmallBoulder(X::Q1_BOULDER_S_BROWN, brown)) r.push_back(row);
    return r;
  }();
  return rows;
}

}  // namespace

// Does nothing for a hit that did not destroy the box. Otherwise it finds the row for
// _destroy_behavior, plays its effects at the box's position and updates the count last.
void BoxLogic::_CustomEffectsAndSound(bool is_destroyed, eng::Vec2 knock_back) {
  if (!is_destroyed) return;
  const Row* row = nullptr;
  // The scan does not stop at a match, so it walks the whole table on each break.
  for (const Row& r : Rows())
    for (X b : r.behaviours)
      if (b == _destroy_behavior) row = &r;
  if (!row) return;
  // Read once, so every effect of this break uses the same point, including the delayed blast,
  // which copies it.
  const eng::Vec3 at = _transform->position();
  for (const Effect& e : row->effects) {
    switch (e.kind) {
      case Effect::KIND::PARTICLES: {
        // A scale above zero selects the knock-back over the fixed deviation. Debris from a hit
        // with no knock-back therefore gets a zero deviation.
        eng::Vec2 deviation = e.knock_back_scale > 0.f ? knock_back * e.knock_back_scale : e.deviation;
        if (QM2::services.particles)
          QM2::services.particles->GenerateCustomParticles(e.particle, at, e.intensity, deviation, e.dir,
                                                           e.color, false);
        break;
      }
      case Effect::KIND::SOUND:
        // Like the particles, camera and juicer, the sound generator may be absent; its effect is
        // then skipped and the rest of the row still plays.
        if (QM2::sound_g) {
          // Rolled anew for each break, so repeated breaks vary in pitch.
          float pitch = eng::engine().random().Range(e.pitch_lo, e.pitch_hi);
          QM2::sound_g->PlayCommonSfx(171, at, e.volume, e.pan, pitch, 0.f);
        }
        break;
      case Effect::KIND::CAMERA_ROLL:
        if (QM2::camera_control) QM2::camera_control->ActionRotate(0.4f, 1.f, 2.f, false);
        break;
      case Effect::KIND::CAMERA_SHAKE:
        if (QM2::camera_control) QM2::camera_control->ActionShake(0.5f, 0.0625f, 2, 0, false);
        break;
      case Effect::KIND::LINGERING:
        if (QM2::juicer) QM2::juicer->J_LingeringParticles(at, 1.f, 0.75f, 5.f, GL::white_color);
        break;
      case Effect::KIND::SPARK_LIGHT:
        if (QM2::juicer)
          QM2::juicer->J_SparkLight(GL::C_HexToColor("ff00ff", 255), at, 0.4f, 4, 5.f, 3.f, -2.f,
                                    eng::Ease::Linear, nullptr, true);
        break;
      case Effect::KIND::BLAST:
        // The box is recycled at the break and may be in use again by then: the blast goes off
        // where the box broke.
        eng::engine().tweens().DelayedCall(
            0.125f, [at] { _BlowUp(at); }, QM2::OBJ_CLR_ON_LVL_LOAD);
        break;
    }
  }
  // Once per break, however many effects the row has. Boulders, the tower crystal, the lab puzzler
  // and the plain metal boxes have counted set to false.
  if (row->counted && QM2::save_file)
    QM2::save_file->IncreaseGeneralInts(SaveFile::SAVE_ENUMS::BOXES_BROKEN, 1, 9999);
}
