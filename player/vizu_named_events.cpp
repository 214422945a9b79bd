// Small outer operations of the hero: the named events of its animations and scripts, footsteps
// (with the sticky web), hugging animals, the hover-warp position and the developer hook.
#include <algorithm>
#include <string>
#include <string_view>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/color_text.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "physics_combat/hitbox.h"
#include "player/vizu_interacter.h"
#include "player/vizu_logic_one.h"
#include "player/vizu_tools_fx.h"
#include "town/animal_life_logic.h"

using VS = VizuLogicOne::VIZU_STATE;
using namespace vizu_tools;

namespace {

// The named events that only switch the animation.
struct AnimEvent {
  // Compared as a whole, letter case included; a longer text that merely starts with a row's
  // message does not match.
  std::string_view message;
  int anim;
};
// Each row starts an animation and leaves the state routine alone. To change what the hero does as
// well, a message needs a branch in InformStringEvent.
constexpr AnimEvent kAnimEvents[] = {
    {"play_idle", 0},         {"play_drink_loop", 34},   {"play_water_float", 36}, {"hover_loop", 68},
    {"hover_carry_loop", 69}, {"play_eat_box_loop", 85}, {"play_eat_loop", 87},    {"play_present_loop", 118},
    {"lisa_hug1", 124},       {"vude_hug1", 131},        {"lisa_hug2", 132},
};

}  // namespace

// The tests run in a fixed order and the first match ends the call: the "play_anim" prefix, the
// table, the cooking events, the fixed names, and finally the sound lookup. Text that nothing
// earlier claims is treated as a sound name, so a new event has to be tested before that last
// branch.
void VizuLogicOne::InformStringEvent(const std::string& message) {
  const eng::Vec3 pos = transform().position();
  // 1. "play_anim" + "$" + the animation number
  if (message.rfind("play_anim", 0) == 0) {
    // The second piece of the text cut at every "$" (none: an empty number, which fails).
    const std::string_view text(message);
    // "play_anim$34" has its first "$" at index 9, so the piece is "34". "play_anim$34$x" gives
    // "34" too, because the piece is cut again at the next "$"; without a second "$" the whole
    // rest is kept.
    const size_t dollar = text.find('$');
    std::string_view piece;
    if (dollar != std::string_view::npos) {
      piece = text.substr(dollar + 1);
      piece = piece.substr(0, piece.find('$'));
    }
    _PlayAnim(eng::ParseInt(piece));
    return;
  }
  // 2. the table
  for (const AnimEvent& e : kAnimEvents)
    if (message == e.message) {
      _PlayAnim(e.anim);
      return;
    }
  // Sees each text that is neither a "play_anim" nor in the table. A true result means the event
  // has been handled and stops the names below from being tried.
  if (_CookingStringEvent(message)) return;
  if (message == "grab_whiff") {
    _CheckForHugs();
  } else if (message == "hover_flare") {
    if (QM2::juicer)
      QM2::juicer->J_BurstLight2(*eng::ParseHexColor("fff568"), {pos.x, pos.y - 2.f, 0}, 0.6f, 0.f,
                                 std::min(LevelBuildLogic::gales_max_light_intensity, 7.f), -2.f, 6.f,
                                 eng::Ease::OutQuad, nullptr, false);
    // Stands outside the juicer test, so the rocket's hitbox is activated even when no light burst
    // can be shown.
    if (_hitbox_rocket) _hitbox_rocket->Activate(0.25f, 0.f);
  } else if (message == "start_swim_dash") {
    Gsfx(184, Pitch(1.f, 0.1f), 0);
    const bool right = FacingSign(*this) > 0.f;
    // The particles go out on the side opposite to the facing, while the speed set next points
    // forward.
    _EmitDustOrWaterParticle(0.f, -0.75f, right ? DIRECTION::LEFT : DIRECTION::RIGHT, 4, 0.f, 1);
    velocity.x = (right ? 1.5f : -1.5f) * max_vx_run;
    // The two swim dash events record their phase here, 1 for the start and 2 for the slow part.
    // _GoToState zeroes the counter, so the phase is lost with any state change.
    _misc_count = 1;
  } else if (message == "slow_swim_dash") {
    _misc_count = 2;
  } else if (message == "put_tool_away_sfx") {
    SfxAt(173, pos, 1.f);
  } else if (message == "nod_sfx") {
    SfxAt(229, pos, 1.3f);
  } else if (message == "eat_box_sound") {
    Gsfx(131, Pitch(1.f, 0.1f), 1);
  } else if (QM2::sound_g) {
    // 3. any other text is the name of a sound
    QM2::sound_g->PlayUncommonSfx(message, pos, 1.f, 0.f, 1.f, 0.f);
  }
}

