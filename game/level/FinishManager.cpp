/*
 * Changes the look of the finish when it opens and reports the hero's entry through an event. The
 * two are independent: entry is reported whether or not ActivateFinish has run.
 */
#include "game/level/FinishManager.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerManager.h"

void FinishManager::Fields(engine::FieldVisitor& v) {
  IFinishManager::Fields(v);
  v("finishText", finishText);
  v("activeColor", activeColor);
  v("anim", anim);
}

void FinishManager::ActivateFinish() {
  if (finishText) finishText->SetColor(activeColor);
  if (anim) anim->Play();
}

// Colliders whose own object has no PlayerManager are ignored, so enemies passing through raise
// nothing.
void FinishManager::OnTriggerEnter(engine::Collider& other) {
  if (auto* hero = other.GetGameObject().GetComponent<PlayerManager>()) onPlayerFinished.Raise(*hero);
}
