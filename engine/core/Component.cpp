#include "engine/core/Component.h"

#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"

namespace engine {

const std::string& Component::GetName() const { return gameObject_->GetName(); }

size_t Component::GetTypeIndex() const {
  if (typeIndex_ == UINT32_MAX) {
    // Never destroyed: objects of a world that outlives it (a static one) still ask at exit.
    static auto& indices = *new std::unordered_map<std::type_index, size_t>;
    typeIndex_ = static_cast<uint32_t>(indices.emplace(typeid(*this), indices.size()).first->second);
  }
  return typeIndex_;
}

}  // namespace engine
