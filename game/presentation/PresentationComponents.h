#pragma once

// Registers the tween carrier and the scene helpers by type name, for data files and cloning.
void RegisterPresentationComponents();
