#pragma once
// The audio service (its sources and clip tables are added with the audio-visual effects).
#include <set>
#include <string>
#include <vector>

#include "core/qm2.h"
#include "core/save_services.h"
#include "core/senses_services.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class SoundGenerator : public eng::Component, public ISaveSound, public ISfxService {
 public:
  // Registers as QM2::sound_g.
  void Awake() override { QM2::Register(this); }

  // ---- ISaveSound (playing is added with the audio service) ----
  // Loads the common sound-effect clips of one generation.
  void LoadAllCommonSfx(bool load_qm2_sfx) override { (void)load_qm2_sfx; }
  // Plays a common sound unpositioned on global source src_index (0 to 4).
  // (ISaveSound and ISfxService)
  void PlayGlobalCommonSfx(int audio_clip_index, float volume, float pitch, int src_index) override {
    _RecordPlay({true, true, audio_clip_index, {}, {}, volume, 0, pitch, 0, src_index});
  }
  // The same for a sound loaded by name.
  void PlayGlobalUncommonSfx(const std::string& sfx_name, float volume, float pitch, int src_index) override {
    _RecordPlay({false, true, -1, sfx_name, {}, volume, 0, pitch, 0, src_index});
  }

  // ---- rooms (the music players and sources are added with the audio service) ----
  // The song phrase asked for last (a room's music object, scripts).
  std::string current_music;
  // The uncommon sounds a room keeps: its packs (with "kindling" and "p_lizard", always kept) and
  // its single sounds.
  std::set<std::string> uncommon_sfx_packs;
  std::set<std::string> uncommon_sfx_solos;
  // The last common sound slot played and how many were played.
  int last_common_sfx = -1;
  int common_sfx_played = 0;

  // Benches the playing music and starts or resumes the songs of the phrase.
  void PlayMusic(const std::string& song_phrase) { current_music = song_phrase; }
  // The wanted set is the comma-listed solo sounds plus the comma-listed packs and "kindling" and
  // "p_lizard"; unless add_only, sounds outside it are released.
  void ManageUncommonSfxMemory(const std::string& sound_packs, const std::string& solo_sounds,
                               bool add_only) {
    if (!add_only) {
      uncommon_sfx_packs.clear();
      uncommon_sfx_solos.clear();
    }
    auto add = [](std::set<std::string>& to, const std::string& list) {
      size_t start = 0;
      while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!item.empty()) to.insert(item);
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
    };
    add(uncommon_sfx_packs, sound_packs);
    uncommon_sfx_packs.insert("kindling");
    uncommon_sfx_packs.insert("p_lizard");
    add(uncommon_sfx_solos, solo_sounds);
  }
  // Releases every looping sound source.
  void StopAllLoopingAudio() {}
  // Plays slot audio_clip_index of the common sound table at the position; returns the source used.
  // (ISfxService)
  int PlayCommonSfx(int audio_clip_index, eng::Vec3 transform_position, float max_vol, float pan_level,
                    float pitch_level, float initial_delay) override {
    (void)transform_position;
    (void)max_vol;
    (void)pan_level;
    (void)pitch_level;
    (void)initial_delay;
    last_common_sfx = audio_clip_index;
    _RecordPlay({true,
                 false,
                 audio_clip_index,
                 {},
                 transform_position,
                 max_vol,
                 pan_level,
                 pitch_level,
                 initial_delay,
                 -1});
    return common_sfx_played++;
  }
  // As PlayCommonSfx with a sound name (loaded from "UncommonSfx/" + name on first use).
  int PlayUncommonSfx(const std::string& sfx_name, eng::Vec3 transform_position, float max_vol,
                      float pan_level, float pitch_level, float initial_delay) {
    _RecordPlay(
        {false, false, -1, sfx_name, transform_position, max_vol, pan_level, pitch_level, initial_delay, -1});
    return uncommon_sfx_played++;
  }

  // ---- the player's looping sound (global source 3) ----
  // Plays a common sound slot looped on the player's loop source at pitch 1 (replacing its sound).
  void PlayVizuLoopingSfx(int audio_clip_index, float vol) {
    vizu_loop_clip = audio_clip_index;
    vizu_loop_volume = vol;
  }
  // Stops the player's looping sound.
  void StopVizuLoopingSfx() { vizu_loop_clip = -1; }
  int vizu_loop_clip = -1;  // the slot looping now, -1 none
  float vizu_loop_volume = 0;

  // ---- the instruments' muffle of the music ----
  // While an instrument is out the music is muffled; after a song it stays muffled until game time
  // `_ocarina_muffle_until`. `ocarina_muffle_rate` is the rate the last toggle asked the volume to
  // change at.
  bool ocarina_muffle_on = false;
  float ocarina_muffle_rate = 0;
  float _ocarina_muffle_until = -1.f;
  void Ocarina_MuffleToggle(bool ocarina_is_active, float vol_muff_val) {
    ocarina_muffle_on = ocarina_is_active;
    ocarina_muffle_rate = vol_muff_val;
  }
  // Keeps the music muffled for `seconds` of game time from now.
  void Ocarina_MuffleTimeout(float seconds) { _ocarina_muffle_until = eng::time().time + seconds; }
  // Whether the music is muffled now.
  bool OcarinaMuffled() const { return ocarina_muffle_on || eng::time().time < _ocarina_muffle_until; }

  // ---- what played (the mixer is headless: the overlay and tests read it) ----
  // One one-shot: common slot or uncommon name, positioned or on a global source.
  struct SfxPlay {
    bool common = true;
    bool global = false;
    int slot = -1;     // common sounds
    std::string name;  // uncommon sounds
    eng::Vec3 position{};
    float volume = 1, pan = 0, pitch = 1, delay = 0;
    int src_index = -1;  // global sounds
  };
  // The latest plays, oldest first (at most kSfxPlaysKept).
  static constexpr size_t kSfxPlaysKept = 256;
  std::vector<SfxPlay> sfx_plays;
  int uncommon_sfx_played = 0;

  // Pauses (or resumes) the looping sources, the positional sources and global source 3.
  void PauseAllSounds(bool pause_it) { sounds_paused = pause_it; }
  bool sounds_paused = false;
  // Re-enables the active music players so that they pick up the new music volume.
  void BGM_Changed() { ++bgm_changes; }
  int bgm_changes = 0;

 private:
  void _RecordPlay(SfxPlay play) {
    if (sfx_plays.size() >= kSfxPlaysKept) sfx_plays.erase(sfx_plays.begin());
    sfx_plays.push_back(std::move(play));
  }
};
