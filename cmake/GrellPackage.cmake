# One library target per package: sources under source/, public headers under include/,
# tests under tests/ built into one <package>_tests executable. Files are found by glob so
# that adding a class needs no edit here.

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

# grell_add_package_tests(NAME [DEPS target...])
# Test sources are tests/*.cpp; data files stay in tests/data and are found through the
# GRELL_TEST_DATA_DIR definition.
function(grell_add_package_tests name)
  if(NOT GRELL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_DEPS} testsupport GTest::gtest GTest::gmock)
  target_compile_definitions(${name}_tests PRIVATE
    GRELL_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null")
endfunction()
