#pragma once
// A talking character, and the talkable points of interest ("!" markers, items lying about, the
// save point). One set-up call configures it after every spawn from the pool; then it stands,
// paces, hops or loops an action on the fixed step, turns and talks when the player talks to it,
// moves its mouth with the speech bubble, and answers script and animation messages.
#include <string>
#include <unordered_map>

#include "core/gl.h"
#include "core/i_message_interface.h"
#include "core/i_script_action_moveable.h"
#include "core/i_talking_npc.h"
#include "core/placed_object_services.h"
#include "engine/core/object.h"

class Mover2;
namespace eng {
class Animator;
class BoxCollider2D;
class SpriteRenderer;
}  // namespace eng

// The character's object ("Npc"): tag "npc", a trigger box (the talk box), its mover, a child
// "AnimObject" with the sprite, its animator (clip set "npc") and the animation-event forwarder.
class NpcLogic : public eng::Component,
                 public ITalkingCharacter,
                 public IScriptActionMoveable,
                 public IMessageInterface,
                 public ITalkingNpc {
 public:
  enum class NPC_BEHAVIOR : int {
    STAND = 0,
    PACING = 1,
    JUMPING_IDLE = 2,
    ACTION_IDLE = 3,
    ACTION_TALK = 4,
    ACTION_ONLY = 5
  };
  enum class NPC_STATE : int { IDLE = 0, WALK = 1, TALKING = 2, TALKING_IDLE = 3, ACTION = 4, JUMPING = 5 };

  static constexpr const char* kBadBehavior = "Unrecognized 'behavior' requested of NPC! Culprot: ";

  // ---- fields, in order ----
  eng::SpriteRenderer* _sprite = nullptr;
  eng::Animator* _anim = nullptr;
  eng::Transform* _transform = nullptr;  // facing is its local scale
  eng::Transform* _sprite_transform = nullptr;
  eng::BoxCollider2D* _bc = nullptr;  // the talk box (a trigger)
  Mover2* mover2 = nullptr;
  eng::Vec3 _velocity{0, -4, 0};
  void (NpcLogic::*StateFn)() = nullptr;
  NPC_BEHAVIOR _npc_behavior = NPC_BEHAVIOR::STAND;
  bool _is_inanimate_object = false;
  bool _director_is_moving_npc = false;
  std::string _speech_ids_string;
  int _speech_id_index = 0;
  int _speech_pattern = 0;  // 0 loop, 1 line, 2 rand, 3 ranm
  bool _using_speech = true;
  std::string _behavior_string;  // the goal x positions of pacing and paths
  int _travel_index = 0;
  float _travel_goal_x = 0;
  float _dx_to_goal = 0;
  std::string _profile;
  int spacing = 0;
  float _extra_space_buffer = 0;
  float _wait_time = 0;
  float _spd_vx = 0;
  bool _routine_interrupted = false;
  std::string voice_class;
  float voice_pitch = 1;
  float _timeout = 0;
  bool _remove_on_interaction = false;
  bool _long_talker = false;
  static constexpr float _npc_gravity = -30.f;
  static constexpr float _npc_terminal_vy = -14.f;
  float TIME_TO_SPEND_IDLING = 4;
  float TIME_TO_SPEND_ACTION = 4;
  bool _using_override_animations = false;
  std::string _override_idle_anim, _override_talk_anim, _override_pace_anim, _override_action_anim;
  bool _shiny = false;
  int _shiny_count = 0;
  bool _floating = false;
  // The state routine's state (what _GoToState entered last).
  NPC_STATE state = NPC_STATE::IDLE;

  // Animation key (profile, "_", animation name) -> animator state; built once.
  static const std::unordered_map<std::string, int>& ANIM_MAP();

  // ---- engine entry points ----
  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;

  // ---- set-up ----
  void InitializeNpc(const std::string& profile, const std::string& speech_ids, bool using_speech,
                     const std::string& behavior, bool face_right, int space, float extra_buffer,
                     float movement_spd, const std::string& new_voice_class, float new_voice_pitch,
                     float box_width, float box_height, float talk_range_x, float timeout,
                     bool remove_on_interaction, const std::string& sprite_render_order,
                     const std::string& override_idle, const std::string& override_talk,
                     const std::string& override_pace, const std::string& override_action, bool is_shiny,
                     bool floating, bool long_talker, bool all_bright) override;

  // The profile of an inanimate point of interest (no look of its own).
  bool IsPointOfInterest() const { return _profile == "!"; }

  // ---- what others call ----
  // The player talks to it: turn, send the player to the talking spot, start the next line (or run
  // the GIS text), then rest on the ignore layer when it times out or is removed.
  void NpcInteract();
  // Replaces the idle animation (all four with override_all_anims) and plays it; a key missing
  // from ANIM_MAP throws.
  void OverrideAnimations(const std::string& new_anim_name, bool override_all_anims);
  // Drops every override; the animation playing now keeps playing.
  void EraseOverrideAnims();
  const std::string& GetSpeechIdsString() const override { return _speech_ids_string; }

  // The script keywords that adjust a named character (override_npc_anim, override_npc_idle_anim,
  // erase_npc_overrides, fix_talk_range, shrink_talk_range); added once, with the town's templates.
  static void RegisterNpcKeywords();

  // ---- the speech bubble ----
  void MsgFromDialoguer(bool you_are_talking) override;
  std::string SpeakerVoiceClass() const override { return voice_class; }
  float SpeakerVoicePitch() const override { return voice_pitch; }

  // ---- a cutscene actor ----
  void SA_Move(eng::Vec3 displacement) override;
  void SA_SubmitToDirectorControl(bool submitting) override { _director_is_moving_npc = submitting; }
  void SA_SetSpeed(bool change_x, bool change_y, float vx, float vy) override {
    if (change_x) _velocity.x = vx;
    if (change_y) _velocity.y = vy;
  }
  void SA_SetFacing(FACING_BEHAVIOR facing) override;
  bool SA_Query(ScriptActionQuery query) override;
  void SA_Animate(const std::string& anim_string, float anim_speed) override;
  eng::Vec3 SA_GetSpeed() override { return _velocity; }
  eng::Transform* SA_GetTransform() override { return _transform; }

  // ---- messages ----
  void InformEvent(int anim_id_to_play) override;
  void InformStringEvent(const std::string& message) override;

  // ---- the parts below are public for the tests ----
  void _HandleSpeechIdsAndSpeakingPatterns(const std::string& speech_ids, bool using_speech);
  void _HandleProfileGraphicAndSize(float box_width, float box_height, float talk_range_x,
                                    const std::string& sprite_render_order);
  void _HandleNpcBehavior(const std::string& behavior);
  // The pacing goals around start x: see the behaviour "pace".
  static std::string _GeneratePacingString(float start_pos_x, float tiles_to_walk_each_set, int num_sets);
  // The most sets a "pace" behaviour takes (4 goals each); a larger count is a content error.
  static constexpr int kMaxPacingSets = 256;
  // The next speech key of the pattern (advances the index).
  std::string _RetrieveNextSpeechKey();
  void _GoToState(NPC_STATE new_state);
  void _PlayAnim(const std::string& anim_name);
  float _GetVizuPosToStandWhenConversing() const;
  void _FaceThePlayer();
  void _ReEnableInteraction();
  void _NpcShootSlingRock();

  void _STATE_Idle();
  void _STATE_Walk();
  void _STATE_Talk() {}
  void _STATE_TalkIdle();
  void _STATE_Action();

 private:
  void _Face(bool right);
  float _PlayerX() const;
};
