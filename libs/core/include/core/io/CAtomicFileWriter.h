#pragma once
// Writes state files so that a crash never leaves a half-written one: the bytes go to a
// temporary file in the same folder, reach the disk, and the temporary file is renamed over
// the old one. Readers see either the old contents or the new, never a mixture.

class CAtomicFileWriter
{
public:
    // Replaces path with size bytes of data (size 0 writes an empty file). False, logged with
    // the path, when any step fails; the old file is then left as it was and no temporary file
    // remains.
    static bool Write(const char* path, const void* data, unsigned int size);
};
