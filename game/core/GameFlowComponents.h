#pragma once

// Registers the game manager, the managers container, the audio manager and the store slot.
void RegisterGameFlowComponents();
