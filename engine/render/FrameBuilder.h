#pragma once
#include "engine/render/FrameDescription.h"

namespace engine {

class World;

struct FrameOptions {
  bool gizmos = false;  // the debug shapes of every enabled GizmoDrawer
};

// Turns the scene into the frame a back end draws: the main camera, the light, every enabled
// renderer on an active object with a mesh to show (skinned ones with their bone palette),
// and the live particles of every playing effect. Meshes are loaded here, on first sight.
class FrameBuilder {
 public:
  static FrameDescription Build(World& world, const FrameOptions& options = {});
};

}  // namespace engine
