#pragma once
// Headless audio: clips (name and length) listed in a manifest, sources that play them on a clock of
// real time, a listener, and a mixer that advances everything once a frame and keeps a record of
// what started playing. A sound device is a later back end behind the same objects.
//
// Clip manifest: data/engine/audio.json
//   {"clips": {"CommonSfx/q1_vizu_jump": 0.35, "Music/title_screen": 96.0, ...}}
// Resource paths as the game uses them ("CommonSfx/", "UncommonSfx/", "Music/" + name); the value
// is the clip's length in seconds. A path not in the manifest is a missing clip: loading it answers
// nullptr (logged once per path) and playing nothing is silent.
//
// Timing: the mixer's clock (dspTime) follows real time (Time::realtimeSinceStartup), so sounds
// run on through pauses, hit-stops and long frames. A source's playback advances by real time x its
// pitch (a pitch of 0 or less holds it).
#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class Engine;
class AudioMixer;

struct AudioClip {
  std::string name;     // the file name without its folder
  std::string path;     // resource path, e.g. "Music/title_screen"
  float length = 0;     // seconds
  bool loaded = false;  // false after release: playing it is silent
};

enum class AudioRolloffMode { Logarithmic, Linear };

// A sound of a source: the main clip or one of its overlapping one-shots.
struct AudioVoice {
  std::shared_ptr<AudioClip> clip;
  double time = 0;         // seconds into the clip
  float volume_scale = 1;  // one-shots: the scale given to PlayOneShot; the main clip: 1
};

class AudioSource : public Component {
 public:
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Changing the clip stops the main clip (one-shots play on).
  void SetClip(std::shared_ptr<AudioClip> c);
  float volume() const { return volume_; }
  void SetVolume(float v) { volume_ = mathf::Clamp01(v); }
  float pitch() const { return pitch_; }
  void SetPitch(float p) { pitch_ = p; }
  bool loop() const { return loop_; }
  void SetLoop(bool l) { loop_ = l; }
  bool mute() const { return mute_; }
  void SetMute(bool m) { mute_ = m; }
  // 0 = heard the same everywhere, 1 = fully positional.
  float spatialBlend() const { return spatial_blend_; }
  void SetSpatialBlend(float b) { spatial_blend_ = mathf::Clamp01(b); }
  float spread() const { return spread_; }
  void SetSpread(float degrees) { spread_ = mathf::Clamp(degrees, 0.f, 360.f); }
  AudioRolloffMode rolloffMode() const { return rolloff_; }
  void SetRolloffMode(AudioRolloffMode m) { rolloff_ = m; }
  float minDistance() const { return min_distance_; }
  void SetMinDistance(float d) { min_distance_ = std::max(0.f, d); }
  float maxDistance() const { return max_distance_; }
  void SetMaxDistance(float d) { max_distance_ = std::max(0.f, d); }

  // Starts the main clip from its beginning (or from a time set while stopped), replacing what the
  // main clip was doing. Ignored on a disabled source or inactive object, silent without a clip.
  void Play();
  // Starts the main clip after `delay` seconds of real time.
  void PlayDelayed(float delay);
  // Starts the main clip when the mixer's clock reaches `dsp_time` (at once if it has passed).
  void PlayScheduled(double dsp_time);
  // Plays a clip once on top of whatever the source plays; it follows the source's volume and
  // pitch as they change later. Overlapping one-shots each run to their end.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volume_scale = 1);
  // Stops the main clip, pending starts and every one-shot.
  void Stop();
  void Pause();
  void UnPause();

