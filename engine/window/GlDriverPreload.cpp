#include "engine/window/GlDriverPreload.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <linux/limits.h>

#include <cstdlib>
#include <string>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
GlDriverPreload::GlDriverPreload() = default;
GlDriverPreload::~GlDriverPreload() = default;
#else
namespace {

// The flags SDL and the GL loaders open them with, so their own dlopen only counts a reference.
void* Load(const char* name) { return dlopen(name, RTLD_LAZY | RTLD_LOCAL); }

// Mesa's driver lives in dri/ beside its EGL library. Every Gallium driver there is one shared
// file under many names, so loading it by one name loads it for all. A driver folder chosen in
// the environment is Mesa's to find.
void* LoadMesaDriver(void* mesaEgl) {
  char folder[PATH_MAX] = {};
  if (std::getenv("LIBGL_DRIVERS_PATH") || dlinfo(mesaEgl, RTLD_DI_ORIGIN, folder) != 0) return nullptr;
  return Load((std::string(folder) + "/dri/swrast_dri.so").c_str());
}

std::vector<void*> LoadDriver() {
  std::vector<void*> loaded;
  for (const char* name : {"libGL.so.1", "libEGL.so.1"}) {
    if (void* library = Load(name)) loaded.push_back(library);
  }
  if (void* mesaEgl = Load("libEGL_mesa.so.0")) {
    loaded.push_back(mesaEgl);
    if (void* driver = LoadMesaDriver(mesaEgl)) loaded.push_back(driver);
  }
  return loaded;
}

}  // namespace

GlDriverPreload::GlDriverPreload() : loading_(std::async(std::launch::async, LoadDriver)) {}

GlDriverPreload::~GlDriverPreload() {
  for (void* library : loading_.get()) dlclose(library);
}
#endif

}  // namespace engine
