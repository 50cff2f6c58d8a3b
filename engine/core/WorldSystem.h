#pragma once

namespace engine {

class World;

// An engine facility driven by the frame loop (input, physics, animation, audio, rendering).
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void BeginFrame(World&) {}               // after time advances: sample input
  virtual void PhysicsStep(World&, float) {}       // after FixedUpdate: simulate, report triggers
  virtual void AfterUpdate(World&, float) {}       // after Update and frame routines: animate
  virtual void Render(World&) {}                   // after LateUpdate
  virtual void BeforeSceneLoad(World&) {}          // the old scene is gone, the new one not yet built
};

}  // namespace engine
