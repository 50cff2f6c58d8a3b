#pragma once
#include <string>
#include <string_view>

namespace engine {

// Asset paths name files under the assets root without their ".json": "Levels/Level_01".
// They come from data files, so only plain relative paths are accepted: no leading '/',
// no '\', no empty, "." or ".." segment, nothing that could leave the root.
bool IsAssetPath(std::string_view path);

// Throws DataError naming the path when it is not one.
void CheckAssetPath(std::string_view path);

}  // namespace engine
