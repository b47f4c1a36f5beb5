#pragma once
// An identifier made once per install and kept in a small file: a random version-4 UUID in
// uppercase, standing in for the vendor and advertising identifiers a phone would give.

class CString;

class CDeviceIdFile
{
public:
    // The id kept at path. A missing file, or one that does not hold a UUID (logged), gets a
    // fresh id, written through the atomic file writer; when it cannot be written the id still
    // serves this run (logged). False only when no random bytes can be had.
    static bool LoadOrCreate(const char* path, CString& id);

    // A random version-4 UUID in uppercase, from the kernel's generator.
    static bool MakeUuid(CString& out);
    // Exactly 8-4-4-4-12 uppercase hexadecimal digits.
    static bool IsUuid(const char* text);
};
