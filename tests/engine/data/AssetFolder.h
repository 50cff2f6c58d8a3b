/*
 * Writes JSON texts under a temporary folder, making the parent folders that each path needs.
 */
#pragma once
// A throw-away assets root for one test.
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace datatest {

class AssetFolder {
 public:
  // Writes <root>/<path>.json.
  void Write(const std::string& path, const std::string& text) const {
    std::filesystem::path file = Root() / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete when Write
    // returns.
    std::ofstream(file, std::ios::binary) << text;
  }
  const std::filesystem::path& Root() const { return folder_.Path(); }

 private:
  engine::testing::TempFolder folder_;
};

}  // namespace datatest
