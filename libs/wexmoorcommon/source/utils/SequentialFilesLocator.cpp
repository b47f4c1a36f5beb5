#include "wexmoorcommon/utils/SequentialFilesLocator.h"

#include "core/io/IFileLocator.h"

#include <cstdio>

namespace WexmoorCommon
{
SequentialFilesLocator::SequentialFilesLocator(IFileLocator& locator, const char* pattern, int firstNumber)
    : locator(locator), pattern(pattern != nullptr ? pattern : ""), nextNumber(firstNumber)
{
}

bool SequentialFilesLocator::LocateNext(char* path)
{
    char name[IFileLocator::PATH_BUFFER_SIZE];
    // The pattern is the caller's constant with one integer conversion; a longer name is cut.
    std::snprintf(name, sizeof(name), pattern.c_str(), nextNumber);
    ++nextNumber;
    return locator.Locate(name, path);
}
} // namespace WexmoorCommon
