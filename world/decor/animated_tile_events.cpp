// AnimatedTileLogic: the sprite events its clips raise and the two scripted beam attacks.
#include <cmath>
#include <numbers>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "level/animated_tile_logic.h"
#include "level/level_build_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"
#include "world/objects/room_object_effects.h"
#include "world/world_content.h"

namespace {

using P = ParticleGenerator_C_PART;
using room_objects::Particles;

float R() { return eng::engine().random().Value(); }

// Angles run counter-clockwise from the right: a magnitude of 20 at 140 degrees gives about
// (-15.3, 12.9), up and to the left.
eng::Vec2 AlongAngle(float magnitude, float degrees) {
  const float rad = degrees * std::numbers::pi_v<float> / 180.f;
  return {magnitude * std::cos(rad), magnitude * std::sin(rad)};
}

// A straight beam of the kind from p.
void Beam(ProjectileLogic::PROJECTILE_TYPE kind, eng::Vec3 p, float speed, float angle, float sprite_angle) {
  if (!QM2::item_gen) return;
  QM2::item_gen->SummonProjectile(p)
      ->SetProjectileType(kind, nullptr)
      ->SetMovement(ProjectileLogic::PROJECTILE_MOVE::STRAIGHT, AlongAngle(speed, angle), angle, sprite_angle,
                    0.f, true, 0.f, 0.f);
}

void Sfx(const char* name, eng::Vec3 at, float pan, float pitch) {
  if (QM2::sound_g) QM2::sound_g->PlayUncommonSfx(name, at, 1.f, pan, pitch, 0.f);
}

// Room 600's stellanite beam (nothing unless the room was entered through door 600).
void FireStellBeam(AnimatedTileLogic& tile);
// A kobold beam: straight from the left once "hort_fire_ok" exists, else aimed down from the tile
// when the player is within 30 units.
void FireKoboldBeam(AnimatedTileLogic& tile, bool go_straight);

}  // namespace

