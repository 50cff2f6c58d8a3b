# The layers as build targets. Each library gets an include folder of its own holding a link to
# its source folder only (build/include/<target>/engine/<facility> -> engine/<facility>), and
# passes it on to what links it: a file sees the headers of the libraries its target links, so
# an include across an edge the design does not allow fails to build.
set(RIVO_INCLUDE_ROOT "${CMAKE_BINARY_DIR}/include")

function(rivo_include_link target source link)
  set(path "${RIVO_INCLUDE_ROOT}/${target}/${link}")
  get_filename_component(parent "${path}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${source}" "${path}" SYMBOLIC)
endfunction()

# Sources of a folder (relative to the project), less EXCLUDE entries; an entry ending in '/'
# stands for every source under that folder.
function(rivo_sources out folder)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;EXTRA" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  foreach(entry ${ARG_EXTRA})
    if(entry MATCHES "/$")
      file(GLOB_RECURSE more CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${entry}*.cpp")
    else()
      set(more "${CMAKE_SOURCE_DIR}/${entry}")
    endif()
    list(APPEND sources ${more})
  endforeach()
  foreach(entry ${ARG_EXCLUDE})
    if(entry MATCHES "/$")
      list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${entry}")
    else()
      list(REMOVE_ITEM sources "${CMAKE_SOURCE_DIR}/${entry}")
    endif()
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# rivo_layer(target folder [DEPS targets...] [LIBS ...] [PRIVATE_LIBS ...] [EXCLUDE ...] [SOURCES ...])
# A library of the sources under folder, seen as "<folder>/..." by itself and what links it.
# A folder with headers only becomes an INTERFACE library.
function(rivo_layer target folder)
  cmake_parse_arguments(ARG "" "" "DEPS;LIBS;PRIVATE_LIBS;EXCLUDE;SOURCES" ${ARGN})
  rivo_sources(sources ${folder} EXCLUDE ${ARG_EXCLUDE} EXTRA ${ARG_SOURCES})
  rivo_include_link(${target} "${CMAKE_SOURCE_DIR}/${folder}" "${folder}")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${RIVO_INCLUDE_ROOT}/${target}")
    target_compile_options(${target} PRIVATE ${RIVO_WARNINGS})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${RIVO_INCLUDE_ROOT}/${target}")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_LIBS} ${ARG_PRIVATE_LIBS})
  endif()
endfunction()

# rivo_engine_facility(name [DEPS facilities...] ...): engine/<name> as the library engine_<name>.
function(rivo_engine_facility name)
  cmake_parse_arguments(ARG "" "" "DEPS;LIBS;PRIVATE_LIBS;EXCLUDE;SOURCES" ${ARGN})
  list(TRANSFORM ARG_DEPS PREPEND engine_)
  list(TRANSFORM ARG_EXCLUDE PREPEND engine/)
  list(TRANSFORM ARG_SOURCES PREPEND engine/)
  rivo_layer(engine_${name} engine/${name} DEPS ${ARG_DEPS} LIBS ${ARG_LIBS} PRIVATE_LIBS ${ARG_PRIVATE_LIBS}
             EXCLUDE ${ARG_EXCLUDE} SOURCES ${ARG_SOURCES})
endfunction()

# Test helpers by their full path ("tests/engine/data/AssetFolder.h"), for tests and benchmarks.
rivo_include_link(tests "${CMAKE_SOURCE_DIR}/tests" tests)
set(RIVO_TEST_HELPERS_INCLUDE "${RIVO_INCLUDE_ROOT}/tests")

# rivo_test_program(folder DEPS targets...): the tests under tests/<folder> as one program
# linking only DEPS; test helpers are found under tests/ ("support/TempFolder.h") or by their
# full path ("tests/engine/data/AssetFolder.h").
function(rivo_test_program folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name "${folder}_tests")
  add_executable(${name} ${sources} "${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp")
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests" ${RIVO_TEST_HELPERS_INCLUDE})
  target_compile_options(${name} PRIVATE ${RIVO_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()
