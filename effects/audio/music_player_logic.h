#pragma once
// One of the four music players of the sound service: a non-positional source that plays one song,
// fading its volume towards a goal on unscaled time (so music fades on through the pause). The
// service keeps each player in one slot of its active or its benched array (SoundGenerator).
#include <memory>
#include <string>

#include "core/persistence_services.h"
#include "engine/audio/audio.h"
#include "engine/core/object.h"

class MusicPlayerLogic : public eng::Component {
 public:
  // ---- state ----
  // The muffle multiplier shared by all players (instrument and melody muffles).
  static inline float volume_multiplier = 1.f;
  eng::AudioSource* audio_src = nullptr;
  // The volume the player fades to, before the multipliers.
  float _goal_volume = 1.f;
  // Fade speed in volume units per second of unscaled time.
  float _vol_change_rate = 1.f;
  // The clip's own name (file name without folder); empty before the first song.
  std::string music_name;
  // The master music volume, 0.0009 to 1 (kept in core for the settings text).
  static inline float& ALL_BGM_VOL = GlobalVolumes::ALL_BGM_VOL;

  // The volume the fade moves to: goal x muffle x master.
  float Target() const { return _goal_volume * volume_multiplier * ALL_BGM_VOL; }

  // ---- calls ----
  // Puts the song on the source (releasing a different song it held), looping, silent, with its goal
  // and rate; starts it now, or right after the transition song when one is named (the sound
  // service plays that on another player). Throws what SoundGenerator::PlayTransitionMusic throws.
  void PlayMusic(std::shared_ptr<eng::AudioClip> song_to_play, float goal_volume, float fade_rate,
                 const std::string& initial_transition);
  // Fades out: goal 0 at 0.5 per second.
  void Bench();
  // New goal and rate (the fade on), optionally from the song's beginning; a stopped song starts
  // again when the goal is above 0.01. A goal equal to the current volume without a restart only
  // switches the fade off.
  void AdjustVolumeAndRate(float new_goal_vol, float vol_change_rate, bool restart_song);
  // Sets the fade rate only.
  void TweakVolChangeRate(float vol_change_rate) { _vol_change_rate = vol_change_rate; }

  // Creation: takes its source (non-positional) and switches the fade off.
  void Awake() override;
  // The fade (runs while the component is enabled).
  void Update() override;
  std::string TypeName() const override { return "MusicPlayerLogic"; }
};
