// The shipped level map as its view and dialogs find it: one station for every level the game
// services know, one lock block for every collaboration gate, a picture for every section, and
// each map scene with the objects its view looks up by name.
#include "app/AssetManager.h"
#include "app/NotifierLoader.h"
#include "app/SceneRegistry.h"
#include "core/io/CAppFileUtil.h"
#include "core/platform/CFileFolders.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/sceneloading/CSceneLoader.h"
#include "json/CJsonNamedNode.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Both counts stay at zero when the world file cannot be loaded or parsed, so a caller must check
// them before comparing.
struct SWorld
{
    int levels = 0;
    int gates = 0;
};

// Takes the expected numbers from the game data instead of fixing them here, so a level or gate
// added to the data without a matching map object makes the test fail.
SWorld ReadWorld()
{
    SWorld world;
    unsigned int size = 0;
    unsigned char* file = CAppFileUtil::LoadFileData("res/derar_init_data/omniverse.json", size);
    if (file == nullptr)
        return world;
    Json::CJsonParser parser;
    const bool read = Json::CJsonReader::Read(parser, file, static_cast<int>(size)) && parser.GetRoot() != nullptr;
    // The buffer belongs to the caller. Freeing it before the check below releases it whether or
    // not the parse succeeded.
    delete[] file;
    if (!read)
        return world;
    world.levels = parser.GetRoot()->GetObjectValue("starlevel")->GetObject()->GetSize();
    // Each lock's value is an array whose first element names its kind. Other kinds of lock are
    // passed over, as they need no block on the map.
    for (const Json::CJsonNamedNode* lock : *parser.GetRoot()->GetObjectValue("lock")->GetObject())
    {
        if (std::string((*lock->GetValue()->GetArray())[0]->GetString()) == "collaborationlock")
            ++world.gates;
    }
    return world;
}

class ShippedMap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before anything is loaded, because the tests name their files by relative paths
        // starting with "res/".
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        SceneRegistry::Register(assets);
        for (int pass = 0; pass < 2; ++pass)
        {
            runner.StartStep();
            assets.Load(runner);
        }
    }
    // The directory is set through a static call and would otherwise outlast this fixture.
    void TearDown() override { CFileFolders::SetBundleDirectory(nullptr); }

    // Declared ahead of the asset manager, which is constructed from it. Members are initialised
    // in this order and destroyed in reverse, so the loader is still there while the manager is
    // torn down.
    CSceneLoader loader{nullptr, nullptr, nullptr, nullptr, nullptr};
    NotifierLoader runner;
    AssetManager assets{loader};
};

