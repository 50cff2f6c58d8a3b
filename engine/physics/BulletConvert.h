/*
 * Copies vectors, quaternions and transforms between the two sets of types, component by
 * component, with no change of axes or units.
 */
#pragma once
#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

// Every conversion between engine math and Bullet math lives here.
namespace engine::bullet {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }

// Bullet's constructor takes w last and the engine's takes it first; swapping them would compile
// but give wrong rotations.
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace engine::bullet
