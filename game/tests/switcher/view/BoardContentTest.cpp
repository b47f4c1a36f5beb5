#include "app/AssetManager.h"
#include "app/NotifierLoader.h"
#include "app/SceneRegistry.h"
#include "core/platform/CFileFolders.h"
#include "core/scene/CSceneObject.h"
#include "core/sceneloading/CSceneLoader.h"
#include "coretest/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The shipped scenes parsed by the registry's asset manager, without GL.
struct SShippedScenes
{
    SShippedScenes() : loader(nullptr, nullptr, nullptr, nullptr, nullptr), assets(loader)
    {
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        SceneRegistry::Register(assets);
        for (int pass = 0; pass < 2; ++pass)
        {
            runner.StartStep();
            assets.Load(runner);
        }
    }
    ~SShippedScenes() { CFileFolders::SetBundleDirectory(nullptr); }

    CSceneLoader loader;
    NotifierLoader runner;
    AssetManager assets;
};
} // namespace

TEST(BoardContent, EveryMovieClipOfTheEntitiesIsAPictureScene)
{
    SShippedScenes scenes;
    int clips = 0;
    for (const SceneRegistry::SSceneEntry& entry : SceneRegistry::MOVIE_CLIP_ENTRIES)
    {
        SP<ManagedSceneObject> copy = scenes.assets.CreateSceneObject(CStringId(entry.id));
        ASSERT_NE(nullptr, copy->Get()) << entry.id;
        EXPECT_EQ(CStringId(entry.id), copy->Get()->GetName());
        EXPECT_NE(nullptr, copy->Get()->Find(CStringId("sprite"))) << entry.id;
        ++clips;
    }
    EXPECT_EQ(SceneRegistry::MOVIE_CLIP_ENTRY_COUNT, clips);
    SP<ManagedSceneObject> chameleon = scenes.assets.CreateSceneObject(CStringId("chameleon"));
    EXPECT_NE(nullptr, chameleon->Get());
}

TEST(BoardContent, BoardScenesHoldWhatTheBoardViewLooksFor)
{
    SShippedScenes scenes;
    const struct
    {
        const char* scene;
        const char* child;
    } cases[] = {{"BoardView", "BoardViewLayer"},
                 {"BackgroundView", nullptr},
                 {"nullobject", nullptr},
                 {"SelectionIconSymbol", "sprite"},
                 {"BoosterSelectionIcon", "BoosterSelectionTag"},
                 {"BoosterSelectionIconTractor", "BoosterSelectionTag"},
                 {"rabbit", "sprite"}};
    for (const auto& c : cases)
    {
        SP<ManagedSceneObject> copy = scenes.assets.CreateSceneObject(CStringId(c.scene));
        ASSERT_NE(nullptr, copy->Get()) << c.scene;
        if (c.child != nullptr)
        {
            EXPECT_NE(nullptr, copy->Get()->Find(CStringId(c.child))) << c.scene;
        }
    }
    EXPECT_NE(nullptr, scenes.assets.GetSceneObjectLayouts(CStringId("BoardView")));
}
