#pragma once
// Reads a picture from the image fixtures whole, for the decoder tests.

#include "coretest/TestData.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::vector<unsigned char> ReadImageFixture(const char* name)
{
    std::ifstream file(TestDataPath((std::string("images/") + name).c_str()), std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
