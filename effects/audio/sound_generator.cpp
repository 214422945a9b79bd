// The sound service: creation, positional and global plays, the player's loop, pause, the common
// table and the uncommon effects.
#include "effects/sound_generator.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "core/settings_text.h"

namespace {
constexpr const char* kCommonFolder = "CommonSfx/";
constexpr const char* kUncommonFolder = "UncommonSfx/";

// Accepts 0 to count - 1: with count 10, both -1 and 10 throw "must be 0 to 9".
void CheckRange(int value, int count, const char* what) {
  if (value < 0 || value >= count)
    throw std::out_of_range(std::string(what) + " must be 0 to " + std::to_string(count - 1) +
                            ". Culprit: " + std::to_string(value));
}

std::vector<std::string> SplitComma(const std::string& text) { return qm::SplitText(text, ','); }

// Puts the source on a new object of its own under `parent`, so it can be moved without moving the
// others. Blend 0 serves the global channels and 1 the positional sources.
eng::AudioSource* MakeSource(eng::Transform* parent, const char* name, float spatial_blend) {
  eng::Object* o = eng::engine().CreateObject(name, parent);
  auto* src = o->AddComponent<eng::AudioSource>();
  src->SetRolloffMode(eng::AudioRolloffMode::Logarithmic);
  src->SetSpread(90);
  src->SetSpatialBlend(spatial_blend);
  src->SetMaxDistance(50);
  return src;
}
}  // namespace

eng::AudioMixer& SoundGenerator::_Mixer() { return eng::engine().Service<eng::AudioMixer>(); }

void SoundGenerator::Awake() {
  QM2::Register(this);
  // LoadAllCommonSfx takes an empty slot 0 to mean that the table is not loaded.
  _common_sfx.fill(nullptr);
  if (!soundsRoot) soundsRoot = &transform();
  for (int i = 0; i < kGlobalSources; ++i)
    _global_audio_sources[i] = MakeSource(soundsRoot, "GlobalAudioSRC_object", 0);
  // Channel 3 is kept for the player's looping sound and channel 4 is the one PlayGlobalVocalSfx
  // uses; both are addressed by these fixed numbers below.
  _global_audio_sources[3]->SetLoop(true);
  _global_audio_sources[4]->SetVolume(ALL_SFX_VOL);
  for (int i = 0; i < kPositionalSources; ++i)
    _audio_sources[i] = MakeSource(soundsRoot, "AudioSRC_object", 1);
  // The list must end up with _max_num_looping_audio entries, because PauseAllSounds indexes it up
  // to that count.
  _looping_audio_sources.clear();
  for (int i = 0; i < _max_num_looping_audio; ++i)
    _looping_audio_sources.push_back(_CreateLoopingSource(true));
  for (int i = 0; i < kMusicPlayers; ++i) {
    eng::Object* o = eng::engine().CreateObject("MusicPlayer", soundsRoot);
    // The source is added before the player, whose Awake looks for one on its object and adds its
    // own if it finds none.
    o->AddComponent<eng::AudioSource>()->SetVolume(0);
    // Players start benched, and the active slots are emptied below.
    BENCHED_MUSIC_PLAYERS[i] = o->AddComponent<MusicPlayerLogic>();
  }
  ACTIVE_MUSIC_PLAYERS.fill(nullptr);
  _uncommon_sfx_audioclip_map.clear();
  SetEnabled(false);  // no per-frame work
}

// The public calls that take a channel number go through here, so a bad number throws before the
// array is read.
eng::AudioSource* SoundGenerator::_Global(int src_index) const {
  CheckRange(src_index, kGlobalSources, "A global sound channel");
  return _global_audio_sources[src_index];
}

eng::AudioSource* SoundGenerator::_Positional(int audio_index) const {
  CheckRange(audio_index, kPositionalSources, "A positional sound source");
  return _audio_sources[audio_index];
}

// ---- positional plays ----

