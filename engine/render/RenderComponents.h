#pragma once

namespace engine {

// Makes the render components known by type name to data files and cloning.
void RegisterRenderComponents();

}  // namespace engine
