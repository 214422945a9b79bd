// Transit nodes: creation, set-up by type, contacts and the entrance animations. The trip itself
// (entering, the forwarding language, the choice, leaving) is in world/passages/pipe_travel.cpp.
#include "world/pipe_node_logic.h"

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/forget_hooks.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "world/passages/player_moves.h"

// Sets up a transit node in two stages and answers contact with it. Awake caches the box,
// animator, sprite and graphic transform; Initialize then stores the node's data and applies its
// type, so Awake has to come first. The sprite and graphic transform are reached through the
// animator, so without one both stay null and the type's picture settings are skipped. Trigger
// contacts only ask the interact probe to rescan, and _AnimatePipe picks the door animation from
// the stored type.
void PipeNodeLogic::Awake() {
  _transform = &transform();
  _bc = GetComponent<eng::BoxCollider2D>();
  _anim = object()->GetComponentInChildren<eng::Animator>(true);
  if (_anim) {
    _sprite = _anim->object()->GetComponent<eng::SpriteRenderer>();
    _graphic_transform = &_anim->transform();
  }
}

std::string PipeNodeLogic::_TypeName() const {
  // A negative type becomes a huge index in this cast, so it fails the range test and is printed
  // as a number: -1 gives "-1".
  const auto i = static_cast<size_t>(_profile);
  return i < PipeNodeLogic_PIPE_TYPE_names.size() ? std::string(PipeNodeLogic_PIPE_TYPE_names[i])
                                                  : std::to_string(static_cast<int>(_profile));
}

void PipeNodeLogic::Initialize(PIPE_TYPE pipe_type, int index_id, const std::string& forwarding,
                               const std::string& gales_sort_order, int U, int D, int L, int R,
                               bool user_exitable, float tiles_per_sec) {
  _this_node_id = index_id;
  // Stored before the switch because the default branch's error text reads it through _TypeName.
  _profile = pipe_type;
  _U = U;
  _D = D;
  _L = L;
  _R = R;
  _forwarding = forwarding;
  _user_exitable = user_exitable;
  _gales_sort_order = gales_sort_order;
  _capturing_input = false;
  _actions_to_do.clear();
  if (_anim) _anim->SetEnabled(false);
  // The centre point is derived from the position at this moment, so the node has to be placed
  // before Initialize is called.
  const eng::Vec3 p = _transform->position();
  auto box = [this](float w, float h) {
    if (_bc) {
      _bc->SetIsTrigger(true);
      _bc->SetSize({w, h});
    }
  };
  auto show = [this](bool shown) {
    if (_sprite) _sprite->SetEnabled(shown);
  };
  switch (pipe_type) {
    case PIPE_TYPE::KEEPER_ELEVATOR:
      _base_speed = 6.f;
      _travel_tween = eng::Ease::Linear;
      _door_opening_spd = 0.417f;
      _door_closing_spd = 0.333f;
      show(true);
      box(2.f, 2.f);
      object()->SetTag(GL::tag_pipe_UP_type);
      if (_graphic_transform) _graphic_transform->SetLocalPosition({0.f, 0.968f, 0.f});
      // The player is carried to half a unit above the node, with z forced to 0: a node at (10,
      // 20) gives (10, 20.5, 0).
      _center_point = {p.x, p.y + 0.5f, 0.f};
      break;
    case PIPE_TYPE::Q1_STAIRCASE:
      _base_speed = 5.f;
      _travel_tween = eng::Ease::Linear;
      _door_opening_spd = 0.f;
      _door_closing_spd = 0.f;
      show(false);
      box(1.f, 2.f);
      object()->SetTag(GL::tag_pipe_UP_type);
      _center_point = {p.x, p.y - 0.2812f, 0.f};
      break;
    case PIPE_TYPE::RELAY:
    case PIPE_TYPE::VISIBLE_RELAY:
      // Relays share everything but their speed. Their box size and door times are left as they
      // were.
      _base_speed = pipe_type == PIPE_TYPE::RELAY ? 5.f : 6.f;
      _travel_tween = eng::Ease::Linear;
      show(false);
      object()->SetTag(GL::tag_untagged);
      _center_point = p;
      break;
    case PIPE_TYPE::PNEUMO_GATE:
      _base_speed = 12.f;
      _travel_tween = eng::Ease::Linear;
      _door_opening_spd = 0.417f;
      _door_closing_spd = 0.333f;
      show(true);
      box(3.5f, 3.5f);
      object()->SetTag(GL::tag_pipe_A_type);
      if (_graphic_transform) _graphic_transform->SetLocalPosition({0.f, 0.f, 0.f});
      _center_point = p;
      break;
    case PIPE_TYPE::PNEUMO_NODE:
      _base_speed = 12.f;
      _travel_tween = eng::Ease::InOutQuad;
      show(false);
      object()->SetTag(GL::tag_untagged);
      _center_point = p;
      break;
    default:
      throw LevelDataError("Unsupported PIPE_TYPE requested of PipeNode! Culprit: " + _TypeName());
  }
  // Zero keeps the type's own speed: a pneumatic gate stays at 12, while passing 8 makes it 8.
  if (tiles_per_sec != 0.f) _base_speed = tiles_per_sec;
}

void PipeNodeLogic::OnTriggerEnter2D(eng::Collider2D*) {
  if (QM2::services.interact_probe) QM2::services.interact_probe->ScanForInteractSigns(_bc);
}

void PipeNodeLogic::OnTriggerExit2D(eng::Collider2D*) {
  if (QM2::services.interact_probe) QM2::services.interact_probe->ScanForInteractSigns(nullptr);
}

void PipeNodeLogic::_AnimatePipe(bool open) {
  auto sound = [](const char* name) {
    if (QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx(name, 1.f, 1.f, 2);
  };
  switch (_profile) {
    case PIPE_TYPE::KEEPER_ELEVATOR:
      if (!_anim) return;
      // Initialize leaves the animator disabled, so it has to be switched on before an animation
      // can play.
      _anim->SetEnabled(true);
      // Elevator and gate share the one "anim" parameter: 0 and 1 open and close the elevator, 2
      // and 3 the gate.
      _anim->SetInteger(GL::anim, open ? 0 : 1);
      sound(open ? "pipe_keeper_elevator_open" : "pipe_keeper_elevator_close");
      break;
    case PIPE_TYPE::PNEUMO_GATE:
      if (!_anim) return;
      _anim->SetEnabled(true);
      if (open) {
        _anim->SetInteger(GL::anim, 2);
        sound("pipe_pneumo_gate_open");
      } else {
        _anim->SetInteger(GL::anim, 3);
        _anim->Restart(0.f);
      }
      break;
    default:
      break;
  }
}

void PipeNodeLogic::_After(float seconds, void (PipeNodeLogic::*step)()) {
  passages::After(this, seconds, step);
}

namespace {
// The travel sound of a trip belongs to the engine that played it.
void ForgetPipeTravelSound() {
  PipeNodeLogic::my_looping_audio = LoopingAudioHandle{};
}
// The variable exists only so that its initializer registers the hook during static
// initialization; nothing reads its value.
[[maybe_unused]] const bool kPipeTravelSoundForgotten = eng::AddForgetHook(&ForgetPipeTravelSound);
}  // namespace
