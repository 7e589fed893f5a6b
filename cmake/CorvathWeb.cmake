# The WebAssembly build with Emscripten's toolchain file: every library and the engine's and game's
# tests, the tests run under node. Libraries Emscripten lacks come from scripts/web_deps.sh.
# Included right after project(), before the options, so that its choices win over their defaults.

if(NOT EMSCRIPTEN)
  return()
endif()
set(CORVATH_WEB ON)

# No window library, no libFuzzer and no benchmark library for wasm; the browser's device lives in
# engine/web.
set(CORVATH_DESKTOP OFF)
set(CORVATH_FUZZ OFF)
set(CORVATH_BENCH OFF)

set(CORVATH_WEB_DEPS ${CMAKE_SOURCE_DIR}/build/web-deps CACHE PATH "Output folder of scripts/web_deps.sh")
set(CORVATH_WEB_PREFIX ${CORVATH_WEB_DEPS}/prefix)
if(NOT EXISTS ${CORVATH_WEB_PREFIX}/lib/libbox2d.a)
  message(FATAL_ERROR "The web build's libraries are missing from ${CORVATH_WEB_DEPS}: run scripts/web_deps.sh first")
endif()
# The toolchain searches only under its roots: the built libraries are one more.
list(APPEND CMAKE_FIND_ROOT_PATH ${CORVATH_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${CORVATH_WEB_PREFIX})

# The header-only libraries were copied from the host's packages without their CMake files: each is
# an interface target over the copied headers, at whatever version the host has.
function(corvath_web_header_package package target)
  set(dir ${CMAKE_BINARY_DIR}/web-packages/${package})
  file(WRITE ${dir}/${package}Config.cmake "
if(NOT TARGET ${target})
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"${CORVATH_WEB_PREFIX}/include\" ${ARGN})
endif()
")
  file(WRITE ${dir}/${package}ConfigVersion.cmake "set(PACKAGE_VERSION_COMPATIBLE TRUE)\n")
  set(${package}_DIR ${dir} CACHE PATH "" FORCE)
endfunction()
corvath_web_header_package(nlohmann_json nlohmann_json::nlohmann_json)
corvath_web_header_package(CLI11 CLI11::CLI11)
corvath_web_header_package(fmt fmt::fmt INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)

# CLI11 throws on bad flags and the frame runner catches what escapes a callback: real wasm
# exceptions, since Emscripten's default ignores them. No threads (they need cross-origin
# isolation in a browser): engine/core/threads.h sends background work to the caller.
# setjmp goes on the same mechanism: the image decoders jump out of libpng and libjpeg, and
# Emscripten's own setjmp cannot share a function with wasm exceptions.
add_compile_options(-fwasm-exceptions -sSUPPORT_LONGJMP=wasm)
add_link_options(-fwasm-exceptions -sSUPPORT_LONGJMP=wasm -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=8MB)

# node's fetch cannot load the .wasm from a file path.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch CACHE STRING "" FORCE)

# A program run by node: it sees the real file system and the process's environment, and its exit
# code is the process's.
function(corvath_web_node_program target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${CORVATH_SOURCE_ROOT}/cmake/web/node_environment.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CORVATH_SOURCE_ROOT}/cmake/web/node_environment.js)
endfunction()
