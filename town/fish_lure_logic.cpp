// The fishing lure: states, flight and reeling, the water rest, the line, the camera zones, the
// fade, the spin and the bounce sounds.
#include "town/fish_lure_logic.h"

#include "core/gl.h"
#include "core/i_control_adapter.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/settings_text.h"
#include "core/sprite_lib.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/particles/custom_particle_logic.h"
#include "effects/sound_generator.h"
#include "engine/core/math.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "level/trigger_logic.h"
#include "physics_combat/item_generator.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"
#include "script/gis_interpreter.h"

namespace {

using LS = FishLureLogic::LURE_STATE;

bool InWater(eng::Vec3 p) { return eng::Physics2D::OverlapPoint({p.x, p.y}, GL::mask_WATER) != nullptr; }
float Dt() { return eng::time().deltaTime; }
float Toward(float v, float goal, float rate) { return eng::mathf::MoveTowards(v, goal, rate); }
IControlAdapter* Control() { return QM2::director ? QM2::director->control : nullptr; }
// Counts as released when there is no director or no control adapter.
bool ToolHeld() {
  IControlAdapter* c = Control();
  return c && c->TOOL_HELD;
}
void Tell(VIZU_CMD c) {
  if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(c, 0);
}
void Splash(eng::Vec3 at) { GL::E_GenerateWaterSplash(at, 0, true, 141, 1.f, 0.4f, DIRECTION::UP); }

}  // namespace

void FishLureLogic::Awake() {
  _transform = &transform();
  _cc = GetComponent<eng::CircleCollider2D>();
  _rb = GetComponent<eng::Rigidbody2D>();
  // The line has to be found before the loop below, which tells the lure's own picture from the
  // line's by comparing with it.
  if (eng::Transform* line = _transform->Find("FishLine")) {
    _string_transform = line;
    _string_sprite = line->object()->GetComponentInChildren<eng::SpriteRenderer>(true);
  }
  // The lure's own picture: the first sprite that is not the line's.
  for (eng::SpriteRenderer* s : object()->GetComponentsInChildren<eng::SpriteRenderer>(true))
    if (s != _string_sprite) {
      _sprite = s;
      break;
    }
  // Publishes this lure to the camera code; a lure that wakes later replaces it.
  CameraWatch::fish_lure = this;
}

void FishLureLogic::OnDestroy() {
  // Clears the pointer just when it still names this lure, so a newer one stays registered.
  if (CameraWatch::fish_lure == this) CameraWatch::fish_lure = nullptr;
}

void FishLureLogic::FixedUpdate() {
  if (StateFn) (this->*StateFn)();
}

