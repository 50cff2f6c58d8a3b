/*
 * Fills a key-value store in a temporary folder, dumps it to JSON and compares the exact text,
 * then checks the error for a path that cannot be written.
 */
#include "app/StoreDump.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/data/JsonFile.h"
#include "engine/storage/KeyValueStore.h"
#include "support/TempFolder.h"

namespace rivo {
namespace {

TEST(StoreDump, WritesEveryKeyWithItsValueSortedByKey) {
  engine::testing::TempFolder folder;
  auto store = engine::KeyValueStore::Open(folder.Path());
  store->SetString("UserID", "80526788");
  store->SetInt("Coins", -5);
  store->SetString("LevelKey", R"({"number":4})");
  store->SetString("Gone", "x");
  store->DeleteKey("Gone");
  store->Save();

  StoreDump::Write(*store, folder.Path() / "store.json");
  engine::Json dump = engine::ReadJsonFile(folder.Path() / "store.json", "store.json");
  // The integer -5 comes out as the string "-5", and the deleted key leaves no entry.
  EXPECT_EQ(dump.dump(), R"({"Coins":"-5","LevelKey":"{\"number\":4}","UserID":"80526788"})");
  std::ofstream(folder.Path() / "plain") << "a file, not a folder";
  EXPECT_THROW(StoreDump::Write(*store, folder.Path() / "plain" / "store.json"), engine::DataError);
}

}  // namespace
}  // namespace rivo
