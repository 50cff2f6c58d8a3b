#pragma once

// Registers every component type the game's files name, the engine's and the game's; once.
void RegisterAllComponents();
