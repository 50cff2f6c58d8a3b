/*
 * Passes a component's fields through a visitor, with one code path for reading and writing. The
 * transform goes through local copies because its values are reached by getters and setters.
 */
#include "engine/data/TransformFields.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"

namespace engine {

void TransformFields(Transform& transform, FieldVisitor& visitor) {
  Vector3 position = transform.GetLocalPosition();
  Quaternion rotation = transform.GetLocalRotation();
  Vector3 scale = transform.GetLocalScale();
  visitor("localPosition", position);
  visitor("localRotation", rotation);
  visitor("localScale", scale);
  // When writing, the visitor already has the values. When reading, a local it left untouched
  // still holds the current value, so setting it changes nothing.
  if (!visitor.IsReading()) return;
  transform.SetLocalPosition(position);
  transform.SetLocalRotation(rotation);  // normalised there
  transform.SetLocalScale(scale);
}

void ComponentFields(Component& component, FieldVisitor& visitor) {
  if (auto* transform = ComponentCast<Transform>(&component)) {
    TransformFields(*transform, visitor);
  } else {
    component.Fields(visitor);
  }
}

}  // namespace engine