  // True while the main clip plays or waits for a delayed or scheduled start, or a one-shot plays;
  // false while paused.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // True while a delayed or scheduled start is pending.
  bool isWaiting() const { return main_ == Main::Waiting; }
  // Playback position of the main clip in seconds.
  float time() const { return static_cast<float>(main_voice_.time); }
  // Moves the main clip's playback position (clamped into the clip).
  void SetTime(float seconds);
  const std::vector<AudioVoice>& oneShots() const { return shots_; }
  // Volume heard at the listener now for a voice of the given scale: volume x scale, times the
  // distance rolloff blended in by the spatial blend; 0 when muted.
  float HeardVolume(float volume_scale = 1) const;

  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "AudioSource"; }

 private:
  friend class AudioMixer;
  enum class Main { Stopped, Waiting, Playing };
  void StartMain(double overshoot);
  // Advances by `dt` seconds of real time; `dsp_now` is the mixer's clock after the advance.
  void Advance(double dt, double dsp_now);
  AudioMixer& Mixer() const;

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1, pitch_ = 1;
  bool loop_ = false, mute_ = false;
  float spatial_blend_ = 0, spread_ = 0;
  AudioRolloffMode rolloff_ = AudioRolloffMode::Logarithmic;
  float min_distance_ = 1, max_distance_ = 500;

  Main main_ = Main::Stopped;
  AudioVoice main_voice_;
  bool scheduled_ = false;  // waiting for the clock (else for the delay)
  double delay_left_ = 0;
  double start_dsp_ = 0;
  double pending_start_time_ = -1;  // SetTime while stopped
  bool paused_ = false;
  std::vector<AudioVoice> shots_;
};

// Where sound is heard from: the position of the first listener enabled on an active object.
class AudioListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "AudioListener"; }
};

// One start of a sound, as the mixer recorded it.
struct AudioPlayRecord {
  double dsp_time = 0;         // mixer clock when it started
  std::string clip;            // resource path
  std::string source;          // name of the source's object
  uint64_t source_serial = 0;  // the source component's serial (tells sources of one name apart)
  Vec3 position;               // the source's world position
  float volume = 0;            // requested: the source's volume x the one-shot scale
  float source_volume = 0;     // the source's own volume
  float pitch = 1;
  float spatial_blend = 0;
  float heard_volume = 0;  // after distance rolloff at the listener
  bool one_shot = false;
  bool loop = false;
};

// The mixer (Engine::Service<AudioMixer>()): clip manifest and loading, the audio clock, source
// advancing (once a frame, at the start of the frame) and the play record.
class AudioMixer {
 public:
  explicit AudioMixer(Engine& e);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // The clip at a resource path, marked loaded; nullptr for a path the manifest lacks (logged once).
  std::shared_ptr<AudioClip> LoadClip(std::string_view path);
  // Releases a clip: it stays known but plays silent until loaded again.
  void ReleaseClip(const std::shared_ptr<AudioClip>& clip);
  void ReleaseClip(std::string_view path);
  bool HasClip(std::string_view path) const;  // listed in the manifest
  std::vector<std::string> LoadedClips() const;
  int loadCount() const { return load_count_; }
  int releaseCount() const { return release_count_; }
  // Reads a manifest text (adding to or replacing entries); bad data throws std::runtime_error.
  void LoadManifestJson(std::string_view text, std::string_view source = "audio manifest");

  // The audio clock in seconds.
  double dspTime() const { return dsp_time_; }
  AudioListener* listener() const;
  Vec3 listenerPosition() const;

  const std::deque<AudioPlayRecord>& record() const { return record_; }
  uint64_t playCount() const { return play_count_; }
  void ClearRecord() { record_.clear(); }
  // Sources that are enabled on active objects (the ones the mixer advances).
  const std::vector<AudioSource*>& sources() const { return sources_; }

  // One advance of the clock and every source by the real time since the last one (the engine's
  // frame-start hook runs it).
  void Tick();

 private:
  friend class AudioSource;
  friend class AudioListener;
  void AddSource(AudioSource* s);
  void RemoveSource(AudioSource* s);
  void Note(const AudioSource& s, const AudioVoice& v, bool one_shot);
  Engine& engine_;
  int hook_ = 0;
  double dsp_time_ = 0;
  double last_real_ = 0;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;  // enabled on active objects, in the order they came
  std::set<std::string> missing_logged_;
  std::set<std::string> loaded_paths_;
  std::deque<AudioPlayRecord> record_;
  uint64_t play_count_ = 0;
  int load_count_ = 0, release_count_ = 0;
};

}  // namespace eng
