#pragma once

namespace engine {

// Makes Animator and Animation known by type name to data files and cloning.
void RegisterAnimationComponents();

}  // namespace engine