int SoundGenerator::_PlayPositional(const Clip& clip, eng::Vec3 transform_position, float max_vol,
                                    float pan_level, float pitch_level, float initial_delay) {
  // Sources are used in turn: after the last one the index wraps to 0. The number returned is the
  // one used by this play, for StopSfx, and it refers to this sound only until the turn comes
  // round to that source again.
  const int used = _audio_index;
  eng::AudioSource* src = _audio_sources[used];
  src->transform().SetPosition(transform_position);
  src->SetSpatialBlend(pan_level);
  src->SetPitch(pitch_level);
  const float v = ALL_SFX_VOL * max_vol;
  src->SetVolume(v);
  // PlayDelayed takes no clip, so a delayed sound is first set as the source's own clip. An
  // immediate one is passed straight to PlayOneShot.
  if (initial_delay != 0) {
    src->SetClip(clip);
    src->PlayDelayed(initial_delay);
  } else {
    src->PlayOneShot(clip, v);
  }
  _audio_index = (_audio_index + 1) % kPositionalSources;
  return used;
}

int SoundGenerator::PlayCommonSfx(int audio_clip_index, eng::Vec3 transform_position, float max_vol,
                                  float pan_level, float pitch_level, float initial_delay) {
  // A bad slot throws before a source is taken, so the turn does not move on.
  CheckRange(audio_clip_index, sound_tables::kCommonSlots, "A common sound slot");
  return _PlayPositional(_common_sfx[audio_clip_index], transform_position, max_vol, pan_level, pitch_level,
                         initial_delay);
}

int SoundGenerator::PlayUncommonSfx(const std::string& sfx_name, eng::Vec3 transform_position, float max_vol,
                                    float pan_level, float pitch_level, float initial_delay) {
  // The clip is fetched first, and loaded if this is its first use; if that throws, no source has
  // been touched.
  Clip clip = GetUncommonAudioClip(sfx_name);
  return _PlayPositional(clip, transform_position, max_vol, pan_level, pitch_level, initial_delay);
}

// Stops whatever the source is playing now, which may be a later sound if the turn has come round
// since.
void SoundGenerator::StopSfx(int audio_index) { _Positional(audio_index)->Stop(); }

// ---- global plays ----

void SoundGenerator::PlayGlobalCommonSfx(int audio_clip_index, float volume, float pitch, int src_index) {
  CheckRange(audio_clip_index, sound_tables::kCommonSlots, "A common sound slot");
  eng::AudioSource* src = _Global(src_index);
  src->SetPitch(pitch);
  const float v = ALL_SFX_VOL * volume;
  src->SetVolume(v);
  src->PlayOneShot(_common_sfx[audio_clip_index], v);
}

float SoundGenerator::PlayGlobalUncommonSfx(const std::string& sfx_name, float volume, float pitch,
                                            int src_index) {
  // The channel is checked before the clip is fetched, so a bad channel number loads nothing.
  eng::AudioSource* src = _Global(src_index);
  Clip clip = GetUncommonAudioClip(sfx_name);
  src->SetPitch(pitch);
  const float v = ALL_SFX_VOL * volume;
  src->SetVolume(v);
  src->PlayOneShot(clip, v);
  // The length is the clip's own and takes no account of pitch: a clip of length 2 played at pitch
  // 2 still returns 2. Without a clip the result is 0.
  return clip ? clip->length : 0.f;
}

void SoundGenerator::PlayGlobalVocalSfx(int audio_clip_index, float selected_pitch) {
  CheckRange(audio_clip_index, sound_tables::kCommonSlots, "A common sound slot");
  eng::AudioSource* src = _global_audio_sources[4];
  src->SetPitch(selected_pitch);
  // There is no volume argument, so these sounds play at the master effect volume.
  src->SetVolume(ALL_SFX_VOL);
  src->PlayOneShot(_common_sfx[audio_clip_index], ALL_SFX_VOL);
}

void SoundGenerator::StopGlobalSfx(int src_index) { _Global(src_index)->Stop(); }

bool SoundGenerator::GlobalAudioIsPlaying(int global_audio_index) const {
  return _Global(global_audio_index)->isPlaying();
}

// ---- the player's looping sound ----

