#pragma once
#include "engine/physics/PhysicsToAnimationData.h"

// The recording records are the physics layer's, so the fall recorder's files load as they are.
namespace VelkGames::Animation {

using PhysicsToAnimationFrame = engine::PhysicsToAnimationFrame;
using PhysicsToAnimationData = engine::PhysicsToAnimationData;
using PhysicsToAnimationDatas = engine::PhysicsToAnimationDatas;

}  // namespace VelkGames::Animation
