/*
 * Numbers objects from 1 upward and clears the life record that references share.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t nextInstanceId = 1;
uint64_t destroyCount = 0;
}

Object::Object() : life_(std::make_shared<ObjectLife>(ObjectLife{this})), instanceId_(nextInstanceId++) {}

Object::~Object() {
  life_->object = nullptr;
  // An object marked destroyed earlier counts again here, so compare counts only for change.
  ++destroyCount;
}

void Object::MarkDestroyed() {
  life_->object = nullptr;
  ++destroyCount;
}

uint64_t Object::GetDestroyCount() { return destroyCount; }

uint64_t Object::GetNewestInstanceId() { return nextInstanceId - 1; }

}  // namespace engine
