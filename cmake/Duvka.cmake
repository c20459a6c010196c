# Building blocks shared by every folder.
#
# Each subsystem folder is a static library of position-independent code.
# Platform modules (src/platform/<name>) are folded whole into the shared
# library duvka_platform; the system's own modules (src/<name>) into libduvka.so.
# Tests link the module they test directly, or the shared libraries, never both.
include(GoogleTest)

# Each file of a module or a test suite reads the same Qt, GoogleTest and
# project headers, which cost more to compile than most files' own code: a
# target's files are compiled together, eight to a unit (forms_xe_tests: 104
# CPU-seconds file by file, 45 as one unit). A unit sees the names each of its
# files keeps to itself (anonymous namespace, static helpers): a file whose
# such name meets another's in its unit renames its own, which the compiler
# reports as a redefinition or an ambiguity when a file is added or moved.
function(duvka_compile_together target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
endfunction()

# duvka_platform_module(<name> SOURCES ... [LIBS ...])  ->  target platform_<name>
function(duvka_platform_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(platform_${name} STATIC ${ARG_SOURCES})
  duvka_compile_together(platform_${name})
  target_include_directories(platform_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(platform_${name} PUBLIC ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY DUVKA_PLATFORM_MODULES platform_${name})
  foreach(lib ${ARG_LIBS})
    if(NOT lib MATCHES "^platform_")
      set_property(GLOBAL APPEND PROPERTY DUVKA_PLATFORM_LIBS ${lib})
    endif()
  endforeach()
endfunction()

# The plug-in library exports its named routines and nothing else: its code is
# compiled with hidden visibility, and each routine the host calls is declared
# DUVKA_EXPORT (entry/HostExports.h); src/entry/Exports.map keeps inside the
# C++ names that the standard library's headers mark visible. Its names then never interpose on the
# host's or the platform's, and the dynamic loader has a few dozen symbols to
# bind instead of thousands.
function(duvka_hide_symbols target)
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# duvka_module(<name> SOURCES ... [LIBS ...] [PLATFORM <platform module>...])  ->  target duvka_<name>
# The module sees the platform through the shared library duvka_platform. A
# module that a fuzz target links names the platform modules it uses: the fuzz
# build links just those, so it compiles no more of the platform than its
# targets need.
function(duvka_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PLATFORM" ${ARGN})
  add_library(duvka_${name} STATIC ${ARG_SOURCES})
  duvka_compile_together(duvka_${name})
  target_include_directories(duvka_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set(platform duvka_platform)
  if(DUVKA_FUZZ AND ARG_PLATFORM)
    list(TRANSFORM ARG_PLATFORM PREPEND platform_ OUTPUT_VARIABLE platform)
  endif()
  target_link_libraries(duvka_${name} PUBLIC ${platform} ${ARG_LIBS})
  duvka_hide_symbols(duvka_${name})
  set_property(GLOBAL APPEND PROPERTY DUVKA_MODULES duvka_${name})
  foreach(lib ${ARG_LIBS})
    if(NOT lib MATCHES "^(duvka|platform)_")
      set_property(GLOBAL APPEND PROPERTY DUVKA_LIBS ${lib})
    endif()
  endforeach()
endfunction()

# duvka_fold_modules(<target> <PUBLIC|PRIVATE> <modules property> <libraries property>)
# Builds <target> from the object files of the modules listed in the global
# property, and links the outside libraries they use. The modules' static
# archives are not linked, so no consumer of <target> gets a second copy.
function(duvka_fold_modules target scope modules_property libs_property)
  get_property(modules GLOBAL PROPERTY ${modules_property})
  get_property(libs GLOBAL PROPERTY ${libs_property})
  foreach(module ${modules})
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${module}>)
  endforeach()
  if(libs)
    list(REMOVE_DUPLICATES libs)
    target_link_libraries(${target} ${scope} ${libs})
  endif()
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt.
function(duvka_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

set(DUVKA_TEST_ENVIRONMENT
  QT_QPA_PLATFORM=offscreen
  DUVKA_SOURCE_DIR=${PROJECT_SOURCE_DIR}
  DUVKA_BINARY_DIR=${PROJECT_BINARY_DIR}
  ASAN_OPTIONS=detect_leaks=1
  LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)

# duvka_add_test(<name> SOURCES ... [LIBS ...] [DEFINITIONS ...] [DEPENDS ...])
# A GoogleTest executable whose cases CTest runs one by one.
function(duvka_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;DEFINITIONS;DEPENDS" ${ARGN})
  if(DUVKA_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  duvka_compile_together(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} duvka_test_support GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  # Tests copy the demo database the build makes (tests/support/DemoDatabase.h).
  add_dependencies(${name} duvka_test_demo_folder ${ARG_DEPENDS})
  # The environment goes through a launcher: a list given as the ENVIRONMENT
  # property of discovered tests loses every entry but the first.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${DUVKA_TEST_ENVIRONMENT}")
  # Listing a sanitized program's tests can take longer than the default
  # five seconds on a loaded two-core machine. The label names the program,
  # so one program's tests run alone with `ctest -L <name>`.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 300 LABELS ${name})
endfunction()

# duvka_add_benchmark(<name> SOURCES ... [LIBS ...]): built, never run by the tests.
function(duvka_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(DUVKA_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark_main)
endfunction()

# duvka_add_fuzzer(<name> SOURCES ... [LIBS ...] [SEEDS <folder>] [MAX_LEN <bytes>]):
# a libFuzzer target, built in the fuzz configuration only; CTest runs it for
# DUVKA_FUZZ_SECONDS (label fuzz), starting from the seed inputs when given,
# with inputs up to MAX_LEN bytes when given (libFuzzer's own default else).
set(DUVKA_FUZZ_SECONDS 30 CACHE STRING "How long CTest runs each fuzz target")
function(duvka_add_fuzzer name)
  cmake_parse_arguments(ARG "" "SEEDS;MAX_LEN" "SOURCES;LIBS" ${ARGN})
  if(NOT DUVKA_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}.corpus)
  set(max_len)
  if(ARG_MAX_LEN)
    set(max_len -max_len=${ARG_MAX_LEN})
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -E env ${DUVKA_TEST_ENVIRONMENT}
            $<TARGET_FILE:${name}> -max_total_time=${DUVKA_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048 ${max_len}
            ${corpus} ${ARG_SEEDS})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600)
  file(MAKE_DIRECTORY ${corpus})
  add_dependencies(fuzzers ${name})
endfunction()
if(DUVKA_FUZZ AND NOT TARGET fuzzers)
  add_custom_target(fuzzers)
endif()
