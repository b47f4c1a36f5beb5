#pragma once
// The bytes of a file held in memory, for the readers that fill them at construction; they are
// freed with the object.

#include "core/base/IUncopyable.h"
#include "core/io/CData.h"
#include "core/io/IFileData.h"

class CMemoryFileData : public IFileData, private IUncopyable
{
public:
    ~CMemoryFileData() override { data.Release(); }

    unsigned int GetSize() const override { return data.GetSize(); }
    unsigned char* GetData() override { return data.GetData(); }
    const unsigned char* GetData() const { return data.GetData(); }
    bool IsLoaded() const override { return data.GetSize() != 0; }
    void Release() override { data.Release(); }

protected:
    CMemoryFileData() = default;

    CData data;
};
