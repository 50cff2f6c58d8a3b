/*
 * Picks the folder for saved data and makes it durable on disk. Locate tries the explicit option,
 * then XDG_DATA_HOME, then the home folder, reading variables through a passed-in function; Create
 * then makes each missing level from the top down and syncs its parent. Prepare runs the two in
 * that order.
 */
#include "engine/storage/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {
namespace {
constexpr const char* kAppFolder = "rivo";

std::optional<std::filesystem::path> HomeFolder(const DataFolder::Environment& environment) {
  // An empty HOME counts as missing.
  if (auto home = environment("HOME"); home && !home->empty()) return std::filesystem::path(*home);
  // HOME may be missing under service managers; the account database still knows the home.
  std::vector<char> buffer(16384);
  // The strings in entry point into buffer, so the path must be copied out before buffer goes
  // away.
  passwd entry{};
  passwd* found = nullptr;
  // A return of 0 with found still null means that the user has no account entry.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && found->pw_dir[0] != '\0') {
    return std::filesystem::path(found->pw_dir);
  }
  return std::nullopt;
}

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// A new folder's name is only durable once its parent is synced; without it a power loss soon
// after the first save could lose the folder with the saved data in it.
void SyncParent(const std::filesystem::path& folder) {
  std::filesystem::path parent = folder.parent_path();
  // A bare relative name has an empty parent, which stands for the current folder.
  int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Syncing is best effort: a failure here does not stop the folder from being used.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

std::optional<std::string> DataFolder::ProcessEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

std::filesystem::path DataFolder::Locate(const std::optional<std::string>& dataDirOption,
                                         const Environment& environment) {
  if (dataDirOption) {
    if (dataDirOption->empty()) {
      throw DataFolderError("--data-dir needs a folder, got an empty value");
    }
    // From /srv, "saves/../data" becomes /srv/data.
    return std::filesystem::absolute(*dataDirOption).lexically_normal();
  }
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (auto xdg = environment("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
    return (std::filesystem::path(*xdg) / kAppFolder).lexically_normal();
  }
  auto home = HomeFolder(environment);
  if (!home) {
    throw DataFolderError(
        "cannot find the data folder: HOME is not set and the account has no home folder; "
        "give one with --data-dir");
  }
  // HOME itself may be relative, so it is made absolute first.
  return (std::filesystem::absolute(*home) / ".local" / "share" / kAppFolder).lexically_normal();
}

void DataFolder::Create(const std::filesystem::path& folder) {
  std::filesystem::path partial;
  // For /a/b this visits /, /a and /a/b in turn.
  for (const auto& part : folder) {
    partial /= part;
    struct stat info {};
    // stat follows links, so a link to a folder is accepted.
    if (stat(partial.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) {
        throw DataFolderError("cannot create the data folder " + Quoted(folder) + ": " +
                              Quoted(partial) + " exists and is not a folder");
      }
      continue;
    }
    // Another process may create the folder after the stat above, so EEXIST is not treated as an
    // error.
    if (mkdir(partial.c_str(), 0700) == 0) {
      SyncParent(partial);
    } else if (errno != EEXIST) {
      throw DataFolderError("cannot create the data folder " + Quoted(folder) + ": " +
                            Quoted(partial) + ": " + std::strerror(errno));
    }
  }
}

std::filesystem::path DataFolder::Prepare(const std::optional<std::string>& dataDirOption,
                                          const Environment& environment) {
  std::filesystem::path folder = Locate(dataDirOption, environment);
  Create(folder);
  return folder;
}

}  // namespace engine
