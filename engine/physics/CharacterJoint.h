#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class btConeTwistConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A ball joint with limits, as between two bones of a ragdoll: joins the rigid body on this
// object to connectedBody (or to its place in the world when none is set). The pose at the
// moment both bodies are in the world is the joint's rest pose.
class CharacterJoint : public Component {
 public:
  CharacterJoint();
  ~CharacterJoint() override;

  Ref<Rigidbody> connectedBody;
  Vector3 anchor{0.0f};              // local to this object
  Vector3 axis{0.0f, 1.0f, 0.0f};    // twist axis, local to this object
  float swingLimit = 45.0f;          // degrees away from the axis
  float twistLimit = 20.0f;          // degrees about the axis, either way
  bool enableCollision = false;      // between the two joined bodies

  bool IsBuilt() const { return constraint_ != nullptr; }

  void Fields(FieldVisitor& visitor) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void Build(PhysicsWorld& physics);  // when both bodies are in the world
  void Release(PhysicsWorld& physics);
  bool Uses(const Rigidbody& body) const;

  PhysicsWorld* physics_ = nullptr;
  std::unique_ptr<btConeTwistConstraint> constraint_;
  Rigidbody* builtBody_ = nullptr;
  Rigidbody* builtConnected_ = nullptr;
};

}  // namespace engine
