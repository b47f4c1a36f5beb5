/*
 * Loads the game's entity files through the loader service and checks the descriptions model, the
 * log and the completion event that result. A fixture registers a dispatcher and a model in a
 * service locator, where the loader finds them, and points the bundle directory at the shipped
 * resources. Tests of damaged input first build a copy of the bundle with one file changed, then
 * load from there. The bundle directory and the working folder belong to the whole process, so
 * teardown puts both back for the next test. One test reads the files with the JSON parser alone,
 * to compare the component kinds used with those registered.
 */
#include "switcher/service/EntityDescriptionLoaderService.h"

#include "core/platform/CFileFolders.h"
#include "coretest/LogCapture.h"
#include "coretest/ReadAll.h"
#include "coretest/TempFolder.h"
#include "genericswitcher/entity/EntityDescription.h"
#include "genericswitcher/event/EntityDescriptionLoaderServiceEvent.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/component/ComponentDescriptionDTOComponentDescriptionClassMapping.h"
#include "genericswitcher/model/component/StringToComponentDescriptionDTOClassMapping.h"
#include "json/CJsonNamedNode.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#ifndef GRELL_RES_DIR
// Applies when the build passes no path; the tests expect an entities folder directly below it.
#define GRELL_RES_DIR "res"
#endif

using namespace GenericSwitcher;

namespace
{
// Every component kind an entity file may use: the library's and the game's.
const char* const COMPONENT_KINDS[] = {
    "affectedByBoosters",
    "collectible",
    "collectionPoint",
    "collectionScore",
    "destructible",
    "emptySpaceView",
    "gravity",
    "instanceId",
    "matchable",
    "pathBlocking",
    "removable",
    "spawner",
    "swappable",
    "tileCoordinates",
    "tileShare",
    "view",
    "transformer",
    "bonusQuantity",
    "bonusQuantityModifier",
    "itemTargetView",
    "multiplier",
    "craftable",
    "steal",
};

// The level's locator with a descriptions model, reading from a bundle folder.
class LoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        // Registered by address: the locator does not own the dispatcher or the model, which stay
        // members of the fixture.
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<EntityDescriptionsModel, EntityDescriptionsModel>(&model);
        dispatcher.AddEventListener(EntityDescriptionLoaderServiceEvent::LOAD_COMPLETE,
                                    [this](const Flash::Event&) { ++completions; });
    }

    void TearDown() override
    {
        CFileFolders::SetBundleDirectory(nullptr);
        // The path is empty unless a test built its own bundle, and then the working folder was
        // never changed.
        if (!workingFolder.empty())
            std::filesystem::current_path(workingFolder);
    }

    // A bundle folder holding copies of the shipped files, one of them replaced or left out.
    // It becomes the working folder too, so no file is found beside the bundle instead.
    std::string MakeBundle(const char* name, const char* replacement)
    {
        // Only the first call saves the folder. A later call would otherwise save the bundle
        // folder that the previous call had moved to.
        if (workingFolder.empty())
            workingFolder = std::filesystem::current_path();
        const std::filesystem::path folder = std::filesystem::path(bundles.Path()) / name;
        // Cases that change the same entity share a folder name, so the folder is rebuilt from
        // nothing and no earlier replacement survives.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "entities");
        for (const auto& entry : std::filesystem::directory_iterator(std::string(GRELL_RES_DIR) + "/entities"))
            std::filesystem::copy_file(entry.path(), folder / "entities" / entry.path().filename());
        const std::filesystem::path changed = folder / "entities" / (std::string(name) + ".json");
        // The copy is removed first in either case: a null replacement then leaves the file
        // absent, while an empty string creates a file of no bytes. The two are separate test
        // cases.
        std::filesystem::remove(changed);
        if (replacement != nullptr)
            std::ofstream(changed, std::ios::binary) << replacement;
        std::filesystem::current_path(folder);
        return folder.string();
    }

    // The dispatcher and the model are declared before the locator, so they are destroyed after
    // the object that holds their addresses.
    Flash::EventDispatcher dispatcher;
    EntityDescriptionsModel model;
    Robotlegs::ServiceLocator locator;
    // Counts completion events over the whole test, including those of loaders that use a locator
    // of their own but this dispatcher.
    int completions = 0;
    std::filesystem::path workingFolder;
    // Removed after TearDown has left it as the working folder.
    TempFolder bundles;
};
} // namespace