void SoundGenerator::PlayVizuLoopingSfx(int audio_clip_index, float vol) {
  CheckRange(audio_clip_index, sound_tables::kCommonSlots, "A common sound slot");
  eng::AudioSource* src = _global_audio_sources[3];
  // The channel keeps its settings between sounds, so a pitch left by SetPitchVizuLoopingSfx is
  // put back to 1.
  src->SetPitch(1);
  src->SetClip(_common_sfx[audio_clip_index]);
  src->Play();
  // The volume is remembered without the master volume, so that PauseAllSounds can scale it afresh
  // on resume.
  _vizu_looping_sfx_true_vol = vol;
  src->SetVolume(ALL_SFX_VOL * vol);
}

void SoundGenerator::AdjustVizuLoopSfx(float new_vol) {
  // The remembered volume has to change along with the source, or the next resume would bring the
  // old one back.
  _vizu_looping_sfx_true_vol = new_vol;
  _global_audio_sources[3]->SetVolume(ALL_SFX_VOL * new_vol);
}

void SoundGenerator::SetPitchVizuLoopingSfx(float new_pitch) {
  _global_audio_sources[3]->SetPitch(new_pitch);
}

void SoundGenerator::StopVizuLoopingSfx() { _global_audio_sources[3]->Stop(); }

// ---- pause ----

void SoundGenerator::PauseAllSounds(bool pause_it) {
  if (pause_it) {
    // The whole pool is paused, taken or free. Global channels other than 3 and the music players
    // are not touched here, so they are not held up by this call.
    for (int i = 0; i < _max_num_looping_audio; ++i) _looping_audio_sources[i]->_audio_src->Pause();
    for (eng::AudioSource* s : _audio_sources) s->Pause();
    _global_audio_sources[3]->Pause();
    return;
  }
  // This goes through the component and not its source, so that the volume follows a master volume
  // changed during the pause.
  for (int i = 0; i < _max_num_looping_audio; ++i) _looping_audio_sources[i]->UnPause();
  for (eng::AudioSource* s : _audio_sources) s->UnPause();
  // The volume is set before the sound resumes, so it comes back at the present master volume: 0.5
  // remembered with a master of 0.6 gives 0.3.
  _global_audio_sources[3]->SetVolume(_vizu_looping_sfx_true_vol * ALL_SFX_VOL);
  _global_audio_sources[3]->UnPause();
}

// ---- the common table ----

void SoundGenerator::LoadAllCommonSfx(bool load_qm2_sfx) {
  // Slot 0 stands for the whole table. Asking again with the same flag does nothing, while a
  // different flag releases the clips and loads the table again.
  if (_common_sfx[0] && _qm2_sfx_in_memory == load_qm2_sfx) return;
  eng::AudioMixer& mixer = _Mixer();
  if (_common_sfx[0]) {
    // Clearing the slots as well as releasing them matters because the loop below skips slots
    // without a name, which would otherwise keep a released clip.
    for (Clip& c : _common_sfx) {
      mixer.ReleaseClip(c);
      c = nullptr;
    }
  }
  _qm2_sfx_in_memory = load_qm2_sfx;
  for (int i = 0; i < sound_tables::kCommonSlots; ++i) {
    std::string_view name = sound_tables::kCommonSfxNames[i];
    // A slot without a name stays null, so callers of GetCommonAudioClip can receive a null clip
    // for a number that is in range.
    if (!name.empty()) _common_sfx[i] = mixer.LoadClip(std::string(kCommonFolder) + std::string(name));
  }
}

void SoundGenerator::ReloadCommonSfx(int index_to_reload, const std::string& sfx_name) {
  CheckRange(index_to_reload, sound_tables::kCommonSlots, "A common sound slot");
  // The replacement lasts until LoadAllCommonSfx next reloads the table, which fills the slot from
  // the name list again.
  _common_sfx[index_to_reload] = _Mixer().LoadClip(kCommonFolder + sfx_name);
}

SoundGenerator::Clip SoundGenerator::GetCommonAudioClip(int sfx_id) const {
  CheckRange(sfx_id, sound_tables::kCommonSlots, "A common sound slot");
  return _common_sfx[sfx_id];
}