namespace world {

// Dispatches by the number the clip raises; a number without a case does nothing. The position is
// read once, so the effects of one event share the same point.
void AnimatedTileSpriteEvent(AnimatedTileLogic& tile, int event_id) {
  const eng::Vec3 at = tile.transform().position();
  auto wobble = [&tile](eng::Vec3 base, float duration, float stretch, int iterations) {
    if (QM2::juicer)
      QM2::juicer->J_ScaleSineWobbleAdvanced(&tile.transform(), base, duration, stretch, iterations, 1, true,
                                             eng::Ease::Linear, nullptr, 0.f, 0.f);
  };
  auto run_pack = [](size_t entry) {
    if (QM2::level_builder)
      room_objects::RunScript(QM2::level_builder->_GIS_PAK_instruction_map.at(entry), {0, 0, 0});
  };
  switch (event_id) {
    case 0: {
      // Drawn in separate initialisers, which run left to right, so the order of the random draws
      // is fixed. Inside the call's arguments it would not be.
      const float r1 = R(), r2 = R(), r3 = R();
      Particles(P::LINGERING_PARTICLE, {at.x - 0.5f + r1, at.y + 1.5f * r2, 0}, 2, {0.6f * r3 - 0.3f, 1},
                DIRECTION::UP, "fbd815");
      break;
    }
    case 1:
      if (QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx("q1_slotting_gem", 1.f, 1.f, 2);
      break;
    case 2:
      if (QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx("q1_anuri_gate_opening", 1.f, 1.f, 2);
      break;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: {
      static constexpr char kNotes[] = {'N', 'D', 'L', 'U', 'R'};
      // The event number picks the note by its distance from 11: event 13 reads index 2, 'L'. A
      // further note needs both a case label and a letter at the matching place.
      if (QM2::item_gen)
        QM2::item_gen->EmitMusicalNote(at, kNotes[event_id - 11], 1.f, 0.f, 1.f, false, false, true);
      wobble({1, 1, 1}, 0.35f, 0.05f, 1);
      break;
    }
    case 570:
      Sfx("cymbal", at, 0.f, GL::M_RandomPitch(1.f, 0.1f));
      break;
    case 777:
      // The base scale is the mirrored one, so the wobble swings around it and not around (1, 1,
      // 1) as for the notes.
      wobble(GL::flipped_x, 1.f, 0.1f, 5);
      break;
    case 1539:
      run_pack(2);
      break;
    case 1540:
      run_pack(3);
      break;
    case 8343:
      FireStellBeam(tile);
      // With a draw spread evenly from 0 to 1, a second beam follows in about 65 of 100 events.
      if (R() > 0.35f)
        eng::engine().tweens().DelayedCall(
            0.25f,
            [&tile] {
              // The tile may go back to the pool during the quarter second, and the lambda holds
              // only a reference to it, so this is asked when the call comes due.
              if (!eng::engine().pools().IsRecycled(tile.object())) FireStellBeam(tile);
            },
            QM2::OBJ_CLR_ON_LVL_LOAD);
      // Not part of the delay: it is tried at once, in the same event as the first stellanite
      // beam, and has its own conditions.
      FireKoboldBeam(tile, true);
      break;
    case 83432:
      FireKoboldBeam(tile, false);
      break;
    default:
      break;
  }
}

}  // namespace world

namespace {

void FireStellBeam(AnimatedTileLogic& tile) {
  if (LevelBuildLogic::door_end_id != 600) return;
  const eng::Vec3 at = tile.transform().position();
  if (QM2::juicer)
    QM2::juicer->J_ScaleSineWobbleAdvanced(&tile.transform(), {1, 1, 1}, 0.25f, 0.15f, 2, 1, true,
                                           eng::Ease::Linear, nullptr, 0.f, 0.f);
  const eng::Vec3 p{at.x - 1.5f, at.y + 1.125f, 0};
  Particles(P::POW_BURST, p, 0, {0, 0}, DIRECTION::NONE, "00ffff");
  Particles(P::POW_BURST, p, 1, {0, 0}, DIRECTION::NONE, "ffffff");
  // Between 125 and 155 degrees, so up and to the left. The same angle goes to the movement and to
  // the sprite, which keeps the picture in line with the flight.
  const float a = 125.f + 30.f * R();
  Beam(ProjectileLogic::PROJECTILE_TYPE::Q1_STELLANITE_BEAM, p, 20.f, a, a);
  Sfx("stell_beam", p, 0.25f, GL::M_RandomPitch(1.f, 0.1f));
}

void FireKoboldBeam(AnimatedTileLogic& tile, bool go_straight) {
  eng::Vec3 p;
  float speed = 0.f, angle = 0.f;
  // Null without the player script; both branches check it before they use it.
  eng::Transform* player = QM2::vizu_script ? VizuPositionHelper::GetVizuTransform(&tile) : nullptr;
  if (go_straight) {
    if (!QM2::save_file || !QM2::save_file->OC_Exists("hort_fire_ok") || !player) return;
    const float r = R();
    // One draw moves both coordinates: the beam starts 20 to 25 units left of the player at a
    // height of 107 to 112, and the farther left, the higher. The height is a fixed place in the
    // room, not relative to the player. The angle stays 0, so it flies right.
    p = {player->position().x - 20.f - 5.f * r, 107.f + 5.f * r, 0};
    speed = 15.f;
  } else {
    const eng::Vec3 at = tile.transform().position();
    if (!player) return;
    const eng::Vec3 v = player->position();
    // Measured in a straight line, and exactly 30 still fires. The player's place decides only
    // whether there is a shot.
    if (std::hypot(v.x - at.x, v.y - at.y) > 30.f) return;
    p = {at.x + 0.625f, at.y, 0};
    speed = 25.f;
    // A fixed 20 degrees below the right: at speed 25 the movement is about (23.5, -8.6), wherever
    // the player stands.
    angle = 340.f;
    Particles(P::POW_BURST, p + eng::Vec3{1, 0, 0}, 0, {0, 0}, DIRECTION::NONE, "ff0000");
    Particles(P::POW_BURST, p + eng::Vec3{1, 0, 0}, 1, {0, 0}, DIRECTION::NONE, "ffffff");
  }
  Beam(ProjectileLogic::PROJECTILE_TYPE::Q1_KOBOLD_BULLET_END, p, speed, angle, angle);
  Sfx("q1_kobold_shoot", p, 0.25f, GL::M_RandomPitch(1.f, 0.1f));
}

}  // namespace