TEST_F(ShippedMap, HasAStationForEveryLevelABlockForEveryGateAndAPictureForEverySection)
{
    const SWorld world = ReadWorld();
    // An unreadable world file yields zero levels, which a map without stations would match. This
    // stops the test before that can pass as success.
    ASSERT_GT(world.levels, 0);
    ASSERT_TRUE(assets.HasSceneObject(CStringId("MapView")));
    {
        // The inner scope releases the view before the live copies are counted at the end of the
        // test.
        SP<ManagedSceneObject> view = assets.CreateSceneObject(CStringId("MapView"));
        ASSERT_FALSE(view.IsNull());
        CSceneObject* episodes = view->Get()->Find(CStringId("EpisodeRoot"));
        ASSERT_NE(episodes, nullptr);
        ASSERT_NE(view->Get()->Find(CStringId("World")), nullptr);
        int stations = 0;
        for (int i = 0; i < episodes->GetNumChildren(); ++i)
        {
            SCOPED_TRACE(i);
            CSceneObject* section = episodes->GetChild(i);
            EXPECT_NE(section->Find(CStringId("map")), nullptr);
            // A section may lack this object and then adds nothing. Only the total over all
            // sections has to equal the number of levels.
            if (CSceneObject* onSection = section->Find(CStringId("Stations")))
                stations += onSection->GetNumChildren();
            char picture[64];
            // Children count from 0 but pictures from 1, so section 0 needs map_1.jpg. A section
            // added to the scene needs the picture with the next number.
            std::snprintf(picture, sizeof(picture), "res/tex/pelmmapv1/map_%i.jpg", i + 1);
            unsigned int size = 0;
            unsigned char* data = CAppFileUtil::LoadFileData(picture, size);
            EXPECT_NE(data, nullptr) << picture;
            // Deleting null does nothing, so a missing picture is reported and the loop goes on to
            // the next section.
            delete[] data;
        }
        EXPECT_EQ(stations, world.levels);

        CSceneObject* blocks = view->Get()->Find(CStringId("CollaborationBlocks"));
        ASSERT_NE(blocks, nullptr);
        ASSERT_EQ(blocks->GetNumChildren(), world.gates);
        for (int i = 0; i < blocks->GetNumChildren(); ++i)
        {
            CSceneObject* block = blocks->GetChild(i);
            EXPECT_NE(block->Find(CStringId("cement_mixer_model")), nullptr);
            CSceneObject* pictures = block->Find(CStringId("collaboration_profiles_pics"));
            ASSERT_NE(pictures, nullptr);
            ASSERT_GT(pictures->GetNumChildren(), 0);
            // Fatal on purpose, because the loop below indexes three slots without looking at the
            // count again.
            ASSERT_EQ(pictures->GetChild(0)->GetNumChildren(), 3);
            for (int slot = 0; slot < 3; ++slot)
            {
                CSceneObject* entry = pictures->GetChild(0)->GetChild(slot);
                for (const char* name : {"profile_frame", "bought_profile_pic", "completed_tick"})
                    EXPECT_NE(entry->Find(CStringId(name)), nullptr) << name;
            }
        }
    }
    // Every scene object created above must have been given back by now. A view pointer kept past
    // its scope would show up here.
    EXPECT_EQ(assets.GetNumLiveCopies(), 0);
}

TEST_F(ShippedMap, EachMapSceneHasTheObjectsItsViewLooksUp)
{
    struct SCase
    {
        const char* scene;
        std::vector<const char*> names;
        // True demands layouts for the scene. False only skips that check and does not claim that
        // the scene has none.
        bool layouts;
    };
    const SCase cases[] = {
        {"ProfilePictureFrameRoot", {"ProfilePictureFrame", "SendLifeButton", "SendLifeButtonSuccess"}, false},
        {"CollaborationBlock", {"Smoke"}, false},
        {"CollaborationDialogView",
         {"AskButton", "BuyButton", "CloseButton", "buy_button_offline", "description_text", "HardCurrencyAmount",
          "Helpers", "profile_group_1", "profile_group_2", "profile_group_3"},
         true},
        {"growing_more_levels_view", {"CloseButton", "ok_button"}, true},
        {"MapBufferView", {"characters"}, true},
        {"CollectionLevelPreviewView",
         {"CloseButton", "ContinueButton", "animal1", "animal1Text", "animal2", "animal3Text"},
         true},
        {"BossPreLevelInfoDialogView",
         {"boss_difficulty_button_1", "boss_difficulty_button_2", "boss_difficulty_button_3", "CloseButton",
          "buy_cost_text2", "buy_cost_text3"},
         true},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.scene);
        ASSERT_TRUE(assets.HasSceneObject(CStringId(test.scene)));
        if (test.layouts)
        {
            EXPECT_NE(assets.GetSceneObjectLayouts(CStringId(test.scene)), nullptr);
        }
        // The pointer lives for one round of the loop, so each scene is released before the next
        // is created.
        SP<ManagedSceneObject> scene = assets.CreateSceneObject(CStringId(test.scene));
        ASSERT_FALSE(scene.IsNull());
        for (const char* name : test.names)
            EXPECT_NE(scene->Get()->Find(CStringId(name)), nullptr) << name;
    }
    EXPECT_EQ(assets.GetNumLiveCopies(), 0);
}
} // namespace

