#include "core/io/CFileUtil.h"

#include <unistd.h>

bool CFileUtil::RemoveFile(const char* path) { return path != nullptr && ::unlink(path) == 0; }
