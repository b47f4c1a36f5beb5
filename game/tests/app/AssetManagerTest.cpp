#include "app/AssetManager.h"

#include "app/NotifierLoader.h"
#include "core/platform/CFileFolders.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ISceneObjectComponent.h"
#include "core/sceneloading/CSceneLoader.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A scene whose top object is named id, with a material and one child.
std::string SceneNamed(const std::string& id)
{
    return "<Scene><SceneObjects><SceneObject name=\"" + id +
           "\"><Materials><Material/></Materials><SceneObjects><SceneObject name=\"part\"/></SceneObjects>"
           "</SceneObject></SceneObjects></Scene>";
}

// Files in a temporary bundle, a scene loader without GL, and a manager over it.
class AssetManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { CFileFolders::SetBundleDirectory(folder.Path().c_str()); }
    void TearDown() override { CFileFolders::SetBundleDirectory(nullptr); }

    // Registers id for "res/<file>" with content (no file for null).
    void Register(const char* id, const char* file, const char* content)
    {
        if (content != nullptr)
            folder.Write(file, content);
        manager.AddSceneIdToFilenameMapping(CStringId(id), CString((std::string("res/") + file).c_str()));
    }

    // Both loading steps, each in a pass of its own.
    void LoadAll()
    {
        for (int pass = 0; pass < 2; ++pass)
        {
            runner.StartStep();
            manager.Load(runner);
        }
    }

    TempFolder folder;
    CSceneLoader loader{nullptr, nullptr, nullptr, nullptr, nullptr};
    NotifierLoader runner;
    AssetManager manager{loader};
};
} // namespace

TEST_F(AssetManagerTest, ScenesAreParsedInTheFirstStepAndLayoutsInTheSecond)
{
    Register("grower", "scenes/grower.xml", SceneNamed("grower").c_str());
    EXPECT_FALSE(manager.HasSceneObject(CStringId("grower")));
    runner.StartStep();
    EXPECT_TRUE(manager.Load(runner));
    EXPECT_TRUE(manager.HasSceneObject(CStringId("grower")));
    EXPECT_FALSE(manager.HasSceneObject(CStringId("carrot")));
    runner.StartStep();
    EXPECT_FALSE(manager.Load(runner));
    EXPECT_EQ(runner.GetNextStep(), 2);
    // A scene registered without a layout file has no layouts.
    EXPECT_EQ(manager.GetSceneObjectLayouts(CStringId("grower")), nullptr);
}

TEST_F(AssetManagerTest, LayoutsAreLoadedForIdsRegisteredWithALayoutFile)
{
    folder.Write("scenes/board_view.xml", SceneNamed("BoardView"));
    folder.Write("scenes/board_view_layout.xml",
                 "<Layout><Object sceneObject=\"BoardView\"><Default/></Object></Layout>");
    manager.AddSceneAndLayoutIdsToFilenamesMapping(CStringId("BoardView"), "res/scenes/board_view.xml",
                                                   "res/scenes/board_view_layout.xml");
    // Absent from every folder: a bundle path would be tried in the working folder as well.
    manager.AddSceneAndLayoutIdsToFilenamesMapping(
        CStringId("TopBarView"), (std::string(GRELL_TEST_DATA_DIR) + "/res/scenes/top_bar_view.xml").c_str(),
        (std::string(GRELL_TEST_DATA_DIR) + "/res/scenes/top_bar_view_layout.xml").c_str());
    runner.StartStep();
    manager.Load(runner);
    EXPECT_TRUE(manager.HasSceneObject(CStringId("BoardView")));
    EXPECT_EQ(manager.GetSceneObjectLayouts(CStringId("BoardView")), nullptr);
    LogCapture log(CLog::LEVEL_WARNING);
    runner.StartStep();
    manager.Load(runner);
    EXPECT_NE(manager.GetSceneObjectLayouts(CStringId("BoardView")), nullptr);
    // A missing layout file is counted with the missing scene, in one warning.
    EXPECT_EQ(manager.GetNumMissingFiles(), 2);
    EXPECT_EQ(log.Messages().size(), 1u);
    EXPECT_TRUE(log.Contains("2 of 4 registered"));
}

TEST_F(AssetManagerTest, ASecondRegistrationReplacesThePathAndTheFirstFileIsNeverRead)
{
    Register("sun", "scenes/old_sun.xml", "<NotAScene/>");
    Register("sun", "scenes/sun.xml", SceneNamed("sun").c_str());
    EXPECT_EQ(manager.GetNumSceneFiles(), 1);
    LogCapture log(CLog::LEVEL_DEBUG);
    LoadAll();
    EXPECT_FALSE(log.Contains("old_sun")) << log.Messages().size();
    SP<ManagedSceneObject> sun = manager.CreateSceneObject(CStringId("sun"));
    ASSERT_NE(sun->Get(), nullptr);
    EXPECT_EQ(sun->Get()->GetName(), CStringId("sun"));
}

TEST_F(AssetManagerTest, TwoCopiesShareNothing)
{
    Register("apple", "scenes/apple.xml", SceneNamed("apple").c_str());
    LoadAll();
    SP<ManagedSceneObject> first = manager.CreateSceneObject(CStringId("apple"));
    SP<ManagedSceneObject> second = manager.CreateSceneObject(CStringId("apple"));
    ASSERT_NE(first->Get(), nullptr);
    ASSERT_NE(second->Get(), nullptr);
    EXPECT_NE(first->Get(), second->Get());
    EXPECT_EQ(first->Get()->GetParent(), nullptr);
    ASSERT_EQ(first->Get()->GetNumChildren(), 1);
    EXPECT_NE(first->Get()->GetChild(0), second->Get()->GetChild(0));
    EXPECT_NE(first->Get()->GetMaterial(0), second->Get()->GetMaterial(0));
    first->Get()->GetMaterial(0)->color = CColorf(1, 0, 0, 1);
    first->Get()->GetTransformation().translation.x = 50;
    EXPECT_EQ(second->Get()->GetMaterial(0)->color, CColorf::White);
    EXPECT_EQ(second->Get()->GetTransformation().translation.x, 0.0f);
    EXPECT_EQ(manager.GetNumLiveCopies(), 2);
}

