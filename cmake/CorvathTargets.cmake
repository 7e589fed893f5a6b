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

# A GoogleTest executable built from SOURCES against DEPS, shared by the two kinds of test below.
function(corvath_test_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  corvath_settings(${name})
  if(CORVATH_WEB)
    corvath_web_node_program(${name})
  endif()
endfunction()

# corvath_test(name SOURCES ... DEPS ...): one GoogleTest executable, its cases registered with CTest.
function(corvath_test name)
  if(NOT CORVATH_TESTS)
    return()
  endif()
  corvath_test_executable(${name} ${ARGN})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "CORVATH_ASSETS_DIR=${CORVATH_SOURCE_ROOT}/assets")
endfunction()

# corvath_display_test(name SOURCES ... DEPS ...): a GoogleTest executable that draws with a real
# OpenGL context, run as one CTest test on a virtual display when xvfb-run is installed. A run that
# skips itself (no context could be made) counts as skipped. Under the sanitizers the leak check is
# off: the system's GL stack keeps allocations for the life of the process from frames that no
# suppression can name (and the slow unwinder that could name them hangs inside its JIT).
function(corvath_display_test name)
  if(NOT CORVATH_TESTS)
    return()
  endif()
  corvath_test_executable(${name} ${ARGN})
  find_program(XVFB_RUN xvfb-run)
  set(display_wrapper)
  if(XVFB_RUN)
    set(display_wrapper ${XVFB_RUN} -a -s "-screen 0 1280x720x24")
  endif()
  add_test(NAME ${name} COMMAND ${display_wrapper} $<TARGET_FILE:${name}>)
  set(environment "CORVATH_ASSETS_DIR=${CORVATH_SOURCE_ROOT}/assets")
  if(CORVATH_SANITIZE)
    list(APPEND environment "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0")
  endif()
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]" ENVIRONMENT "${environment}")
endfunction()

# corvath_fuzz(name SOURCE file DEPS ... READERS ... CORPUS dir...): a libFuzzer target (needs clang)
# run as a CTest test labelled "fuzz" for a bounded time. The READERS libraries are built with the
# fuzzer's coverage so it can steer by them. New inputs go to a folder in the build tree, so the
# committed seeds in CORPUS stay as they are.
function(corvath_fuzz name)
  cmake_parse_arguments(ARG "" "SOURCE" "DEPS;READERS;CORPUS" ${ARGN})
  foreach(reader ${ARG_READERS})
    target_compile_options(${reader} PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
    target_link_options(${reader} PUBLIC -fsanitize=address,undefined)
  endforeach()
  add_executable(${name} ${ARG_SOURCE})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  corvath_settings(${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  file(MAKE_DIRECTORY ${work})
  add_test(NAME ${name} COMMAND ${name} -max_total_time=20 -timeout=10 -rss_limit_mb=2048 ${work} ${ARG_CORPUS})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 120)
endfunction()
