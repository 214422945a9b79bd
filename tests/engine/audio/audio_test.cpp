/*
 * Plays clips on audio sources in a headless engine and checks playback positions, heard volumes
 * and the mixer's record of starts. Time moves only when a test runs frames, so each expected
 * position is the sum of frame lengths times the pitch. A start enters the record when the sound
 * begins, not when it is asked for, which lets the tests tell waiting sounds from started ones.
 * Clips come from the mixer, and sources only refer to them, so releasing a clip affects a source
 * that holds it.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace eng {
namespace {

class AudioTest : public qmtest::EngineTest {
 protected:
  AudioSource* Source(const char* name, Vec3 pos = {}) {
    Object* o = E().CreateObject(name);
    o->transform().SetPosition(pos);
    return o->AddComponent<AudioSource>();
  }
  AudioMixer& Mixer() { return E().Service<AudioMixer>(); }
  // Only warnings whose message contains the text are counted; log entries of other kinds are
  // passed over.
  int WarningsContaining(const std::string& text) {
    int n = 0;
    for (auto& e : Log::Recent())
      if (e.kind == LogKind::Warning && e.message.find(text) != std::string::npos) ++n;
    return n;
  }
};

TEST_F(AudioTest, OneShotsOverlapAndFollowTheSourcesPitchAndVolume) {
  auto jump = Mixer().LoadClip("CommonSfx/q1_vizu_jump");  // 0.6 s
  ASSERT_NE(jump, nullptr);
  EXPECT_EQ(jump->name, "q1_vizu_jump");
  EXPECT_FLOAT_EQ(jump->length, 0.6f);
  AudioSource* src = Source("GlobalAudioSRC_object");
  const float dt = 0.04f;

  src->PlayOneShot(jump, 0.5f);
  Frames(5, dt);  // first shot at 0.2
  src->PlayOneShot(jump, 1.0f);
  Frames(2, dt);  // 0.28 and 0.08
  ASSERT_EQ(src->oneShots().size(), 2u);
  EXPECT_NEAR(src->oneShots()[0].time, 0.28, 1e-4);
  EXPECT_NEAR(src->oneShots()[1].time, 0.08, 1e-4);
  EXPECT_TRUE(src->isPlaying());

  // A later pitch and volume apply to both sounds still playing.
  src->SetPitch(1.5f);  // 0.06 of clip per frame from now on
  src->SetVolume(0.4f);
  // The heard volume is the source's present volume times the scale given to the one-shot: 0.4 x
  // 0.5 = 0.2 for the first and 0.4 x 1.0 = 0.4 for the second.
  EXPECT_FLOAT_EQ(src->HeardVolume(src->oneShots()[0].volume_scale), 0.2f);
  EXPECT_FLOAT_EQ(src->HeardVolume(src->oneShots()[1].volume_scale), 0.4f);
  Frames(5, dt);  // 0.58 and 0.38
  EXPECT_EQ(src->oneShots().size(), 2u);
  // The first shot moves from 0.58 to 0.64, past the clip's 0.6 s, and is removed, so the second
  // shot becomes index 0 at 0.44.
  Frames(1, dt);  // the first ends (at pitch 1 it would still have 0.08 to go)
  ASSERT_EQ(src->oneShots().size(), 1u);
  EXPECT_NEAR(src->oneShots()[0].time, 0.44, 1e-4);
  Frames(2, dt);
  EXPECT_EQ(src->oneShots().size(), 1u);
  // The remaining shot stood at 0.56 and now passes 0.6 as well.
  Frames(1, dt);
  EXPECT_TRUE(src->oneShots().empty());
  EXPECT_FALSE(src->isPlaying());

  // The record keeps each start with its requested volume and pitch.
  ASSERT_EQ(Mixer().record().size(), 2u);
  const AudioPlayRecord& first = Mixer().record()[0];
  EXPECT_EQ(first.clip, "CommonSfx/q1_vizu_jump");
  EXPECT_EQ(first.source, "GlobalAudioSRC_object");
  EXPECT_TRUE(first.one_shot);
  // The entry is fixed at the start: it still shows volume 0.5 and pitch 1, although the source
  // was later set to 0.4 and 1.5.
  EXPECT_FLOAT_EQ(first.volume, 0.5f);
  EXPECT_FLOAT_EQ(first.pitch, 1.f);
  EXPECT_NEAR(Mixer().record()[1].dsp_time - first.dsp_time, 5 * dt, 1e-5);
}

TEST_F(AudioTest, DelayedAndScheduledStartsRunOnRealTime) {
  auto song = Mixer().LoadClip("Music/title_screen");
  auto jump = Mixer().LoadClip("CommonSfx/q1_vizu_jump");
  AudioSource* music = Source("MusicPlayer");
  music->SetClip(song);
  music->SetLoop(true);
  AudioSource* sfx = Source("AudioSRC_object", {3, 4, 0});
  sfx->SetClip(jump);
  E().time().timeScale = 0;  // paused game: the audio clock runs on

  Frames(1, 0.1f);
  // The start is an absolute time on the audio clock, unlike the delay below, which counts from
  // the call. The extra 0.05 s puts it inside a frame instead of on a frame edge.
  double start = Mixer().dspTime() + 1.05;
  music->PlayScheduled(start);
  sfx->PlayDelayed(0.25f);
  EXPECT_TRUE(music->isPlaying());  // waiting counts as playing
  EXPECT_TRUE(music->isWaiting());
  EXPECT_FLOAT_EQ(music->time(), 0.f);
  Frames(2, 0.1f);
  EXPECT_TRUE(sfx->isWaiting());
  Frames(1, 0.1f);  // 0.3 s: the delayed start fell 0.05 s into this frame
  EXPECT_FALSE(sfx->isWaiting());
  EXPECT_NEAR(sfx->time(), 0.05f, 1e-4);
  Frames(7, 0.1f);  // 1.0 s
  EXPECT_TRUE(music->isWaiting());
  // Only the effect has begun; the scheduled music has no entry while it waits.
  EXPECT_EQ(Mixer().record().size(), 1u);
  Frames(1, 0.1f);  // 1.1 s
  EXPECT_FALSE(music->isWaiting());
  EXPECT_NEAR(music->time(), 0.05f, 1e-4);
  ASSERT_EQ(Mixer().record().size(), 2u);
  // Entries stand in the order the sounds began, so the music comes second although it was
  // scheduled first.
  const AudioPlayRecord& r = Mixer().record()[1];
  EXPECT_EQ(r.clip, "Music/title_screen");
  EXPECT_TRUE(r.loop);
  EXPECT_FALSE(r.one_shot);
  EXPECT_EQ(Mixer().record()[0].position, (Vec3{3, 4, 0}));

  // Long frames are not cut short for audio: real time counts in full.
  Frames(1, 2.0f);
  // The whole 2 s frame is added to the 0.05 s already played.
  EXPECT_NEAR(music->time(), 2.05f, 1e-3);
  // A start time that has passed starts at once.
  sfx->PlayScheduled(Mixer().dspTime() - 1);
  EXPECT_FALSE(sfx->isWaiting());
  EXPECT_TRUE(sfx->isPlaying());
}

TEST_F(AudioTest, PlaybackLifecycle) {
  auto song = Mixer().LoadClip("Music/title_screen");  // 96 s
  auto jump = Mixer().LoadClip("CommonSfx/q1_vizu_jump");
  AudioSource* s = Source("LoopAudioSRC_object");
  s->SetClip(song);
  s->SetLoop(true);
  s->Play();
  Frames(10, 0.1f);
  EXPECT_NEAR(s->time(), 1.0f, 1e-4);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  Frames(10, 0.1f);
  EXPECT_NEAR(s->time(), 1.0f, 1e-4);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  s->SetTime(95.95f);
  Frames(1, 0.1f);  // loops round
  // 95.95 + 0.1 = 96.05 on a clip of 96 s: the loop carries the 0.05 s overshoot on instead of
  // restarting at 0.
  EXPECT_NEAR(s->time(), 0.05f, 1e-3);
  s->SetPitch(2);
  Frames(1, 0.1f);
  // At pitch 2 a frame of 0.1 s moves the position by 0.2, from 0.05 to 0.25.
  EXPECT_NEAR(s->time(), 0.25f, 1e-3);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  // Stop goes back to the beginning, whereas Pause above kept the position.
  EXPECT_FLOAT_EQ(s->time(), 0.f);

  // Not looping: ends by itself. Stop ends one-shots too.
  s->SetPitch(1);
  s->SetClip(jump);
  s->SetLoop(false);
  s->Play();
  s->PlayOneShot(jump);
  // 0.7 s outlasts the 0.6 s clip, both as the source's own clip and as the one-shot. Either one
  // still running would keep isPlaying true.
  Frames(7, 0.1f);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  s->PlayOneShot(jump);
  s->Stop();
  EXPECT_TRUE(s->oneShots().empty());

  // A released clip plays silent until it is loaded again; a disabled source stops and refuses.
  s->Play();
  Mixer().ReleaseClip(jump);
  Frames(1, 0.1f);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  // Loading again gives back the same clip object, so the source can play it without another
  // SetClip.
  EXPECT_EQ(Mixer().LoadClip("CommonSfx/q1_vizu_jump"), jump);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  s->object()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_FALSE(s->isPlaying());
}

// A missing clip loads as null, and each way of starting a sound must accept null without playing
// or recording anything. The second load repeats the lookup but adds no second warning.
TEST_F(AudioTest, MissingClipIsSilentAndLoggedOnce) {
  EXPECT_EQ(Mixer().LoadClip("UncommonSfx/no_such_sound"), nullptr);
  EXPECT_EQ(Mixer().LoadClip("UncommonSfx/no_such_sound"), nullptr);
  EXPECT_EQ(WarningsContaining("audio clip not found: UncommonSfx/no_such_sound"), 1);
  AudioSource* s = Source("AudioSRC_object");
  s->SetClip(nullptr);
  s->Play();
  s->PlayOneShot(nullptr);
  s->PlayDelayed(0.5f);
  EXPECT_FALSE(s->isPlaying());
  Frames(3);
  EXPECT_TRUE(Mixer().record().empty());
  EXPECT_TRUE(Mixer().HasClip("CommonSfx/footstep_hardwood"));
  EXPECT_FALSE(Mixer().HasClip("CommonSfx/"));
}

TEST_F(AudioTest, DistanceRolloffAtTheListener) {
  Object* cam = E().CreateObject("MainCam");
  cam->AddComponent<AudioListener>();
  AudioSource* s = Source("AudioSRC_object", {10, 0, 0});
  s->SetVolume(0.8f);
  s->SetSpatialBlend(1);
  s->SetMinDistance(1);
  s->SetMaxDistance(21);
  s->SetRolloffMode(AudioRolloffMode::Linear);
  // The listener is at the origin, 10 away. Linear rolloff falls from 1 at distance 1 to 0 at
  // distance 21, so (21 - 10) / (21 - 1) = 0.55.
  EXPECT_NEAR(s->HeardVolume(), 0.8f * 0.55f, 1e-5);
  s->SetRolloffMode(AudioRolloffMode::Logarithmic);
  // Logarithmic rolloff is the minimum distance over the distance, 1 / 10 = 0.1.
  EXPECT_NEAR(s->HeardVolume(), 0.8f * 0.1f, 1e-5);
  s->SetSpatialBlend(0.5f);
  // Half blend lies midway between no rolloff and full rolloff, (1 + 0.1) / 2 = 0.55. That it
  // equals the linear figure above is chance.
  EXPECT_NEAR(s->HeardVolume(), 0.8f * 0.55f, 1e-5);
  s->SetSpatialBlend(0);
  // With blend 0 distance has no effect, and only the volume and the scale passed in remain: 0.8 x
  // 0.5 = 0.4.
  EXPECT_NEAR(s->HeardVolume(0.5f), 0.4f, 1e-6);
  cam->transform().SetPosition({10, 0, 0});
  s->SetSpatialBlend(1);
  // At distance 0, inside the minimum distance, the gain stays at 1 and does not grow further.
  EXPECT_NEAR(s->HeardVolume(), 0.8f, 1e-6);
  s->SetMute(true);
  EXPECT_EQ(s->HeardVolume(), 0.f);
}

}  // namespace
}  // namespace eng
