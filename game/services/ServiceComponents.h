#pragma once

// Registers the analytics, ads, review and tutorial components by type name, for data files and cloning.
void RegisterServiceComponents();
