#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

// The data folder cannot be found or made.
class DataFolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the player's saved data lives: the --data-dir value when given, else
// $XDG_DATA_HOME/rivo, else ~/.local/share/rivo.
class DataFolder {
 public:
  // Looks up an environment variable; nullopt when it is not set.
  using Environment = std::function<std::optional<std::string>(const std::string& name)>;

  static std::optional<std::string> ProcessEnvironment(const std::string& name);

  // The folder to use, as an absolute path. Throws DataFolderError when --data-dir was given
  // empty or no home folder is known.
  static std::filesystem::path Locate(const std::optional<std::string>& dataDirOption,
                                      const Environment& environment = ProcessEnvironment);

  // Makes the folder and any missing parents, owner-only (0700); an existing folder is left as
  // it is. Throws DataFolderError naming the folder and the reason.
  static void Create(const std::filesystem::path& folder);

  // Locate, then Create.
  static std::filesystem::path Prepare(const std::optional<std::string>& dataDirOption,
                                       const Environment& environment = ProcessEnvironment);
};

}  // namespace engine
