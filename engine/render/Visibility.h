#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/FrameDescription.h"
#include "engine/render/Frustum.h"

namespace engine {

class Camera;
class Renderer;
class World;

// What a set of camera views sees: a box inside one of them, or, for a shadow caster, a box
// whose shadow can fall into one. A shadow is taken to fall along the light down to the ground
// (height 0, where the frame aims its shadow map), so receivers above the ground are covered.
class CameraViews {
 public:
  explicit CameraViews(const Vector3& towardLight = DirectionalLight{}.towardLight) : towardLight_(towardLight) {}

  void Add(const Matrix4& viewProjection) { frustums_.emplace_back(viewProjection); }
  void Clear() { frustums_.clear(); }
  bool IsEmpty() const { return frustums_.empty(); }

  bool Contains(const Bounds& box) const;
  bool ShadowReaches(const Bounds& box) const;
  bool Sees(const Bounds& box, bool castsShadow) const {
    return Contains(box) || (castsShadow && ShadowReaches(box));
  }

 private:
  Vector3 towardLight_;
  std::vector<Frustum> frustums_;
};

// Keeps the world's cameras and renderers so what the cameras see can be decided every frame
// without a walk through the hierarchy, with no window (a bench) as with one. Components sign up
// when they awake; those made before the system was added are found by one scan on first use.
// Made after the world's Resources, so the meshes whose bounds it reads come from their root.
class Visibility final : public WorldSystem {
 public:
  explicit Visibility(World& world);

  void Track(Camera& camera);
  void Track(Renderer& renderer);

  // The views of every enabled camera on an active object, as they stand now, into `views`.
  void CollectViews(CameraViews& views);
  // Every renderer signed up and not destroyed, active or not.
  const std::vector<Ref<Renderer>>& GetRenderers();
  // Grows with every renderer signed up, so a list kept from the renderers knows when to look again.
  uint64_t GetSignUps() const { return signUps_; }
  // Whether one of `views` sees the renderer (enabled, on an active object, with a mesh).
  bool Sees(const CameraViews& views, Renderer& renderer) const;

 private:
  void ScanOnce();

  World& world_;
  std::vector<Ref<Camera>> cameras_;
  std::vector<Ref<Renderer>> renderers_;
  uint64_t signUps_ = 0;
  bool scanned_ = false;
};

}  // namespace engine