void FishLureLogic::GoToState(LURE_STATE new_state) {
  // Remembered because the cases overwrite StateFn, and the fade needs to know whether it was
  // entered from reeling.
  const StepFn leaving = StateFn;
  _curr_state = new_state;
  // The line shows during REELING_FISH alone; entering another state hides it.
  if (_string_sprite) _string_sprite->SetEnabled(new_state == LS::REELING_FISH);
  const eng::Vec3 at = _transform->position();
  switch (new_state) {
    // The resting state: no layer, collider, physics or picture. IN_AIR has to undo each of these
    // again.
    case LS::INACTIVE:
      object()->SetLayer(GL::num_layer_IGNORE);
      SetEnabled(false);
      if (_rb) _rb->SetIsKinematic(true);
      if (_cc) _cc->SetEnabled(false);
      if (_sprite) _sprite->SetColor(eng::Color::Clear());
      break;
    case LS::FADE_TO_INACTIVE:
      // Set by a cast and cleared here, so the camera is restored once per cast even if the fade
      // is entered repeatedly. The switch is skipped when the old configuration is already active.
      if (_dirty_bit) {
        if (QM2::camera_control && QM2::camera_control->_curr_camera_config != gales_camera_config)
          QM2::camera_control->SwitchCameraConfig(gales_camera_config, 1, false, -1);
        bFishing = false;
        _dirty_bit = false;
      }
      object()->SetLayer(GL::num_layer_IGNORE);
      // Applies when the fade follows straight on reeling. After a catch the lure has passed
      // through FISH_CAUGHT, so this sound and the fading line are left out.
      if (leaving == &FishLureLogic::_STATE_ReelingFish) {
        if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(217, 1.f, 1.f, 2);
        _StringFX(0);
      }
      if (IControlAdapter* c = Control(); c && c->vc) c->vc->SetCancelButtonType(CancelButtonType::Default);
      StateFn = &FishLureLogic::_STATE_FadeToInactive;
      break;
    case LS::IN_AIR:
      object()->SetLayer(GL::num_layer_FISHLURE);
      SetEnabled(true);
      if (_rb) _rb->SetIsKinematic(false);
      if (_cc) _cc->SetEnabled(true);
      if (_sprite) {
        _sprite->SetEnabled(true);
        _sprite->SetColor(eng::Color::White());
      }
      // Forgets the last zone so that a new cast can run the same zone's commands again.
      _prev_GIS_cmd.reset();
      _player_reel_force = _reeling_volume = 0;
      // Flight values: nearly no drag and double gravity. Holding the tool lightens the gravity
      // later, in _STATE_InAir.
      if (_rb) {
        _rb->SetDrag(0.05f);
        _rb->SetAngularDrag(1.f);
        _rb->SetGravityScale(2.f);
      }
      _num_collisions_left = 3;
      if (_rb) _rb->AddTorque(0.25f);
      // The loop starts silent; the flight and water routines raise its volume with the reeling.
      if (QM2::sound_g) QM2::sound_g->PlayVizuLoopingSfx(218, 0.f);
      // Zones crossed on the way may change the camera configuration, so the current one is kept
      // for the fade to restore.
      gales_camera_config = QM2::camera_control ? QM2::camera_control->_curr_camera_config : 0;
      _dirty_bit = true;
      if (QM2::camera_control)
        QM2::camera_control->ChangeCameraBehavior(CameraLogic::CAMERA_BEHAVIOR::FOLLOW_NPC, _transform, true);
      bFishing = true;
      StateFn = &FishLureLogic::_STATE_InAir;
      break;
    case LS::JUST_HIT_WATER: {
      const float now = eng::time().time;
      // A lure bobbing at the surface can enter the water many times in a row. Within 0.1 seconds
      // of the last splash it is not slowed again, and neither splashes nor scares fish.
      if (now - _splash_time > 0.1f) {
        if (_rb) {
          // The water takes three quarters of the speed: 8 on entry becomes 2.
          _rb->SetVelocity(_rb->velocity() * 0.25f);
          _rb->SetAngularVelocity(_rb->angularVelocity() * 0.25f);
          _rb->SetDrag(1.f);
          _rb->SetAngularDrag(1.f);
          _rb->SetGravityScale(0.25f);
        }
        GL::E_ScareFish({at.x, at.y}, 4.f, 0.5f);
        Splash(at);
        _splash_time = now;
      }
      StateFn = &FishLureLogic::_STATE_InWater;
      break;
    }
    case LS::REELING_FISH:
      if (_sprite) _sprite->SetEnabled(false);
      // Physics lets go of the lure here, because the fighting fish sets its position at each
      // step.
      if (_rb) _rb->SetIsKinematic(true);
      object()->SetLayer(GL::num_layer_IGNORE);
      if (_string_sprite && QM2::juicer)
        QM2::juicer->J_BCFlashAdvanced(_string_sprite, false, eng::Color::Clear(), eng::Color::White(), 0.5f,
                                       2, eng::Ease::Linear, nullptr, true);
      Tell(VIZU_CMD::REELING_FISH);
      if (QM2::sound_g) {
        QM2::sound_g->AdjustVizuLoopSfx(1.f);
        QM2::sound_g->PlayCommonSfx(219, at, 1.f, 0.f, 1.f + eng::engine().random().Range(-0.1f, 0.1f), 0.f);
      }
      _StringFX(1);
      StateFn = &FishLureLogic::_STATE_ReelingFish;
      break;
    case LS::FISH_CAUGHT:
      StateFn = &FishLureLogic::_STATE_FishCaught;
      break;
    default:
      break;
  }
}

void FishLureLogic::SetLure(bool upgraded_lure) {
  if (_sprite && QM2::sprite_lib)
    _sprite->SetSprite(
        ItemGenerator::SpriteAt(QM2::sprite_lib->hud_sprites, upgraded_lure ? 56 : 55, "hud_sprites"));
}

