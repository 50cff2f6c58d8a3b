/*
 * Picks the world's main camera, registers cameras with Visibility and projects world points to
 * pixels. The screen size is read anew on each call, so aspect and projection follow its changes.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/data/FieldVisitor.h"
#include "engine/input/Screen.h"
#include "engine/render/Visibility.h"

namespace engine {
namespace {
constexpr float kMinimumDepth = 1e-6f;  // keeps the divide finite for points in the camera plane
}  // namespace

Camera* Camera::GetMain(const World& world) {
  for (Camera* camera : world.FindObjectsOfType<Camera>()) {
    // The first enabled match wins; without one the result is null.
    if (camera->IsEnabled() && camera->GetName() == kMainName) return camera;
  }
  return nullptr;
}

void Camera::Awake() {
  if (auto* visibility = GetWorld().GetSystem<Visibility>()) visibility->Track(*this);
}

int Camera::GetPixelWidth() const {
  return static_cast<int>(Screen::SizeIn(GetWorld()).x);
}

int Camera::GetPixelHeight() const {
  return static_cast<int>(Screen::SizeIn(GetWorld()).y);
}

float Camera::GetAspect() const {
  int height = GetPixelHeight();
  return height > 0 ? static_cast<float>(GetPixelWidth()) / static_cast<float>(height) : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
  const Transform& transform = GetTransform();
  // Undoes position and rotation only; the transform's scale plays no part.
  Vector3 local = glm::inverse(transform.GetRotation()) * (worldPoint - transform.GetPosition());
  // Keeps the tangent positive and finite.
  float fov = std::clamp(fieldOfView_, 0.01f, 179.0f);
  float halfHeight = std::tan(glm::radians(fov) * 0.5f);
  float halfWidth = halfHeight * GetAspect();
  float depth = std::abs(local.z) < kMinimumDepth ? kMinimumDepth : local.z;
  float ndcX = local.x / (depth * halfWidth);
  float ndcY = local.y / (depth * halfHeight);
  // With a 90 degree field on a 200 by 100 screen, local (1, 0, 2) gives ndcX 0.25 and so pixel
  // (125, 50). The z returned is the unadjusted depth: when negative, the point is behind and x
  // and y come out mirrored.
  return {(ndcX * 0.5f + 0.5f) * static_cast<float>(GetPixelWidth()),
          (ndcY * 0.5f + 0.5f) * static_cast<float>(GetPixelHeight()), local.z};
}

void Camera::Fields(FieldVisitor& visitor) {
  visitor("fieldOfView", fieldOfView_);
  visitor("nearClipPlane", nearClipPlane_);
  visitor("farClipPlane", farClipPlane_);
  visitor("depthTextureMode", depthTextureMode_);
}

}  // namespace engine
