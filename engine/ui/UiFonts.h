#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/WorldSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace engine {

struct UiFontFiles {
  std::filesystem::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

// The faces the UI's labels are laid out and drawn in, one per font style, each read on first use
// only, so a run that never lays out text never reads a font file.
class UiFonts final : public WorldSystem {
 public:
  explicit UiFonts(UiFontFiles files = {}) : files_(std::move(files)) {}

  // Null, logged once naming the file, when the face cannot be read; its labels show nothing.
  const Font* Get(FontStyle style) const;

 private:
  UiFontFiles files_;
  mutable std::optional<std::unique_ptr<Font>> regular_;
  mutable std::optional<std::unique_ptr<Font>> bold_;
};

}  // namespace engine