void VizuLogicOne::_PerformFootstep(float volume, float pitch) {
  if (!_platbox) return;
  // The foot point comes from the body collider's bounds, which is why nothing is played or slowed
  // without _platbox.
  const eng::Vec2 foot = GL::M_FootstepFinder(_platbox->bounds(), 3, 2.f, 0.015f);
  const int slot = GL::E_PlayFootstepSfx(foot, volume, pitch, 0.f, true, 0, false, 2.f);
  // The slot that was played doubles as the ground test. On the web, walking or carrying stops
  // dead, and a sprint is set to three quarters of its top speed in the direction of travel; other
  // routines keep their speed.
  if (slot != 39) return;  // the sticky web
  if (_RoutineIs(&VizuLogicOne::_STATE_Default) || _RoutineIs(&VizuLogicOne::_STATE_Carrying))
    velocity.x = 0.f;
  else if (_RoutineIs(&VizuLogicOne::_STATE_Sprinting))
    velocity.x = (velocity.x < 0.f ? -0.75f : 0.75f) * max_vx_sprint;
}

void VizuLogicOne::_CheckForHugs() {
  const eng::Vec3 pos = transform().position();
  // The circle lies in front of the hero: with a radius of 0.25 around a centre 0.625 ahead, it
  // covers 0.375 to 0.875 units from his middle.
  const eng::Vec2 center{pos.x + (FacingSign(*this) > 0.f ? 0.625f : -0.625f), pos.y - 0.25f};
  eng::Collider2D* hit = eng::Physics2D::OverlapCircle(center, 0.25f, GL::mask_ENEMY);
  if (!hit) return;
  // One collider is looked at, on the enemy mask, so its object may well not be an animal; the
  // component test filters those out.
  if (AnimalLifeLogic* animal = hit->object()->GetComponent<AnimalLifeLogic>())
    animal->InformStringEvent("hugged");
}

// ---------------------------------------------------------------------------------------------
// Hover warp and the developer hook

void VizuLogicOne::_SaveHoverWarpVizuPosition() {
  // Only x and y are kept; _ChangePosition puts the hero back with z at 0.
  const eng::Vec3 p = transform().position();
  _warpVizuPosition = {p.x, p.y};
}

eng::Vec2 VizuLogicOne::GetHoverWarpVizuPosition() const { return _warpVizuPosition; }

void VizuLogicOne::SetHoverWarpVizuPosition(eng::Vec2 position) { _warpVizuPosition = position; }

// Moves the transform alone: state, velocity and momentum stay as they are, and the saved position
// remains for another use.
void VizuLogicOne::_ChangePosition() {
  transform().SetPosition({_warpVizuPosition.x, _warpVizuPosition.y, 0.f});
}

// Numbers without a case, 3 among them, do nothing.
void VizuLogicOne::DebugCommand(int debug_cmd) {
  switch (debug_cmd) {
    case 0:
      if (_sprite && QM2::light_eng) _sprite->SetMaterial(QM2::light_eng->palette_swap_adaptive_group);
      break;
    case 1:
      if (_sprite && QM2::light_eng) _sprite->SetMaterial(QM2::light_eng->palette_swap_always_bright);
      break;
    case 2:
      _GoToState(VS::MAP_MODE, 0.f);
      break;
    case 4:
      if (_sprite) {
        for (const char* layer : {"fg_tiles", "bg_tiles", "game_objects", "back_parallax", "fg_effects",
                                  "front_parallax", "ui_elements", "text"})
          _sprite->SetSortingLayerName(layer);
        _sprite->SetSortingLayerName("game_objects");
      }
      break;
    case 5:
    case 6:
      // Writes the same stat that GetLiftPower returns.
      if (QM2::vizu_interacter) QM2::vizu_interacter->stats.lift_power = debug_cmd == 5 ? 4.f : 7.f;
      break;
    case 7:
      _SetHitboxConfiguration(4);
      break;
    default:
      break;
  }
}
