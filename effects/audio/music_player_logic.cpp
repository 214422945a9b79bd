// A music player: its song, its goal and the unscaled fade.
#include "effects/audio/music_player_logic.h"

#include <cmath>

#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/forget_hooks.h"

void MusicPlayerLogic::Awake() {
  audio_src = GetComponent<eng::AudioSource>();
  if (!audio_src) audio_src = object()->AddComponent<eng::AudioSource>();
  audio_src->SetSpatialBlend(0);
  // Update is needed only during a fade, so the component stays disabled until PlayMusic or
  // AdjustVolumeAndRate enables it.
  SetEnabled(false);
}

void MusicPlayerLogic::PlayMusic(std::shared_ptr<eng::AudioClip> song_to_play, float goal_volume,
                                 float fade_rate, const std::string& initial_transition) {
  eng::AudioMixer& mixer = eng::engine().Service<eng::AudioMixer>();
  // The old clip is released only if it is a different one; releasing the same song would drop the
  // clip about to be played.
  if (audio_src->clip() && audio_src->clip() != song_to_play) mixer.ReleaseClip(audio_src->clip());
  music_name = song_to_play ? song_to_play->name : std::string();
  audio_src->SetClip(song_to_play);
  audio_src->SetLoop(true);
  _goal_volume = goal_volume;
  _vol_change_rate = fade_rate;
  audio_src->SetVolume(0);
  if (!initial_transition.empty()) {
    const float length = QM2::sound_g->PlayTransitionMusic(initial_transition);
    // The start is set on the mixer's own clock: a transition of length 2 starts the song 2 after
    // the present dspTime.
    audio_src->PlayScheduled(mixer.dspTime() + length);
  } else {
    audio_src->Play();
  }
  SetEnabled(true);
}

void MusicPlayerLogic::Bench() { AdjustVolumeAndRate(0, 0.5f, false); }

void MusicPlayerLogic::AdjustVolumeAndRate(float new_goal_vol, float vol_change_rate, bool restart_song) {
  _goal_volume = new_goal_vol;
  if (new_goal_vol == audio_src->volume() && !restart_song) {
    SetEnabled(false);
    // This exit leaves the old fade rate in place.
    return;
  }
  _vol_change_rate = vol_change_rate;
  SetEnabled(true);
  if (restart_song) {
    // Stopping first makes Play begin the song again instead of carrying on.
    audio_src->Stop();
    audio_src->Play();
  }
  // A fade to zero ends with the source stopped in Update, so raising the goal has to start it
  // again.
  if (_goal_volume > 0.01f && !audio_src->isPlaying()) audio_src->Play();
}

void MusicPlayerLogic::Update() {
  // The target is worked out anew on every update, so a change of muffle or master volume during a
  // fade is followed.
  const float target = Target();
  const float step = _vol_change_rate * eng::time().unscaledDeltaTime;
  float v = audio_src->volume();
  // At rate 0.5 and a frame of 0.1 the step is 0.05, so 0.2 moves to 0.25 for a target of 0.5. A
  // gap no larger than the step is closed exactly.
  v = std::abs(target - v) <= step ? target : v + (target > v ? step : -step);
  audio_src->SetVolume(v);
  // Being within 0.01 ends the fade: the volume is set to the target, a silent song is stopped,
  // and the component disables itself until the next call.
  if (std::abs(audio_src->volume() - target) <= 0.01f) {
    audio_src->SetVolume(target);
    if (target <= 0.00001f) audio_src->Stop();
    SetEnabled(false);
  }
}

namespace {
// The muffle outlives the players of one engine, not the engine.
void ForgetMusicMuffle() {
  MusicPlayerLogic::volume_multiplier = 1.f;
}
// The constant exists for its initialiser, which registers the hook during static initialisation.
[[maybe_unused]] const bool kMusicMuffleForgotten = eng::AddForgetHook(&ForgetMusicMuffle);
}  // namespace
