#pragma once
// The folders the program reads from and writes to: the resource bundle, which stands in for
// the "res/" folder of resource names, the per-user documents folder and the cache folder. All
// are set once at start-up (or by tests) and are held as absolute paths ending in "/".

class CString;

class CFileFolders
{
public:
    // Null or empty restores the default: "res/" under the working folder.
    static void SetBundleDirectory(const char* directory);
    static const char* GetBundleDirectory();

    // Null or empty restores the default: $XDG_DATA_HOME/grell/, or ~/.local/share/grell/.
    static void SetDocumentsDirectory(const char* directory);
    static const char* GetDocumentsDirectory();

    // Null or empty restores the default: $XDG_CACHE_HOME/grell/, or ~/.cache/grell/.
    static void SetCacheDirectory(const char* directory);
    static const char* GetCacheDirectory();

    // The bundle file for a resource path "res/<name>": true and out = bundle folder + name.
    // Other paths, and unsafe names, are not in the bundle.
    static bool GetBundlePath(const char* path, CString& out);

    // Whether one of the path's "/"-separated components is exactly "..".
    static bool HasParentComponent(const char* path);
    // A name that may be joined to a folder: not null, not absolute, no ".." component.
    static bool IsSafeRelativeName(const char* name);
};
