#pragma once
// A whole file read into memory at construction. A missing file holds nothing.

#include "core/base/IUncopyable.h"
#include "core/io/CData.h"
#include "core/io/IFileData.h"

class CFileData : public IFileData, private IUncopyable
{
public:
    CFileData(const char* path, bool flag = false);
    ~CFileData() override;

    unsigned int GetSize() const override { return data.GetSize(); }
    unsigned char* GetData() override { return data.GetData(); }
    const unsigned char* GetData() const { return data.GetData(); }
    bool IsLoaded() const override { return data.GetSize() != 0; }
    void Release() override { data.Release(); }

private:
    CData data;
};
