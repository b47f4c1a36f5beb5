#pragma once
// The platform file. Reading looks in the resource bundle first (a path "res/x" is the bundle
// folder's x) and then opens the path as given; appending and writing never touch the bundle.
// A path with a ".." component is refused in every mode, so names taken from data files cannot
// climb out of the folders they are joined to.

#include "core/base/IUncopyable.h"
#include "core/io/IFile.h"

#include <cstdio>

class CFile : public IFile, private IUncopyable
{
public:
    enum EFileMode
    {
        FILE_MODE_READ = 0,
        FILE_MODE_APPEND = 1,
        FILE_MODE_WRITE = 2,
    };

    // Opens at once; the flag has no effect on this platform. A failure leaves the file closed.
    CFile(const char* path, EFileMode mode, bool flag = false);
    ~CFile() override;

    // False without doing anything while a file is open.
    bool Open(const char* path, bool flag = false);
    void Close() override;
    bool IsOpen() const override;
    int GetSize() const override;
    bool Seek(int offset) override;
    int Read(void* buffer, unsigned int count) override;
    // The number of bytes written.
    int Write(const void* data, unsigned int size);

private:
    FILE* OpenForReading(const char* path) const;

    FILE* handle;
    EFileMode mode;
};
