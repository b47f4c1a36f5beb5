#include "app/AssetManager.h"

#include "app/AssetManagerOwnedSceneObject.h"
#include "app/NotifierLoader.h"
#include "core/base/CLog.h"
#include "core/io/CFile.h"
#include "core/layout/CSceneObjectLayouts.h"
#include "core/layout/CSceneObjectLayoutsLoader.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CSceneLoader.h"
#include "xml/CXmlFile.h"
#include "xml/CXmlNode.h"

#include <cstdint>
#include <cstring>

namespace
{
const int INITIAL_BUCKETS = 20;
} // namespace

AssetManager::AssetManager(CSceneLoader& sceneLoader)
    : sceneLoader(sceneLoader)
    , sceneFiles(INITIAL_BUCKETS, true)
    , layoutFiles(INITIAL_BUCKETS, true)
    , scenes(INITIAL_BUCKETS, true)
    , layouts(INITIAL_BUCKETS, true)
    , liveCopies(SceneObjectHashFunction, INITIAL_BUCKETS, true)
    , reportedIds(INITIAL_BUCKETS, true)
    , missingFiles(0)
{
}

AssetManager::~AssetManager()
{
    // Copies first, then what they were built from; a cleared map keeps its values, so each
    // is let go explicitly, the same way a handle lets go of it.
    while (liveCopies.GetSize() > 0)
        ReleaseSceneObject(*liveCopies.GetEntry(liveCopies.GetSize() - 1).key);
    while (layouts.GetSize() > 0)
        layouts.Remove(layouts.GetEntry(layouts.GetSize() - 1).key);
    while (scenes.GetSize() > 0)
        scenes.Remove(scenes.GetEntry(scenes.GetSize() - 1).key);
}

unsigned long AssetManager::SceneObjectHashFunction(CSceneObject* object)
{
    return static_cast<unsigned long>(reinterpret_cast<uintptr_t>(object));
}

void AssetManager::AddSceneIdToFilenameMapping(const CStringId& id, const CString& file) { sceneFiles.Set(id, file); }

void AssetManager::AddLayoutIdToFilenameMapping(const CStringId& id, const CString& file) { layoutFiles.Set(id, file); }

void AssetManager::AddSceneAndLayoutIdsToFilenamesMapping(const CStringId& id, const CString& sceneFile,
                                                          const CString& layoutFile)
{
    AddSceneIdToFilenameMapping(id, sceneFile);
    AddLayoutIdToFilenameMapping(id, layoutFile);
}

bool AssetManager::Load(NotifierLoader& loader)
{
    LoadScenes(loader);
    return LoadLayouts(loader);
}

bool AssetManager::LoadScenes(NotifierLoader& loader)
{
    if (!loader.StepLoad())
        return true;
    // A quit asked while the files are read stops the reading.
    for (const auto& entry : sceneFiles.GetEntries())
    {
        if (loader.IsQuitAsked())
            break;
        ReadScene(entry.key, entry.value);
    }
    return true;
}

void AssetManager::ReadScene(const CStringId& id, const CString& path)
{
    // Files the registry names ahead of the content are common: they are only counted, not
    // reported one by one as errors by the reader.
    const bool exists = CFile(path.Get(), CFile::FILE_MODE_READ).IsOpen();
    SP<Xml::CXmlDocument> document = exists ? SP<Xml::CXmlDocument>(new Xml::CXmlFile(path.Get()))
                                            : SP<Xml::CXmlDocument>(new Xml::CXmlDocument(path.Get()));
    if (document->GetNodes().GetSize() == 0)
    {
        // An unreadable file has been reported by the reader already.
        CLog::Debug("Assets: scene file %s is missing, empty or unreadable", path.Get());
        ++missingFiles;
    }
    else if (!Xml::CXmlNode(*document).CompareName("Scene"))
    {
        // A cut or foreign file: copies of it are empty rather than built from whatever part
        // of it was read.
        CLog::Warning("Assets: scene file %s has no <Scene> root; its copies are empty", path.Get());
        document->GetNodes().Clear();
        document->GetAttributes().Clear();
    }
    scenes.Set(id, document);
}

