/*
 * Tells the world's event system whenever a graphic starts or stops being something the pointer
 * can hit, so that its kept targets are laid out again. Graphics that are not raycast targets are
 * enabled and disabled without a report.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/FieldVisitor.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::SetRaycastTarget(bool target) {
  if (raycastTarget_ == target) return;
  raycastTarget_ = target;
  NoteTargetChange();
}

// A raycast target coming or going changes what the pointer can hit.
void Graphic::OnEnable() {
  if (raycastTarget_) NoteTargetChange();
}

void Graphic::OnDisable() {
  if (raycastTarget_) NoteTargetChange();
}

void Graphic::NoteTargetChange() { EventSystem::MarkLayoutChangedIn(GetWorld()); }

void Graphic::Fields(FieldVisitor& visitor) {
  // The visitor writes the field directly, past SetRaycastTarget, so the change has to be noticed
  // here.
  const bool wasTarget = raycastTarget_;
  visitor("color", color_);
  visitor("raycastTarget", raycastTarget_);
  if (raycastTarget_ != wasTarget) NoteTargetChange();
}

}  // namespace engine
