/*
 * Sets up a wall from a table of profiles and then switches it between solid and open as puzzle
 * messages or strikes arrive. InitializeSolidWall relies on Awake having found the parts, and it
 * resets what an earlier profile may have changed. Activate is the path for later changes: it
 * picks the animation, sets the state and collider, and then runs the puzzle map. A strike goes
 * down the same path and adds its effects and a delayed idle animation.
 */
#include "world/solid_wall_logic.h"

#include <cmath>
#include <numbers>

#include "core/gl.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "script/gis_interpreter.h"
#include "world/puzzles/puzzle_kit.h"

namespace {

// One row of the profile table: collider, size (tiles), graphic height, ON and OFF pictures.
struct WallProfile {
  bool box;
  float width, height;
  float offset_y;
  int on_slot, off_slot;
};

// The row for a profile is at index profile + 1, as the first row is -1. A row without a box uses
// only its width, since its edge has no height.
constexpr WallProfile kProfiles[] = {
    {false, 3, 0, 0.f, 28, 29},        // -1
    {true, 3, 1, 0.f, 13, 14},         // 0
    {true, 1, 3, 0.f, 15, 16},         // 1
    {false, 3, 0, -0.218f, 19, 20},    // 2
    {true, 3, 1, 0.f, 40, 41},         // 3
    {false, 3, 0, -0.187f, 46, 45},    // 4
    {true, 3, 1, 0.f, 47, 48},         // 5
    {false, 3, 0, -0.28112f, 49, 50},  // 6
    {false, 3, 0, -0.28112f, 58, 57},  // 7
    {true, 3, 1, 0.f, 56, 55},         // 8
    {false, 3, 0, -0.28112f, 60, 59},  // 9
    {true, 3, 1, 0.f, 65, 64},         // 10
    {false, 3, 0, -0.28112f, 67, 66},  // 11
    {true, 3, 1, 0.f, 70, 69},         // 12
    {true, 1, 3, 0.f, 70, 69},         // 13
    {false, 3, 0, -0.0625f, 73, 72},   // 14
};

}  // namespace

void SolidWallLogic::Awake() {
  _transform = &transform();
  puzzle::FindAnimatedGraphic(*object(), _anim, _sprite, _graphic_transform);
  _platbox_bc = GetComponent<eng::BoxCollider2D>();
  _edge_collider = GetComponent<eng::EdgeCollider2D>();
  _hurtbox = object()->GetComponentInChildren<Hurtbox>(true);
}

void SolidWallLogic::InitializeSolidWall(int graphic_profile, int puzzle_id, int initial_state,
                                         const std::string& gis_instruction,
                                         const std::string& sort_format_string, bool use_all_bright) {
  // 1.-3.
  _profile = graphic_profile;
  _puzzle_id = puzzle_id;
  if (_anim) {
    _anim->SetEnabled(false);
    // Undoes the random speed that a crystal's idle animation leaves behind.
    _anim->SetSpeed(1.f);
  }
  _gis_puzzle_map = gis_instruction;
  puzzle::ApplySort(_sprite, sort_format_string, 22);
  puzzle::UseMaterial(_sprite, use_all_bright);
  // 4.
  SetEnabled(false);
  _graphic_offset_y = 0.f;
  // Profile 13 leaves the graphic turned by 90 degrees, which the next set-up must not inherit.
  if (_graphic_transform) _graphic_transform->SetLocalEulerAngles({0, 0, 0});
  if (_hurtbox) _hurtbox->Activate(false, 0.f, 0.f);
  // 5.
  float graphic_z = 0.f;
  if (graphic_profile >= -1 && graphic_profile <= 14) {
    const WallProfile& p = kProfiles[graphic_profile + 1];
    _UseBoxColliderOverOWP(p.box, p.width, p.height);
    _graphic_offset_y = p.offset_y;
    _current_state = initial_state != 0 ? PUZZLE_MSG::FLIP_ON : PUZZLE_MSG::FLIP_OFF;
    // Has to follow _UseBoxColliderOverOWP, which enables the chosen collider whatever the state;
    // without this an open wall would still block.
    _SetColliderOn(IsSolid());
    puzzle::ShowPuzzleSprite(_sprite, IsSolid() ? p.on_slot : p.off_slot);
    eng::Vec3 at = transform().position();
    if (graphic_profile == 4) {
      // The root goes to z 6 whatever its z was, and the graphic gets a local z of -6, so the two
      // cancel out for the picture.
      transform().SetPosition({at.x, at.y, 6.f});
      graphic_z = -6.f;
    } else if (graphic_profile == 13) {
      if (_graphic_transform) _graphic_transform->SetLocalEulerAngles({0, 0, 90});
    } else if (graphic_profile == kCrystalProfile) {
      if (_hurtbox) _hurtbox->Activate(true, 0.f, 0.f);
      SetEnabled(true);
      transform().SetPosition({at.x, at.y, at.z + 11.f});
      _anim_timer = puzzle::Rand() * 2.f * std::numbers::pi_v<float>;
    }
  }
  // 6.
  if (_graphic_transform) _graphic_transform->SetLocalPosition({0, _graphic_offset_y, graphic_z});
}