bool AssetManager::LoadLayouts(NotifierLoader& loader)
{
    if (!loader.StepLoad())
        return true;
    for (const auto& entry : layoutFiles.GetEntries())
    {
        if (loader.IsQuitAsked())
            return false;
        SP<CSceneObjectLayouts> rules(new CSceneObjectLayouts());
        if (CFile(entry.value.Get(), CFile::FILE_MODE_READ).IsOpen())
        {
            CSceneObjectLayoutsLoader::LoadLayouts(rules.Get(), entry.value.Get());
        }
        else
        {
            CLog::Debug("Assets: layout file %s is missing", entry.value.Get());
            ++missingFiles;
        }
        layouts.Set(entry.key, rules);
    }
    if (missingFiles > 0)
        CLog::Warning("Assets: %d of %d registered scene and layout files are missing or unreadable", missingFiles,
                      sceneFiles.GetSize() + layoutFiles.GetSize());
    return false;
}

bool AssetManager::HasSceneObject(const CStringId& id) const { return scenes.Exists(id); }

bool AssetManager::IsSceneReadable(const CStringId& id) const
{
    const SP<Xml::CXmlDocument>* document = scenes.Get(id);
    return document != nullptr && (*document)->GetNodes().GetSize() > 0;
}

const char* AssetManager::GetSceneFile(const CStringId& id) const
{
    const CString* file = sceneFiles.Get(id);
    return file != nullptr && file->Get() != nullptr ? file->Get() : "";
}

namespace
{
bool EndsWith(const CString& text, const char* ending)
{
    const size_t length = std::strlen(text.Get());
    const size_t endingLength = std::strlen(ending);
    return length >= endingLength && std::strcmp(text.Get() + length - endingLength, ending) == 0;
}

void GatherPictures(const Xml::CXmlNode& node, CVector<CString>& files)
{
    CString file;
    node.GetAttribute("filename", file, "");
    if (EndsWith(file, ".png") || EndsWith(file, ".jpg"))
        files.PushBack(file);
    for (int i = 0; i < node.GetNumChildren(); ++i)
        GatherPictures(node[static_cast<unsigned int>(i)], files);
}
} // namespace

void AssetManager::GatherPictureFiles(const CStringId& id, CVector<CString>& files) const
{
    const SP<Xml::CXmlDocument>* document = scenes.Get(id);
    if (document != nullptr && (*document)->GetNodes().GetSize() > 0)
        GatherPictures(Xml::CXmlNode(**document), files);
}

SP<ManagedSceneObject> AssetManager::CreateSceneObject(const CStringId& id)
{
    const SP<Xml::CXmlDocument>* document = scenes.Get(id);
    if (document == nullptr)
    {
        CLog::Warning("Assets: no scene parsed for id %u; an empty handle is given", id.GetId());
        return SP<ManagedSceneObject>(new ManagedSceneObject(nullptr));
    }
    if ((*document)->GetNodes().GetSize() == 0)
        return SP<ManagedSceneObject>(new AssetManagerOwnedSceneObject(nullptr, *this));

    SP<CSceneResources> resources(new CSceneResources());
    sceneLoader.Parse(*resources, Xml::CXmlNode(**document), nullptr);
    CSceneObject* object = resources->GetSceneObject(id);
    if (object == nullptr)
    {
        // Nothing outside can reach the objects built, so they go at once.
        if (!reportedIds.Exists(id))
        {
            reportedIds.Set(id, true);
            CLog::Warning("Assets: scene file %s declares no object named by its id; its copies are empty",
                          (*document)->GetName());
        }
        return SP<ManagedSceneObject>(new AssetManagerOwnedSceneObject(nullptr, *this));
    }
    liveCopies.Set(object, resources);
    return SP<ManagedSceneObject>(new AssetManagerOwnedSceneObject(object, *this));
}

void AssetManager::ReleaseSceneObject(CSceneObject& object)
{
    const SP<CSceneResources>* found = liveCopies.Get(&object);
    if (found == nullptr)
        return;
    // Out of the map before it goes: what the copy's objects hold (a view with its own copy, an
    // animation's callback holding views) releases other copies, or this one again, as it goes,
    // and those releases must find the map whole.
    SP<CSceneResources> copy = *found;
    liveCopies.Remove(&object);
    copy = SP<CSceneResources>();
}

CSceneObjectLayouts* AssetManager::GetSceneObjectLayouts(const CStringId& id)
{
    const SP<CSceneObjectLayouts>* rules = layouts.Get(id);
    return rules != nullptr ? rules->Get() : nullptr;
}
