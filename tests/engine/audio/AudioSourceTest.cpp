/*
 * Drives AudioSource components in a World whose AudioSystem plays into a NullAudioOutput, so
 * playback advances by stepped frames of a sixtieth of a second. A fixture test makes a source,
 * calls it, steps the world, then compares what the source reports with the voices the output
 * holds. The closing tests work without the fixture: a world that has no AudioSystem, the fields
 * of the registered component, and the arithmetic behind a clip's length.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {
namespace {

// Leaves the samples empty, so the length must be given here: GetLength takes a positive length as
// it stands and otherwise works it out from the samples.
std::shared_ptr<AudioClip> MakeClip(const std::string& name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->length = seconds;
  return clip;
}

class AudioSourceTest : public testing::Test {
 protected:
  AudioSourceTest() {
    auto nullOutput = std::make_unique<NullAudioOutput>();
    // Taken before the move, because the AudioSystem owns the output from then on. The pointer is
    // only borrowed, so a test that swaps the output has to look at the new one instead.
    output = nullOutput.get();
    world.AddSystem(std::make_unique<AudioSystem>(std::move(nullOutput)));
  }

  // Play on awake is on by default and is switched off here, so nothing sounds until a test calls
  // Play. The world owns the object; the reference is good only until that object is destroyed.
  AudioSource& MakeSource(std::shared_ptr<AudioClip> clip, bool loop = false) {
    AudioSource& source = world.CreateGameObject("Speaker").AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(std::move(clip));
    source.SetLoop(loop);
    return source;
  }

  World world;
  NullAudioOutput* output = nullptr;
};

TEST_F(AudioSourceTest, ClipPlaysForItsLengthUnlessLooping) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    AudioSource& source = MakeSource(MakeClip("hit", 1.0f), loop);
    source.Play();
    // 59 frames are 0.983 s of a 1 s clip, so it still plays; the single step after them reaches
    // the end exactly.
    world.StepFrames(59);
    EXPECT_TRUE(source.IsPlaying());
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(source.IsPlaying(), loop);
    world.StepFrames(150);
    EXPECT_EQ(source.IsPlaying(), loop);
    if (loop) {
      EXPECT_NEAR(source.GetPlaybackTime(), 0.5, 1e-3);  // 3.5 s into a 1 s loop
    }
    // The looping voice never ends by itself, so the zero count after the loop holds only because
    // destroying the object ends its voice.
    world.DestroyImmediate(source.GetGameObject());
  }
  EXPECT_EQ(output->GetVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, ClipTimeRunsWhileTheGameClockIsStopped) {
  AudioSource& source = MakeSource(MakeClip("music", 0.5f));
  source.Play();
  // With a time scale of 0 game time stands still, yet the 0.5 s clip must still end on the 30th
  // frame, since clips follow unscaled time.
  world.GetTime().timeScale = 0.0f;
  world.StepFrames(29);
  EXPECT_TRUE(source.IsPlaying());
  world.Step(1.0f / 60.0f);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginningAndStopSilences) {
  AudioSource& source = MakeSource(MakeClip("win", 2.0f));
  source.Play();
  world.StepFrames(60);
  EXPECT_NEAR(source.GetPlaybackTime(), 1.0, 1e-3);
  source.Play();
  EXPECT_EQ(source.GetPlaybackTime(), 0.0);
  // 150 frames, or 2.5 s, have passed since the first Play. The 2 s clip would be over by now if
  // the second Play had not started it again.
  world.StepFrames(90);
  EXPECT_TRUE(source.IsPlaying());  // 1.5 s into the restarted clip
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(output->GetVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnTheFirstFrameAndOnLaterEnables) {
  GameObject& object = world.CreateGameObject("Music");
  AudioSource& source = object.AddComponent<AudioSource>();
  source.SetClip(MakeClip("music", 10.0f));
  // Adding the component and setting a clip start nothing; play on awake waits for the first step.
  EXPECT_FALSE(source.IsPlaying());
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(source.IsPlaying());

  object.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(output->GetVoiceCount(), 0u);
  // Activating starts the clip again at once, with no step in between, unlike the first start.
  object.SetActive(true);
  EXPECT_TRUE(source.IsPlaying());

  source.SetEnabled(false);
  source.Play();  // a disabled source stays silent
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayAlongsideAndStopEndsThem) {
  AudioSource& source = MakeSource(MakeClip("music", 10.0f), true);
  source.Play();
  source.PlayOneShot(MakeClip("click", 0.1f));
  source.PlayOneShot(MakeClip("click", 0.1f));
  // One voice for the looping clip and one for each one-shot: a second one-shot does not replace
  // the first.
  EXPECT_EQ(output->GetVoiceCount(), 3u);
  // Six frames are 0.1 s, just the length of the clicks, so both end and only the looping voice is
  // left.
  world.StepFrames(6);
  EXPECT_EQ(output->GetVoiceCount(), 1u);
  EXPECT_TRUE(source.IsPlaying());
  // Long enough to be still playing at Stop, which must end one-shots as well as the source's own
  // clip.
  source.PlayOneShot(MakeClip("hit", 5.0f));
  source.Stop();
  EXPECT_EQ(output->GetVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, VolumeAndMuteReachThePlayingVoices) {
  AudioSource& source = MakeSource(MakeClip("music", 10.0f));
  source.SetVolume(1.5f);
  // Volume is capped at 1, so 1.5 is stored as 1.
  EXPECT_EQ(source.GetVolume(), 1.0f);
  source.SetVolume(0.25f);
  source.Play();
  source.PlayOneShot(MakeClip("click", 1.0f), 0.5f);
  // These ids rely on a fresh output numbering its voices from 1 in the order they start. Starting
  // another voice earlier in this test would shift them.
  VoiceId clipVoice = 1;
  VoiceId oneShotVoice = 2;
  EXPECT_EQ(output->GetSettings(clipVoice)->volume, 0.25f);
  // A one-shot's own scale multiplies the source's volume: 0.25 * 0.5 = 0.125.
  EXPECT_EQ(output->GetSettings(oneShotVoice)->volume, 0.125f);
  source.SetMute(true);
  EXPECT_EQ(output->GetSettings(clipVoice)->volume, 0.0f);
  EXPECT_EQ(output->GetSettings(oneShotVoice)->volume, 0.0f);
  // Looping belongs to the source's clip, so the change reaches its voice and leaves the one-shot
  // to end.
  source.SetLoop(true);
  EXPECT_TRUE(output->GetSettings(clipVoice)->loop);
  EXPECT_FALSE(output->GetSettings(oneShotVoice)->loop);
}

// The device opens after the first frame: what the sources started before must go on there.
TEST_F(AudioSourceTest, VoicesGoOnOnTheOutputThatReplacesTheirs) {
  AudioSource& music = MakeSource(MakeClip("music", 10.0f), true);
  music.SetVolume(0.5f);
  music.Play();
  AudioSource& effects = MakeSource(MakeClip("hit", 1.0f));
  effects.PlayOneShot(MakeClip("click", 0.05f));  // over before the switch
  effects.PlayOneShot(MakeClip("whoosh", 2.0f), 0.5f);
  world.StepFrames(30);

  auto deviceOutput = std::make_unique<NullAudioOutput>();
  NullAudioOutput& device = *deviceOutput;
  world.GetSystem<AudioSystem>()->SetOutput(std::move(deviceOutput));
  // A copy of the voice list at the moment of the switch; its ids are used further down to look up
  // the same voices.
  const std::vector<VoiceState> carried = device.GetVoices();
  ASSERT_EQ(carried.size(), 2u);
  EXPECT_EQ(carried[0].clip->name, "music");
  EXPECT_TRUE(carried[0].settings.loop);
  EXPECT_EQ(carried[0].settings.volume, 0.5f);
  EXPECT_EQ(carried[1].clip->name, "whoosh");
  EXPECT_EQ(carried[1].settings.volume, 0.5f);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_NEAR(music.GetPlaybackTime(), 0.5, 1e-3);  // where it was, not from the start

  world.StepFrames(30);
  EXPECT_NEAR(music.GetPlaybackTime(), 1.0, 1e-3);
  music.SetVolume(0.25f);  // the sources still reach their voices
  EXPECT_EQ(device.GetSettings(carried[0].voice)->volume, 0.25f);
  effects.Play();  // a voice started now does not take a carried one's id
  // Music, the carried whoosh and the new hit. If the new voice had reused a carried id, one would
  // have been overwritten and the count would be 2.
  EXPECT_EQ(device.GetVoiceCount(), 3u);
  // Ends the hit and also the whoosh begun on the earlier output, so only the other source's music
  // remains.
  effects.Stop();
  EXPECT_EQ(device.GetVoiceCount(), 1u);
  EXPECT_TRUE(music.IsPlaying());
}

TEST_F(AudioSourceTest, MissingClipPlaysNothing) {
  AudioSource& source = MakeSource(nullptr);
  source.Play();
  source.PlayOneShot(nullptr);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(output->GetVoiceCount(), 0u);
}

// Uses a bare World, as the fixture would add an AudioSystem. Two Play calls must leave a single
// message, so a source that plays often does not flood the log.
TEST(AudioSource, WithoutAnAudioSystemReportsOnceAndStaysSilent) {
  World world;
  AudioSource& source = world.CreateGameObject("Speaker").AddComponent<AudioSource>();
  source.SetClip(MakeClip("hit", 1.0f));
  LogCapture log;
  source.Play();
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(log.Count("the world has no AudioSystem"), 1u);
}

TEST(AudioSource, RegisteredWithItsFields) {
  // Must come before Create, which finds the component type by its registered name.
  RegisterAudioComponents();
  auto component = ComponentRegistry::Instance().Create("AudioSource");
  auto* source = dynamic_cast<AudioSource*>(component.get());
  ASSERT_NE(source, nullptr);
  Json fields = {{"loop", true}, {"playOnAwake", false}, {"volume", 0.5}, {"mute", true}};
  FieldVisitor reader(FieldVisitor::Mode::Read, fields);
  source->Fields(reader);
  EXPECT_TRUE(source->GetLoop());
  EXPECT_FALSE(source->GetPlayOnAwake());
  EXPECT_EQ(source->GetVolume(), 0.5f);
  EXPECT_TRUE(source->GetMute());
}

TEST(AudioClip, LengthFromSamplesWhenNotGiven) {
  AudioClip clip;
  clip.sampleRate = 4;
  clip.channels = 2;
  // 16 samples over 2 channels are 8 per channel; at 4 per second that gives 2 s.
  clip.samples.assign(16, 0.0f);
  EXPECT_EQ(clip.GetLength(), 2.0);
  clip.length = 0.5f;
  EXPECT_EQ(clip.GetLength(), 0.5);
  // A negative length counts as not given, so the samples decide again; with 0 channels the result
  // is 0 instead of a division by zero.
  clip.length = -1.0f;
  clip.channels = 0;
  EXPECT_EQ(clip.GetLength(), 0.0);
}

}  // namespace
}  // namespace engine
