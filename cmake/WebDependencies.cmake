# The libraries of the browser build, under the names the desktop build finds them by: built for
# the web from Debian's sources by scripts/web-setup into RIVO_WEB_SYSROOT; GLES 3, OpenAL and
# the file systems come with emscripten.
set(RIVO_WEB_SYSROOT "/var/cache/rivo-web/sysroot" CACHE PATH "Libraries built by scripts/web-setup")
set(RIVO_WEB_ASSETS "" CACHE PATH "Assets as the page ships them, staged by scripts/web")
if(NOT EXISTS "${RIVO_WEB_SYSROOT}/lib/libsqlite3.a")
  message(FATAL_ERROR "no web libraries in ${RIVO_WEB_SYSROOT}: run scripts/web-setup first")
endif()

# SDL2's headers go in a plain include folder, searched before the system ones: emscripten puts
# its own SDL 1 headers among those. The others are system headers, whose warnings are not ours.
function(rivo_web_library name)
  cmake_parse_arguments(LIB "" "" "INCLUDES;PLAIN_INCLUDES;LIBS;OPTIONS" ${ARGN})
  string(MAKE_C_IDENTIFIER "web_${name}" target)
  add_library(${target} INTERFACE)
  list(TRANSFORM LIB_INCLUDES PREPEND "${RIVO_WEB_SYSROOT}/include/")
  list(TRANSFORM LIB_PLAIN_INCLUDES PREPEND "${RIVO_WEB_SYSROOT}/include/")
  list(TRANSFORM LIB_LIBS PREPEND "${RIVO_WEB_SYSROOT}/lib/")
  target_include_directories(${target} SYSTEM INTERFACE ${LIB_INCLUDES} "${RIVO_WEB_SYSROOT}/include")
  target_include_directories(${target} INTERFACE ${LIB_PLAIN_INCLUDES})
  target_link_libraries(${target} INTERFACE ${LIB_LIBS} ${LIB_OPTIONS})
  add_library(${name} ALIAS ${target})
endfunction()

set(TINYGLTF_INCLUDE_DIR "${RIVO_WEB_SYSROOT}/include" CACHE PATH "Folder of tiny_gltf.h")
rivo_web_library(glm::glm)
rivo_web_library(nlohmann_json::nlohmann_json)
rivo_web_library(SQLite::SQLite3 LIBS libsqlite3.a)
rivo_web_library(PkgConfig::BULLET INCLUDES bullet LIBS libBulletDynamics.a libBulletCollision.a libLinearMath.a)
rivo_web_library(PkgConfig::SDL2 PLAIN_INCLUDES SDL2 LIBS libSDL2.a)
rivo_web_library(PkgConfig::EPOXY)
rivo_web_library(PkgConfig::OPENAL OPTIONS -lopenal)
rivo_web_library(PkgConfig::STB LIBS libstb.a)

# Exceptions carry the engine's data errors; emscripten leaves them off unless asked.
add_compile_options(-fexceptions)
# Its libc++ has coroutines only under their experimental name (engine/core/Coroutine.h), which
# its clang calls deprecated on every use.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The program as the page and Node run it: WebGL 2, a growing heap, the staged assets in its
# data file at /assets, IndexedDB for the saved data, and the exit status passed on under Node.
function(rivo_web_program target)
  if(NOT RIVO_WEB_ASSETS)
    message(FATAL_ERROR "RIVO_WEB_ASSETS is not set: build the page with scripts/web")
  endif()
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
    -sENVIRONMENT=web,node -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency,ccall
    "--preload-file=${RIVO_WEB_ASSETS}/assets@/assets"
    "--preload-file=${RIVO_WEB_ASSETS}/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    "--preload-file=${RIVO_WEB_ASSETS}/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${RIVO_WEB_ASSETS}/stamp")
endfunction()
