#pragma once
// An owned byte array (array new) with its size; null and 0 when empty.

#include "core/base/IUncopyable.h"

class CData : private IUncopyable
{
public:
    CData() : size(0), data(nullptr) {}
    ~CData() { Release(); }

    // Takes ownership of bytes, which must come from array new (or be null).
    void Set(unsigned char* bytes, unsigned int byteCount);
    void Release();

    unsigned int GetSize() const { return size; }
    unsigned char* GetData() { return data; }
    const unsigned char* GetData() const { return data; }

private:
    unsigned int size;
    unsigned char* data;
};
