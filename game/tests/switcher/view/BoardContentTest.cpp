/*
 * Loads the shipped scene files and checks that the objects, tracks, sprite groups and layouts
 * looked up by name are there. Each test builds an SShippedScenes, which parses the scenes in its
 * constructor, then asks its asset manager for a copy by id and searches that copy. The readers
 * for tracks and multi-sprites are optional: a test that needs one makes it first and passes it in
 * as a bare pointer, so the reader has to outlive the scenes. An object or track renamed in the
 * scene files therefore fails here by name.
 */
#include "app/AssetManager.h"
#include "app/CoreSystems.h"
#include "app/NotifierLoader.h"
#include "app/SceneRegistry.h"
#include "app/assetkit/MultiSpriteLoader.h"
#include "app/assetkit/MultiSpriteSceneObjectComponent.h"
#include "core/animation/CSceneObjectAnimationLoader.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/animation/CTransformationAnimationFilesLoader.h"
#include "core/animation/CTransformationAnimations.h"
#include "core/animation/ITransformationAnimation.h"
#include "core/io/CLocatedPath.h"
#include "core/io/CMultiPathFileLocator.h"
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
    // tracks: the reader of the objects' "Animations", when the test wants their tracks.
    // multiSprite: the reader of "MultiSprite" meshes, when the test wants their groups.
    explicit SShippedScenes(ISceneObjectLoader* tracks = nullptr, ISceneObjectLoader* multiSprite = nullptr)
        : loader(nullptr, nullptr, nullptr, nullptr, nullptr), assets(loader)
    {
        // The readers have to be in place before Load parses the scenes below. With null no reader
        // is added for that tag, so a test that passes none must not ask for its components.
        if (tracks != nullptr)
            loader.objectTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("Animations"), tracks));
        if (multiSprite != nullptr)
            loader.meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("MultiSprite"), multiSprite));
        // A process-wide setting, needed before the files are looked up; the destructor puts it
        // back to null so that the next test does not inherit it.
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        SceneRegistry::Register(assets);
        for (int pass = 0; pass < 2; ++pass)
        {
            runner.StartStep();
            assets.Load(runner);
        }
    }
    ~SShippedScenes() { CFileFolders::SetBundleDirectory(nullptr); }

    // Declared before assets, which is built over it, and so destroyed after it.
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
        // Stops the test at the first missing scene, as the lines below go through the pointer.
        ASSERT_NE(nullptr, copy->Get()) << entry.id;
        EXPECT_EQ(CStringId(entry.id), copy->Get()->GetName());
        EXPECT_NE(nullptr, copy->Get()->Find(CStringId("sprite"))) << entry.id;
        ++clips;
    }
    // Holds the table's length against the separately named count.
    EXPECT_EQ(SceneRegistry::MOVIE_CLIP_ENTRY_COUNT, clips);
    SP<ManagedSceneObject> chameleon = scenes.assets.CreateSceneObject(CStringId("chameleon"));
    EXPECT_NE(nullptr, chameleon->Get());
}

