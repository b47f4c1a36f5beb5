#pragma once
// One open file of the platform, read sequentially or by offset.

class IFile
{
public:
    virtual ~IFile() {}

    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // The length in bytes, or -1 when the file is not open.
    virtual int GetSize() const = 0;
    // Moves to offset from the start.
    virtual bool Seek(int offset) = 0;
    // The number of bytes actually read.
    virtual int Read(void* buffer, unsigned int count) = 0;
};
