#pragma once
// A file in the engine's compressed container, inflated into memory at construction. A missing
// file or a damaged container holds nothing.

#include "core/base/IUncopyable.h"
#include "core/io/CData.h"
#include "core/io/IFileData.h"

class CCompressedFileData : public IFileData, private IUncopyable
{
public:
    CCompressedFileData(const char* path, bool flag = false);
    ~CCompressedFileData() override;

    unsigned int GetSize() const override { return data.GetSize(); }
    unsigned char* GetData() override { return data.GetData(); }
    const unsigned char* GetData() const { return data.GetData(); }
    bool IsLoaded() const override { return data.GetSize() != 0; }
    void Release() override { data.Release(); }

private:
    CData data;
};
