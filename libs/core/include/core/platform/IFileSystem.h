#pragma once
// The folders the program writes to. Each path ends in "/" and stays valid until the next call
// of the same operation.

class IFileSystem
{
public:
    virtual ~IFileSystem() {}
    // Per-user state.
    virtual const char* GetHomeDirectory() = 0;
    // Per-user state that is not worth a backup; the home folder when it cannot be made.
    virtual const char* GetNonSyncedHomeDirectory() = 0;
    // Files that may be fetched again (downloaded pictures).
    virtual const char* GetCacheDirectory() = 0;
};
