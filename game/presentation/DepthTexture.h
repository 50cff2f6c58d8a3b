#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

// On its first frame, has the camera on its object render a depth texture too.
class DepthTexture : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> cam;

 protected:
  void Start() override {
    cam = GetGameObject().GetComponent<engine::Camera>();
    if (cam) cam->SetDepthTextureMode(engine::DepthTextureMode::Depth);
  }
};
