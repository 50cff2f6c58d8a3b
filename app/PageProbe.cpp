/*
 * Keeps the address of the world last given to Expose and, in the browser build, hands the page
 * its UI or store as JSON text. Both exported functions return a pointer into one shared string,
 * so either call replaces the other's result.
 */
#include "app/PageProbe.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include "app/StoreDump.h"
#include "app/UiDump.h"
#include "engine/core/World.h"
#include "engine/storage/KeyValueStore.h"

namespace {

const engine::World* exposed = nullptr;
std::string lastDump;  // the page reads it before the next call

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* rivo_dump_ui() {
  lastDump = exposed ? rivo::UiDump::Collect(*exposed).dump() : "[]";
  return lastDump.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* rivo_dump_store() {
  const engine::KeyValueStore* store = exposed ? exposed->GetSystem<engine::KeyValueStore>() : nullptr;
  lastDump = store ? rivo::StoreDump::Collect(*store).dump() : "{}";
  return lastDump.c_str();
}
#endif

namespace rivo {

void PageProbe::Expose([[maybe_unused]] const engine::World& world) {
#ifdef __EMSCRIPTEN__
  // Nothing clears this, so the world must outlive the page's calls.
  exposed = &world;
#endif
}

}  // namespace rivo
