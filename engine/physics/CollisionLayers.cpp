/*
 * Compiles named layers into one 32-bit mask per layer, so that asking whether two layers meet is
 * a single bit test. Compile works in passes: it counts the usable layers, gathers what each one
 * wants to meet, keeps only mutual wishes, and finally checks the upright layers. Layer numbers
 * are positions in the layers vector, so changing that vector calls for another Compile.
 */
#include "engine/physics/CollisionLayers.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/DataError.h"

namespace engine {
namespace {

// Looks at the first count entries only: while Compile is still counting, these are the layers
// accepted so far.
int Find(const std::vector<CollisionLayer>& layers, size_t count, const std::string& name) {
  for (size_t i = 0; i < count; ++i) {
    if (layers[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

void CollisionLayers::Fields(FieldVisitor& v) {
  v("layers", layers);
  if (v.IsReading()) Compile();
}

void CollisionLayers::Compile() {
  count_ = 0;
  upright_ = 0;
  reported_.clear();
  for (const CollisionLayer& layer : layers) {
    if (count_ == kMaxLayers) {
      Log::Warning("collision layers: only ", kMaxLayers, " layers are kept; '", layer.name, "' and later ones are left out");
      break;
    }
    if (Find(layers, count_, layer.name) >= 0) {
      Log::Warning("collision layers: '", layer.name, "' is named twice; the second is left out");
      break;
    }
    ++count_;
  }
  std::array<uint32_t, kMaxLayers> wants{};
  for (size_t i = 0; i < count_; ++i) {
    for (const std::string& name : layers[i].meets) {
      if (name == "*") {
        // Also sets bits past the last layer; the pass below reads only those under count_.
        wants[i] = ~0u;
      } else if (const int other = Find(layers, count_, name); other >= 0) {
        wants[i] |= 1u << other;
      } else {
        Log::Warning("collision layers: '", layers[i].name, "' meets '", name, "', which is no layer");
      }
    }
  }
  for (size_t i = 0; i < count_; ++i) {
    masks_[i] = 0;
    for (size_t j = 0; j < count_; ++j) {
      // Both sides must agree. With two layers, where 0 meets "*" and 1 meets only 0, the masks
      // become 3 and 1: layer 1 does not meet itself.
      if (((wants[i] >> j) & 1u) && ((wants[j] >> i) & 1u)) masks_[i] |= 1u << j;
    }
    if (layers[i].upright) upright_ |= 1u << i;
  }
  for (size_t i = 0; i < count_; ++i) {
    if (!IsUpright(static_cast<uint32_t>(i))) continue;
    for (size_t j = 0; j < count_; ++j) {
      if (((masks_[i] >> j) & 1u) && !IsUpright(static_cast<uint32_t>(j))) {
        throw DataError("collision layers: upright layer '" + layers[i].name + "' meets '" + layers[j].name +
                        "', which is not upright; an upright layer may meet only upright layers");
      }
    }
  }
}

uint32_t CollisionLayers::IndexOf(const std::string& name) const {
  // Without layers there is nothing to warn about, and layers.front() below would have no element.
  if (count_ == 0) return 0;
  if (const int index = Find(layers, count_, name); index >= 0) return static_cast<uint32_t>(index);
  if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
    reported_.push_back(name);
    Log::Warning("collision layers: no layer named '", name, "'; such colliders go to '", layers.front().name, "'");
  }
  return 0;
}

}  // namespace engine
