/*
 * Finds or makes the audio source for a clip. The named getters take a clip from the configuration
 * and pass it to GetAudio, which makes sure the container exists, looks the clip's name up in the
 * map, and has SetupClip add a source for a new name. Container and map are static, so a later
 * scene's manager in the same world reuses them.
 */
#include "game/core/RivoAudioManager.h"

#include "engine/core/World.h"
#include "engine/data/FieldVisitor.h"

std::map<std::string, engine::Ref<engine::AudioSource>> RivoAudioManager::audios;
engine::Ref<engine::GameObject> RivoAudioManager::audioContainer;

void RivoAudioManager::Fields(engine::FieldVisitor& v) { v("audioConfig", audioConfig); }

void RivoAudioManager::InitAudions() {
  // A container of another world (an ended test, a restarted game) counts as none.
  if (audioContainer && &audioContainer->GetWorld() == &GetWorld()) return;
  engine::GameObject& container = GetWorld().CreateGameObject(kContainerName);
  GetWorld().DontDestroyOnLoad(container);
  audioContainer = &container;
  // The old entries refer to sources on the previous container, so they must not be found again.
  audios.clear();
  // These two clips get their sources up front; the others wait for their first GetAudio.
  if (const RivoAudioConfig* config = Config()) {
    SetupClip(config->GetTakeDamage());
    SetupClip(config->GetUIButton());
  }
}

void RivoAudioManager::SetupClip(const std::shared_ptr<engine::AudioClip>& clip, bool loop) {
  if (!clip || !audioContainer) return;
  auto& source = audioContainer->AddComponent<engine::AudioSource>();
  source.SetLoop(loop);
  // A source must not sound just because it was added; the caller decides when it plays.
  source.SetPlayOnAwake(false);
  source.SetClip(clip);
  audios.emplace(clip->name, &source);  // a second clip of the same name shares the first's source
}

engine::AudioSource* RivoAudioManager::GetAudio(const std::shared_ptr<engine::AudioClip>& clip) {
  InitAudions();
  if (!clip) return nullptr;
  if (!audios.contains(clip->name)) SetupClip(clip, false);
  auto it = audios.find(clip->name);
  return it == audios.end() ? nullptr : it->second.Get();
}

// Null without a configuration or a clip, so callers must test the result.
engine::AudioSource* RivoAudioManager::GetBackMusic() { return Config() ? GetAudio(Config()->GetBackMusic()) : nullptr; }
engine::AudioSource* RivoAudioManager::GetTakeDamage() { return Config() ? GetAudio(Config()->GetTakeDamage()) : nullptr; }
engine::AudioSource* RivoAudioManager::GetWin() { return Config() ? GetAudio(Config()->GetWin()) : nullptr; }
engine::AudioSource* RivoAudioManager::GetLose() { return Config() ? GetAudio(Config()->GetLose()) : nullptr; }
engine::AudioSource* RivoAudioManager::GetUIButton() { return Config() ? GetAudio(Config()->GetUIButton()) : nullptr; }
engine::AudioSource* RivoAudioManager::GetEnemyTakeDamage() {
  return Config() ? GetAudio(Config()->GetEnemyTakeDamage()) : nullptr;
}