TEST(BoardContent, BoardScenesHoldWhatTheBoardViewLooksFor)
{
    SShippedScenes scenes;
    // A null child asks only that the scene can be made.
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

TEST(BoardContent, EffectScenesCarryTheTracksTheirStepsPlay)
{
    // Set up before anything is loaded, so that the zero errors expected at the end cover the
    // animation files and the scenes too.
    LogCapture log;
    // The shipped animation files, and scene tracks made over them, as the application has.
    CMultiPathFileLocator locator;
    const std::string bundle = GRELL_RES_DIR;
    // Cuts the three letters of "res" off the end, since the list is named with its folder:
    // /game/res becomes /game/, and res/animations.xml is found under it. The path must therefore
    // end in res without a slash.
    locator.AddPath(bundle.substr(0, bundle.size() - 3).c_str());
    CTransformationAnimations registry;
    const CLocatedPath list(&locator, "res/animations.xml");
    ASSERT_TRUE(CTransformationAnimationFilesLoader::Load(registry, list.Get(), &locator));
    for (const char* name : {"shuffle_slide_in", "shuffle_slide_out", "shuffle_bird_flight", "tile_flash_swell"})
        EXPECT_NE(nullptr, registry.Find(CStringId(name))) << name;
    EXPECT_FLOAT_EQ(0.5f, registry.Find(CStringId("shuffle_slide_in"))->GetLength());
    // Made over the registry, which has to be filled before the scenes are parsed with it.
    CSceneObjectAnimationLoader tracks(&registry);
    SShippedScenes scenes(&tracks);
    // Two null tracks ask only that the scene exists under its own name; they do not claim that it
    // has no tracks.
    const struct
    {
        const char* scene;
        const char* tracks[2];
    } cases[] = {{"tootlet_shuffle_message", {"SlideIn", "SlideOut"}},
                 {"shuffle_tootlet", {"flying", nullptr}},
                 {"shuffle_feather", {"flying", nullptr}},
                 {"tootlet_heromode", {nullptr, nullptr}},
                 {"heroswipe", {"SlideIn", "SlideOut"}},
                 {"chameleon_tile_flash", {"swell", nullptr}},
                 {"match5_matched_tile_flash", {"swell", nullptr}},
                 {"match5_removed_tile_flash", {"swell", nullptr}},
                 {"match5_leaf", {nullptr, nullptr}},
                 {"match5_burst", {"grow", nullptr}},
                 {"match5_explosion", {"grow", nullptr}},
                 {"tractor", {nullptr, nullptr}},
                 {"hunter", {nullptr, nullptr}},
                 {"shovel", {"shovel_tapping", nullptr}}};
    for (const auto& c : cases)
    {
        SP<ManagedSceneObject> copy = scenes.assets.CreateSceneObject(CStringId(c.scene));
        ASSERT_NE(nullptr, copy->Get()) << c.scene;
        EXPECT_EQ(CStringId(c.scene), copy->Get()->GetName()) << c.scene;
        for (const char* track : c.tracks)
        {
            // Skipped before the component is fetched, so a scene listed without tracks needs no
            // animations component.
            if (track == nullptr)
                continue;
            CSceneObjectAnimations* animations = copy->Get()->GetComponent<CSceneObjectAnimations>();
            ASSERT_NE(nullptr, animations) << c.scene;
            EXPECT_NE(nullptr, animations->GetAnimation(CStringId(track))) << c.scene << " " << track;
        }
    }
    EXPECT_NE(nullptr, scenes.assets.GetSceneObjectLayouts(CStringId("tootlet_shuffle_message")));
    EXPECT_EQ(0, log.ErrorCount());
}

TEST(BoardContent, DestructiblesOfSeveralStagesHaveASpriteGroupPerStage)
{
    // The inner parentheses make this an object; without them the line would declare a function.
    // The systems and the reader come before the scenes because each is handed on by pointer.
    CoreSystems systems((CoreSystems::SSystems()));
    MultiSpriteLoader stages(&systems);
    SShippedScenes scenes(nullptr, &stages);
    // The groups are listed in stage order, and the first is also the one expected to show on a
    // fresh copy. A null fills the row of a piece with two stages.
    const struct
    {
        const char* scene;
        const char* groups[3];
    } cases[] = {{"special_grower", {"grower_AB", "grower_BC", "grower_C"}},
                 {"special_fount_spent", {"stage1_stage1idle", "stage2_stage2idle", "stage3_stage3idle"}},
                 {"special_antigrass", {"antigrass_full", "antigrass_half", nullptr}}};
    for (const auto& c : cases)
    {
        SP<ManagedSceneObject> copy = scenes.assets.CreateSceneObject(CStringId(c.scene));
        ASSERT_NE(nullptr, copy->Get()) << c.scene;
        // The groups belong to the child named sprite, not to the root.
        CSceneObject* sprite = copy->Get()->Find(CStringId("sprite"));
        ASSERT_NE(nullptr, sprite) << c.scene;
        MultiSpriteSceneObjectComponent* groups = sprite->GetComponent<MultiSpriteSceneObjectComponent>();
        ASSERT_NE(nullptr, groups) << c.scene;
        for (const char* group : c.groups)
        {
            if (group != nullptr)
            {
                EXPECT_NE(nullptr, groups->GetGroup(CStringId(group))) << c.scene << " " << group;
            }
        }
        // The first stage shows until the first damage.
        EXPECT_EQ(CStringId(c.groups[0]), groups->GetSpriteGroup()) << c.scene;
    }
}

TEST(BoardContent, MatchSumAndChainMessageAreTextObjectsOfTheirOwn)
{
    SShippedScenes scenes;
    for (const char* id : {"MatchSumDisplaySymbol", "InGameMessageSymbol"})
    {
        SP<ManagedSceneObject> copy = scenes.assets.CreateSceneObject(CStringId(id));
        ASSERT_NE(nullptr, copy->Get()) << id;
        // The steps print into the root and fade it (its text needs the game's fonts).
        EXPECT_EQ(CStringId(id), copy->Get()->GetName());
    }
}

TEST(BoardContent, HeroBannerHasItsTextAndDancingAnimals)
{
    SShippedScenes scenes;
    SP<ManagedSceneObject> copy = scenes.assets.CreateSceneObject(CStringId("heroswipe"));
    ASSERT_NE(nullptr, copy->Get());
    EXPECT_NE(nullptr, copy->Get()->Find(CStringId("messageText")));
    CSceneObject* animals = copy->Get()->Find(CStringId("animals"));
    ASSERT_NE(nullptr, animals);
    // An exact count: an animal added to the banner fails here as well as one lost.
    EXPECT_EQ(3, animals->GetNumChildren());
    EXPECT_NE(nullptr, scenes.assets.GetSceneObjectLayouts(CStringId("heroswipe")));
}
