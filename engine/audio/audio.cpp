/*
 * Simulates playback by keeping time for clips; no sound data is handled here. At each frame start
 * the mixer's Tick measures the real time passed and gives it to the sources' Advance, which
 * starts waiting clips, loops or ends the main clip and drops finished one-shots. Sources and
 * listeners join the mixer's lists when enabled and leave them when disabled. Clips are shared
 * objects in the engine's resources, with lengths taken from a JSON manifest, and a source plays
 * one only while its loaded flag is set, which LoadClip does. Every start is logged through Note.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/engine.h"

namespace eng {

namespace {
// Only this many of the latest plays are kept; play_count_ goes on counting beyond it.
constexpr size_t kRecordCapacity = 10000;

std::string FileName(std::string_view path) {
  size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
}  // namespace

// ---- AudioSource ----

AudioMixer& AudioSource::Mixer() const { return Engine::Get().Service<AudioMixer>(); }

// Setting the same clip again leaves it playing. A different one stops the main voice and drops a
// remembered start time, but one-shots play on.
void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
  if (c == clip_) return;
  clip_ = std::move(c);
  main_ = Main::Stopped;
  main_voice_ = AudioVoice{};
  pending_start_time_ = -1;
}

// Common start for immediate, delayed and scheduled plays. The play is noted before the end check,
// so even a clip of length 0 leaves a record. The overshoot is how many seconds ago the start was
// due.
void AudioSource::StartMain(double overshoot) {
  main_ = Main::Playing;
  main_voice_.clip = clip_;
  main_voice_.volume_scale = 1;
  main_voice_.time = pending_start_time_ >= 0 ? pending_start_time_ : 0.0;
  pending_start_time_ = -1;
  Mixer().Note(*this, main_voice_, false);
  // A start that fell inside the last advance has already played for the rest of it.
  if (overshoot > 0) main_voice_.time += overshoot * std::max(0.f, pitch_);
  // The overshoot or a remembered start time can already lie at or past the end. A clip that does
  // not loop then stops at once, and a looping one wraps round.
  if (clip_ && !loop_ && main_voice_.time >= clip_->length) {
    main_ = Main::Stopped;
    main_voice_.time = 0;
  } else if (clip_ && loop_ && clip_->length > 0) {
    main_voice_.time = std::fmod(main_voice_.time, static_cast<double>(clip_->length));
  }
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;
  paused_ = false;
  // Without a loaded clip the call still ends whatever the main voice was playing.
  if (!clip_ || !clip_->loaded) {
    main_ = Main::Stopped;
    main_voice_ = AudioVoice{};
    return;
  }
  StartMain(0);
}

void AudioSource::PlayDelayed(float delay) {
  if (!isActiveAndEnabled()) return;
  if (delay <= 0) {
    Play();
    return;
  }
  paused_ = false;
  if (!clip_ || !clip_->loaded) {
    main_ = Main::Stopped;
    return;
  }
  // Waiting replaces the main voice, so a clip that is playing is cut now and not when the delay
  // ends.
  main_ = Main::Waiting;
  scheduled_ = false;
  delay_left_ = delay;
  main_voice_ = AudioVoice{};
}

void AudioSource::PlayScheduled(double dsp_time) {
  if (!isActiveAndEnabled()) return;
  paused_ = false;
  if (!clip_ || !clip_->loaded) {
    main_ = Main::Stopped;
    return;
  }
  double now = Mixer().dspTime();
  // A time already past starts the clip from its beginning, without skipping the part that was
  // missed.
  if (dsp_time <= now) {
    StartMain(0);
    return;
  }
  main_ = Main::Waiting;
  scheduled_ = true;
  start_dsp_ = dsp_time;
  main_voice_ = AudioVoice{};
}

// Independent of the source's own clip, so one-shots overlap it and each other. Unlike Play this
// does not lift a pause: a shot added to a paused source waits for UnPause.
void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volume_scale) {
  if (!isActiveAndEnabled() || !clip || !clip->loaded) return;
  AudioVoice v;
  v.clip = std::move(clip);
  v.volume_scale = volume_scale;
  Mixer().Note(*this, v, true);
  if (v.clip->length > 0) shots_.push_back(std::move(v));
}

void AudioSource::Stop() {
  main_ = Main::Stopped;
  main_voice_ = AudioVoice{};
  shots_.clear();
  paused_ = false;
  pending_start_time_ = -1;
}

void AudioSource::Pause() { paused_ = true; }

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const {
  if (paused_) return false;
  // A delayed or scheduled start counts as playing while it still waits.
  return main_ != Main::Stopped || !shots_.empty();
}

void AudioSource::SetTime(float seconds) {
  double len = clip_ ? clip_->length : 0.0;
  // Limited to the clip, and to 0 without one. SetTime(5) on a stopped clip of 3 seconds remembers
  // 3, so a next start without looping ends immediately.
  double t = std::clamp(static_cast<double>(seconds), 0.0, std::max(0.0, len));
  if (main_ == Main::Playing) {
    main_voice_.time = t;
  } else {
    pending_start_time_ = t;
  }
}

float AudioSource::HeardVolume(float volume_scale) const {
  if (mute_) return 0;
  float v = volume_ * volume_scale;
  if (spatial_blend_ <= 0 || !Engine::Exists()) return v;
  float d = Vec3::Distance(transform().position(), Mixer().listenerPosition());
  float att;
  if (rolloff_ == AudioRolloffMode::Linear) {
    float span = max_distance_ - min_distance_;
    // With minimum 1 and maximum 11, a distance of 6 gives 0.5. When the range is empty the fade
    // becomes a hard edge at the minimum distance.
    att = span <= 0 ? (d <= min_distance_ ? 1.f : 0.f) : mathf::Clamp01(1.f - (d - min_distance_) / span);
  } else {
    // Full volume up to the minimum distance, and no further drop beyond the maximum. With 1 and
    // 10, a distance of 4 gives 0.25 and 50 gives 0.1.
    float dd = std::min(std::max(d, min_distance_), std::max(min_distance_, max_distance_));
    att = dd <= 0 ? 1.f : std::min(1.f, min_distance_ / dd);
  }
  // The blend mixes the plain and the attenuated volume: attenuation 0.5 at blend 0.5 gives 0.75
  // of v.
  return v * mathf::LerpUnclamped(1.f, att, spatial_blend_);
}

void AudioSource::OnEnable() { Mixer().AddSource(this); }

void AudioSource::OnDisable() {
  // Disabling discards the main clip and the one-shots, so enabling the source again does not
  // resume them.
  Stop();
  if (Engine::Exists()) Mixer().RemoveSource(this);
}

void AudioSource::Advance(double dt, double dsp_now) {
  // A pause also freezes the countdown of a delayed start.
  if (paused_ || dt < 0) return;
  double rate = std::max(0.f, pitch_);
  // Main clip.
  if (main_ == Main::Waiting) {
    double overshoot = -1;
    if (scheduled_) {
      // The mixer's clock runs on during a pause, so a scheduled start that fell inside it begins
      // on resume, already that far into the clip.
      if (dsp_now >= start_dsp_) overshoot = dsp_now - start_dsp_;
    } else {
      delay_left_ -= dt;
      // With 0.1 seconds left and a step of 0.25 the overshoot is 0.15.
      if (delay_left_ <= 0) overshoot = -delay_left_;
    }
    if (overshoot >= 0) {
      // The clip may have been released while the start was waiting.
      if (!clip_ || !clip_->loaded) {
        main_ = Main::Stopped;
      } else {
        StartMain(overshoot);
      }
    }
  } else if (main_ == Main::Playing) {
    const auto& c = main_voice_.clip;
    if (!c || !c->loaded) {
      main_ = Main::Stopped;
      main_voice_ = AudioVoice{};
    } else {
      main_voice_.time += dt * rate;
      if (main_voice_.time >= c->length) {
        if (loop_ && c->length > 0) {
          // Keeps the remainder so loops do not drift: in a clip of 2 seconds, 1.9 plus 0.3
          // continues at 0.2.
          main_voice_.time = std::fmod(main_voice_.time, static_cast<double>(c->length));
        } else {
          main_ = Main::Stopped;
          main_voice_ = AudioVoice{};
        }
      }
    }
  }
  // One-shots.
  for (AudioVoice& v : shots_) v.time += dt * rate;
  shots_.erase(
      std::remove_if(shots_.begin(), shots_.end(),
                     [](const AudioVoice& v) { return !v.clip->loaded || v.time >= v.clip->length; }),
      shots_.end());
}

// ---- AudioMixer ----

AudioMixer::AudioMixer(Engine& e) : engine_(e) {
  last_real_ = engine_.time().realtimeSinceStartup;
  dsp_time_ = last_real_;
  // A missing manifest only logs a warning, while a malformed one makes the constructor throw.
  if (auto text = engine_.resources().LoadText("engine/audio.json")) {
    LoadManifestJson(*text, "engine/audio.json");
  } else {
    Log::Warning("no audio manifest at engine/audio.json: every clip is missing", "AudioMixer");
  }
  hook_ = engine_.AddHook(Phase::FrameStart, [this] { Tick(); });
}

// The hook holds a bare pointer to the mixer, so it must not outlive it.
AudioMixer::~AudioMixer() { engine_.RemoveHook(hook_); }

void AudioMixer::LoadManifestJson(std::string_view text, std::string_view source) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const std::exception& ex) {
    throw std::runtime_error(std::string(source) + " is not valid JSON: " + ex.what());
  }
  if (!j.is_object() || !j.contains("clips") || !j["clips"].is_object())
    throw std::runtime_error(std::string(source) + ": the manifest needs a 'clips' object of path: length");
  for (auto& [path, len] : j["clips"].items()) {
    // Entries are stored one by one, so those before a bad one stay registered when this throws.
    if (path.empty() || !len.is_number() || len.get<double>() < 0)
      throw std::runtime_error(std::string(source) +
                               ": a clip needs a path and a length of 0 or more seconds. Culprit: " + path);
    auto existing = engine_.resources().Get<AudioClip>(path);
    if (existing) {
      // Updated in place, so sources already holding the clip see the new length and its loaded
      // flag is kept.
      existing->length = len.get<float>();
      continue;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    clip->name = FileName(path);
    clip->length = len.get<float>();
    engine_.resources().Put<AudioClip>(path, clip);
  }
}

std::shared_ptr<AudioClip> AudioMixer::LoadClip(std::string_view path) {
  std::string p(path);
  auto clip = engine_.resources().Get<AudioClip>(p);
  if (!clip) {
    // Warns once per path, however often the clip is asked for.
    if (missing_logged_.insert(p).second) Log::Warning("audio clip not found: " + p, "AudioMixer");
    return nullptr;
  }
  if (!clip->loaded) {
    clip->loaded = true;
    ++load_count_;
    loaded_paths_.insert(p);
  }
  return clip;
}

void AudioMixer::ReleaseClip(const std::shared_ptr<AudioClip>& clip) {
  if (!clip || !clip->loaded) return;
  // The flag is shared by all holders of the clip. Sources playing it drop it at their next
  // unpaused Advance.
  clip->loaded = false;
  ++release_count_;
}

void AudioMixer::ReleaseClip(std::string_view path) {
  ReleaseClip(engine_.resources().Get<AudioClip>(std::string(path)));
}

bool AudioMixer::HasClip(std::string_view path) const {
  return engine_.resources().Get<AudioClip>(std::string(path)) != nullptr;
}

std::vector<std::string> AudioMixer::LoadedClips() const {
  std::vector<std::string> out;
  for (const std::string& p : loaded_paths_) {
    auto c = engine_.resources().Get<AudioClip>(p);
    // Paths stay in the set after a release, so the flag decides.
    if (c && c->loaded) out.push_back(p);
  }
  return out;
}

// The listener that has been enabled longest counts; the next takes over when it leaves.
AudioListener* AudioMixer::listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }

void AudioListener::OnEnable() {
  auto& list = Engine::Get().Service<AudioMixer>().listeners_;
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void AudioListener::OnDisable() {
  if (!Engine::Exists()) return;
  auto& list = Engine::Get().Service<AudioMixer>().listeners_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Vec3 AudioMixer::listenerPosition() const {
  AudioListener* l = listener();
  return l ? l->transform().position() : Vec3{};
}

void AudioMixer::AddSource(AudioSource* s) {
  // A source listed twice would be advanced twice per tick and play at double speed.
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioMixer::RemoveSource(AudioSource* s) {
  auto it = std::find(sources_.begin(), sources_.end(), s);
  if (it != sources_.end()) sources_.erase(it);
}

void AudioMixer::Note(const AudioSource& s, const AudioVoice& v, bool one_shot) {
  AudioPlayRecord r;
  r.dsp_time = dsp_time_;
  r.clip = v.clip ? v.clip->path : std::string();
  r.source = s.object() ? s.object()->name() : std::string();
  r.position = s.transform().position();
  r.source_serial = s.serial();
  // Leaves out muting and distance, which only heard_volume takes into account.
  r.volume = s.volume() * v.volume_scale;
  r.source_volume = s.volume();
  r.pitch = s.pitch();
  r.spatial_blend = s.spatialBlend();
  r.heard_volume = s.HeardVolume(v.volume_scale);
  r.one_shot = one_shot;
  r.loop = !one_shot && s.loop();
  record_.push_back(std::move(r));
  if (record_.size() > kRecordCapacity) record_.pop_front();
  ++play_count_;
}

void AudioMixer::Tick() {
  double now = engine_.time().realtimeSinceStartup;
  double dt = std::max(0.0, now - last_real_);
  last_real_ = now;
  dsp_time_ += dt;
  // Works on a copy, so a change to the list during the loop cannot invalidate the iteration.
  std::vector<AudioSource*> list = sources_;
  for (AudioSource* s : list) {
    if (s->destroyed()) continue;
    s->Advance(dt, dsp_time_);
  }
}

}  // namespace eng
