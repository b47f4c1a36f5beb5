#pragma once
// Numbered files ("map_1.jpg", "map_2.jpg", ...): a printf pattern with one integer formatted
// with a rising counter, for as long as the file locator finds the name.

#include "wexmoorcommon/utils/IFilesLocator.h"

#include <string>

class IFileLocator;

namespace WexmoorCommon
{
class SequentialFilesLocator : public IFilesLocator
{
public:
    // The locator is borrowed; the pattern is copied.
    SequentialFilesLocator(IFileLocator& locator, const char* pattern, int firstNumber);

    // The counter rises whether or not the file exists.
    bool LocateNext(char* path) override;

    int GetNextNumber() const { return nextNumber; }

private:
    IFileLocator& locator;
    std::string pattern;
    int nextNumber;
};
} // namespace WexmoorCommon
