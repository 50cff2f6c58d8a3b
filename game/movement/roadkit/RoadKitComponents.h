#pragma once

// Registers the road kit's components by type name, for data files and cloning.
void RegisterRoadKitComponents();
