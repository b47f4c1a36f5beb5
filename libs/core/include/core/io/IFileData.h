#pragma once
// The bytes of one whole file held in memory.

class IFileData
{
public:
    virtual ~IFileData() {}

    virtual unsigned int GetSize() const = 0;
    // Null when nothing is held.
    virtual unsigned char* GetData() = 0;
    // True when at least one byte is held: an empty file counts as not loaded.
    virtual bool IsLoaded() const = 0;
    // Frees the bytes early; the object then reports size 0.
    virtual void Release() = 0;
};
