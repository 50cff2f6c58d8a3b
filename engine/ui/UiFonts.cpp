/*
 * Loads each font face on demand and keeps the outcome, success or failure.
 */
#include "engine/ui/UiFonts.h"

#include "engine/core/Log.h"
#include "engine/data/DataError.h"

namespace engine {

const Font* UiFonts::Get(FontStyle style) const {
  std::optional<std::unique_ptr<Font>>& face = style == FontStyle::Bold ? bold_ : regular_;
  // An empty optional means not tried yet; one holding null means loading failed, which prevents
  // another attempt and another log line.
  if (!face) {
    const std::filesystem::path& file = style == FontStyle::Bold ? files_.bold : files_.regular;
    try {
      face = std::make_unique<Font>(file);
    } catch (const DataError& error) {
      Log::Error("ui: ", error.what(), "; its labels show nothing");
      face = nullptr;
    }
  }
  return face->get();
}

}  // namespace engine
