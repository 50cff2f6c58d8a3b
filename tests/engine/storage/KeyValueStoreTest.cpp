#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <algorithm>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using testing::TempFolder;

struct ValueCase {
  const char* name;
  std::function<void(KeyValueStore&)> write;
  std::string key;
  bool present;
  std::string asString;  // GetString with fallback "fallback"
  int32_t asInt;         // GetInt with fallback 7
};

std::vector<ValueCase> ValueCases() {
  using namespace std::string_literals;
  return {
      {"absent", [](KeyValueStore&) {}, "k", false, "fallback", 7},
      {"string", [](KeyValueStore& s) { s.SetString("k", "hello"); }, "k", true, "hello", 7},
      {"empty string", [](KeyValueStore& s) { s.SetString("k", ""); }, "k", true, "", 7},
      {"int", [](KeyValueStore& s) { s.SetInt("k", 42); }, "k", true, "42", 42},
      {"smallest int", [](KeyValueStore& s) { s.SetInt("k", INT32_MIN); }, "k", true,
       "-2147483648", INT32_MIN},
      {"numeric string", [](KeyValueStore& s) { s.SetString("k", "-17"); }, "k", true, "-17", -17},
      {"padded number", [](KeyValueStore& s) { s.SetString("k", " 8"); }, "k", true, " 8", 7},
      {"fraction", [](KeyValueStore& s) { s.SetString("k", "1.5"); }, "k", true, "1.5", 7},
      {"too big for int", [](KeyValueStore& s) { s.SetString("k", "99999999999"); }, "k", true,
       "99999999999", 7},
      {"int then string",
       [](KeyValueStore& s) {
         s.SetInt("k", 5);
         s.SetString("k", "x");
       },
       "k", true, "x", 7},
      {"string then int",
       [](KeyValueStore& s) {
         s.SetString("k", "x");
         s.SetInt("k", 5);
       },
       "k", true, "5", 5},
      {"deleted",
       [](KeyValueStore& s) {
         s.SetInt("k", 5);
         s.DeleteKey("k");
       },
       "k", false, "fallback", 7},
      {"deleting an absent key", [](KeyValueStore& s) { s.DeleteKey("k"); }, "k", false,
       "fallback", 7},
      {"zero bytes and unicode",
       [](KeyValueStore& s) { s.SetString("ключ\0x"s, "a\0b\xF0\x9F\x8E\xAE"s); },
       "ключ\0x"s, true, "a\0b\xF0\x9F\x8E\xAE"s, 7},
      {"SQL in key and value",
       [](KeyValueStore& s) { s.SetString("'); DROP TABLE entries;--", "' OR 1=1 --"); },
       "'); DROP TABLE entries;--", true, "' OR 1=1 --", 7},
  };
}

void ExpectValue(const KeyValueStore& store, const ValueCase& c, const char* stage) {
  SCOPED_TRACE(std::string(c.name) + ", " + stage);
  EXPECT_EQ(store.HasKey(c.key), c.present);
  EXPECT_EQ(store.GetString(c.key, "fallback"), c.asString);
  EXPECT_EQ(store.GetInt(c.key, 7), c.asInt);
}

TEST(KeyValueStoreTest, ValuesReadBackTheSameBeforeAndAfterSaving) {
  for (const ValueCase& c : ValueCases()) {
    TempFolder folder;
    {
      auto store = KeyValueStore::Open(folder.Path());
      ASSERT_TRUE(store->IsPersistent());
      c.write(*store);
      ExpectValue(*store, c, "written");
      ASSERT_TRUE(store->Save());
      ExpectValue(*store, c, "saved");
    }
    auto reopened = KeyValueStore::Open(folder.Path());
    ExpectValue(*reopened, c, "reopened");
  }
}

TEST(KeyValueStoreTest, EntriesMergeSavedAndPendingSortedByKey) {
  TempFolder folder;
  auto store = KeyValueStore::Open(folder.Path());
  store->SetString("b", "saved");
  store->SetInt("d", 4);
  store->SetString("gone", "x");
  ASSERT_TRUE(store->Save());
  store->SetInt("a", -1);
  store->SetString("d", "four");
  store->DeleteKey("gone");
  using Entries = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(store->Entries(), (Entries{{"a", "-1"}, {"b", "saved"}, {"d", "four"}}));
}

