#pragma once

// Registers the game core's scene components by type name.
void RegisterGameCoreComponents();
