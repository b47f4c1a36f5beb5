#include "core/animation/CTransformationAnimationFilesLoader.h"

#include "core/animation/CTransformationAnimations.h"
#include "core/animation/CTransformationAnimationsLoader.h"
#include "core/base/CLog.h"
#include "core/io/CLocatedPath.h"
#include "core/strings/CStaticString.h"
#include "xml/CXmlFile.h"
#include "xml/CXmlNode.h"

CTransformationAnimationFilesLoader::CAnimationsFile::~CAnimationsFile()
{
    for (CAnimationFile* file : files)
        delete file;
}

void CTransformationAnimationFilesLoader::CAnimationsFile::AddAnimationFile(const char* path)
{
    files.PushBack(new CAnimationFile(path != nullptr ? path : ""));
}

bool CTransformationAnimationFilesLoader::Load(CTransformationAnimations& animations, const char* listPath)
{
    return Load(animations, listPath, nullptr);
}

bool CTransformationAnimationFilesLoader::Load(CTransformationAnimations& animations, const char* listPath,
                                               IFileLocator* locator)
{
    animations.Clear();
    CAnimationsFile list;
    bool result = Load(list, listPath, locator);
    for (const CAnimationFile* file : list.files)
        result = CTransformationAnimationsLoader::Load(animations, file->path.Get()) && result;
    return result;
}

bool CTransformationAnimationFilesLoader::Load(CAnimationsFile& list, const char* listPath, IFileLocator* locator)
{
    const char* name = listPath != nullptr ? listPath : "";
    const Xml::CXmlFile file(name);
    const Xml::CXmlNode root(file);
    if (root.IsNull())
    {
        CLog::Error("Animation list %s is missing or empty", name);
        return false;
    }
    return Parse(list, root, locator);
}

bool CTransformationAnimationFilesLoader::Parse(CAnimationsFile& list, const Xml::CXmlNode& root, IFileLocator* locator)
{
    if (!root.CompareName("AnimationFiles"))
    {
        CLog::Error("Animation list %s: the root element is not \"AnimationFiles\"; nothing loaded",
                    root.GetDocumentName());
        return false;
    }
    for (int i = 0; i < root.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = root[static_cast<unsigned int>(i)];
        if (!child.CompareName("AnimationFile"))
            continue;
        CStaticString<MAX_PATH_LENGTH + 1> fileName;
        child.FindAttribute("filename").GetValue(fileName, "");
        if (locator == nullptr)
        {
            list.AddAnimationFile(fileName.Get());
            continue;
        }
        const CLocatedPath path(locator, fileName.Get());
        if (!path.WasFound())
        {
            list.AddAnimationFile(fileName.Get());
            continue;
        }
        CStaticString<MAX_PATH_LENGTH + 1> located;
        located.Set(path.Get(), IFileLocator::PATH_BUFFER_SIZE);
        list.AddAnimationFile(located.Get());
    }
    return true;
}
