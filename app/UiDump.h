#pragma once
#include <filesystem>

#include "engine/data/FieldVisitor.h"

namespace engine {
class World;
}

namespace rivo {

// The UI as it stands: every active element with its path in the scene, kind, text, sprite,
// fill amount and on/off state where it has one, screen rectangle in pixels and whether it
// takes clicks. The rectangles are as laid out, before any rotation or scale. Switches under a
// hidden panel are listed too, with "shown": false, so their states can always be read.
class UiDump {
 public:
  static engine::Json Collect(const engine::World& world);
  // Throws engine::DataError when the file cannot be written.
  static void Write(const engine::World& world, const std::filesystem::path& file);
};

}  // namespace rivo
