#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// A rigid mesh: the one of the MeshFilter on its object, drawn at the object's transform.
class MeshRenderer final : public Renderer {};

}  // namespace engine
