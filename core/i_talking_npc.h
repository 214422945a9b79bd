#pragma once
// A speaking character as the speech bubbles see it: the bubble that shows its words tells it when to
// move its mouth and takes its voice for the text blips. Town people implement it; the bubble finds
// it on an owner tagged "npc".
#include <string>

class ITalkingNpc {
 public:
  virtual ~ITalkingNpc() = default;
  // true: the character goes to its talking pose; false: to its talking-idle pose.
  virtual void MsgFromDialoguer(bool you_are_talking) = 0;
  // The voice of its speech blips and its pitch.
  virtual std::string SpeakerVoiceClass() const = 0;
  virtual float SpeakerVoicePitch() const = 0;
};
