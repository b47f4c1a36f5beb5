#pragma once
// File operations beside reading and writing.

class CFileUtil
{
public:
    // True when the file was removed; false (not logged) when it did not exist or could not be.
    static bool RemoveFile(const char* path);
    // Whether something exists at path; lets optional files be skipped without an error.
    static bool FileExists(const char* path);
};