void SolidWallLogic::FixedUpdate() {
  _anim_timer += eng::time().fixedDeltaTime;
  if (!_graphic_transform) return;
  const eng::Vec3 local = _graphic_transform->localPosition();
  // One full swing takes 2 s. With profile 14's offset of -0.0625 the graphic moves between -0.125
  // and 0; its z is kept from set-up.
  _graphic_transform->SetLocalPosition(
      {0, _graphic_offset_y + 0.0625f * std::sin(std::numbers::pi_v<float> * _anim_timer), local.z});
}

void SolidWallLogic::Activate(PUZZLE_MSG new_message) {
  // Resolved first, so that the animation, the state and the puzzle map all get a definite
  // direction.
  if (new_message == PUZZLE_MSG::ACTIVATE)
    new_message = IsSolid() ? PUZZLE_MSG::FLIP_OFF : PUZZLE_MSG::FLIP_ON;
  // Must come before the state changes, because a crystal's opening animation depends on the old
  // state. On FLIP_ON the lookup also switches off a crystal's hurtbox, so it can't be struck
  // again until it opens.
  puzzle::SetAnim(_anim, _RetrieveAnimToPlay(new_message));
  if (new_message == PUZZLE_MSG::FLIP_ON) {
    _current_state = PUZZLE_MSG::FLIP_ON;
    _SetColliderOn(true);
  } else {
    _current_state = PUZZLE_MSG::FLIP_OFF;
    _SetColliderOn(false);
    if (_profile == kCrystalProfile && _hurtbox) _hurtbox->Activate(true, 0.f, 0.f);
  }
  if (!_gis_puzzle_map.empty()) GisInterpreter::GIS_Execute_GisPuzzleMap(_gis_puzzle_map, new_message);
}

int SolidWallLogic::_RetrieveAnimToPlay(PUZZLE_MSG new_message) {
  const bool on = new_message == PUZZLE_MSG::FLIP_ON;
  switch (_profile) {
    case 5:
      return on ? 13 : 12;
    case 13:
      return on ? 26 : 27;
    case kCrystalProfile:
      if (on) {
        if (_hurtbox) _hurtbox->Activate(false, 0.f, 0.f);
        return 28;
      }
      return _current_state == PUZZLE_MSG::FLIP_OFF ? 30 : 29;
    default:
      break;
  }
  // Base values by profile -1 .. 12 (profile 5 and up to 13 above).
  static constexpr int kBase[] = {6, 0, 2, 4, 8, 10, -1, 14, 16, 18, 20, 22, 24, 26};
  if (_profile < -1 || _profile > 12) return 0;
  // Each base is the ON animation and the next number the OFF one: profile 3 reads kBase[4] = 8,
  // so 8 turns it on and 9 off. The -1 entry is not read, as profile 5 has returned above.
  const int base = kBase[_profile + 1];
  return on ? base : base + 1;
}

bool SolidWallLogic::ReceiveAttackResult(Hurtbox_AttackResult /*attack_result*/) {
  const eng::Vec3 at = transform().position();
  puzzle::Sfx("crystal_owp", at, 1.f, 0.4f, GL::M_RandomPitch(1.f, 0.1f));
  JuiceEngine* juice = puzzle::Juice();
  if (juice) juice->J_LingeringParticles(at, 0.75f, 1.25f, 12.f, GL::cyan_color);
  const eng::Vec3 hurt_at = _hurtbox ? _hurtbox->transform().position() : at;
  puzzle::Particles(ParticleGenerator_C_PART::Q1_CLOUD, hurt_at, 2, {1, 1}, DIRECTION::UP,
                    std::string(GL::white_color));
  puzzle::Particles(ParticleGenerator_C_PART::COLOR_BITS_XSMALL, hurt_at, 5, {0, 0}, DIRECTION::UP,
                    std::string("3ffa7a"));
  if (juice && _graphic_transform)
    juice->J_RotateSineWobble(_graphic_transform, 1.f, 20.f, 2, false, eng::Ease::Linear, nullptr, 0.f);
  Activate(PUZZLE_MSG::FLIP_ON);
  puzzle::Later(kStruckIdleDelay, [this] { _PhalanxOwpUpdateAnim(); });
  return false;
}

void SolidWallLogic::_PhalanxOwpUpdateAnim() {
  // The wall may have opened, or been set up with another profile, during the delay; the idle
  // animation must not replace what is playing then.
  if (_profile != kCrystalProfile || !IsSolid() || !_anim) return;
  _anim->SetInteger(GL::anim, 31);
  _anim->SetSpeed(0.9f + 0.2f * puzzle::Rand());
}

void SolidWallLogic::_UseBoxColliderOverOWP(bool use_platbox, float width, float height) {
  _using_platbox = use_platbox;
  object()->SetLayer(use_platbox ? GL::num_layer_GROUND : GL::num_layer_ONEWAYPLATFORM);
  if (_platbox_bc) {
    if (use_platbox) _platbox_bc->SetSize({width, height});
    _platbox_bc->SetEnabled(use_platbox);
  }
  if (_edge_collider) {
    if (!use_platbox) _edge_collider->SetPoints({{-width / 2, 0}, {width / 2, 0}});
    _edge_collider->SetEnabled(!use_platbox);
  }
}

void SolidWallLogic::_SetColliderOn(bool on) {
  // Only the collider chosen at set-up is switched; the other one stays disabled.
  if (_using_platbox) {
    if (_platbox_bc) _platbox_bc->SetEnabled(on);
  } else if (_edge_collider) {
    _edge_collider->SetEnabled(on);
  }
}
