#pragma once
// A file in the engine's compressed container, inflated into memory at construction. A missing
// file or a damaged container holds nothing.

#include "core/io/CMemoryFileData.h"

class CCompressedFileData : public CMemoryFileData
{
public:
    CCompressedFileData(const char* path, bool flag = false);
};