TEST_F(AssetManagerTest, TheLastHandleGoingDetachesAndDestroysTheCopy)
{
    Register("egg", "scenes/egg.xml", SceneNamed("egg").c_str());
    LoadAll();
    CSceneObject parent(nullptr, -1, 0);
    SP<ManagedSceneObject> handle = manager.CreateSceneObject(CStringId("egg"));
    parent.AddSceneObject(handle->Get(), -1);
    SP<ManagedSceneObject> other = handle;
    handle = SP<ManagedSceneObject>();
    EXPECT_EQ(parent.GetNumChildren(), 1);
    EXPECT_EQ(manager.GetNumLiveCopies(), 1);
    other = SP<ManagedSceneObject>();
    EXPECT_EQ(parent.GetNumChildren(), 0);
    EXPECT_EQ(manager.GetNumLiveCopies(), 0);

    // An object that is no copy is ignored.
    manager.ReleaseSceneObject(parent);
    EXPECT_EQ(parent.GetNumChildren(), 0);
}

namespace
{
// Rides on a copy's object and holds handles, as an animation's callback holds the views it
// moves: the copy's end releases them, its own handle among them.
class HandleHolder : public ISceneObjectComponent
{
public:
    void Update(float) override {}
    CVector<SP<ManagedSceneObject>> held;
};
} // namespace

// A copy whose objects hold handles on other copies, or on itself, lets them go as it goes, when
// its last handle goes as when the manager itself ends: every release finds the manager whole.
TEST_F(AssetManagerTest, ACopyHoldingHandlesReleasesThemSoundlyAsItGoes)
{
    folder.Write("scenes/egg.xml", SceneNamed("egg"));
    for (const bool managerEnds : {false, true})
    {
        SCOPED_TRACE(managerEnds ? "the manager ends" : "the last handle goes");
        AssetManager* copies = new AssetManager(loader);
        copies->AddSceneIdToFilenameMapping(CStringId("egg"), CString("res/scenes/egg.xml"));
        NotifierLoader steps;
        for (int pass = 0; pass < 2; ++pass)
        {
            steps.StartStep();
            copies->Load(steps);
        }
        SP<ManagedSceneObject> holder = copies->CreateSceneObject(CStringId("egg"));
        ASSERT_NE(holder->Get(), nullptr);
        HandleHolder* component = new HandleHolder();
        holder->Get()->SetComponent(component);
        for (int i = 0; i < 3; ++i)
            component->held.PushBack(copies->CreateSceneObject(CStringId("egg")));
        if (managerEnds)
            component->held.PushBack(holder);
        EXPECT_EQ(copies->GetNumLiveCopies(), 4);
        holder = SP<ManagedSceneObject>();
        EXPECT_EQ(copies->GetNumLiveCopies(), managerEnds ? 4 : 0);
        delete copies;
    }
}

TEST_F(AssetManagerTest, ScenesThatCannotBeBuiltGiveHandlesOnNothing)
{
    struct SCase
    {
        const char* id;
        const char* file;
        const char* content;
        // Logged when loading (warning or debug) or on the first copy, once.
        const char* message;
    };
    const std::string unnamed = SceneNamed("other");
    // A reader that gives up on a cut file keeps nothing of it.
    const SCase cases[] = {
        {"missing", "scenes/missing.xml", nullptr, "missing.xml is missing"},
        {"empty", "scenes/empty.xml", "", "empty.xml is missing"},
        {"cut", "scenes/cut.xml", "<Scene><SceneObjects><SceneObject name=\"cut\"/>",
         "cut.xml ends with elements left open"},
        {"foreign", "scenes/foreign.xml", "<Layouts/>", "foreign.xml has no <Scene> root"},
        {"unnamed", "scenes/unnamed.xml", unnamed.c_str(), "unnamed.xml declares no object"},
    };
    for (const SCase& test : cases)
        Register(test.id, test.file, test.content);
    LogCapture log(CLog::LEVEL_DEBUG);
    LoadAll();
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.id);
        EXPECT_TRUE(manager.HasSceneObject(CStringId(test.id)));
        for (int copy = 0; copy < 2; ++copy)
        {
            SP<ManagedSceneObject> handle = manager.CreateSceneObject(CStringId(test.id));
            ASSERT_FALSE(handle.IsNull());
            EXPECT_EQ(handle->Get(), nullptr);
        }
        int reports = 0;
        for (const std::string& message : log.Messages())
            reports += message.find(test.message) != std::string::npos ? 1 : 0;
        EXPECT_EQ(reports, 1);
    }
    EXPECT_EQ(manager.GetNumLiveCopies(), 0);
    EXPECT_EQ(manager.GetNumMissingFiles(), 3);
    EXPECT_TRUE(log.Contains("3 of 5 registered scene and layout files are missing"));

    // An id never registered gets a handle on nothing as well.
    SP<ManagedSceneObject> unknown = manager.CreateSceneObject(CStringId("never"));
    EXPECT_EQ(unknown->Get(), nullptr);
}
