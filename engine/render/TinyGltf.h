#pragma once
// The glTF library as the engine and its tools build it: meshes and skins only, so it needs
// no image codec (and builds the same for the browser). TinyGltf.cpp holds its implementation.
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
