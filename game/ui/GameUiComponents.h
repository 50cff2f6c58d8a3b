#pragma once

// Registers the screens, panels and UI helpers by type name for data files and cloning.
void RegisterGameUiComponents();
