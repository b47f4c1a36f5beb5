#pragma once
// Reads the line-based tutorial shape files: numbers separated by one non-blank character
// each (a comma in practice), blanks allowed before every token.

#include <string>
#include <vector>

class TutorialFileReader
{
public:
    // The file's lines split at line feeds; a final line without one is kept, a final line feed
    // makes no empty line. Empty for a missing file.
    static std::vector<std::string> ReadLines(const char* path);
    // count floats; false when the line does not hold them.
    static bool ParseFloats(const std::string& line, float* out, int count);
};
