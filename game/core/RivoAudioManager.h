#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "game/core/RivoAudioConfig.h"

// Plays the game's sounds through sources on one object that outlives scene loads, so the
// music goes on across the reload of the next level. One source per clip name, made on demand.
class RivoAudioManager : public engine::Behaviour {
 public:
  static constexpr const char* kContainerName = "AudioContainer";

  engine::Asset<RivoAudioConfig> audioConfig;

  void Fields(engine::FieldVisitor& v) override;

  engine::AudioSource* GetAudio(const std::shared_ptr<engine::AudioClip>& clip);
  void InitAudions();
  void SetupClip(const std::shared_ptr<engine::AudioClip>& clip, bool loop = false);

  engine::AudioSource* GetBackMusic();
  engine::AudioSource* GetTakeDamage();
  engine::AudioSource* GetWin();
  engine::AudioSource* GetLose();
  engine::AudioSource* GetUIButton();
  engine::AudioSource* GetEnemyTakeDamage();

  static engine::GameObject* GetAudioContainer() { return audioContainer.Get(); }

 private:
  const RivoAudioConfig* Config() const { return audioConfig.Get(); }

  // Shared by every scene's manager for the life of the application.
  static std::map<std::string, engine::Ref<engine::AudioSource>> audios;
  static engine::Ref<engine::GameObject> audioContainer;
};
