#pragma once
// Writes a frame read back from the GL as a PNG file, so that a person can look at what a
// headless test drew.

// rgba holds width x height pixels of 4 bytes, top row first. False when the file cannot be
// written or the size is not positive.
bool WritePng(const char* path, int width, int height, const unsigned char* rgba);
