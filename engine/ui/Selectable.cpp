/*
 * Passes the interactable flag to a field visitor for reading or writing.
 */
#include "engine/ui/Selectable.h"

#include "engine/data/FieldVisitor.h"

namespace engine {

void Selectable::Fields(FieldVisitor& visitor) { visitor("interactable", interactable_); }

}  // namespace engine
