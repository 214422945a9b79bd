// A pooled looping source: set-up, following, the per-step glide and the hand-back; the owner's
// handle bound to its lease.
#include "effects/audio/looping_audio_logic.h"

#include <cmath>

#include "effects/sound_generator.h"

void LoopingAudioLogic::Awake() {
  occupied = false;
  _transform = &transform();
  // The source is found or added before Reset, which uses it, as the other methods do without a
  // null test.
  _audio_src = GetComponent<eng::AudioSource>();
  if (!_audio_src) _audio_src = object()->AddComponent<eng::AudioSource>();
  Reset();
  // A free source rests inactive until Play activates it.
  object()->SetActive(false);
}

// Volume, pitch, clip and `occupied` are left as they are; SetUp assigns them.
void LoopingAudioLogic::Reset() {
  _audio_src->SetRolloffMode(eng::AudioRolloffMode::Logarithmic);
  _audio_src->SetSpread(90);
  _audio_src->SetLoop(true);
  _audio_src->SetSpatialBlend(1);
  _audio_src->SetMaxDistance(50);
  _adjust_vol_gradually = false;
}

void LoopingAudioLogic::SetUp(bool use_common_sfx, int common_sfx_id, const std::string& uncommon_sfx_name,
                              bool loop_audio, float max_vol, float pan_level, float pitch_level,
                              float max_distance, bool linear_rolloff) {
  SoundGenerator* sound = QM2::sound_g;
  // Without a sound service the clip is null. A common slot out of range throws here, before
  // `occupied` is set by this call.
  _audio_src->SetClip(!sound           ? nullptr
                      : use_common_sfx ? sound->GetCommonAudioClip(common_sfx_id)
                                       : sound->GetUncommonAudioClip(uncommon_sfx_name));
  // The owner's volume is kept unscaled so that UnPause can apply a changed master volume. With
  // max_vol 0.5 and a master of 0.8 the source gets 0.4.
  _adjust_vol_goal_TRUE = max_vol;
  _audio_src->SetVolume(SoundGenerator::ALL_SFX_VOL * max_vol);
  _audio_src->SetSpatialBlend(pan_level);
  _audio_src->SetPitch(pitch_level);
  _audio_src->SetMaxDistance(max_distance);
  _audio_src->SetRolloffMode(linear_rolloff ? eng::AudioRolloffMode::Linear
                                            : eng::AudioRolloffMode::Logarithmic);
  _audio_src->SetLoop(loop_audio);
  occupied = true;
}

void LoopingAudioLogic::Follow(eng::Transform* client_to_follow) {
  _client_to_follow = client_to_follow;
  // The raw transform pointer cannot tell whether its object still exists; the handle can, and
  // FixedUpdate asks it first.
  _client_object = client_to_follow ? client_to_follow->object() : nullptr;
  if (client_to_follow) _transform->SetPosition(client_to_follow->position());
  occupied = true;
}

void LoopingAudioLogic::Play() {
  // Awake and Release leave the object inactive, so it is activated before the source starts.
  object()->SetActive(true);
  if (!_audio_src->isPlaying()) _audio_src->Play();
}

// A sound that is already playing changes pitch and plays on; it is not restarted.
void LoopingAudioLogic::PlayOneShot(float new_pitch) {
  _audio_src->SetPitch(new_pitch);
  Play();
}

void LoopingAudioLogic::Stop() { _audio_src->Stop(); }

void LoopingAudioLogic::ChangeAudioProperties(float max_vol, float pan_level, float pitch_level) {
  // Only the unscaled goal is replaced, so a running glide still ends at the old _adjust_vol_goal.
  // The next UnPause works out the goal from the new value.
  _adjust_vol_goal_TRUE = max_vol;
  _audio_src->SetVolume(SoundGenerator::ALL_SFX_VOL * max_vol);
  _audio_src->SetSpatialBlend(pan_level);
  _audio_src->SetPitch(pitch_level);
}

void LoopingAudioLogic::AdjustVolumeGradually(float goal_volume, float change_per_fixed_frame) {
  _adjust_vol_goal_TRUE = goal_volume;
  _adjust_vol_gradually = true;
  _adjust_vol_rate = change_per_fixed_frame;
  _adjust_vol_goal = SoundGenerator::ALL_SFX_VOL * goal_volume;
  // The glide starts from the source's present volume, and a stopped source is started for it.
  Play();
}