// The rod tip is 1.625 in front of the player and 0.625 above. A player at (10, 2) facing left
// gives (8.375, 2.625). Without a player the result is the origin.
eng::Vec3 FishLureLogic::_GetRodPointOrigin() const {
  const eng::Transform* player = VizuPositionHelper::GetVizuTransform(this);
  if (!player) return {};
  const eng::Vec3 p = player->position();
  return {p.x + (player->localScale().x >= 0 ? 1.625f : -1.625f), p.y + 0.625f, 0};
}

bool FishLureLogic::SpinLure() {
  const float now = eng::time().time;
  // At most one spin a second; false tells the caller that nothing happened.
  if (now - _last_time_lure_spun < 1.f) return false;
  const eng::Vec3 at = _transform->position();
  if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(155, at, 1.f, 0.f, 1.3f, 0.f);
  _last_time_lure_spun = now;
  if (_sprite && QM2::juicer) {
    eng::Transform* spun = &_sprite->transform();
    // Turns the picture, not the body, in the direction the body already rotates; a still body
    // counts as turning the negative way.
    const float turn = _rb && _rb->angularVelocity() > 0 ? 360.f : -360.f;
    QM2::juicer->J_RotateTween(spun, turn, spun->localEulerAngles(), 0.5f, eng::Ease::OutCirc, nullptr, true);
    QM2::juicer->J_ColorLerp(_sprite, false, eng::Color::White(), GL::C_HexToColor("b7b6b6", 255), 0.5f, 0.f,
                             eng::Ease::Linear, nullptr, false, 0.f);
  }
  GL::E_ScareFish({at.x, at.y}, 3.f, 1.f);
  if (StateFn == &FishLureLogic::_STATE_InWater) {
    // Just in the water does a spin also double the lure's speed; in the air it is a show that
    // still scares fish.
    if (_rb) _rb->SetVelocity(_rb->velocity() * 2.f);
    if (QM2::p_g) {
      const int graphic = eng::engine().random().Value() < 0.5f ? 30 : 31;
      const eng::Vec3 near = GL::M_GetLocationWithDevi(at, {0.25f, 0.25f});
      if (CustomParticleLogic* p =
              QM2::p_g->NEWTYPE_GraphicBurst(false, graphic, near, eng::Color::White(), 1, 0, 0.2f, 0.3f))
        p->SetMotion_CustomTweens({0, 0.25f, 0}, 0.5f, 0.3f, 0, {1, 1, 1}, {1, 1, 1}, 0, {0, 0.25f, 0}, 0);
    }
  }
  return true;
}

void FishLureLogic::ScanVizuForInterruptions() {
  // A missing script counts as an interruption, so the lure does not stay out with nobody fishing.
  if (!QM2::vizu_script || !QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_FISHING))
    GoToState(LS::FADE_TO_INACTIVE);
}

// Lets the flying or floating lure set off camera commands in the trigger zones it passes, as it
// is the lure that the camera follows.
void FishLureLogic::SearchForGisCameraCmdsToExecute() {
  const eng::Vec3 at = _transform->position();
  eng::Collider2D* zone = eng::Physics2D::OverlapPoint({at.x, at.y}, GL::mask_NPC);
  if (!zone || zone->object()->tag() != GL::tag_trigger) return;
  TriggerLogic* trigger = zone->object()->GetComponent<TriggerLogic>();
  if (!trigger) return;
  const std::string& text = trigger->_GIS;
  // Remembers the text, not the zone: the same commands do not run again at each step, nor on
  // coming back, until another text or a new cast intervenes.
  if (_prev_GIS_cmd && *_prev_GIS_cmd == text) return;
  _prev_GIS_cmd = text;
  // This text fires the trigger as a whole. For others just the pieces starting with
  // "cam_config_change" run, so a lure does not set off the rest of a zone's script.
  if (text.find("SPAWN_rollo") != std::string::npos) {
    trigger->_Trigger();
    return;
  }
  for (const std::string& instruction : qm::SplitText(text, '|'))
    if (instruction.rfind("cam_config_change", 0) == 0)
      GisInterpreter::GIS_ProcessInstructions(instruction, at);
}

