/*
 * Decides which renderers the active cameras can see, directly or through their shadow on the
 * ground. Cameras and renderers are held as refs that are pruned of destroyed objects whenever a
 * list is asked for. A caller fills a CameraViews through CollectViews, then passes it to Sees for
 * each renderer, which tests the renderer's bounds against the frustums.
 */
#include "engine/render/Visibility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraMatrix.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererBounds.h"

namespace engine {
namespace {

constexpr float kGroundHeight = 0.0f;

template <class T>
void Prune(std::vector<Ref<T>>& list) {
  std::erase_if(list, [](const Ref<T>& ref) { return !ref; });
}

}  // namespace

// With no views added this is false, so nothing is seen without an enabled camera.
bool CameraViews::Contains(const Bounds& box) const {
  return std::any_of(frustums_.begin(), frustums_.end(), [&](const Frustum& f) { return f.Intersects(box); });
}

bool CameraViews::ShadowReaches(const Bounds& box) const {
  if (towardLight_.y <= 0.0f) return false;  // a light from below throws nothing on the ground
  // The top of the box has the longest way to fall, so it sets the sweep. With the top at 4 and
  // towardLight (0.6, 0.8, 0), the factor is -5 and the sweep is (-3, -4, 0). A box wholly below
  // the ground gets a zero sweep.
  const float height = std::max(box.center.y + box.extents.y - kGroundHeight, 0.0f);
  const Vector3 toGround = towardLight_ * (-height / towardLight_.y);
  return std::any_of(frustums_.begin(), frustums_.end(), [&](const Frustum& f) { return f.IntersectsSwept(box, toGround); });
}

// The library is made here, outside any frame, since a system added while the frame walks the
// systems would be added under its feet.
Visibility::Visibility(World& world) : world_(world) { MeshLibrary::Of(world); }

// The flag on the component makes a second sign-up harmless, so a component met by both its own
// sign-up and the scan is listed once.
void Visibility::Track(Camera& camera) {
  if (camera.visibilityTracked_) return;
  camera.visibilityTracked_ = true;
  cameras_.emplace_back(&camera);
}

void Visibility::Track(Renderer& renderer) {
  if (renderer.visibilityTracked_) return;
  renderer.visibilityTracked_ = true;
  renderers_.emplace_back(&renderer);
  ++signUps_;
}

void Visibility::ScanOnce() {
  if (scanned_) return;
  scanned_ = true;
  for (Camera* camera : world_.FindObjectsOfType<Camera>(true)) Track(*camera);
  for (Renderer* renderer : world_.FindObjectsOfType<Renderer>(true)) Track(*renderer);
}

void Visibility::CollectViews(CameraViews& views) {
  ScanOnce();
  Prune(cameras_);
  views.Clear();
  for (const Ref<Camera>& camera : cameras_) {
    if (camera->IsActiveAndEnabled()) views.Add(CameraMatrix::ViewProjection(*camera));
  }
}

// The reference is to the live list: a later Track can reallocate it, and a later call can prune
// it.
const std::vector<Ref<Renderer>>& Visibility::GetRenderers() {
  ScanOnce();
  Prune(renderers_);
  return renderers_;
}

// The cheap enabled test comes before the bounds, which may be absent; a renderer without bounds
// is never seen.
bool Visibility::Sees(const CameraViews& views, Renderer& renderer) const {
  if (!renderer.IsActiveAndEnabled()) return false;
  const std::optional<Bounds> box = RendererBounds::Of(renderer, world_);
  return box && views.Sees(*box, renderer.shadowCastingMode == ShadowCastingMode::On);
}

}  // namespace engine
