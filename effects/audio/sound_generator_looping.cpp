// The sound service's pool of looping sources.
#include "effects/sound_generator.h"

// Hands out looping sources from a pool that grows when every source is occupied, and can release
// them all at once; sources added at run time are created outside the sound root.
LoopingAudioLogic* SoundGenerator::_CreateLoopingSource(bool under_root) {
  eng::Object* o = eng::engine().CreateObject("LoopAudioSRC_object", under_root ? soundsRoot : nullptr);
  o->AddComponent<eng::AudioSource>();
  return o->AddComponent<LoopingAudioLogic>();
}

LoopingAudioHandle SoundGenerator::RequestLoopingAudioObj() {
  LoopingAudioLogic* taken = nullptr;
  for (int i = 0; i < _max_num_looping_audio && !taken; ++i)
    if (!_looping_audio_sources[i]->occupied) taken = _looping_audio_sources[i];
  if (!taken) {
    // The count rises together with the push_back, because both loops index the vector by it.
    ++_max_num_looping_audio;
    taken = _CreateLoopingSource(false);  // not under the sound root
    _looping_audio_sources.push_back(taken);
  }
  taken->Reset();
  return {taken, taken->lease};
}

void SoundGenerator::StopAllLoopingAudio() {
  for (int i = 0; i < _max_num_looping_audio; ++i) _looping_audio_sources[i]->Release();
}
