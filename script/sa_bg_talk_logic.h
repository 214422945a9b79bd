#pragma once
// The background-talk action: a bubble that talks beside the conversation and closes by itself a
// while after its text is complete.
#include <string>

#include "script/script_action_base.h"

class DialoguerLogic;

class SA_BgTalkLogic : public ScriptActionBase {
 public:
  bool _non_blocked_action = false;
  ScriptActionStatus _sa_status = ScriptActionStatus::NOT_FINISHED;
  float _timer = 0;
  DialoguerLogic* _dialoguer = nullptr;
  eng::Transform* _owner = nullptr;

  void Initialize(DialoguerLogic* dialoguer, const std::string& text, eng::Transform* owner,
                  const std::string& profile, float time_to_stay_open, bool non_block,
                  const std::string& csv_voice_class, float csv_voice_pitch);
  ScriptActionStatus GetStatus() override { return _sa_status; }
  void Update() override;
};