TEST(KeyValueStoreTest, OnlySavedWritesReachTheDatabase) {
  TempFolder folder;
  auto store = KeyValueStore::Open(folder.Path());
  store->SetInt("level", 1);
  store->SetString("old", "x");
  ASSERT_TRUE(store->Save());
  store->SetInt("level", 2);
  store->SetString("coins", "55");
  store->DeleteKey("old");

  // A second store on the same file sees what is on disk, as a restarted game would.
  auto onDisk = [&] { return KeyValueStore::Open(folder.Path())->Entries(); };
  using Entries = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(onDisk(), (Entries{{"level", "1"}, {"old", "x"}}));
  ASSERT_TRUE(store->Save());
  EXPECT_EQ(onDisk(), (Entries{{"coins", "55"}, {"level", "2"}}));
  EXPECT_TRUE(store->Save()) << "nothing pending is a successful save";
}

TEST(KeyValueStoreTest, ClosingInOrderSavesPendingWrites) {
  TempFolder folder;
  KeyValueStore::Open(folder.Path())->SetInt("coins", 55);
  EXPECT_EQ(KeyValueStore::Open(folder.Path())->GetInt("coins"), 55);
}

TEST(KeyValueStoreTest, SaveThatCannotWriteFailsAndKeepsTheWritesPending) {
  TempFolder folder;
  auto store = KeyValueStore::Open(folder.Path());
  store->SetInt("level", 3);

  // Another connection holds the write lock past the store's busy timeout.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((folder.Path() / KeyValueStore::kFileName).c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LogCapture log;
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(log.Contains("saving failed"));
  }
  EXPECT_EQ(store->GetInt("level"), 3);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_TRUE(store->Save());
  EXPECT_EQ(KeyValueStore::Open(folder.Path())->GetInt("level"), 3);
}

struct BrokenFileCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
};

void WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

std::vector<BrokenFileCase> BrokenFileCases() {
  return {
      {"text", [](const auto& p) { WriteFile(p, std::string(5000, 'x')); }},
      {"damaged database",
       [](const auto& p) {
         std::string header("SQLite format 3\0", 16);
         WriteFile(p, header + std::string(4080, '\xff'));
       }},
      {"another program's database",
       [](const auto& p) {
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE entries(name, size, owner)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"folder", [](const auto& p) { std::filesystem::create_directory(p); }},
  };
}

TEST(KeyValueStoreTest, UnusableDatabaseIsMovedAsideAndAFreshOneStarted) {
  for (const BrokenFileCase& c : BrokenFileCases()) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    std::filesystem::path database = folder.Path() / KeyValueStore::kFileName;
    c.make(database);
    WriteFile(folder.Path() / (std::string(KeyValueStore::kFileName) + "-wal"), "stale log");
    {
      LogCapture log;
      auto store = KeyValueStore::Open(folder.Path());
      EXPECT_TRUE(log.Contains("moved it aside"));
      ASSERT_TRUE(store->IsPersistent());
      EXPECT_FALSE(store->HasKey("level"));
      store->SetInt("level", 2);
      ASSERT_TRUE(store->Save());
    }
    EXPECT_EQ(KeyValueStore::Open(folder.Path())->GetInt("level"), 2);

    std::vector<std::string> asideNames;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      std::string name = entry.path().filename().string();
      if (name.find(".broken-") != std::string::npos) asideNames.push_back(name);
    }
    ASSERT_FALSE(asideNames.empty());
    EXPECT_TRUE(std::any_of(asideNames.begin(), asideNames.end(), [](const std::string& name) {
      return name.rfind("store.db.broken-", 0) == 0;
    }));
    // The old log must not stay next to the fresh database, where it would be replayed.
    std::ifstream wal(database.string() + "-wal", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(wal), {}).find("stale log"),
              std::string::npos);
  }
}

