/*
 * Checks the paths and ids the registry builds for a tutorial overlay, then the number of files it
 * registers with an asset manager.
 */
#include "app/assetkit/TutorialRegistry.h"

#include "app/AssetManager.h"
#include "core/sceneloading/CSceneLoader.h"

#include <gtest/gtest.h>

TEST(TutorialRegistry, EachOverlayGetsItsSceneAndSixLayouts)
{
    EXPECT_EQ(TutorialRegistry::SceneFile(TutorialRegistry::BASE_FOLDER, "TutorialOverlayIceSymbol"),
              "res/scenes/entities/tutorials/TutorialOverlayIceSymbol/TutorialOverlayIceSymbol.xml");
    EXPECT_EQ(TutorialRegistry::LayoutFile(TutorialRegistry::BASE_FOLDER, "TutorialOverlayIceSymbol", "_16_9"),
              "res/scenes/entities/tutorials/TutorialOverlayIceSymbol/TutorialOverlayIceSymbol_16_9_layout.xml");
    EXPECT_EQ(TutorialRegistry::LayoutId("TutorialOverlayIceSymbol", "_16_9"), "TutorialOverlayIceSymbol_16_9_layout");
    // Pins one position in the table, so inserting an overlay ahead of it fails here.
    EXPECT_STREQ(TutorialRegistry::OVERLAYS[26], "TutorialOverlayIceSymbol");

    CSceneLoader loader(nullptr, nullptr, nullptr, nullptr, nullptr);
    AssetManager assets(loader);
    TutorialRegistry::AddTutorials(assets);
    EXPECT_EQ(assets.GetNumSceneFiles(), 44);
    // Six layouts for each of the 44 scenes make 264, so a new overlay changes both counts.
    EXPECT_EQ(assets.GetNumLayoutFiles(), 44 * 6);
}
