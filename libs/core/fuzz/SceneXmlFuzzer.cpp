// Any bytes given as a scene document load what they can through the scene loader, with its
// sprite, panel and model readers, an atlas, a progress-clock tag, the text tag (over a font
// registry without fonts, so texts are read but never drawn) and an object tag; the result is
// updated and queued for drawing. GL calls go to the recorder, which makes none.
#include "core/base/CLog.h"
#include "core/gl/COglContext.h"
#include "core/io/IFileLocator.h"
#include "core/localization/CLocalizationSystem.h"
#include "core/math/CVector2i.h"
#include "core/mesh/CModelCache.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneCamera.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CAtlas.h"
#include "core/sceneloading/CAtlases.h"
#include "core/sceneloading/CSceneLoader.h"
#include "core/text/CFonts.h"
#include "core/text/CTextMeshLoader.h"
#include "core/texture/CTextureManager.h"
#include "coretest/GLCallRecorder.h"
#include "coretest/ProgressClockTag.h"
#include "coretest/SceneFixtures.h"
#include "xml/CXml.h"
#include "xml/CXmlDocument.h"

#include <cstddef>
#include <cstdint>

namespace
{
// Every name locates to nothing: imports, models and files are never read from disk.
class NowhereLocator : public IFileLocator
{
public:
    bool Locate(const char*, char* path) override
    {
        path[0] = '\0';
        return true;
    }
};

// Counts the elements of its tag, as an object tag of the application would read them.
class CountingTag : public ISceneObjectLoader
{
public:
    bool Load(CSceneResources&, const Xml::CXmlNode& element, CSceneObject* object) override
    {
        count += element.GetNumChildren() + (object != nullptr ? object->GetNumChildren() : 0);
        return count % 2 == 0;
    }
    int count = 0;
};

// The pictures of the bundle's atlas, as the seeds name them.
void AddAtlas(CAtlases& atlases)
{
    CAtlas* atlas = new CAtlas(4);
    const Math::CVector2i size(128, 128);
    atlas->AddSpriteTemplateDefinition(
        CStringId("res/atlases/button.png"),
        CSpriteTemplateDefinition::CreateTemplateWithOriginalSize("res/atlases/ui.png", size, CAABB(0, 0, 64, 32),
                                                                  CAABB(0, 0, 64, 32), TEXTURE_FLIP_NONE, false));
    atlas->AddSpriteTemplateDefinition(
        CStringId("res/atlases/arrow.png"),
        CSpriteTemplateDefinition::CreateTemplateWithOriginalSize("res/atlases/ui.png", size, CAABB(0, 34, 40, 58),
                                                                  CAABB(0, 34, 40, 58), TEXTURE_FLIP_NONE, true));
    atlas->AddSpriteTemplateDefinition(
        CStringId("res/atlases/badge.png"),
        CSpriteTemplateDefinition::CreateTemplateWithOriginalSize("res/atlases/ui.png", size, CAABB(66, 34, 98, 66),
                                                                  CAABB(58, 26, 106, 74), TEXTURE_FLIP_NONE, false));
    atlas->AddSpriteTemplateDefinition(
        CStringId("res/atlases/clock.png"),
        CSpriteTemplateDefinition::CreateTemplateWithOriginalSize("res/atlases/ui.png", size, CAABB(0, 76, 48, 124),
                                                                  CAABB(0, 76, 48, 124), TEXTURE_FLIP_NONE, false));
    atlases.AddAtlas(atlas);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    GLCallRecorder recorder;
    COglContext context(OPENGL_ES_2_0);
    CTextureManager textures(&context, CTextureManager::TEXTURE_RESOLUTION_FULL, true);
    CModelCache models;
    CAtlases atlases;
    AddAtlas(atlases);
    NowhereLocator locator;
    CSceneLoader loader(&textures, nullptr, &locator, &models, &atlases);
    ProgressClockTag clock(&atlases, &textures, &locator);
    CountingTag behaviour;
    CFonts fonts(&textures, nullptr, &locator);
    CLocalizationSystem localization(4);
    localization.AddString(CStringId("demo_lives"), "{n} lives");
    CTextMeshLoader text(&fonts, CStringId("American"), &localization, nullptr);
    loader.meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("ProgressClock"), &clock));
    loader.meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("Text"), &text));
    loader.objectTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("Behaviour"), &behaviour));

    Xml::CXmlDocument document("fuzz.xml");
    Xml::CXml::Parse(document, reinterpret_cast<const char*>(data), static_cast<unsigned int>(size));

    CScene scene(nullptr, true, false, 288, 2048);
    {
        CSceneResources resources;
        loader.Parse(resources, Xml::CXmlNode(document), scene.GetRootObject());
        scene.GetRootObject()->Update(false);
        CSceneCamera camera(-1, SRectangle{0, 0, 320, 240}, true, CColorf::Black, true, 1.0f);
        camera.projection.Ortho(0.0f, 320.0f, 240.0f, 0.0f, -100.0f, 100.0f);
        camera.UpdateFrustum();
        RecordingRenderer renderer;
        scene.Render(&renderer, 0.0f, &camera, false, nullptr);
    }
    return 0;
}
