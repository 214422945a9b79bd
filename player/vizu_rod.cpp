// The hero's fishing rod (items 40 and 41): charging the cast, throwing the lure with a strength
// that grows with the hold, pulling on the line, and the states the reel game moves it through.
#include <algorithm>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "player/control_adapter.h"
#include "player/vizu_interacter.h"
#include "player/vizu_logic_one.h"
#include "player/vizu_tools_fx.h"
#include "town/fish_lure_logic.h"

using namespace vizu_tools;

namespace {
constexpr int kUpgradedRod = 41;
// A reference into the interacter's stats, so the rod routines spend the shared stamina directly.
// The interacter must exist while they run.
float& Stamina() { return QM2::vizu_interacter->stats.stamina; }
}  // namespace

void VizuLogicOne::_STATE_FishRodCharge() {
  const float dt = eng::time().deltaTime;
  stamina_stun = 1.f;
  _JavelinOrGunMovement();
  // Nothing below runs in the first 0.2 s, so even a quick tap casts with p of at least 0.1.
  if (_wait_time <= 0.2f) return;
  if (ToolSwitched()) {
    _MoveCancelations(true, true);
    _GoToState(VS::DEFAULT, 0.f);
    return;
  }
  const int before = _misc_count;
  _IncreaseMiscCount();
  // The counter need not change on every run. Without this test the steps tied to one exact count
  // would repeat for as long as it stood still.
  const bool ticked = _misc_count != before;
  if (_misc_count >= 26) {
    _dust_timer += dt;
    if (_dust_timer > 0.2f) {
      // Subtracting keeps the remainder, so the shakes hold their rhythm at uneven frame times.
      // The entry starts this timer at 0.15, which brings the first shake early.
      _dust_timer -= 0.2f;
      if (QM2::juicer)
        QM2::juicer->J_ShakeAdvanced(_sprite_transform, _sprite_transform->localPosition(), 0.1f, 0.03125f, 0,
                                     true, eng::Ease::Linear, nullptr, 0.f, true);
    }
  }
  if (ticked && _misc_count == 5 && QM2::sound_g) QM2::sound_g->PlayVizuLoopingSfx(216, 1.f);
  if (_misc_count >= 101 && !_played_charge_fx) {
    _played_charge_fx = true;
    if (QM2::juicer)
      QM2::juicer->J_ScaleSineWobble(_sprite_transform, 0.3f, 0.1f, 1, eng::Ease::Linear, nullptr, 0.f);
    _FlashSprite(GL::C_HexToColor("b7b6b6", 255));
  }
  if (ticked && _misc_count == 127 && QM2::sound_g) QM2::sound_g->StopVizuLoopingSfx();
  bool forced = false;
  if (_misc_count <= 100) {
    // Costs 25 stamina a second up to count 100; holding on after that is free. Falling to 1 or
    // less forces the cast.
    Stamina() -= dt * 0.5f * 50.f;
    forced = Stamina() <= 1.f;
  }
  if (!forced && _control->TOOL_HELD) return;
  // The cast: full strength after 2 s in the state.
  const float p = std::min(_wait_time * 0.5f, 1.f);
  const eng::Vec3 at = transform().position();
  SfxAt(215, at, 1.3f - 0.6f * p, 0.7f + 0.3f * p);
  if (forced) Gsfx(217, 1.f, 2);
  _GoToState(VS::FISH_ROD_CAST, 0.f);
  // Here the flag tells which rod was cast and has nothing to do with running.
  _is_sprinting = QM2::save_file && QM2::save_file->gales_using_item_ID == kUpgradedRod;
  if (!_fish_lure_logic) return;
  _fish_lure_logic->SetLure(_is_sprinting);
  _fish_lure_logic->GoToState(FishLureLogic::LURE_STATE::IN_AIR);
  const float s = FacingSign(*this);
  _fish_lure_logic->transform().SetPosition({at.x - 0.59375f * s, at.y + 1.28125f, 0.f});
  // Facing right, p = 1 throws at (20, 11) and p = 0.1 at (5.6, 2).
  if (_fish_lure_logic->_rb) _fish_lure_logic->_rb->SetVelocity({(16.f * p + 4.f) * s, 10.f * p + 1.f});
}

void VizuLogicOne::_STATE_FishRodCast() {
  const float dt = eng::time().deltaTime;
  if (ToolSwitched()) {
    _MoveCancelations(true, true);
    _GoToState(VS::DEFAULT, 0.f);
    return;
  }
  stamina_stun = 1.f;
  _JavelinOrGunMovement();
  const bool pulling = _control->TOOL_HELD;
  if (pulling) {
    // Stays at 1 after the button is released, so the animation speed below keeps being steered
    // once the first pull has happened.
    _misc_count = 1;
    _PlayAnim(97);
    // Pulling costs 12.5 stamina a second with the upgraded rod and 18.75 with the other.
    Stamina() -= dt * (ToolOnHud() == kUpgradedRod ? 25.f : 37.5f) * 0.5f;
    if (Stamina() <= 0.f) {
      // The fish gets away.
      SendVizuCommand(VIZU_CMD::FISH_WON_MINIGAME, 0.f);
      return;
    }
  }
  if (_misc_count == 1) {
    const float goal = pulling ? 1.f : 0.1f;
    // Moves at most 0.02 per run towards the goal: from 0 to full speed takes 50 runs, and on
    // release the speed eases down to 0.1 instead of stopping.
    _wait_time_alt += std::clamp(goal - _wait_time_alt, -0.02f, 0.02f);
    if (_anim) _anim->SetSpeed(_wait_time_alt);
  }
}

void VizuLogicOne::_STATE_FishRodReeling() {
  stamina_stun = 1.f;
  _JavelinOrGunMovement();
}

void VizuLogicOne::_STATE_FishCatching() {
  _JavelinOrGunMovement();
  // Returns to DEFAULT by itself after five seconds.
  if (_wait_time > 5.f) _GoToState(VS::DEFAULT, 0.f);
}