// The map rests on the lower edge of its first section, where the bottom bar covers about 150
// of the 1080 game units' width-scaled height; the first station must stand clear above it. And
// one input takes each touch, the nearest first: a station must lie nearer than the middle of
// the map's depth, which its stars (450 in front of it) stretch, or the map's scrolling takes
// every tap.
TEST_F(ShippedMap, TheFirstStationStandsClearOfTheBottomBarAndStationsAndLocksTakeTapsBeforeTheMap)
{
    // 1080 game units span the 1024 units of the map's width, so the bar's 150 become about 142.2
    // here.
    const float barCover = 150.0f * 1024.0f / 1080.0f;
    const float stationRadius = 48.0f;
    const float starsInFront = 450.0f;
    SP<ManagedSceneObject> view = assets.CreateSceneObject(CStringId("MapView"));
    ASSERT_FALSE(view.IsNull());
    CSceneObject* episodes = view->Get()->Find(CStringId("EpisodeRoot"));
    ASSERT_NE(episodes, nullptr);
    ASSERT_GT(episodes->GetNumChildren(), 0);
    CSceneObject* first = episodes->GetChild(0)->Find(CStringId("Stations"));
    ASSERT_NE(first, nullptr);
    ASSERT_GT(first->GetNumChildren(), 0);
    // Heights above the lower edge are negative y values, hence the sign change. With the radius
    // taken off, the first station needs a y of about -190.2 or less.
    EXPECT_GE(-first->GetChild(0)->GetTransformation().translation.y - stationRadius, barCover);
    for (int i = 0; i < episodes->GetNumChildren(); ++i)
    {
        CSceneObject* stations = episodes->GetChild(i)->Find(CStringId("Stations"));
        // Sections without stations are skipped by the null test in the loop condition.
        for (int t = 0; stations != nullptr && t < stations->GetNumChildren(); ++t)
        {
            const float z = stations->GetChild(t)->GetTransformation().translation.z;
            // Larger z is nearer. The comparison holds exactly when z is above 450: a station at
            // 500 is measured against 475 and passes, one at 400 against 425 and fails.
            EXPECT_GT(z, (z + starsInFront) * 0.5f) << "section " << i << ", station " << t;
        }
    }
    // The lock blocks too.
    const float stationZ = first->GetChild(0)->GetTransformation().translation.z;
    // The blocks are measured against the depth of the first station, taken as typical of the map.
    // With that station at 500, a block must lie beyond 475.
    CSceneObject* blocks = view->Get()->Find(CStringId("CollaborationBlocks"));
    ASSERT_NE(blocks, nullptr);
    for (int i = 0; i < blocks->GetNumChildren(); ++i)
        EXPECT_GT(blocks->GetChild(i)->GetTransformation().translation.z, (stationZ + starsInFront) * 0.5f) << i;
}

// Scrolled to its upper edge, the map shows its last station under the top bar, which covers 120
// of the 1080 game units' width-scaled height: the station must stand clear below it, or a level
// failed there could not be chosen again.
TEST_F(ShippedMap, TheLastStationStandsClearOfTheTopBar)
{
    // By the same scaling as for the bottom bar, 120 game units become about 113.8 map units.
    const float barCover = 120.0f * 1024.0f / 1080.0f;
    const float stationRadius = 48.0f;
    const float sectionSize = 1024.0f;
    SP<ManagedSceneObject> view = assets.CreateSceneObject(CStringId("MapView"));
    ASSERT_FALSE(view.IsNull());
    CSceneObject* episodes = view->Get()->Find(CStringId("EpisodeRoot"));
    ASSERT_NE(episodes, nullptr);
    const int sections = episodes->GetNumChildren();
    ASSERT_GT(sections, 0);
    // The last section has to hold stations, since the topmost one is taken from it. A new section
    // without any would stop the test here.
    CSceneObject* stations = episodes->GetChild(sections - 1)->Find(CStringId("Stations"));
    ASSERT_NE(stations, nullptr);
    ASSERT_GT(stations->GetNumChildren(), 0);
    // The last child is taken as the topmost station, so this relies on the stations being stored
    // in map order. Its y is measured from the lower edge of the whole map, not of its own
    // section.
    const float fromLowerEdge = -stations->GetChild(stations->GetNumChildren() - 1)->GetTransformation().translation.y;
    // Sections are stacked at 1024 units each. Three of them make 3072, and the last station's
    // centre could then lie at most about 2910.2 above the lower edge.
    EXPECT_GE(sections * sectionSize - fromLowerEdge - stationRadius, barCover);
}
