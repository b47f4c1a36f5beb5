#pragma once
// Reads the animation list ("AnimationFiles" with one "AnimationFile" per file) and loads
// every file it names into the registry, which it clears first.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"

class CTransformationAnimations;
class IFileLocator;

namespace Xml
{
class CXmlNode;
}

class CTransformationAnimationFilesLoader
{
public:
    class CAnimationFile
    {
    public:
        explicit CAnimationFile(const char* path) : path(path) {}
        CString path;
    };

    // The parsed list; owns its records.
    class CAnimationsFile
    {
    public:
        CAnimationsFile() {}
        ~CAnimationsFile();
        CAnimationsFile(const CAnimationsFile&) = delete;
        CAnimationsFile& operator=(const CAnimationsFile&) = delete;

        void AddAnimationFile(const char* path);

        CVector<CAnimationFile*> files;
    };

    // Paths longer than this are cut when read from the list.
    static const int MAX_PATH_LENGTH = 511;

    static bool Load(CTransformationAnimations& animations, const char* listPath);
    // Clears the registry, then loads every listed file in order; a file that fails (logged)
    // does not stop the later ones. True only when the list and every file loaded.
    static bool Load(CTransformationAnimations& animations, const char* listPath, IFileLocator* locator);
    // True when the root is "AnimationFiles"; names the locator finds become its paths.
    static bool Load(CAnimationsFile& list, const char* listPath, IFileLocator* locator);
    // The same on a list read already.
    static bool Parse(CAnimationsFile& list, const Xml::CXmlNode& root, IFileLocator* locator);
};
