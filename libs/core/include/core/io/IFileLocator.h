#pragma once
// Turns a resource name into the path of the file to read.

class IFileLocator
{
public:
    // The size of the caller's path buffer that Locate writes into.
    static const int PATH_BUFFER_SIZE = 1024;

    virtual ~IFileLocator() {}

    // True when a file was found; path (PATH_BUFFER_SIZE bytes) then holds its path.
    virtual bool Locate(const char* name, char* path) = 0;
};
