#pragma once
// A throw-away assets root for one test.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace datatest {

class AssetFolder {
 public:
  AssetFolder() {
    static int next = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("rivo-data-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~AssetFolder() { std::filesystem::remove_all(root_); }
  AssetFolder(const AssetFolder&) = delete;
  AssetFolder& operator=(const AssetFolder&) = delete;

  // Writes <root>/<path>.json.
  void Write(const std::string& path, const std::string& text) const {
    std::filesystem::path file = root_ / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace datatest
