// The hero's numbered animation events: footsteps and ladder steps, puffs, sounds, animation
// switches, the throw of a carried object, the end of actions, the melee hitboxes and the gun.
#include "core/gl.h"
#include "core/qm2.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/render/animator.h"
#include "physics_combat/liftable_mover.h"
#include "physics_combat/mover2.h"
#include "player/control_adapter.h"
#include "player/vizu_logic_one.h"
#include "player/vizu_tools_fx.h"

using VS = VizuLogicOne::VIZU_STATE;

// Performs one numbered event at once. The position, facing and knocked-out test are read on
// entry, before a case can change the state. Code sends numbers too: _STATE_Throwing calls this
// with 0 after its own throw to end the action.
void VizuLogicOne::InformEvent(int event_id) {
  const bool knocked_out = _RoutineIs(&VizuLogicOne::_STATE_KnockedOutOnFloor);
  const eng::Vec3 at = transform().position();
  auto sound = [](int slot, float pitch, int source) { vizu_tools::Gsfx(slot, pitch, source); };
  // A positive below moves the puff down from the hero's centre. Without a particle generator
  // nothing is drawn and the rest of the event still runs.
  auto cloud = [&](float below, eng::Vec2 deviation, DIRECTION dir) {
    if (QM2::p_g)
      QM2::p_g->GenerateCustomParticles(ParticleGenerator_C_PART::Q1_CLOUD, {at.x, at.y - below, 0.f}, -1,
                                        deviation, dir, std::string("ffffff"), false);
  };
  // The side opposite to the facing, so the second landing puff trails the hero.
  const DIRECTION behind = (vizu_tools::FacingSign(*this) > 0.f) ? DIRECTION::LEFT : DIRECTION::RIGHT;
  switch (event_id) {
    case 0:  // the action finished
      // An action's end must not lift a knocked-out hero off the floor, which the state change
      // below would do.
      if (knocked_out) return;
      // A missing mover counts as airborne. In the air the sprint flag picks the leap, so a
      // sprinting hero does not drop into the ordinary fall.
      if (_mover2 && _mover2->collision_info.below)
        _GoToState(VS::DEFAULT, 0.f);
      else
        _GoToState(_is_sprinting ? VS::IN_AIR_LEAPING_STATE : VS::IN_AIR, 0.f);
      return;
    case 1:
      _PerformFootstep(0.5f, GL::M_RandomPitch(1.f, 0.15f));
      return;
    case 2:
      _PerformFootstep(0.9f, GL::M_RandomPitch(1.f, 0.15f));
      return;
    case 3:  // landing puff
      cloud(0.75f, {0.7f, 0.7f}, DIRECTION::UP);
      cloud(0.75f, {0.7f, 0.7f}, behind);
      _PerformFootstep(1.f, GL::M_RandomPitch(1.1f, 0.05f));
      return;
    case 4: {  // ladder step, higher while climbing up
      // Without a control adapter the step counts as not climbing up and takes the lower pitch.
      const bool up = _control && _control->UP_DOWN_AXIS > 0.f;
      sound(110, GL::M_RandomPitch(up ? 1.2f : 0.8f, 0.075f), 0);
      return;
    }
    case 5:
      sound(110, GL::M_RandomPitch(0.6f, 0.075f), 0);
      return;
    case 6:
      _PlayAnim(50);
      return;
    case 7:
      _PlayAnim(57);
      return;
    case 8:  // the throw: the held object flies, the state stays
      sound(228, GL::M_RandomPitch(1.f, 0.1f), 0);
      // Facing left gives {-14, 6}, the same values as _ThrowHeldObject. Without a mover just the
      // sound plays.
      if (_liftable_mover)
        _liftable_mover->BreakConnection({(vizu_tools::FacingSign(*this) > 0.f) ? 14.f : -14.f, 6.f}, true);
      return;
    case 9:
      sound(183, 1.f, 2);
      return;
    case 10:
      sound(139, 1.f, 2);
      return;
    case 11:  // push
    case 12:  // pull
      // Both events share the puff; the number picks slot 229 or 245.
      sound(event_id == 11 ? 229 : 245, 1.f, 2);
      cloud(0.8f, {0.6f, 0.6f}, DIRECTION::NONE);
      return;
    case 100:
      _EventGroundSwingHit();
      return;
    case 101:
      _EventComboWindow();
      return;
    case 102:
      _EventSwingOver();
      return;
    case 103:
      _EventAerialSwingHit();
      return;
    case 104:
      _EventAerialSwingOver();
      return;
    case 105:
      _EventChargedSwingHit();
      return;
    case 106:
    case 107:
      // 106 passes true and 107 passes false, so one method serves both halves.
      _EventWhirlHalf(event_id == 106);
      return;
    case 150:
      _ShootKoboldGun();
      return;
    default:
      return;  // other numbers do nothing
  }
}
