#include "engine/storage/BrowserWriteBack.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's persist() writes the file systems back; without a page (under Node) there is
// nothing to write back to.
EM_JS(int, rivo_write_back, (), {
  if (!Module["rivoPersist"]) return 1;
  const lastOneFailed = !!Module["rivoPersistFailed"];
  Module["rivoPersist"]();
  return lastOneFailed ? 0 : 1;
});
#endif

namespace engine {

bool WriteBackToBrowserStorage() {
#ifdef __EMSCRIPTEN__
  return rivo_write_back() != 0;
#else
  return true;
#endif
}

}  // namespace engine
