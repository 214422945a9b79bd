// The hero as a cutscene actor: what the director's script actions call while it directs.
#include <stdexcept>
#include <string_view>

#include "core/qm2.h"
#include "effects/sound_generator.h"
#include "engine/render/animator.h"
#include "physics_combat/mover2.h"
#include "player/vizu_logic_one.h"

namespace {

// The animations a script may ask for by name, with the hero's animation number.
struct NamedAnimation {
  std::string_view name;
  int number;
};
constexpr NamedAnimation kScriptAnimations[] = {
    {"idle", 0},      {"run", 1},           {"jump", 2},           {"fall", 3},
    {"sprint", 21},   {"carry_run", 22},    {"map_walk_down", 29}, {"run_front", 51},
    {"run_back", 52}, {"head_carress", 54}, {"walk", 59},          {"presenting", 62},
    {"tied_up", 117}, {"smile", 126},
};

}  // namespace

void VizuLogicOne::SA_Move(eng::Vec3 displacement) {
  if (_mover2) _mover2->Move(displacement);
}

void VizuLogicOne::SA_SubmitToDirectorControl(bool submitting) {
  // The walk to a conversation spot is cut short; giving control back does nothing.
  if (submitting && _RoutineIs(&VizuLogicOne::_STATE_MoveToSpeakWithNpc))
    _GoToState(VIZU_STATE::DEFAULT, 0.f);
}

void VizuLogicOne::SA_SetSpeed(bool change_x, bool change_y, float vx, float vy) {
  if (change_x) velocity.x = vx;
  if (change_y) velocity.y = vy;
  if (vy == 0.f) {  // whether or not change_y is set
    _wait_time_alt = 0.f;
    momentum = {0.f, 0.f};
    _fall_time = 0.f;
  }
}

void VizuLogicOne::SA_SetFacing(FACING_BEHAVIOR facing) {
  transform().SetLocalScale(facing == FACING_BEHAVIOR::FACE_RIGHT ? eng::Vec3(1, 1, 1) : eng::Vec3(-1, 1, 1));
}

bool VizuLogicOne::SA_Query(ScriptActionQuery query) {
  return query == ScriptActionQuery::IS_ON_GROUND && _mover2 && _mover2->collision_info.below;
}

void VizuLogicOne::SA_Animate(const std::string& anim_string, float anim_speed) {
  const NamedAnimation* found = nullptr;
  for (const NamedAnimation& a : kScriptAnimations)
    if (a.name == anim_string) found = &a;
  if (!found)
    throw std::invalid_argument("SA_Animate: anim_string requested of Vizu did not exist! Culprit: " +
                                anim_string);
  if (found->number == 0) _fall_time = 0.f;
  if (QM2::sound_g) QM2::sound_g->StopVizuLoopingSfx();
  if (!_anim) return;
  if (anim_speed >= 0.f) _anim->SetSpeed(anim_speed);
  _anim->SetInteger(anim_state, found->number);
}

eng::Vec3 VizuLogicOne::SA_GetSpeed() { return {velocity.x, velocity.y, 0.f}; }

eng::Transform* VizuLogicOne::SA_GetTransform() { return &transform(); }
