/*
 * Sets the panel to its start scale on each enable and hands it to a tween that brings it to full
 * size over the given seconds.
 */
#include "game/ui/ScreenEntranceUI.h"

#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "game/presentation/AnimationTransform.h"

namespace VelkGames::UI {

void ScreenEntranceUI::Fields(engine::FieldVisitor& v) {
  v("startScale", startScale);
  v("seconds", seconds);
}

void ScreenEntranceUI::OnEnable() {
  engine::Transform& panel = GetTransform();
  panel.SetLocalScale(engine::Vector3(startScale));
  AnimationTransform::Scale(panel, engine::Vector3(1.0f), seconds);
}

}  // namespace VelkGames::UI
