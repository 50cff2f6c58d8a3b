#pragma once

// Registers the analytics and ads components by type name, for data files and cloning.
void RegisterServiceComponents();