// ---- the uncommon effects ----

SoundGenerator::Clip SoundGenerator::GetUncommonAudioClip(const std::string& sfx_name) {
  auto it = _uncommon_sfx_audioclip_map.find(sfx_name);
  // The first request for a name loads the clip and keeps it in the map; later ones get the same
  // clip until ManageUncommonSfxMemory drops it. If loading throws, nothing is added to the map.
  if (it == _uncommon_sfx_audioclip_map.end())
    it = _uncommon_sfx_audioclip_map.emplace(sfx_name, _Mixer().LoadClip(kUncommonFolder + sfx_name)).first;
  return it->second;
}

// Loading a name that is present and unloading one that is absent both do nothing.
void SoundGenerator::_LoadOrUnloadUncommonSfxIntoMemory(const std::string& sfx_name, bool load_into_memory) {
  auto it = _uncommon_sfx_audioclip_map.find(sfx_name);
  if (load_into_memory) {
    if (it == _uncommon_sfx_audioclip_map.end()) GetUncommonAudioClip(sfx_name);
  } else if (it != _uncommon_sfx_audioclip_map.end()) {
    // The clip is released before the erase, which destroys the entry that `it` points to.
    _Mixer().ReleaseClip(it->second);
    _uncommon_sfx_audioclip_map.erase(it);
  }
}

std::vector<std::string> SoundGenerator::_ExtractPackSoundNames(const std::string& sfx_pack_name) const {
  // SplitText keeps empty pieces, so a doubled comma in a pack list arrives here as an empty name
  // and adds nothing instead of throwing.
  if (sfx_pack_name.empty()) return {};
  const sound_tables::SoundPack* pack = sound_tables::FindSoundPack(sfx_pack_name);
  if (!pack)
    throw std::invalid_argument(
        "UnloadUncommonSfx received unrecognized 'pack' get request. The pack name was : " + sfx_pack_name);
  return {pack->names.begin(), pack->names.end()};
}

void SoundGenerator::ManageUncommonSfxMemory(const std::string& sound_packs_string,
                                             const std::string& solo_sfx_string, bool add_only) {
  // A set, so a sound named by several packs or also listed on its own is handled once.
  std::set<std::string> wanted;
  // The test is needed because splitting an empty text gives one empty piece, which would become a
  // wanted name.
  if (!solo_sfx_string.empty())
    for (std::string& s : SplitComma(solo_sfx_string)) wanted.insert(std::move(s));
  // These two packs are added to every request, so a full clean-up keeps them even when both texts
  // are empty.
  const std::string packs = sound_packs_string.empty() ? std::string("kindling,p_lizard")
                                                       : sound_packs_string + ",kindling,p_lizard";
  // Every pack is looked up before anything changes.
  for (const std::string& pack : SplitComma(packs))
    for (std::string& n : _ExtractPackSoundNames(pack)) wanted.insert(std::move(n));
  // With a and b loaded and b and c wanted, a is dropped, b stays untouched and c is loaded below.
  // With add_only, a stays too. Dropping comes first, so unwanted clips are gone before new ones
  // load.
  if (!add_only) {
    // The names are copied because unloading erases from the map, which would invalidate the
    // iterator of a loop running over it.
    std::vector<std::string> keys;
    keys.reserve(_uncommon_sfx_audioclip_map.size());
    for (const auto& [name, clip] : _uncommon_sfx_audioclip_map) keys.push_back(name);
    for (const std::string& name : keys)
      if (!wanted.count(name)) _LoadOrUnloadUncommonSfxIntoMemory(name, false);
  }
  for (const std::string& name : wanted)
    if (!_uncommon_sfx_audioclip_map.count(name)) _LoadOrUnloadUncommonSfxIntoMemory(name, true);
}

std::string SoundGenerator::DisplayUncommonSoundMemory() const {
  std::string listing;
  int i = 0;
  // Numbers start at 1, one name to a line; with nothing loaded the listing is empty.
  for (const auto& [name, clip] : _uncommon_sfx_audioclip_map)
    listing += std::to_string(++i) + ". " + name + "\n";
  return listing;
}
