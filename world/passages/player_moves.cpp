// The doors' and transit nodes' hold on the player: facing, animations, moves and the banner.
#include "world/passages/player_moves.h"

#include "core/gl.h"
#include "core/i_script_action_moveable.h"
#include "core/qm2.h"
#include "engine/core/engine.h"

namespace passages {

// Each helper here acts on the player's object and quietly does nothing when what it needs (the
// script service, the player, its action component or the banner) is absent, so callers can pass
// PlayerObject's result straight on.
eng::Object* PlayerObject() {
  return QM2::vizu_script ? QM2::vizu_script->GetVizuObject(VIZU_OBJ_REQ::GAME_OBJ) : nullptr;
}

void Face(eng::Object* player, bool right) {
  if (player) player->transform().SetLocalScale(right ? eng::Vec3{1, 1, 1} : GL::flipped_x);
}

void Animate(eng::Object* player, const std::string& name) {
  // The null player and the player without an IScriptActionMoveable both end up as a null actor
  // here.
  if (auto* actor = player ? player->GetComponent<IScriptActionMoveable>() : nullptr)
    actor->SA_Animate(name, 1.f);
}

void MovePlayer(eng::Object* player, eng::Vec3 to, float seconds) {
  if (!player) return;
  // No tween is created for zero or less, so the position is already final on return.
  if (seconds <= 0.f) {
    player->transform().SetPosition(to);
    return;
  }
  eng::engine().tweens().Move(player, to, seconds);
}

void FadeInMapName(const std::string& text, eng::Vec3 position) {
  if (QM2::services.map_name) QM2::services.map_name->FadeInName(text, position, true, 12);
}

void FadeOutMapName() {
  if (QM2::services.map_name) QM2::services.map_name->FadeOutName();
}

}  // namespace passages
