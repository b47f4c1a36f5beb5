/*
 * Holds the process-wide bundle, documents and cache directories and maps "res/" names into the
 * bundle. Each directory is normalised when set, and a getter that finds it unset stores the
 * default first. The path checks work on the text alone and do not look at the disk.
 */
#include "core/platform/CFileFolders.h"

#include "core/base/CLog.h"
#include "core/strings/CString.h"
#include "core/strings/StringUtil.h"
#include "core/strings/qvString.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
const char* const BUNDLE_PREFIX = "res/";

// A static inside a function is built on first use, so these directories also work when called
// while other static objects are being constructed.
CString& BundleDirectory()
{
    static CString directory;
    return directory;
}

CString& DocumentsDirectory()
{
    static CString directory;
    return directory;
}

CString& CacheDirectory()
{
    static CString directory;
    return directory;
}

// Absolute and without "." or ".." steps, so that paths built on it never hold a ".."
// component of their own; ends in "/".
std::string Normalise(const char* directory)
{
    // With an error code, a failed lookup is reported instead of thrown, and the text is then used
    // as given. From /home/a, "x/../res" becomes "/home/a/res/".
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(directory, error);
    if (error)
        path = directory;
    std::string text = path.lexically_normal().string();
    // GetBundlePath appends names directly and relies on this slash.
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

// $variable/grell when the variable holds an absolute path, else $HOME/homeFallback/grell.
// Relative values are invalid by the XDG rules and are ignored.
std::string XdgDirectory(const char* variable, const char* homeFallback, const char* what)
{
    // An empty variable counts as unset, as its first character is not a slash. With only
    // HOME=/home/u, documents go to /home/u/.local/share/grell.
    const char* base = std::getenv(variable);
    if (base != nullptr && base[0] == '/')
        return std::string(base) + "/grell";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/" + homeFallback + "/grell";
    CLog::Warning("CFileFolders: neither %s nor HOME is set; %s go to ./grell", variable, what);
    return "grell";
}
} // namespace

// A relative directory is resolved against the working directory now; changing that later does not
// move it.
void CFileFolders::SetBundleDirectory(const char* directory)
{
    if (directory == nullptr || directory[0] == '\0')
        directory = "res";
    BundleDirectory().Set(Normalise(directory).c_str());
}

// The text belongs to the stored string, so copy it if the directory may be set again.
const char* CFileFolders::GetBundleDirectory()
{
    if (BundleDirectory().IsNull())
        SetBundleDirectory(nullptr);
    return BundleDirectory().Get();
}

// Only the path is stored; no directory is created.
void CFileFolders::SetDocumentsDirectory(const char* directory)
{
    if (directory == nullptr || directory[0] == '\0')
        DocumentsDirectory().Set(Normalise(XdgDirectory("XDG_DATA_HOME", ".local/share", "documents").c_str()).c_str());
    else
        DocumentsDirectory().Set(Normalise(directory).c_str());
}

const char* CFileFolders::GetDocumentsDirectory()
{
    if (DocumentsDirectory().IsNull())
        SetDocumentsDirectory(nullptr);
    return DocumentsDirectory().Get();
}

void CFileFolders::SetCacheDirectory(const char* directory)
{
    if (directory == nullptr || directory[0] == '\0')
        CacheDirectory().Set(Normalise(XdgDirectory("XDG_CACHE_HOME", ".cache", "caches").c_str()).c_str());
    else
        CacheDirectory().Set(Normalise(directory).c_str());
}

const char* CFileFolders::GetCacheDirectory()
{
    if (CacheDirectory().IsNull())
        SetCacheDirectory(nullptr);
    return CacheDirectory().Get();
}

// With the bundle at /opt/g/res/, "res/a/b.png" becomes "/opt/g/res/a/b.png". "res/", "res//x" and
// names with a ".." component are refused, and out is then unchanged. Whether the file exists is
// not checked.
bool CFileFolders::GetBundlePath(const char* path, CString& out)
{
    if (!StringUtil::StartsWith(path, BUNDLE_PREFIX))
        return false;
    const char* name = path + qvStrLen(BUNDLE_PREFIX);
    if (name[0] == '\0' || !IsSafeRelativeName(name))
        return false;
    out.Set((std::string(GetBundleDirectory()) + name).c_str());
    return true;
}

// Compares whole components between slashes: "a/../b" and "a/.." match, "a..b" and "..." do not.
// The terminator also ends a component, which catches a trailing "..".
bool CFileFolders::HasParentComponent(const char* path)
{
    if (path == nullptr)
        return false;
    const char* component = path;
    for (const char* p = path;; ++p)
    {
        if (*p == '/' || *p == '\0')
        {
            if (p - component == 2 && component[0] == '.' && component[1] == '.')
                return true;
            if (*p == '\0')
                return false;
            component = p + 1;
        }
    }
}

// An empty name passes, which is why GetBundlePath tests for it separately.
bool CFileFolders::IsSafeRelativeName(const char* name)
{
    return name != nullptr && name[0] != '/' && !HasParentComponent(name);
}