// Pulls the lure to the rod tip with a force that grows by force_rate. True means that the lure
// has arrived and the state has changed, so the caller must leave its routine at once.
bool FishLureLogic::_Reel(float force_goal, float force_rate, float volume_rate) {
  const eng::Vec3 at = _transform->position();
  const eng::Vec3 rod = _GetRodPointOrigin();
  _player_reel_force = Toward(_player_reel_force, force_goal, force_rate);
  if (_rb) _rb->AddForce(GL::M_Vector2MakeSum1({rod.x - at.x, rod.y - at.y}) * _player_reel_force);
  _reeling_volume = Toward(_reeling_volume, 1.f, volume_rate);
  if (eng::Vec2::Distance({at.x, at.y}, {rod.x, rod.y}) >= 1.f) return false;
  if (_rb) {
    // Takes away most of the speed and weight, so the lure does not shoot past the player while it
    // fades.
    _rb->SetVelocity(_rb->velocity() * 0.25f);
    _rb->SetGravityScale(_rb->gravityScale() * 0.25f);
  }
  GoToState(LS::FADE_TO_INACTIVE);
  Tell(VIZU_CMD::PUT_AWAY_FISH_ROD);
  return true;
}

void FishLureLogic::_STATE_InAir() {
  SearchForGisCameraCmdsToExecute();
  // Tested before reeling and gravity, so the step that meets the water hands over without
  // applying flight forces.
  if (InWater(_transform->position())) {
    GoToState(LS::JUST_HIT_WATER);
    return;
  }
  ScanVizuForInterruptions();
  const float dt = Dt();
  if (ToolHeld()) {
    if (_rb) {
      // Holding the tool eases gravity from 2 to 0.66 in about 1.3 seconds, which stretches the
      // flight; letting go brings it back in about 0.4.
      _rb->SetGravityScale(Toward(_rb->gravityScale(), 0.66f, dt));
      _rb->SetDrag(Toward(_rb->drag(), 0.05f, dt));
    }
    // The full force of 3 is reached in 0.15 seconds, while in water a force of 1 takes a whole
    // second.
    if (_Reel(3.f, 20.f * dt, dt)) return;
  } else {
    _reeling_volume = Toward(_reeling_volume, 0.f, 2.f * dt);
    _player_reel_force = Toward(_player_reel_force, 0.f, 20.f * dt);
    if (_rb) {
      _rb->SetDrag(Toward(_rb->drag(), 0.05f, 0.5f * dt));
      _rb->SetGravityScale(Toward(_rb->gravityScale(), 2.f, 3.5f * dt));
    }
  }
  if (QM2::sound_g) QM2::sound_g->AdjustVizuLoopSfx(_reeling_volume);
}

void FishLureLogic::_STATE_InWater() {
  const float dt = Dt();
  // Gravity sinks from the 0.25 of the entry to 0.1 in 0.3 seconds, so the lure goes down ever
  // more gently.
  if (_rb) _rb->SetGravityScale(Toward(_rb->gravityScale(), 0.1f, 0.5f * dt));
  SearchForGisCameraCmdsToExecute();
  // This may already have started the fade. The test at the end of the routine compares StateFn
  // first, so it does not put the lure back into flight.
  ScanVizuForInterruptions();
  if (ToolHeld()) {
    if (_Reel(1.f, dt, dt)) return;
  } else {
    _reeling_volume = Toward(_reeling_volume, 0.f, 2.f * dt);
    _player_reel_force = Toward(_player_reel_force, 0.f, 20.f * dt);
  }
  if (QM2::sound_g) QM2::sound_g->AdjustVizuLoopSfx(_reeling_volume);
  // Lifted out of the water the lure flies on with the body as it is (no state change).
  if (StateFn == &FishLureLogic::_STATE_InWater && !InWater(_transform->position()))
    StateFn = &FishLureLogic::_STATE_InAir;
}

void FishLureLogic::_STATE_FadeToInactive() {
  // Without a picture there is nothing to fade and the lure goes inactive at once.
  if (!_sprite || _sprite->color().a <= 0.f) {
    GoToState(LS::INACTIVE);
    return;
  }
  // From full white the fade takes about 25 steps; the clamp below keeps alpha from going
  // negative.
  const float a = _sprite->color().a - 0.04f;
  _sprite->SetColor({1.f, 1.f, 1.f, a < 0.f ? 0.f : a});
}

void FishLureLogic::_STATE_ReelingFish() { _StringFX(2); }

