#pragma once
// Searches resource names in a list of folders ("res-ios/", "res/", the bare name), and tries
// favoured replacement endings first, so that a texture named "x.png" is read as the
// compressed form the device draws fastest when one exists.

#include "core/base/IUncopyable.h"
#include "core/containers/CVector.h"
#include "core/io/IFileLocator.h"

class CString;

class CMultiPathFileLocator : public IFileLocator, private IUncopyable
{
public:
    // Longer names are refused; they never occur in the bundle.
    static const int MAX_NAME_LENGTH = 256;

    struct SDirectoryFilter
    {
        CString* ending;    // null text: every name is searched here
        CString* directory; // a prefix with its trailing slash; empty for the bare name
    };

    struct SFavouredFileExtension
    {
        CString* ending;
        CString* replacement;
    };

    CMultiPathFileLocator();
    ~CMultiPathFileLocator() override;

    // Directories are searched in the order added; with an ending, only for names that end
    // with it.
    void AddPath(const char* directory, const char* ending = nullptr);
    // A name ending with ending is first looked for with replacement in its place. Rules are
    // tried in the order added, several per ending.
    void AddFavouredFileExtension(const char* ending, const char* replacement);

    // Found: path = directory + name (or + the favoured candidate), true. Not found: path =
    // the name, false, so the caller may still open it. Names that come from data files are
    // refused when absolute or holding "..": path is then empty.
    bool Locate(const char* name, char* path) override;

private:
    bool FindInDirectories(const char* name, char* path) const;

    CVector<SDirectoryFilter> directories;
    CVector<SFavouredFileExtension> favouredExtensions;
};
