/*
 * Finds a file for a relative resource name by trying it under a list of registered folders.
 * Folders and extension rules sit in two lists searched in the order they were added, so that
 * order is their priority. A lookup first tries the name with its ending replaced by each matching
 * rule, then the name as given. The first candidate that opens for reading wins; a miss hands back
 * the unchanged name and false.
 */
#include "core/io/CMultiPathFileLocator.h"

#include "core/base/CLog.h"
#include "core/io/CFile.h"
#include "core/platform/CFileFolders.h"
#include "core/strings/CString.h"
#include "core/strings/qvString.h"

namespace
{
unsigned long Length(const CString* text) { return text->IsNull() ? 0 : qvStrLen(text->Get()); }

// Strictly longer than the ending and ending with it: a name equal to an ending is not
// rewritten.
bool EndsWith(const char* name, unsigned long nameLength, const CString* ending)
{
    const unsigned long endingLength = Length(ending);
    // The length test comes first so that the pointer arithmetic stays inside name.
    return nameLength > endingLength && qvStrCmp(name + nameLength - endingLength, ending->Get()) == 0;
}

// Writes a + b into out when it fits in size bytes.
bool Join(const char* a, unsigned long aLength, const char* b, char* out, unsigned long size)
{
    const unsigned long bLength = qvStrLen(b);
    // Equality is refused too, as the terminator needs a byte: with size 8, lengths 3 + 4 fit and
    // 3 + 5 do not.
    if (aLength + bLength >= size)
        return false;
    qvMemCpy(out, a, aLength);
    qvMemCpy(out + aLength, b, bLength + 1);
    return true;
}
} // namespace

CMultiPathFileLocator::CMultiPathFileLocator() {}

CMultiPathFileLocator::~CMultiPathFileLocator()
{
    // The entries hold raw pointers made with new in the two Add methods, and are freed here.
    for (SDirectoryFilter& entry : directories)
    {
        delete entry.ending;
        delete entry.directory;
    }
    for (SFavouredFileExtension& entry : favouredExtensions)
    {
        delete entry.ending;
        delete entry.replacement;
    }
}

void CMultiPathFileLocator::AddPath(const char* directory, const char* ending)
{
    SDirectoryFilter entry;
    // A null ending is passed on as it is, unlike a null directory: an entry whose ending IsNull
    // accepts names of any ending.
    entry.ending = new CString(ending);
    entry.directory = new CString(directory != nullptr ? directory : "");
    directories.PushBack(entry);
}

void CMultiPathFileLocator::AddFavouredFileExtension(const char* ending, const char* replacement)
{
    SFavouredFileExtension entry;
    entry.ending = new CString(ending != nullptr ? ending : "");
    entry.replacement = new CString(replacement != nullptr ? replacement : "");
    favouredExtensions.PushBack(entry);
}

bool CMultiPathFileLocator::Locate(const char* name, char* path)
{
    path[0] = '\0';
    if (name == nullptr)
        return false;
    if (!CFileFolders::IsSafeRelativeName(name))
    {
        CLog::Error("File locator: refused the resource name %s (absolute or with \"..\")", name);
        return false;
    }
    const unsigned long nameLength = qvStrLen(name);
    // Checked before the copy into path on a miss, which has no size check of its own.
    if (nameLength >= static_cast<unsigned long>(MAX_NAME_LENGTH))
    {
        CLog::Error("File locator: refused a resource name of %lu bytes: %.64s...", nameLength, name);
        return false;
    }

    char candidate[PATH_BUFFER_SIZE];
    for (const SFavouredFileExtension& rule : favouredExtensions)
    {
        if (!EndsWith(name, nameLength, rule.ending))
            continue;
        // With a rule from ".tga" to ".dds", "ui/a.tga" keeps 8 - 4 = 4 bytes and becomes
        // "ui/a.dds".
        const unsigned long stemLength = nameLength - Length(rule.ending);
        if (!Join(name, stemLength, rule.replacement->Get(), candidate, sizeof(candidate)))
            continue;
        // Each rule searches all folders, so a favoured file in the last folder beats the plain
        // name in the first.
        if (FindInDirectories(candidate, path))
            return true;
    }
    if (FindInDirectories(name, path))
        return true;
    qvMemCpy(path, name, nameLength + 1);
    CLog::Debug("File locator: %s is in none of the folders", name);
    return false;
}

bool CMultiPathFileLocator::FindInDirectories(const char* name, char* path) const
{
    const unsigned long nameLength = qvStrLen(name);
    char joined[PATH_BUFFER_SIZE];
    for (const SDirectoryFilter& entry : directories)
    {
        if (!entry.ending->IsNull() && !EndsWith(name, nameLength, entry.ending))
            continue;
        const char* directory = entry.directory->Get();
        // No separator is inserted, so a directory has to be registered with its trailing slash.
        if (!Join(directory, qvStrLen(directory), name, joined, sizeof(joined)))
            continue;
        CFile file(joined, CFile::FILE_MODE_READ);
        if (file.IsOpen())
        {
            // path needs room for PATH_BUFFER_SIZE bytes, the most that joined can hold.
            qvStrCpy(path, joined);
            return true;
        }
    }
    return false;
}
