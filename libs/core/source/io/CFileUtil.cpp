#include "core/io/CFileUtil.h"

#include <unistd.h>

// unlink removes the name only; a folder is refused on Linux.
bool CFileUtil::RemoveFile(const char* path) { return path != nullptr && ::unlink(path) == 0; }

// Folders count as existing too.
bool CFileUtil::FileExists(const char* path) { return path != nullptr && ::access(path, F_OK) == 0; }