TEST_F(LoaderTest, EveryShippedEntityFileLoadsWithoutAnError)
{
    EntityDescriptionLoaderService loader(locator);
    EXPECT_FALSE(loader.HasDataBeenLoaded());
    // Capturing from the info level upwards makes even a harmless message fail the check below.
    LogCapture log(CLog::LEVEL_INFO);
    loader.Load();
    EXPECT_TRUE(log.Messages().empty()) << log.Messages()[0];
    EXPECT_TRUE(loader.HasDataBeenLoaded());
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(model.GetEntityDescriptions().GetSize(), EntityDescriptionLoaderService::NUMBER_OF_ENTITY_NAMES);
    // Pins the number itself, so adding an entity means changing it here and in the checks of ids
    // and files below.
    EXPECT_EQ(EntityDescriptionLoaderService::NUMBER_OF_ENTITY_NAMES, 36);

    // Every kind has a description of its own, and every file in the folder is one of the kinds.
    std::set<unsigned int> ids;
    // The set drops duplicates, so 36 ids from 36 descriptions means that no two share one.
    for (const SP<EntityDescription>& description : model.GetEntityDescriptions())
        ids.insert(description->GetEntityId());
    EXPECT_EQ(ids.size(), 36u);
    for (unsigned int id : {1u, 2u, 3u, 4u, 5u, 6u, 501u, 901u})
        EXPECT_EQ(ids.count(id), 1u) << id;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GRELL_RES_DIR) + "/entities"))
    {
        ++files;
        bool listed = false;
        // The stem is the file name without its extension, so item_apple_grumpy.json is looked up
        // as item_apple_grumpy.
        for (int i = 0; i < EntityDescriptionLoaderService::NUMBER_OF_ENTITY_NAMES; ++i)
            listed = listed || entry.path().stem() == EntityDescriptionLoaderService::ENTITY_NAMES[i];
        EXPECT_TRUE(listed) << entry.path();
    }
    EXPECT_EQ(files, 36);
}

// Compares three lists: the kinds written above, the kinds registered and the component names
// found in the shipped files. A new kind has to appear in all of them.
TEST_F(LoaderTest, EveryComponentKindAppearsInAShippedFile)
{
    StringToComponentDescriptionDTOClassMapping dtoMapping;
    ComponentDescriptionDTOComponentDescriptionClassMapping descriptionMapping;
    EntityDescriptionLoaderService::AddGameComponentDescriptionMappings(dtoMapping, descriptionMapping);
    std::set<std::string> used;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GRELL_RES_DIR) + "/entities"))
    {
        const std::string text = ReadAll(entry.path().string());
        Json::CJsonParser parser;
        // The parser gets the bytes with their length, so the text needs no terminator.
        Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
        ASSERT_NE(parser.GetRoot(), nullptr) << entry.path();
        const Json::CJsonNode* components = parser.GetRoot()->GetObjectValue("components");
        ASSERT_NE(components, nullptr) << entry.path();
        // Names are copied into strings, because the parser that holds the nodes lasts only for
        // one file.
        for (int i = 0; i < components->GetObject()->GetSize(); ++i)
            used.insert((*components->GetObject())[i]->GetName());
    }
    for (const char* kind : COMPONENT_KINDS)
    {
        EXPECT_TRUE(dtoMapping.HasTypeMapping(kind)) << kind;
        EXPECT_EQ(used.count(kind), 1u) << kind;
    }
    // Each of the 23 listed kinds was found above, so an equal size means the files use no kind
    // that the list lacks.
    EXPECT_EQ(used.size(), sizeof(COMPONENT_KINDS) / sizeof(COMPONENT_KINDS[0]));
}

