#pragma once
// The asset manager of the application: scene ids registered with their scene (and layout)
// files during loading, every file read and parsed once in two loading steps, and afterwards
// any number of independent copies of a scene made from the parsed document in memory.

#include "app/IAssetManager.h"
#include "core/containers/CHashMap.h"
#include "core/containers/CStringIdHashMap.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"

class CSceneLoader;
class CSceneObjectLayouts;
class CSceneResources;
class NotifierLoader;

namespace Xml
{
class CXmlDocument;
}

class AssetManager : public IAssetManager
{
public:
    // The loader builds every copy; borrowed.
    explicit AssetManager(CSceneLoader& sceneLoader);
    // Every handle is to be gone by now: each calls back into the manager.
    ~AssetManager() override;
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    // A second registration of an id replaces its path.
    void AddSceneIdToFilenameMapping(const CStringId& id, const CString& file);
    void AddLayoutIdToFilenameMapping(const CStringId& id, const CString& file);
    void AddSceneAndLayoutIdsToFilenamesMapping(const CStringId& id, const CString& sceneFile,
                                                const CString& layoutFile);

    // Two steps of the runner: the scene files, then the layout files. True while the layout
    // step has not run in this call. A quit the runner hears stops a step between two files.
    bool Load(NotifierLoader& loader);
    bool LoadScenes(NotifierLoader& loader);
    bool LoadLayouts(NotifierLoader& loader);

    bool HasSceneObject(const CStringId& id) const override;
    // Whether the id's scene file was read and holds a scene; false before the scene step.
    bool IsSceneReadable(const CStringId& id) const;
    // The scene file registered for the id; empty when none is.
    const char* GetSceneFile(const CStringId& id) const;
    SP<ManagedSceneObject> CreateSceneObject(const CStringId& id) override;
    // Adds the picture files (".png", ".jpg") the id's scene names in "filename" attributes, as
    // written there; nothing before the scene step.
    void GatherPictureFiles(const CStringId& id, CVector<CString>& files) const;
    void ReleaseSceneObject(CSceneObject& object) override;
    CSceneObjectLayouts* GetSceneObjectLayouts(const CStringId& id) override;

    int GetNumSceneFiles() const { return sceneFiles.GetSize(); }
    int GetNumLayoutFiles() const { return layoutFiles.GetSize(); }
    int GetNumLiveCopies() const { return liveCopies.GetSize(); }
    // Registered files found missing or empty by the loading steps so far.
    int GetNumMissingFiles() const { return missingFiles; }

    // A copy is found by its address.
    static unsigned long SceneObjectHashFunction(CSceneObject* object);

private:
    void ReadScene(const CStringId& id, const CString& path);

    CSceneLoader& sceneLoader;
    CStringIdHashMap<CString> sceneFiles;
    CStringIdHashMap<CString> layoutFiles;
    // A missing file is an empty document.
    CStringIdHashMap<SP<Xml::CXmlDocument>> scenes;
    CStringIdHashMap<SP<CSceneObjectLayouts>> layouts;
    CHashMap<CSceneObject*, SP<CSceneResources>> liveCopies;
    // Ids whose scene declares no object of their name, reported once each.
    CStringIdHashMap<bool> reportedIds;
    int missingFiles;
};
