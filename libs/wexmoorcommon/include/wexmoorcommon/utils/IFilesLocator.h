#pragma once
// A source of file paths, one after another.

namespace WexmoorCommon
{
class IFilesLocator
{
public:
    virtual ~IFilesLocator() {}

    // Writes the next path (a buffer of IFileLocator::PATH_BUFFER_SIZE bytes) and returns
    // true, or returns false when there is none.
    virtual bool LocateNext(char* path) = 0;
};
} // namespace WexmoorCommon