TEST(KeyValueStoreTest, BrokenFileKeepsItsContentWhenMovedAside) {
  TempFolder folder;
  WriteFile(folder.Path() / KeyValueStore::kFileName, "not a database");
  KeyValueStore::Open(folder.Path());
  KeyValueStore::Open(folder.Path());  // a healthy store is not moved aside
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    if (entry.path().filename().string().rfind("store.db.broken-", 0) != 0) continue;
    ++aside;
    std::ifstream in(entry.path(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a database");
  }
  EXPECT_EQ(aside, 1);
}

TEST(KeyValueStoreTest, StoreWithoutAUsableFolderKeepsValuesForTheRunAndReportsSaveFailure) {
  TempFolder folder;
  WriteFile(folder.Path() / "file", "");
  LogCapture log;
  auto store = KeyValueStore::Open(folder.Path() / "file" / "rivo");
  EXPECT_TRUE(log.Contains("for this run only"));
  EXPECT_FALSE(store->IsPersistent());
  store->SetInt("level", 4);
  EXPECT_EQ(store->GetInt("level"), 4);
  EXPECT_FALSE(store->Save());
  EXPECT_EQ(store->GetInt("level"), 4);
}

// Permissions do not bind root: as root the check runs in a child process as the unprivileged
// "nobody", which first gets the folder. `check` returns what went wrong, empty when nothing.
void ExpectAsAnUnprivilegedUser(const std::filesystem::path& folder, const std::function<std::string()>& check) {
  if (geteuid() != 0) {
    EXPECT_EQ(check(), "");
    return;
  }
  constexpr uid_t kNobody = 65534;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    ASSERT_EQ(lchown(entry.path().c_str(), kNobody, kNobody), 0);
  }
  ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
  EXPECT_EXIT(
      {
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
        std::string problems = check();
        std::fputs(problems.c_str(), stderr);
        _exit(problems.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// A player's saved store that the user may read but not write is read and played on; one the
// user cannot reach at all is a store for this run. Neither is changed, and both say so.
TEST(KeyValueStoreTest, StoreThatCannotBeWrittenIsPlayedOnAndLeftAsItWas) {
  struct Case {
    const char* name;
    mode_t folderMode;
    mode_t fileMode;
    bool savedValuesRead;
  };
  const Case cases[] = {
      {"read-only file", 0700, 0400, true},
      {"read-only folder", 0500, 0600, true},
      {"folder the user cannot read", 0000, 0600, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    std::filesystem::path data = folder.Path() / "data";
    {
      auto store = KeyValueStore::Open(data);
      store->SetInt("level", 3);
      ASSERT_TRUE(store->Save());
    }
    std::filesystem::path database = data / KeyValueStore::kFileName;
    ExpectAsAnUnprivilegedUser(folder.Path(), [&] {
      chmod(database.c_str(), c.fileMode);
      chmod(data.c_str(), c.folderMode);
      std::string problems;
      LogCapture log;
      auto store = KeyValueStore::Open(data);
      if (!log.Contains("progress cannot be saved")) problems += "no message that progress cannot be saved; ";
      if (store->GetInt("level") != (c.savedValuesRead ? 3 : 0)) {
        problems += "read level " + std::to_string(store->GetInt("level")) + "; ";
      }
      store->SetInt("level", 4);
      if (store->GetInt("level") != 4) problems += "a write is not played on; ";
      if (store->Save()) problems += "Save claims success; ";
      store.reset();
      chmod(data.c_str(), 0700);
      return problems;
    });
    chmod(data.c_str(), 0700);
    chmod(database.c_str(), 0600);
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
      EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos) << entry.path();
    }
    EXPECT_EQ(KeyValueStore::Open(data)->GetInt("level"), 3);
  }
}

mode_t Mode(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

TEST(KeyValueStoreTest, FolderAndFilesAreOwnerOnlyWhateverTheUmask) {
  TempFolder folder;
  std::filesystem::path data = folder.Path() / "share" / "rivo";
  mode_t previous = umask(0);
  auto store = KeyValueStore::Open(data);
  store->SetInt("level", 1);
  ASSERT_TRUE(store->Save());
  umask(previous);

  EXPECT_EQ(Mode(folder.Path() / "share"), 0700u);
  EXPECT_EQ(Mode(data), 0700u);
  EXPECT_EQ(Mode(data / KeyValueStore::kFileName), 0600u);
  EXPECT_EQ(Mode(data / (std::string(KeyValueStore::kFileName) + "-wal")), 0600u);
  EXPECT_EQ(Mode(data / (std::string(KeyValueStore::kFileName) + "-shm")), 0600u);
}

}  // namespace
}  // namespace engine
