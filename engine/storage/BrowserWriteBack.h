#pragma once

namespace engine {

// In the browser the data folder lives in memory and the page writes it back to IndexedDB,
// which finishes a few milliseconds later. Starts that write-back; false when the one before
// it failed, so what was saved since may not last. Elsewhere files are durable once synced and
// this is always true.
bool WriteBackToBrowserStorage();

}  // namespace engine
