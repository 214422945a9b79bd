#pragma once
// A talking character (its talking, walking and looks are added with the NPCs). Here: the set-up the
// level builder hands a placed character, which it records and which puts it on the NPC layer, and
// the profile "!" of an inanimate point of interest such as the save point's.
#include <string>

#include "core/gl.h"
#include "core/i_script_action_moveable.h"
#include "core/i_talking_npc.h"
#include "core/placed_object_services.h"
#include "engine/core/object.h"

class Mover2;

// The character's object: tag "npc", a trigger box (its talk range), its mover and this component
// (see RegisterTownContent).
class NpcLogic : public eng::Component,
                 public ITalkingCharacter,
                 public IScriptActionMoveable,
                 public ITalkingNpc {
 public:
  // ---- what the set-up received ----
  int set_up_count = 0;
  std::string profile, speech_ids, behavior, voice_class, sort;
  std::string idle_override, talk_override, pace_override, action_override;
  bool using_speech = false, face_right = false, remove_on_interaction = false;
  bool shiny = false, floating = false, long_talker = false, all_bright = false;
  int spacing_code = 0;
  float extra_distance = 0, speed = 0, voice_pitch = 1, box_width = 0, box_height = 0, talk_range = 0,
        timeout = 0;

  // The player talks to the character (or point of interest): common sound 96 on global source 2;
  // unless its behaviour is "ACTION_ONLY" it turns to the player; then its next speech line starts
  // through the director (with speech off its speech text runs as a script at its position). One
  // removed on interaction goes to the ignored layer, where the probe no longer finds it. (The talking
  // spot the player walks to comes with the characters' spacing table.)
  int _next_speech_index = 0;
  void NpcInteract();

  // The profile of an inanimate point of interest (no look of its own).
  bool IsPointOfInterest() const { return profile == "!"; }

  // ---- animation overrides ----
  // Replaces the idle animation (all four, idle, talk, pace and action, with override_all_anims)
  // and plays it.
  void OverrideAnimations(const std::string& animation, bool override_all_anims);
  // Drops every animation override.
  void EraseOverrideAnims();

  // The script keywords that adjust a named character's animations and talk range
  // (override_npc_anim, override_npc_idle_anim, erase_npc_overrides, fix_talk_range,
  // shrink_talk_range); added once, with the town's templates.
  static void RegisterNpcKeywords();

  void InitializeNpc(const std::string& profile_, const std::string& speech_ids_, bool using_speech_,
                     const std::string& behavior_, bool face_right_, int spacing_code_, float extra_distance_,
                     float speed_, const std::string& voice_class_, float voice_pitch_, float box_width_,
                     float box_height_, float talk_range_, float timeout_, bool remove_on_interaction_,
                     const std::string& sort_, const std::string& idle_override_,
                     const std::string& talk_override_, const std::string& pace_override_,
                     const std::string& action_override_, bool shiny_, bool floating_, bool long_talker_,
                     bool all_bright_) override {
    ++set_up_count;
    object()->SetLayer(GL::num_layer_NPC);
    _FitTalkRange(talk_range_);
    profile = profile_;
    speech_ids = speech_ids_;
    using_speech = using_speech_;
    behavior = behavior_;
    face_right = face_right_;
    spacing_code = spacing_code_;
    extra_distance = extra_distance_;
    speed = speed_;
    voice_class = voice_class_;
    voice_pitch = voice_pitch_;
    box_width = box_width_;
    box_height = box_height_;
    talk_range = talk_range_;
    timeout = timeout_;
    remove_on_interaction = remove_on_interaction_;
    sort = sort_;
    idle_override = idle_override_;
    talk_override = talk_override_;
    pace_override = pace_override_;
    action_override = action_override_;
    shiny = shiny_;
    floating = floating_;
    long_talker = long_talker_;
    all_bright = all_bright_;
  }

  // ---- a cutscene actor ----
  // Set while the director's script actions move the character (its own movement logic rests).
  bool director_is_moving_npc = false;
  eng::Vec3 velocity{};
  // The animation played last and the animator speed asked for (a negative speed keeps it).
  std::string current_animation;
  void SA_Move(eng::Vec3 displacement) override;
  void SA_SubmitToDirectorControl(bool submitting) override { director_is_moving_npc = submitting; }
  void SA_SetSpeed(bool change_x, bool change_y, float vx, float vy) override {
    if (change_x) velocity.x = vx;
    if (change_y) velocity.y = vy;
  }
  // Faces right for FACE_RIGHT, else left.
  void SA_SetFacing(FACING_BEHAVIOR facing) override;
  // IS_ON_GROUND: the mover's ground contact.
  bool SA_Query(ScriptActionQuery query) override;
  void SA_Animate(const std::string& anim_string, float anim_speed) override;
  eng::Vec3 SA_GetSpeed() override { return velocity; }
  eng::Transform* SA_GetTransform() override { return &transform(); }

  // ---- talking ----
  // true while a bubble shows its words (talking pose), false after (talking-idle pose); characters
  // of the action-only behaviour ignore it.
  bool is_talking = false;
  void MsgFromDialoguer(bool you_are_talking) override {
    if (behavior == "ACTION_ONLY") return;
    is_talking = you_are_talking;
  }
  std::string SpeakerVoiceClass() const override { return voice_class; }
  float SpeakerVoicePitch() const override { return voice_pitch; }

  // ---- the interaction sign ----
  // The hero entering the talk box has its probe rescan with the box (it shows the talk, interact or
  // save sign); leaving it, with none.
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;

 private:
  Mover2* _Mover();
  void _FitTalkRange(float range);
};
