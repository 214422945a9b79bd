#pragma once
// What the sound service played, read back from the engine mixer's play record: each start of a
// clip on one of the service's sources, as the common slot or uncommon name asked for, where, at
// what volume, spatial blend and pitch, and on which global channel. A sound without a clip plays
// nothing and so is not in the record; a delayed sound appears when it starts.
#include <string>
#include <vector>

#include "core/qm2.h"
#include "effects/sound_generator.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"

namespace qmtest {

struct SfxPlay {
  bool common = true;
  bool global = false;
  int slot = -1;     // common sounds: the slot holding the clip
  std::string name;  // uncommon sounds
  eng::Vec3 position{};
  float volume = 1;  // the source's volume (the relative volume times the master effect volume)
  float pan = 0, pitch = 1;
  int src_index = -1;  // global sounds: the channel
};

// The plays recorded since the last ClearSfxPlays, oldest first. The list is rebuilt on each call;
// pointers into it hold until the next call.
inline const std::vector<SfxPlay>& SfxPlays() {
  static std::vector<SfxPlay> plays;
  plays.clear();
  SoundGenerator* sg = QM2::sound_g;
  if (!sg) return plays;
  const std::string common = "CommonSfx/", uncommon = "UncommonSfx/";
  for (const eng::AudioPlayRecord& r : eng::engine().Service<eng::AudioMixer>().record()) {
    SfxPlay p;
    if (r.clip.rfind(common, 0) == 0) {
      for (int i = 0; i < sound_tables::kCommonSlots && p.slot < 0; ++i)
        if (sg->_common_sfx[i] && sg->_common_sfx[i]->path == r.clip) p.slot = i;
      if (p.slot < 0) continue;
    } else if (r.clip.rfind(uncommon, 0) == 0) {
      p.common = false;
      p.name = r.clip.substr(uncommon.size());
    } else {
      continue;  // music
    }
    for (int i = 0; i < SoundGenerator::kGlobalSources; ++i)
      if (sg->_global_audio_sources[i]->serial() == r.source_serial) p.src_index = i;
    p.global = p.src_index >= 0;
    bool positional = p.global;
    for (eng::AudioSource* s : sg->_audio_sources) positional = positional || s->serial() == r.source_serial;
    if (!positional) continue;  // a looping source
    p.position = r.position;
    p.volume = r.source_volume;
    p.pan = r.spatial_blend;
    p.pitch = r.pitch;
    plays.push_back(std::move(p));
  }
  return plays;
}

inline void ClearSfxPlays() { eng::engine().Service<eng::AudioMixer>().ClearRecord(); }

// The slot of the last common play, -1 for none.
inline int LastCommonSfx() {
  const std::vector<SfxPlay>& plays = SfxPlays();
  for (auto it = plays.rbegin(); it != plays.rend(); ++it)
    if (it->common) return it->slot;
  return -1;
}

// The songs the active music players hold, in slot order.
inline std::vector<std::string> ActiveSongs() {
  std::vector<std::string> out;
  if (QM2::sound_g)
    for (MusicPlayerLogic* m : QM2::sound_g->ACTIVE_MUSIC_PLAYERS)
      if (m) out.push_back(m->music_name);
  return out;
}

// The common slot looping on the player's loop channel, -1 when it is silent.
inline int VizuLoopSlot() {
  SoundGenerator* sg = QM2::sound_g;
  if (!sg || !sg->_global_audio_sources[3]->isPlaying()) return -1;
  for (int i = 0; i < sound_tables::kCommonSlots; ++i)
    if (sg->_common_sfx[i] && sg->_common_sfx[i] == sg->_global_audio_sources[3]->clip()) return i;
  return -1;
}

}  // namespace qmtest
