#pragma once
#include <filesystem>

#include "engine/data/FieldVisitor.h"

namespace engine {
class KeyValueStore;
}

namespace rivo {

// Every key of the key-value store with its value as text, one JSON object sorted by key.
class StoreDump {
 public:
  static engine::Json Collect(const engine::KeyValueStore& store);
  // Throws engine::DataError when the file cannot be written.
  static void Write(const engine::KeyValueStore& store, const std::filesystem::path& file);
};

}  // namespace rivo
