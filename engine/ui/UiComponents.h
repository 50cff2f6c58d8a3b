#pragma once

namespace engine {

// Registers the UI components by type name for data files and cloning.
void RegisterUiComponents();

}  // namespace engine
