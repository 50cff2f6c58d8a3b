/*
 * Copies the store's entries into one JSON object under their own keys, an empty store giving {},
 * and can write that object to a file.
 */
#include "app/StoreDump.h"

#include "engine/data/JsonFile.h"
#include "engine/storage/KeyValueStore.h"

namespace rivo {

engine::Json StoreDump::Collect(const engine::KeyValueStore& store) {
  engine::Json entries = engine::Json::object();
  for (const auto& [key, value] : store.Entries()) entries[key] = value;
  return entries;
}

void StoreDump::Write(const engine::KeyValueStore& store, const std::filesystem::path& file) {
  engine::WriteJsonFile(file, Collect(store));
}

}  // namespace rivo
