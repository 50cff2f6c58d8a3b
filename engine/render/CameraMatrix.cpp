/*
 * Builds the view and projection matrices from a camera's transform and lens settings.
 */
#include "engine/render/CameraMatrix.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

Matrix4 CameraMatrix::View(const Camera& camera) {
  const Transform& transform = camera.GetTransform();
  // The object's scale is left out, so a scaled object does not stretch its view.
  Matrix4 cameraToWorld = glm::translate(Matrix4(1.0f), transform.GetPosition()) * glm::mat4_cast(transform.GetRotation());
  return glm::inverse(cameraToWorld);
}

// Left-handed: camera space looks along +z, as the engine's axes do.
Matrix4 CameraMatrix::Projection(const Camera& camera) {
  float fov = std::clamp(camera.GetFieldOfView(), 0.01f, 179.0f);
  float nearPlane = std::max(camera.GetNearClipPlane(), 1e-4f);
  // Far stays beyond near because the projection divides by their difference: near 0.3 with far 0
  // gives far 0.3003.
  float farPlane = std::max(camera.GetFarClipPlane(), nearPlane * 1.001f);
  return glm::perspectiveLH_NO(glm::radians(fov), camera.GetAspect(), nearPlane, farPlane);
}

}  // namespace engine
