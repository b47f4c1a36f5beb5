#pragma once
// A whole file read into memory at construction. A missing file holds nothing.

#include "core/io/CMemoryFileData.h"

class CFileData : public CMemoryFileData
{
public:
    CFileData(const char* path, bool flag = false);
};
