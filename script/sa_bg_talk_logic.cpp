/*
 * Speaks a line in a background bubble and closes it after a delay. Initialize sets the dialoguer
 * up and fires it, then Update polls it, closes it and reports the end.
 */
#include "script/sa_bg_talk_logic.h"

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "script/dialoguer_logic.h"

void SA_BgTalkLogic::Initialize(DialoguerLogic* dialoguer, const std::string& text, eng::Transform* owner,
                                const std::string& profile, float time_to_stay_open, bool non_block,
                                const std::string& csv_voice_class, float csv_voice_pitch) {
  _dialoguer = dialoguer;
  _owner = owner;
  _sa_status = ScriptActionStatus::NOT_FINISHED;
  _non_blocked_action = non_block;
  _timer = time_to_stay_open;
  dialoguer->performing_bg_talk = true;
  dialoguer->SetAppearance(profile);
  dialoguer->SetOwnerAndPosition(owner, -1, -1);
  dialoguer->SetAttributes(text, false, eng::Color::White(), eng::Color::Black(), 0, 0, csv_voice_class,
                           csv_voice_pitch, 0);
  dialoguer->transform().SetAsFirstSibling();
  dialoguer->Fire();
}

void SA_BgTalkLogic::Update() {
  // The countdown starts only once the dialoguer reports that it is finished, so a time of 2 keeps
  // the bubble open for 2 s after that, however long the text took.
  if (_sa_status == ScriptActionStatus::FINISHED || !_dialoguer || !_dialoguer->is_finished()) return;
  _timer -= eng::time().deltaTime;
  if (_timer > 0) return;
  _dialoguer->Exit();
  _sa_status = ScriptActionStatus::FINISHED;
  _AlertDirector();
}
