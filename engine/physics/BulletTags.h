#pragma once
#include <cstdint>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

// What a Bullet collision object stands for, kept in its user fields, so that Bullet's callbacks
// find the engine's side of it.
namespace engine::bullet {

enum Role : int {
  kBody = 1,         // a rigid body's compound of solid colliders; user pointer: Rigidbody
  kStaticSolid = 2,  // a solid collider without body; user pointer: Collider
};

inline void Tag(btCollisionObject& object, Role role, void* owner) {
  object.setUserIndex(role);
  object.setUserPointer(owner);
}

// Layers of a Bullet object as bits (user index 2) and the layers they meet (user index 3).
inline void SetLayerBits(btCollisionObject& object, uint32_t layers, uint32_t meets) {
  object.setUserIndex2(static_cast<int>(layers));
  object.setUserIndex3(static_cast<int>(meets));
}

}  // namespace engine::bullet
