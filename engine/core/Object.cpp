#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<ObjectLife>(ObjectLife{this})), instanceId_(nextInstanceId++) {}

Object::~Object() { life_->object = nullptr; }

uint64_t Object::GetNewestInstanceId() { return nextInstanceId - 1; }

}  // namespace engine
