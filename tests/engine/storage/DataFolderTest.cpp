#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>

#include "support/TempFolder.h"

namespace engine {
namespace {

DataFolder::Environment EnvironmentOf(std::map<std::string, std::string> variables) {
  return [variables](const std::string& name) -> std::optional<std::string> {
    auto it = variables.find(name);
    if (it == variables.end()) return std::nullopt;
    return it->second;
  };
}

TEST(DataFolderTest, LocateChoosesOptionThenXdgThenHome) {
  struct Case {
    const char* name;
    std::optional<std::string> option;
    std::map<std::string, std::string> environment;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"option wins", "/srv/save", {{"XDG_DATA_HOME", "/x"}, {"HOME", "/home/p"}}, "/srv/save"},
      {"xdg", std::nullopt, {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/p"}}, "/x/data/rivo"},
      {"relative xdg is ignored", std::nullopt, {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/p"}},
       "/home/p/.local/share/rivo"},
      {"empty xdg is ignored", std::nullopt, {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
       "/home/p/.local/share/rivo"},
      {"home", std::nullopt, {{"HOME", "/home/p/"}}, "/home/p/.local/share/rivo"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DataFolder::Locate(c.option, EnvironmentOf(c.environment)), c.expected) << c.name;
  }
  EXPECT_EQ(DataFolder::Locate(std::string("rel/dir"), EnvironmentOf({})),
            std::filesystem::current_path() / "rel/dir");
}

TEST(DataFolderTest, EmptyOptionIsAClearError) {
  try {
    DataFolder::Locate(std::string(), EnvironmentOf({{"HOME", "/home/p"}}));
    FAIL() << "no error";
  } catch (const DataFolderError& error) {
    EXPECT_NE(std::string(error.what()).find("--data-dir"), std::string::npos) << error.what();
  }
}

mode_t Mode(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

TEST(DataFolderTest, PrepareCreatesMissingFoldersOwnerOnlyAndLeavesExistingOnes) {
  testing::TempFolder temp;
  std::filesystem::create_directory(temp.Path() / "home");
  std::filesystem::permissions(temp.Path() / "home", std::filesystem::perms(0755));
  mode_t previous = umask(0);
  std::filesystem::path folder =
      DataFolder::Prepare(std::nullopt, EnvironmentOf({{"HOME", (temp.Path() / "home").string()}}));
  umask(previous);
  EXPECT_EQ(folder, temp.Path() / "home/.local/share/rivo");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(Mode(temp.Path() / "home"), 0755u);
  for (const char* created : {"home/.local", "home/.local/share", "home/.local/share/rivo"}) {
    EXPECT_EQ(Mode(temp.Path() / created), 0700u) << created;
  }
  EXPECT_NO_THROW(DataFolder::Create(folder));
}

TEST(DataFolderTest, FileInTheWayIsAnErrorNamingIt) {
  testing::TempFolder temp;
  std::ofstream(temp.Path() / "taken") << "x";
  try {
    DataFolder::Create(temp.Path() / "taken" / "rivo");
    FAIL() << "no error";
  } catch (const DataFolderError& error) {
    std::string message = error.what();
    EXPECT_NE(message.find((temp.Path() / "taken").string() + "\" exists and is not a folder"),
              std::string::npos)
        << message;
  }
}

}  // namespace
}  // namespace engine