void FishLureLogic::_StringFX(int FX_type) {
  // The line is a child of the lure, so a turn left over from the flight would add to the angle
  // set for it below.
  _transform->SetLocalEulerAngles({0, 0, 0});
  const eng::Vec3 rod = _GetRodPointOrigin();
  const eng::Vec3 at = _transform->position();
  auto water_check = [&] {
    // Finds where the line from rod to lure meets water and splashes there; no crossing, no
    // splash.
    const eng::RaycastHit2D hit = eng::Physics2D::Linecast({rod.x, rod.y}, {at.x, at.y}, GL::mask_WATER);
    if (hit.collider) Splash({hit.point.x, hit.point.y, 0});
  };
  switch (FX_type) {
    case 0:
      if (QM2::p_g)
        QM2::p_g->GenerateClineParticles(ParticleGenerator::CLINE_PART::FADING_LINE, at, rod, GL::red_color);
      water_check();
      break;
    case 1:
      water_check();
      break;
    case 2:
      if (_string_transform) {
        // The picture is one unit long, so the distance serves directly as its scale: 5 units away
        // gives a y scale of 5.
        _string_transform->SetLocalScale({1, eng::Vec2::Distance({at.x, at.y}, {rod.x, rod.y}), 1});
        // The picture points up, hence the 90 degrees taken off: a rod straight above is at 90 and
        // needs no turn.
        _string_transform->SetLocalEulerAngles(
            {0, 0, GL::M_Vector2ToAngle({rod.x - at.x, rod.y - at.y}) - 90.f});
      }
      break;
    default:
      break;
  }
}

void FishLureLogic::OnCollisionEnter2D(const eng::Collision2D&) {
  // Bounces sound in the air alone and three times per cast at most, since IN_AIR refills the
  // count.
  if (StateFn != &FishLureLogic::_STATE_InAir || _num_collisions_left <= 0) return;
  const int n = _num_collisions_left;
  // Later bounces are quieter and higher: volumes 1, 0.66 and 0.25 with pitches 1.2, 1.25 and 1.3.
  const float volume = n == 3 ? 1.f : n == 2 ? 0.66f : 0.25f;
  const float pitch = n == 3 ? 1.2f : n == 2 ? 1.25f : 1.3f;
  const eng::Vec3 at = _transform->position();
  // A result of -1 from the footstep call selects the general sound instead.
  if (GL::E_PlayFootstepSfx({at.x, at.y}, volume, pitch, 0.f, false, 0, true, 2.f) == -1 && QM2::sound_g)
    QM2::sound_g->PlayCommonSfx(220, at, volume, 0.f, 1.f + eng::engine().random().Range(-0.1f, 0.1f), 0.f);
  --_num_collisions_left;
  ++bounce_sounds;
}

void town::RegisterFishLureContent(eng::Engine& e) {
  // Makes a second registration on the same engine harmless.
  if (e.templates().Has(FishLureLogic::kTemplate)) return;
  e.templates().Register(FishLureLogic::kTemplate, [](eng::Engine& en) {
    eng::Object* o = en.CreateObject(FishLureLogic::kTemplate);
    o->SetLayer(GL::num_layer_IGNORE);
    auto* rb = o->AddComponent<eng::Rigidbody2D>();
    rb->SetIsKinematic(true);
    o->AddComponent<eng::CircleCollider2D>()->SetRadius(0.125f);
    en.CreateObject("Sprite", &o->transform())->AddComponent<eng::SpriteRenderer>();
    // The line: its picture spans one unit up from the lure, so a y scale of the distance reaches
    // the rod tip.
    eng::Object* line = en.CreateObject("FishLine", &o->transform());
    eng::Object* line_art = en.CreateObject("FishLineGraphic", &line->transform());
    // Half a unit up puts the picture's lower end at the parent's origin, so turning and
    // stretching the parent keeps that end on the lure.
    line_art->transform().SetLocalPosition({0, 0.5f, 0});
    line_art->transform().SetLocalScale({0.0625f, 1, 1});
    auto* line_sprite = line_art->AddComponent<eng::SpriteRenderer>();
    line_sprite->SetSprite(en.Service<eng::RenderSystem>().GetSprite("hud_sprites/0"));
    GL::ResolveSpriteRenderOrder(line_sprite, "fg_effects,10");
    line_sprite->SetEnabled(false);
    // Added after the children because Awake searches for them, and GoToState already needs the
    // transform that Awake stores.
    o->AddComponent<FishLureLogic>()->GoToState(FishLureLogic::LURE_STATE::INACTIVE);
    return o;
  });
}
