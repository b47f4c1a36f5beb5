#pragma once
// Tests that draw the shipped scenes as the application loads them: the bundle's atlases,
// English texts and fonts, a scene loader that knows the Text tag, an asset manager over it and
// an empty scene to draw into. A test names its scenes to `assets` (and adds any tags it needs)
// after SetUp, then calls LoadScenes().

#include "app/AssetManager.h"
#include "app/CoreSystems.h"
#include "app/NotifierLoader.h"
#include "app/SpriteTemplates.h"
#include "core/localization/CLanguageCodeFileEndings.h"
#include "core/localization/CLocalizationSystem.h"
#include "core/localization/CLocalizationTableLoader.h"
#include "core/platform/CFileFolders.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneCamera.h"
#include "core/sceneloading/CAtlases.h"
#include "core/sceneloading/CAtlasesLoader.h"
#include "core/sceneloading/CSceneLoader.h"
#include "core/text/CFonts.h"
#include "core/text/CFontsLoader.h"
#include "core/text/CTextMeshLoader.h"
#include "coretest/SceneDrawing.h"
#include "coretest/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ShippedScenes : public SceneDrawing
{
protected:
    // language: the device language code whose tables the texts are read from.
    ShippedScenes(int width, int height, int localizationSize = 256, const char* language = "en")
        : SceneDrawing(width, height), localization(localizationSize), language(language)
    {
    }

    void SetUp() override
    {
        SceneDrawing::SetUp();
        // The folder that holds res/, for the paths that name it.
        const std::string bundle = GRELL_RES_DIR;
        locator.AddPath(bundle.substr(0, bundle.size() - 3).c_str());
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        // Not fatal: whatever a test goes on to do, every member below is made.
        EXPECT_TRUE(CAtlasesLoader::LoadAtlases(&atlases, "res/atlases.xml", locator));
        sprites = std::make_unique<SpriteTemplates>(textures, &locator, &atlases);
        CLanguageCodeFileEndings endings;
        int debugLanguage = -1;
        CLocalizationTableLoader::Load(localization, endings, "res/languages.xml", language, debugLanguage);
        fonts = std::make_unique<CFonts>(textures, shaders, &locator);
        AddFontsBeforeShipped(*fonts);
        CFontsLoader::Load(*fonts, "res/fonts.xml");
        textLoader = std::make_unique<CTextMeshLoader>(fonts.get(), CStringId("American"), &localization, nullptr);
        sceneLoader = std::make_unique<CSceneLoader>(textures, shaders, &locator, nullptr, &atlases);
        sceneLoader->meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("Text"), textLoader.get()));
        assets = std::make_unique<AssetManager>(*sceneLoader);
        scene = std::make_unique<CScene>(shaders->GetShaderProgram(CStringId("Color")), false, false, 288, 2048);
    }

    // Subclasses take their views, objects and services down first; the scene goes before the
    // scenes it was built from, those before their loaders, and all before the GL context.
    void TearDown() override
    {
        scene.reset();
        assets.reset();
        sceneLoader.reset();
        textLoader.reset();
        fonts.reset();
        CFileFolders::SetBundleDirectory(nullptr);
        SceneDrawing::TearDown();
    }

    // A font a name resolves to before the shipped one of that name (the first registered wins).
    virtual void AddFontsBeforeShipped(CFonts&) {}

    // Both loading steps of the named scenes, each in a pass of its own.
    void LoadScenes()
    {
        for (int pass = 0; pass < 2; ++pass)
        {
            runner.StartStep();
            assets->Load(runner);
        }
    }

    // The whole scene through one camera that shows width by height units from left, y
    // downwards, over the whole frame; the frame is kept in screenshots/ under name and returned.
    std::vector<uint8_t> DrawScene(const std::string& name, float width, float height, float left = 0.0f)
    {
        scene->GetRootObject()->Update(false);
        CSceneCamera camera(-1, SRectangle{0, 0, gl.Width(), gl.Height()}, true, CColorf::Black, true, 1.0f);
        camera.projection.Ortho(left, left + width, height, 0.0f, -1000.0f, 1000.0f);
        camera.UpdateFrustum();
        scene->Render(renderer, 0.0f, &camera, false, nullptr);
        EXPECT_FALSE(Screenshot::Save(name, gl).empty());
        return gl.ReadPixels();
    }

    // The systems the views look up, on a screen of the given size.
    CoreSystems::SSystems Systems(const Math::CVector2i& screenSize)
    {
        CoreSystems::SSystems given;
        given.screenSize = screenSize;
        given.shaders = shaders;
        given.spriteTemplates = sprites.get();
        given.fonts = fonts.get();
        given.localizationSystem = &localization;
        return given;
    }

    CAtlases atlases;
    std::unique_ptr<SpriteTemplates> sprites;
    CLocalizationSystem localization;
    const char* language;
    std::unique_ptr<CFonts> fonts;
    std::unique_ptr<CTextMeshLoader> textLoader;
    std::unique_ptr<CSceneLoader> sceneLoader;
    NotifierLoader runner;
    std::unique_ptr<AssetManager> assets;
    std::unique_ptr<CScene> scene;
};