void LoopingAudioLogic::UnPause() {
  // The master volume may have changed during the pause. With a kept volume of 0.5 and a master
  // lowered from 1 to 0.6, the goal becomes 0.3 and the source glides down from 0.5 at the last
  // rate set.
  _adjust_vol_goal = _adjust_vol_goal_TRUE * SoundGenerator::ALL_SFX_VOL;
  _adjust_vol_gradually = _audio_src->volume() != _adjust_vol_goal;
  _audio_src->UnPause();
}

void LoopingAudioLogic::Release() {
  // Raising the lease makes the handles given out for the old one fail their test in get(), even
  // after the source has a new owner.
  ++lease;
  object()->SetActive(false);
  occupied = false;
  if (_audio_src->isPlaying()) _audio_src->Stop();
  _client_to_follow = nullptr;
  _client_object.reset();
  _audio_src->SetClip(nullptr);
}

void LoopingAudioLogic::FixedUpdate() {
  if (_adjust_vol_gradually) {
    float v = _audio_src->volume();
    v = v < _adjust_vol_goal ? v + _adjust_vol_rate : v - _adjust_vol_rate;
    _audio_src->SetVolume(v);
    // Within one rate of the goal the volume snaps to it, which keeps it from stepping back and
    // forth across. From 0 to 0.5 at 0.125, the third step reaches 0.375 and snaps to 0.5.
    if (std::abs(_audio_src->volume() - _adjust_vol_goal) <= _adjust_vol_rate) {
      _audio_src->SetVolume(_adjust_vol_goal);
      _adjust_vol_gradually = false;
    }
  }
  if (_client_to_follow) {
    eng::Object* target = _client_object.get();
    // This test must come before the position is read, because the transform goes with its object.
    if (!target) {
      _client_to_follow = nullptr;  // gone: the source stays where it is
      return;
    }
    _transform->SetPosition(_client_to_follow->position());
    // Release clears the target, so it comes last. activeInHierarchy also turns false when a
    // parent of the target is deactivated.
    if (!target->activeInHierarchy()) Release();
  }
}

// ---- the owner's handle ----

LoopingAudioLogic* LoopingAudioHandle::get() const {
  LoopingAudioLogic* s = source_.get();
  // Both tests are needed: the component must still exist, and it must not have been handed back
  // since. A default handle has no source and yields nullptr.
  return s && s->lease == lease_ ? s : nullptr;
}

// Like the other forwarders, it looks the source up anew for the call, so a handle that has lapsed
// skips it silently.
void LoopingAudioHandle::SetUp(bool use_common_sfx, int common_sfx_id, const std::string& uncommon_sfx_name,
                               bool loop_audio, float max_vol, float pan_level, float pitch_level,
                               float max_distance, bool linear_rolloff) {
  if (LoopingAudioLogic* s = get())
    s->SetUp(use_common_sfx, common_sfx_id, uncommon_sfx_name, loop_audio, max_vol, pan_level, pitch_level,
             max_distance, linear_rolloff);
}
void LoopingAudioHandle::Follow(eng::Transform* client_to_follow) {
  if (LoopingAudioLogic* s = get()) s->Follow(client_to_follow);
}
void LoopingAudioHandle::Play() {
  if (LoopingAudioLogic* s = get()) s->Play();
}
void LoopingAudioHandle::PlayOneShot(float new_pitch) {
  if (LoopingAudioLogic* s = get()) s->PlayOneShot(new_pitch);
}
void LoopingAudioHandle::Stop() {
  if (LoopingAudioLogic* s = get()) s->Stop();
}
void LoopingAudioHandle::ChangeAudioProperties(float max_vol, float pan_level, float pitch_level) {
  if (LoopingAudioLogic* s = get()) s->ChangeAudioProperties(max_vol, pan_level, pitch_level);
}
void LoopingAudioHandle::AdjustVolumeGradually(float goal_volume, float change_per_fixed_frame) {
  if (LoopingAudioLogic* s = get()) s->AdjustVolumeGradually(goal_volume, change_per_fixed_frame);
}
void LoopingAudioHandle::Release() {
  // This raises the source's lease, so this handle and its copies lapse together and a second
  // Release does nothing.
  if (LoopingAudioLogic* s = get()) s->Release();
}
