#pragma once
#include <string_view>

#include "engine/data/EnumCodec.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class World;

// Whether the camera also renders a depth texture, for effects that read the scene's depth.
enum class DepthTextureMode { None, Depth };
template <>
struct EnumNames<DepthTextureMode> {
  static constexpr const char* kNames[] = {"none", "depth"};
};

// A perspective view of the scene along the object's forward axis (+z). Screen points are in
// pixels of the engine's Screen (its default size without one), bottom-left origin.
class Camera final : public Behaviour {
 public:
  // The main camera is the first enabled camera, in hierarchy order, on an active object with
  // this name; null when there is none.
  static constexpr std::string_view kMainName = "MainCamera";
  static Camera* GetMain(const World& world);

  float GetFieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float GetNearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
  float GetFarClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float distance) { farClipPlane_ = distance; }

  DepthTextureMode GetDepthTextureMode() const { return depthTextureMode_; }
  void SetDepthTextureMode(DepthTextureMode mode) { depthTextureMode_ = mode; }

  int GetPixelWidth() const;
  int GetPixelHeight() const;
  float GetAspect() const;  // width / height

  // x, y in pixels; z is the depth in front of the camera in world units, negative behind it.
  // A point behind the camera projects mirrored through the centre, as the perspective divide
  // by a negative depth gives; a point in the camera's own plane lands far outside the screen.
  Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;

  void Fields(FieldVisitor& visitor) override;

 protected:
  void Awake() override;

 private:
  friend class Visibility;
  float fieldOfView_ = 60.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  DepthTextureMode depthTextureMode_ = DepthTextureMode::None;
  bool visibilityTracked_ = false;
};

}  // namespace engine
