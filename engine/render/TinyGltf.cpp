#define TINYGLTF_IMPLEMENTATION
#include "engine/render/TinyGltf.h"
