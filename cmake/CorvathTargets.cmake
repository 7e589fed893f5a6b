# Shared settings for every target of the project.

set(CORVATH_SOURCE_ROOT ${CMAKE_SOURCE_DIR})

function(corvath_settings target)
  # Definitions with defaults are filled by designated initializers that name only what differs.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  if(CORVATH_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(CORVATH_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# corvath_library(name SOURCES ... DEPS ...): one library per folder; headers sit beside the sources
# and are included by their path from the project root ("engine/core/scene.h").
function(corvath_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CORVATH_SOURCE_ROOT})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  corvath_settings(${name})
endfunction()

# corvath_test(name SOURCES ... DEPS ...): one GoogleTest executable, its cases registered with CTest.
function(corvath_test name)
  if(NOT CORVATH_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  corvath_settings(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "CORVATH_ASSETS_DIR=${CORVATH_SOURCE_ROOT}/assets")
endfunction()
