/*
 * Reads a text file into lines and parses separated floats from a line.
 */
#include "app/assetkit/TutorialFileReader.h"

#include "core/io/CFileData.h"

#include <cmath>
#include <cstdlib>

std::vector<std::string> TutorialFileReader::ReadLines(const char* path)
{
    std::vector<std::string> lines;
    CFileData file(path);
    const char* text = reinterpret_cast<const char*>(file.GetData());
    const unsigned int size = file.GetSize();
    unsigned int start = 0;
    for (unsigned int i = 0; i < size; ++i)
    {
        // Lines are cut at the newline, so a carriage return before it stays in the line.
        if (text[i] == '\n')
        {
            lines.emplace_back(text + start, i - start);
            start = i + 1;
        }
    }
    // A last line without a newline still counts, while a final newline adds no empty line.
    if (start < size)
        lines.emplace_back(text + start, size - start);
    return lines;
}

bool TutorialFileReader::ParseFloats(const std::string& line, float* out, int count)
{
    const char* p = line.c_str();
    for (int i = 0; i < count; ++i)
    {
        if (i > 0)
        {
            while (*p == ' ' || *p == '\t' || *p == '\r')
                ++p;
            if (*p == '\0')
                return false;
            ++p;
        }
        char* end = nullptr;
        const float value = std::strtof(p, &end);
        // strtof also accepts "inf" and "nan", which are refused here. Values before the failure
        // are already in out.
        if (end == p || !std::isfinite(value))
            return false;
        out[i] = value;
        p = end;
    }
    return true;
}
