#pragma once
// The "ProgressClock" mesh tag: a picture (file or atlas entry) placed like a sprite, shown
// through a CSceneObjectProgressClock that the object keeps.

#include "core/sceneloading/ISceneObjectLoader.h"

class CAtlases;
class CModelCache;
class CShaders;
class CTextureManager;
class IFileLocator;

class ProgressClockLoader : public ISceneObjectLoader
{
public:
    // All borrowed; shaders and models are not needed.
    ProgressClockLoader(CTextureManager* textures, CShaders* shaders, IFileLocator* locator, CModelCache* models,
                        CAtlases* atlases);

    bool Load(CSceneResources& resources, const Xml::CXmlNode& node, CSceneObject* object) override;

private:
    CTextureManager* textures;
    IFileLocator* locator;
    CAtlases* atlases;
};
