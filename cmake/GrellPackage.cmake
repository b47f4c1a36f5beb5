# One library target per package: sources under source/, public headers under include/,
# tests under tests/ built into one <package>_tests executable. Files are found by glob so
# that adding a class needs no edit here.

# Stops the configuration when a dependency names no target: the name would otherwise reach the
# linker as -l<name> and fail only there, in the builds that lack the target.
function(grell_require_targets owner)
  foreach(dependency IN LISTS ARGN)
    if(NOT TARGET ${dependency})
      message(FATAL_ERROR "${owner} depends on ${dependency}, which is no target in this build")
    endif()
  endforeach()
endfunction()

# grell_test_path(TARGET MACRO SOURCE|BUILD RELATIVE)
# Defines MACRO for the target's objects as the folder or file RELATIVE to the checkout's root
# (SOURCE) or to the build's (BUILD), a const char* found at run time. The objects' compile
# commands then hold no absolute path, so the compiler cache serves another checkout of the same
# commit (scripts/test's clean clones) with the objects this one built.
function(grell_test_path target macro root relative)
  if(root STREQUAL "SOURCE")
    set(function GrellSourcePath)
  else()
    set(function GrellBuildPath)
  endif()
  target_compile_definitions(${target} PRIVATE "${macro}=${function}(\"${relative}\")")
  target_compile_options(${target} PRIVATE "SHELL:-include coretest/BuildPaths.h")
endfunction()

# grell_add_package(NAME [DEPS target...] [PRIVATE_DEPS target...])
function(grell_add_package name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/source/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/source/*.c)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# grell_add_testsupport(NAME [DEPS target...])
# Helpers shared by a package's tests, fuzz targets and benchmarks: headers under
# testsupport/include/<NAME>test/, sources (if any) under testsupport/source/. The target is
# <NAME>_testsupport; it links the package itself and the given targets.
function(grell_add_testsupport name)
  if(NOT GRELL_BUILD_TESTS AND NOT GRELL_BUILD_BENCH AND NOT GRELL_BUILD_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  grell_require_targets(${name}_testsupport ${ARG_DEPS})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/testsupport/source/*.cpp)
  if(sources)
    add_library(${name}_testsupport STATIC ${sources})
    target_include_directories(${name}_testsupport PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/testsupport/include)
    target_link_libraries(${name}_testsupport PUBLIC ${name} ${ARG_DEPS})
  else()
    add_library(${name}_testsupport INTERFACE)
    target_include_directories(${name}_testsupport INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/testsupport/include)
    target_link_libraries(${name}_testsupport INTERFACE ${name} ${ARG_DEPS})
  endif()
endfunction()

# grell_add_package_tests(NAME [SHARDS n] [DEPS target...])
# Test sources are tests/**/*.cpp; the package's own test helpers (NAME_testsupport) when they
# exist, core's and the test main are linked. Data files stay in tests/data and are found through
# the GRELL_TEST_DATA_DIR definition (see grell_test_path).
# The executable is one ctest test: one process runs all its tests (a process per test costs a
# sanitizer start-up each). GoogleTest names every failure in the test's output, and each run
# writes the result of every test as JUnit XML to <build>/test-results/NAME_tests.xml.
# With SHARDS n it is n ctest tests instead, NAME_tests_shard_0 to _n-1, each running every
# n-th test (GoogleTest's sharding) and writing NAME_tests_shard_I.xml: a package whose tests take
# minutes then spreads over the cores and holds no large share of the suite's wall time.
function(grell_add_package_tests name)
  if(NOT GRELL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "SHARDS" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  grell_require_targets(${name}_tests ${ARG_DEPS})
  # Test files are compiled eight to an object: each spends most of its time on the headers it
  # shares with its neighbours, so a cold build takes a fraction of the time. A test file's
  # helpers therefore need names of their own, and its fixtures may sit in its anonymous
  # namespace although the batch includes it as a header. The batches include their files by
  # paths relative to themselves (CMake's own unity files name absolute ones), so that a build
  # folder at the same place in another checkout hits the compiler cache this one filled.
  if(GRELL_UNITY_TESTS)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${name}_tests_batches)
    set(batches)
    set(content)
    list(LENGTH sources count)
    set(index 0)
    foreach(source IN LISTS sources)
      file(RELATIVE_PATH included ${folder} ${source})
      string(APPEND content "#include \"${included}\"\n")
      math(EXPR index "${index} + 1")
      math(EXPR rest "${index} % 8")
      if(rest EQUAL 0 OR index EQUAL count)
        list(LENGTH batches batch)
        # Written only when it changes, so that a new configure rebuilds nothing.
        file(CONFIGURE OUTPUT ${folder}/batch_${batch}.cpp CONTENT "${content}" @ONLY)
        list(APPEND batches ${folder}/batch_${batch}.cpp)
        set(content)
      endif()
    endforeach()
    add_executable(${name}_tests ${batches})
    target_compile_options(${name}_tests PRIVATE -Wno-subobject-linkage)
  else()
    add_executable(${name}_tests ${sources})
  endif()
  set_target_properties(${name}_tests PROPERTIES GRELL_TEST_OBJECTS ON)
  target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_DEPS})
  if(TARGET ${name}_testsupport)
    target_link_libraries(${name}_tests PRIVATE ${name}_testsupport)
  endif()
  target_link_libraries(${name}_tests PRIVATE core_testmain core_testsupport GTest::gtest GTest::gmock)
  file(RELATIVE_PATH data ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/tests/data)
  grell_test_path(${name}_tests GRELL_TEST_DATA_DIR SOURCE ${data})
  if(ARG_SHARDS GREATER 1)
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(index RANGE ${last})
      set(shard ${name}_tests_shard_${index})
      add_test(NAME ${shard} COMMAND ${name}_tests --gtest_output=xml:${CMAKE_BINARY_DIR}/test-results/${shard}.xml)
      set_tests_properties(${shard} PROPERTIES ENVIRONMENT
        "${GRELL_TEST_ENVIRONMENT};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
  else()
    add_test(NAME ${name}_tests
      COMMAND ${name}_tests --gtest_output=xml:${CMAKE_BINARY_DIR}/test-results/${name}_tests.xml)
    set_tests_properties(${name}_tests PROPERTIES ENVIRONMENT "${GRELL_TEST_ENVIRONMENT}")
  endif()
endfunction()

# grell_add_fuzzer(NAME SOURCE file DEPS target... )
# A libFuzzer target fuzz_<NAME> over LLVMFuzzerTestOneInput. Its seed corpus is
# fuzz/corpus/<NAME>/ beside the source. With GRELL_BUILD_FUZZ (clang, see scripts/fuzz) it is
# a real fuzzer; otherwise it replays the corpus once as a ctest test.
function(grell_add_fuzzer name)
  cmake_parse_arguments(ARG "" "SOURCE" "DEPS" ${ARGN})
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name})
  if(GRELL_BUILD_FUZZ)
    add_executable(fuzz_${name} ${ARG_SOURCE})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  elseif(GRELL_BUILD_TESTS)
    add_executable(fuzz_${name} ${ARG_SOURCE})
    target_link_libraries(fuzz_${name} PRIVATE core_fuzzreplay)
    add_test(NAME fuzz_${name}_corpus COMMAND fuzz_${name} ${corpus})
    set_tests_properties(fuzz_${name}_corpus PROPERTIES ENVIRONMENT "GRELL_LOG=none")
  else()
    return()
  endif()
  grell_require_targets(fuzz_${name} ${ARG_DEPS})
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
  set_property(TARGET fuzz_${name} PROPERTY GRELL_FUZZ_CORPUS ${corpus})
endfunction()
