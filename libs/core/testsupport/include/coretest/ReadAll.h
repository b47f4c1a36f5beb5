#pragma once
// A file's whole contents as bytes: what tests compare written files with. Empty when the file
// cannot be read.

#include <fstream>
#include <iterator>
#include <string>

inline std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
