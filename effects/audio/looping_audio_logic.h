#pragma once
// A pooled positional sound source that one owner holds for a continuous sound (an engine hum, a
// lift's travel noise, a fuse, a campfire, a foe's flight). The owner asks the sound service for
// one (SoundGenerator::RequestLoopingAudioObj), attaches it to a transform it follows, sets it up,
// starts, fades, re-pitches or stops it and hands it back with Release. The source also hands
// itself back when the object it follows goes inactive, and every room build releases them all.
//
// Owners hold a LoopingAudioHandle, bound to the lease they were given: once the source has been
// handed back (by the owner, by its target going inactive or by a room build), calls through the
// old handle do nothing, so an owner can never stop or re-pitch a sound another owner now holds.
#include <cstdint>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/object.h"

class LoopingAudioLogic : public eng::Component {
 public:
  // ---- state ----
  // The source belongs to an owner (after SetUp or Follow, until Release).
  bool occupied = false;
  eng::AudioSource* _audio_src = nullptr;
  eng::Transform* _transform = nullptr;
  // The transform whose position the source copies every fixed step; none when free.
  eng::Transform* _client_to_follow = nullptr;
  // A volume glide is under way: by _adjust_vol_rate per fixed step towards _adjust_vol_goal (with
  // the master effect volume applied). Reset keeps the rate and both goals.
  bool _adjust_vol_gradually = false;
  float _adjust_vol_rate = 0;
  float _adjust_vol_goal = 0;
  // The owner's relative volume before the master effect volume, re-applied on resume.
  float _adjust_vol_goal_TRUE = 0;
  // Counts the hand-backs: a handle is good while its lease equals this.
  uint64_t lease = 1;

  // ---- the owner's calls ----
  // Chooses the clip (common slot common_sfx_id, else the uncommon effect, loaded on first use),
  // relative volume, spatial blend, pitch, maximum distance, rolloff (linear when true) and whether
  // it loops; marks the source taken. Does not start it.
  void SetUp(bool use_common_sfx, int common_sfx_id, const std::string& uncommon_sfx_name, bool loop_audio,
             float max_vol, float pan_level, float pitch_level, float max_distance, bool linear_rolloff);
  // Attaches the source to a transform (moving there at once) and marks it taken.
  void Follow(eng::Transform* client_to_follow);
  // Starts the sound (unless it already plays).
  void Play();
  // Sets the pitch, then as Play.
  void PlayOneShot(float new_pitch);
  // Stops the sound; the source stays taken.
  void Stop();
  // New relative volume, spatial blend and pitch; a glide under way keeps its old goal.
  void ChangeAudioProperties(float max_vol, float pan_level, float pitch_level);
  // Glides the volume to goal_volume by change_per_fixed_frame per fixed step and starts the sound.
  void AdjustVolumeGradually(float goal_volume, float change_per_fixed_frame);
  // Resumes after a pause, gliding to the kept volume at the current master effect volume.
  void UnPause();
  // Hands the source back: inactive, free, stopped, no clip, no target.
  void Release();
  // The defaults (called by the service on every request): logarithmic rolloff, spread 90, looping,
  // fully positional, maximum distance 50, no glide.
  void Reset();

  // Creation: takes its source, resets and deactivates its object.
  void Awake() override;
  // The glide, then the following (and the release when the target went inactive).
  void FixedUpdate() override;
  std::string TypeName() const override { return "LoopingAudioLogic"; }

 private:
  eng::Handle _client_object;  // tells whether the followed object still exists
};

// An owner's hold on a looping source: the calls of LoopingAudioLogic, doing nothing once the
// source has been handed back since the handle was given out.
class LoopingAudioHandle {
 public:
  LoopingAudioHandle() = default;
  LoopingAudioHandle(LoopingAudioLogic* source, uint64_t lease) : source_(source), lease_(lease) {}
  // The source while the lease holds, else nullptr.
  LoopingAudioLogic* get() const;
  explicit operator bool() const { return get() != nullptr; }

  void SetUp(bool use_common_sfx, int common_sfx_id, const std::string& uncommon_sfx_name, bool loop_audio,
             float max_vol, float pan_level, float pitch_level, float max_distance, bool linear_rolloff);
  void Follow(eng::Transform* client_to_follow);
  void Play();
  void PlayOneShot(float new_pitch);
  void Stop();
  void ChangeAudioProperties(float max_vol, float pan_level, float pitch_level);
  void AdjustVolumeGradually(float goal_volume, float change_per_fixed_frame);
  void Release();

 private:
  eng::Ref<LoopingAudioLogic> source_;
  uint64_t lease_ = 0;
};
