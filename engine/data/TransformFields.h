#pragma once

namespace engine {

class Component;
class FieldVisitor;
class Transform;

// The transform's fields are declared here, beside the visitor, so core needs nothing of data.
void TransformFields(Transform& transform, FieldVisitor& visitor);

// A component's fields: the transform's through TransformFields, every other's through its Fields.
void ComponentFields(Component& component, FieldVisitor& visitor);

}  // namespace engine
