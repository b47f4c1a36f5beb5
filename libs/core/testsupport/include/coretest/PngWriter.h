#pragma once
// Writes RGBA pixels as a PNG file through libpng: screenshots of headless frames and picture
// fixtures that tests make on the fly.

#include <string>

class PngWriter
{
public:
    // rgba holds width x height pixels of 4 bytes, top row first. False (logged) when the file
    // cannot be written.
    static bool Write(const std::string& path, const unsigned char* rgba, int width, int height);
};
