#pragma once

// Registers the components of the level, movement and characters by type name, for data files
// and cloning.
void RegisterGameplayComponents();