// A second load reports completion again but leaves the model as it was: same size, no message,
// and the very same description object for id 1, so pointers taken earlier stay current.
TEST_F(LoaderTest, LoadingAgainAddsNoKindTwice)
{
    EntityDescriptionLoaderService loader(locator);
    loader.Load();
    const SP<EntityDescription> first = model.GetEntityDescriptionByEntityId(1);
    LogCapture log;
    loader.Load();
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(model.GetEntityDescriptions().GetSize(), 36);
    EXPECT_EQ(model.GetEntityDescriptionByEntityId(1).Get(), first.Get());
}

TEST_F(LoaderTest, AnUnusableFileIsLoggedAndTheOthersStillLoad)
{
    // Each row names the file to change, its new content and a text the log must contain. The
    // array in the last row is valid JSON but no object, so the complaint is about the missing id
    // and not about the syntax.
    const struct
    {
        const char* name;
        const char* replacement;
        const char* logged;
    } cases[] = {
        {"special_grower", nullptr, "special_grower"},
        {"special_grower", "", "special_grower"},
        {"special_grower", "{\"id\": 701, \"components\": {\"view\": ", "not a complete JSON document"},
        {"special_grower", "{\"components\": {}}", "\"id\""},
        {"item_apple_grumpy", "[1, 2]", "\"id\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.replacement != nullptr ? c.replacement : "(absent)");
        // A new model and locator per case keep the count of 35 free of earlier cases. The
        // dispatcher is shared, which is why completions are compared with the value before the
        // load.
        EntityDescriptionsModel descriptions;
        Robotlegs::ServiceLocator level;
        level.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        level.RegisterUnmanagedSingleton<EntityDescriptionsModel, EntityDescriptionsModel>(&descriptions);
        CFileFolders::SetBundleDirectory(MakeBundle(c.name, c.replacement).c_str());
        const int before = completions;
        LogCapture log;
        EntityDescriptionLoaderService loader(level);
        loader.Load();
        EXPECT_TRUE(log.Contains(c.logged)) << (log.Messages().empty() ? "" : log.Messages()[0]);
        // One of the 36 files failed and the other 35 are still there.
        EXPECT_EQ(descriptions.GetEntityDescriptions().GetSize(), 35);
        EXPECT_EQ(completions, before + 1);
        // The flag tells that loading has ended, not that all files were usable.
        EXPECT_TRUE(loader.HasDataBeenLoaded());
    }
}

// The grass file is rewritten to claim id 1, which another shipped file already has. The duplicate
// is logged and dropped, leaving 35 descriptions.
TEST_F(LoaderTest, TwoFilesOfOneIdKeepTheFirst)
{
    CFileFolders::SetBundleDirectory(
        MakeBundle("special_grass", "{\"id\": 1, \"components\": {\"instanceId\": {}}}").c_str());
    LogCapture log;
    EntityDescriptionLoaderService loader(locator);
    loader.Load();
    EXPECT_TRUE(log.Contains("described already"));
    EXPECT_EQ(model.GetEntityDescriptions().GetSize(), 35);
    // The replacement has a single component, so more than one shows that the shipped description
    // was kept.
    EXPECT_GT(model.GetEntityDescriptionByEntityId(1)->GetComponentDescriptions().GetSize(), 1);
}

// The locator offers a dispatcher but no model. One error is logged, and the completion event is
// still sent, so a listener waiting for the end of loading is not left waiting.
TEST_F(LoaderTest, WithoutADescriptionsModelNothingLoadsButTheLoadEnds)
{
    Robotlegs::ServiceLocator level;
    level.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
    LogCapture log;
    EntityDescriptionLoaderService loader(level);
    loader.Load();
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(completions, 1);
}
