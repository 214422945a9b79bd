#pragma once
// The game's one audio service, a scene singleton (QM2::sound_g) through which every subsystem plays
// its sounds, fire and forget. It owns five global (non-positional) channels, thirty positional
// sources used in turn, the common sound-effect table (250 slots by number), the uncommon effects
// (clips by name, made resident by the rooms' sound packs), the pool of looping sources and the four
// music players. Volumes given by callers are relative (1 = full) and multiplied by the master
// effect volume ALL_SFX_VOL; music has its own master volume (MusicPlayerLogic::ALL_BGM_VOL).
//
// Global channels: 0 and 1 general, 2 interface/dialogue/events/melodies (ForceStopOcarina stops it),
// 3 the player's looping sound, 4 the speech voice. Resource folders: "CommonSfx/", "UncommonSfx/",
// "Music/". A name without a clip plays silent. The back end is the engine's mixer (headless here).
//
// Bodies: effects/audio/sound_generator.cpp (plays, tables, pause), sound_generator_music.cpp
// (music and muffle), sound_generator_looping.cpp (the looping pool).
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/persistence_services.h"
#include "core/qm2.h"
#include "core/save_services.h"
#include "core/senses_services.h"
#include "effects/audio/looping_audio_logic.h"
#include "effects/audio/music_player_logic.h"
#include "effects/audio/sound_tables.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class SoundGenerator : public eng::Component, public ISaveSound, public ISfxService, public IPersistSound {
 public:
  static constexpr int kGlobalSources = 5;
  static constexpr int kPositionalSources = 30;
  static constexpr int kMusicPlayers = 4;
  using Clip = std::shared_ptr<eng::AudioClip>;

  // ---- state ----
  // The master effect volume, 0 to 1 (kept in core for the settings text).
  static inline float& ALL_SFX_VOL = GlobalVolumes::ALL_SFX_VOL;
  // The parent of the created source objects (the service's own object when the scene sets none).
  eng::Transform* soundsRoot = nullptr;
  std::vector<LoopingAudioLogic*> _looping_audio_sources;
  std::array<eng::AudioSource*, kGlobalSources> _global_audio_sources{};
  std::array<eng::AudioSource*, kPositionalSources> _audio_sources{};
  // The positional source the next positional play uses (0 to 29, never reset).
  int _audio_index = 0;
  // The number of sources in the looping pool (grows by one when all are taken).
  int _max_num_looping_audio = 5;
  std::array<Clip, sound_tables::kCommonSlots> _common_sfx{};
  // The resident uncommon effects by the caller's name (a name without a clip maps to none).
  std::map<std::string, Clip> _uncommon_sfx_audioclip_map;
  // The players of the current phrase and the idle or fading-out ones; empty slots hold none.
  std::array<MusicPlayerLogic*, kMusicPlayers> ACTIVE_MUSIC_PLAYERS{};
  std::array<MusicPlayerLogic*, kMusicPlayers> BENCHED_MUSIC_PLAYERS{};
  // The flag the common table was last loaded with.
  bool _qm2_sfx_in_memory = false;
  // Game time until which leaving the instrument does not lift the melody muffle.
  float _ocarina_silencer_timeout = 0;
  // The player's looping sound's relative volume, before ALL_SFX_VOL.
  float _vizu_looping_sfx_true_vol = 1.f;

  // Creation: registers as QM2::sound_g and makes the sources, the looping pool and the players.
  void Awake() override;
  std::string TypeName() const override { return "SoundGenerator"; }

  // ---- positional plays (return the source used, 0 to 29) ----
  // Common slot audio_clip_index at the position; pan_level is the spatial blend (0 heard the same
  // everywhere, 1 fully positional); initial_delay in seconds (0 none: a one-shot overlapping what
  // the source plays; else the source's own clip, started delayed). (ISfxService)
  int PlayCommonSfx(int audio_clip_index, eng::Vec3 transform_position, float max_vol, float pan_level,
                    float pitch_level, float initial_delay) override;
  // The same for the uncommon effect sfx_name (loaded on first use, kept even without a clip).
  int PlayUncommonSfx(const std::string& sfx_name, eng::Vec3 transform_position, float max_vol,
                      float pan_level, float pitch_level, float initial_delay);
  // Stops positional source audio_index (0 to 29).
  void StopSfx(int audio_index);

  // ---- global plays (src_index 0 to 4) ----
  // Sets the channel's pitch and volume (for all it still plays) and plays the slot once.
  // (ISaveSound and ISfxService)
  void PlayGlobalCommonSfx(int audio_clip_index, float volume, float pitch, int src_index) override;
  // The same for an uncommon effect; returns the clip's length in seconds (0 without a clip).
  // (ISaveSound)
  float PlayGlobalUncommonSfx(const std::string& sfx_name, float volume, float pitch, int src_index) override;
  // A speech syllable: common slot audio_clip_index on channel 4 at the master effect volume.
  void PlayGlobalVocalSfx(int audio_clip_index, float selected_pitch);
  void StopGlobalSfx(int src_index);
  bool GlobalAudioIsPlaying(int global_audio_index) const;

  // ---- the player's looping sound (channel 3) ----
  // Starts the slot looping at pitch 1 and relative volume vol (restarting with the new clip).
  void PlayVizuLoopingSfx(int audio_clip_index, float vol);
  void AdjustVizuLoopSfx(float new_vol);
  void SetPitchVizuLoopingSfx(float new_pitch);
  void StopVizuLoopingSfx();

  // ---- pause ----
  // Pauses (true) or resumes the looping pool, the positional sources and the player's loop;
  // channels 0, 1, 2, 4 and music go on.
  void PauseAllSounds(bool pause_it) override;

  // ---- tables and memory ----
  // Loads the common table; does nothing when it is loaded with the same flag, else releases all
  // and reloads. (ISaveSound)
  void LoadAllCommonSfx(bool load_qm2_sfx) override;
  // Puts "CommonSfx/" + sfx_name into the slot (the replaced clip is not released).
  void ReloadCommonSfx(int index_to_reload, const std::string& sfx_name);
  // The clip of a common slot (may be none).
  Clip GetCommonAudioClip(int sfx_id) const;
  // The uncommon clip, loaded on first use (may be none).
  Clip GetUncommonAudioClip(const std::string& sfx_name);
  // Makes a room's sounds resident: the comma-listed solos and the members of the comma-listed packs
  // plus "kindling" and "p_lizard"; unless add_only, every other uncommon effect is unloaded. An
  // unknown pack throws before anything changes.
  void ManageUncommonSfxMemory(const std::string& sound_packs_string, const std::string& solo_sfx_string,
                               bool add_only);
  // The member names of a pack (empty name: none); an unknown name throws std::invalid_argument
  // "UnloadUncommonSfx received unrecognized 'pack' get request. The pack name was : " + name.
  std::vector<std::string> _ExtractPackSoundNames(const std::string& sfx_pack_name) const;
  // Loads the name if absent (true) or unloads it if present (false).
  void _LoadOrUnloadUncommonSfxIntoMemory(const std::string& sfx_name, bool load_into_memory);
  // Developer aid: the resident names, "1. name\n" each.
  std::string DisplayUncommonSoundMemory() const;

  // ---- the looping pool ----
  // A free source, reset to its defaults; the owner's SetUp or Follow takes it and must come before
  // the next request. All taken: the pool grows by one.
  LoopingAudioHandle RequestLoopingAudioObj();
  // Hands back every source of the pool (room builds).
  void StopAllLoopingAudio();

  // ---- music ----
  // Plays a phrase list: "song,vol=v,rate=r,initial_trans=t;song2,..." (vol 1, rate 2 by default).
  // Benches every playing song; a song named again continues at its new goal. An unknown key throws
  // "Unrecognized parameter while parsing 'music' object. Offender: " + key; a song without a clip
  // ends the list quietly.
  void PlayMusic(const std::string& song_phrases);
  // Plays a song once at goal 1 and rate 1; returns its length in seconds. No clip throws
  // "Requested a song to play that doesn't exist! Offender: " + name.
  float PlayTransitionMusic(const std::string& trans_song_name);
  // New goal and rate of the active player holding the song (or of all with adjust_all_songs),
  // optionally restarting it. (IPersistSound)
  void AdjustMusicVolume(const std::string& music_name, float new_goal_volume, float vol_change_rate,
                         bool restart_song, bool adjust_all_songs) override;
  // Every active player re-fades to its target (after the master music volume changed).
  void BGM_Changed();
  // The instrument muffle on (multiplier vol_muff_val) or off.
  void Ocarina_MuffleToggle(bool ocarina_is_active, float vol_muff_val);
  // Muffles to 0.02 for a melody of secs_of_timeout seconds, lifting it afterwards.
  void Ocarina_MuffleTimeout(float secs_of_timeout);
  // Cuts a melody: stops channel 2, multiplier 1, no time-out. (IPersistSound)
  void ForceStopOcarina() override;
  // Throws "The first entry in a song phrase must be the song name! Offender: " + text when the
  // first piece holds "=".
  static void _FormatCheck(const std::string& song_phrases);

  // ---- music helpers ----
  MusicPlayerLogic* _RetrieveMusicPlayerByMusicName(
      const std::string& music_name,
      const std::array<MusicPlayerLogic*, kMusicPlayers>& array_to_retrieve_from) const;
  // The benched player at the lowest volume (lower slot on ties), taken off the bench; throws when
  // none is left.
  MusicPlayerLogic* _RetrieveMostSuitableMusicPlayerForNewSong();
  static void _InsertMusicPlayer(MusicPlayerLogic* music_player_to_insert,
                                 std::array<MusicPlayerLogic*, kMusicPlayers>& array_to_insert);
  static void _RemoveMusicPlayer(MusicPlayerLogic* music_player_to_insert,
                                 std::array<MusicPlayerLogic*, kMusicPlayers>& array_to_remove_from);
  void _TerminateOcarinaTimeout();

 private:
  eng::AudioSource* _Global(int src_index) const;
  eng::AudioSource* _Positional(int audio_index) const;
  int _PlayPositional(const Clip& clip, eng::Vec3 transform_position, float max_vol, float pan_level,
                      float pitch_level, float initial_delay);
  LoopingAudioLogic* _CreateLoopingSource(bool under_root);
  static eng::AudioMixer& _Mixer();
};
