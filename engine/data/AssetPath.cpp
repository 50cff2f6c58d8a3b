/*
 * Judges asset paths by their text alone, without looking at the disk; CheckAssetPath turns a
 * refusal by IsAssetPath into an error.
 */
#include "engine/data/AssetPath.h"

#include "engine/data/DataError.h"

namespace engine {

bool IsAssetPath(std::string_view path) {
  if (path.empty()) return false;
  for (char c : path) {
    if (c == '\\' || c == ':' || c == '\0') return false;
  }
  size_t start = 0;
  // The test is <= so that a trailing slash is refused: "Levels/" has 7 characters, start becomes
  // 7, and the empty last segment fails.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view segment = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

void CheckAssetPath(std::string_view path) {
  if (!IsAssetPath(path)) {
    throw DataError("'" + std::string(path) + "' is not an asset path (a relative path such as \"Levels/Level_01\")");
  }
}

}  // namespace engine
