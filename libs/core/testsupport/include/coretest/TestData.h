#pragma once
// Paths of test fixtures: each test executable is built with its package's tests/data folder.

#include <string>

#ifndef GRELL_TEST_DATA_DIR
#define GRELL_TEST_DATA_DIR "."
#endif

inline std::string TestDataPath(const char* name) { return std::string(GRELL_TEST_DATA_DIR) + "/" + name; }
