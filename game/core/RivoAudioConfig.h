/*
 * Names the clips and hands each out as a shared pointer. The getters all go through Share, which
 * takes the object out of the asset's slot, so a caller shares the clip and does not copy it.
 */
#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/data/Asset.h"
#include "engine/data/FieldVisitor.h"

// The game's six sound clips, each an AudioClip asset.
class RivoAudioConfig {
 public:
  engine::Asset<engine::AudioClip> uiButton;
  engine::Asset<engine::AudioClip> backMusic;
  engine::Asset<engine::AudioClip> takeDamage;
  engine::Asset<engine::AudioClip> enemyTakeDamage;
  engine::Asset<engine::AudioClip> win;
  engine::Asset<engine::AudioClip> lose;

  using Clip = std::shared_ptr<engine::AudioClip>;
  Clip GetUIButton() const { return Share(uiButton); }
  Clip GetBackMusic() const { return Share(backMusic); }
  Clip GetTakeDamage() const { return Share(takeDamage); }
  Clip GetEnemyTakeDamage() const { return Share(enemyTakeDamage); }
  Clip GetWin() const { return Share(win); }
  Clip GetLose() const { return Share(lose); }

  void Fields(engine::FieldVisitor& v) {
    v("uiButton", uiButton);
    v("backMusic", backMusic);
    v("takeDamage", takeDamage);
    v("enemyTakeDamage", enemyTakeDamage);
    v("win", win);
    v("lose", lose);
  }

 private:
  // Sources hold clips by shared ownership; the asset cache keeps the same object.
  static Clip Share(const engine::Asset<engine::AudioClip>& clip) {
    // The cast is unchecked and relies on the slot holding what the Asset's type parameter says. A
    // null value stays null, which RivoAudioManager tests for before it uses a clip.
    return std::static_pointer_cast<engine::AudioClip>(clip.GetSlot().value);
  }
};
