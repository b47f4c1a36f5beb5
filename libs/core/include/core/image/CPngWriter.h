#pragma once
// Writes RGBA pictures as PNG files (libpng): the screenshots of a run and of tests.

class CPngWriter
{
public:
    // rgba holds width x height x 4 bytes, top row first. The file is replaced whole (never
    // left half-written). False, logged with the path, on any failure.
    static bool Write(const char* path, int width, int height, const unsigned char* rgba);
};
