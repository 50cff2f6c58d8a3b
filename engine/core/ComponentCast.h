#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// dynamic_cast for components, without its string compares on every call: whether a concrete
// component type is a T, and where the T sits inside it, is found once and kept. Lookups by type
// (GetComponent<T> and friends) run every frame, so this is their test.
template <class T>
T* ComponentCast(Component* component) {
  static_assert(std::is_polymorphic_v<T>);
  // Per concrete type index: kUnknown until asked, kNoMatch, or the byte offset of the T.
  constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN;
  constexpr std::ptrdiff_t kNoMatch = PTRDIFF_MIN + 1;
  static auto& offsets = *new std::vector<std::ptrdiff_t>;  // never destroyed, as the type indices
  if (!component) return nullptr;
  const size_t index = component->GetTypeIndex();
  if (index >= offsets.size()) offsets.resize(index + 1, kUnknown);
  std::ptrdiff_t& offset = offsets[index];
  if (offset == kUnknown) {
    T* cast = dynamic_cast<T*>(component);
    offset = cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component) : kNoMatch;
  }
  if (offset == kNoMatch) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
}

template <class T>
const T* ComponentCast(const Component* component) {
  return ComponentCast<const T>(const_cast<Component*>(component));
}

}  // namespace engine
