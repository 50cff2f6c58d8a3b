/*
 * Checks that audio sources live in one container object which outlasts a scene load, so a new
 * manager in the next scene finds the same music source. The fixture fills three clip slots and
 * leaves the others empty; tests then ask the manager for sources and reach the container through
 * its static accessor.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "game/core/RivoAudioManager.h"

namespace {

std::shared_ptr<engine::AudioClip> Clip(const char* name, float seconds = 0.5f) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->length = seconds;
  return clip;
}

class RivoAudioManagerTest : public testing::Test {
 protected:
  RivoAudioManagerTest() {
    world.AddSystem(std::make_unique<engine::AudioSystem>());
    auto config = std::make_shared<RivoAudioConfig>();
    config->takeDamage = {"Audio/Hit", Clip("Hit")};
    config->uiButton = {"Audio/Click", Clip("Click")};
    config->backMusic = {"Audio/Music", Clip("Music", 8.0f)};
    manager = &world.CreateGameObject("Audio").AddComponent<RivoAudioManager>();
    audioConfig = {"Audio/RivoAudioConfig", config};
    manager->audioConfig = audioConfig;
  }
  // Kept so that the second manager, made after the scene load, can be given the same clips.
  engine::Asset<RivoAudioConfig> audioConfig;
  engine::World world;
  RivoAudioManager* manager = nullptr;
};

TEST_F(RivoAudioManagerTest, ContainerIsMadeOnceWithTheHitAndClickSourcesAndSurvivesLoads) {
  engine::AudioSource* music = manager->GetBackMusic();
  ASSERT_NE(music, nullptr);
  engine::GameObject* container = RivoAudioManager::GetAudioContainer();
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->GetName(), "AudioContainer");
  // The hit and click sources come with the container, and the request for music adds the third.
  EXPECT_EQ(container->GetComponents<engine::AudioSource>().size(), 3u);  // hit, click, then music
  EXPECT_FALSE(music->GetPlayOnAwake());
  world.LoadScene("Next");
  world.StepFrames(2);
  auto& next = world.CreateGameObject("Audio").AddComponent<RivoAudioManager>();
  next.audioConfig = audioConfig;
  EXPECT_EQ(RivoAudioManager::GetAudioContainer(), container);
  EXPECT_EQ(next.GetBackMusic(), music);
}

TEST_F(RivoAudioManagerTest, ClipsAreKeyedByNameAndAMissingClipHasNoSource) {
  EXPECT_EQ(manager->GetWin(), nullptr);  // slot left empty
  auto first = Clip("Same");
  auto second = Clip("Same", 2.0f);
  engine::AudioSource* source = manager->GetAudio(first);
  // The second clip differs in length, 2 seconds against 0.5, but shares the name, so it gets the
  // existing source, which keeps the first clip.
  EXPECT_EQ(manager->GetAudio(second), source);
  EXPECT_EQ(source->GetClip(), first);
}

}  // namespace
