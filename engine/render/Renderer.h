#pragma once
#include <vector>

#include "engine/data/EnumCodec.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace engine {

enum class ShadowCastingMode { Off, On };
template <>
struct EnumNames<ShadowCastingMode> {
  static constexpr const char* kNames[] = {"off", "on"};
};

// What every drawn mesh has: its materials (sub-mesh i is drawn with material i, the last one
// serving the sub-meshes past the list) and its shadow switches. Headless it only keeps the data.
class Renderer : public Behaviour {
 public:
  std::vector<Material> materials;
  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;

  void Fields(FieldVisitor& v) override {
    v("materials", materials);
    v("shadowCastingMode", shadowCastingMode);
    v("receiveShadows", receiveShadows);
  }

 protected:
  void Awake() override;

 private:
  friend class Visibility;
  bool visibilityTracked_ = false;
};

}  // namespace engine
