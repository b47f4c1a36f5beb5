/*
 * Runs the game's start-up frame by frame and checks what exists after each step, then checks the
 * scene registry and the search order for resource files. The fixture's Make builds a context and
 * a driver, the tests call Update with a timer from Frame, and the step runner's count tells how
 * far loading has come. Normally step 1 runs in frame 1 and step n in frame n + 19, which is where
 * the fixed frame counts below come from. The bundle folder and the working folder are shared by
 * the whole process, so tests that change them put them back.
 */
#include "app/AssetManager.h"
#include "app/CAppUpdater.h"
#include "app/CoreSystems.h"
#include "app/DynamicAtlas.h"
#include "app/LoadingScreen.h"
#include "app/NotifierLoader.h"
#include "app/SceneRegistry.h"
#include "app/assetkit/TutorialLayoutSuffix.h"
#include "app/assetkit/TutorialRegistry.h"
#include "core/containers/CStaticArray.h"
#include "core/gl/COglContext.h"
#include "core/io/CMultiPathFileLocator.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/localization/CLocalizationSystem.h"
#include "core/particles/CEffects.h"
#include "core/platform/CFileFolders.h"
#include "core/platform/IDeviceLocale.h"
#include "core/scene/CSceneObject.h"
#include "core/sceneloading/CSceneLoader.h"
#include "core/text/CBitmapFont.h"
#include "core/text/CFonts.h"
#include "core/text/CUnicodeFont.h"
#include "core/texture/CTexture.h"
#include "coretest/GLCallRecorder.h"
#include "coretest/LogCapture.h"
#include "coretest/ReadAll.h"
#include "coretest/TempFolder.h"
#include "derar/manager/CDerarManager.h"
#include "derartest/BackendTestSystem.h"
#include "gametest/AppUpdaterTestAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Keeps only the pointer it is given, so the language text has to outlive the driver that asks for
// it; the tests pass string literals. The field is open because Make sets it for each new driver.
class FixedLocale : public IDeviceLocale
{
public:
    explicit FixedLocale(const char* language) : language(language) {}
    const char* GetLanguage() override { return language; }
    const char* GetCountry() override { return ""; }
    const char* language;
};

// Each call advances a fresh timer once, so the result carries one step of 1/60 second and no
// running total. Elapsed time has to be read from the driver's own timer.
CTimer Frame()
{
    CTimer timer;
    timer.Advance(1.0f / 60.0f);
    return timer;
}

// The driver over the shipped bundle with GL calls recorded instead of made: a 1080 x 1920
// game on 540 x 960 pixels.
class StagedLoading : public ::testing::Test
{
protected:
    void SetUp() override { CFileFolders::SetBundleDirectory(GRELL_RES_DIR); }
    // The driver goes before the context it was built with. A test that has deleted either one
    // itself must leave the pointer null, which makes the delete here do nothing.
    void TearDown() override
    {
        delete updater;
        delete context;
        CFileFolders::SetBundleDirectory(nullptr);
    }

    // Overwrites both pointers without freeing them, so a test that calls it again must delete the
    // old driver and context first. With no system given, the driver makes no backend client.
    void Make(CTextureManager::ETextureResolution resolution = CTextureManager::TEXTURE_RESOLUTION_LOW,
              const char* language = "en", ISystem* system = nullptr)
    {
        // Set before the driver is built, because the driver is handed the address of this locale.
        locale.language = language;
        context = new COglContext(OPENGL_ES_2_0);
        updater = new CAppUpdater(nullptr, nullptr, Math::CVector2i(1080, 1920), Math::CVector2i(540, 960), nullptr,
                                  resolution, OPENGL_ES_2_0, context, PLATFORM_LINUX, 60, nullptr, nullptr, nullptr,
                                  &locale, system);
    }

    // Needs a driver that has run its first step, since the language tables are loaded there. The
    // result is a copy, as the buffer of 256 characters ends with the call.
    std::string Text(const char* key) const
    {
        CStaticArray<char, 256> out;
        updater->GetLocalizationSystem()->GetString(out, CStringId(key), CLocalizationParameters());
        return out.GetData();
    }

    // Constructed with the fixture and destroyed after TearDown, so it is there for the whole life
    // of each context and driver.
    GLCallRecorder gl;
    FixedLocale locale{"en"};
    COglContext* context = nullptr;
    CAppUpdater* updater = nullptr;
};

// The name without the folder, lower case with an underscore before each inner capital.
std::string StemOf(const std::string& name)
{
    // For example "MainMenu" becomes "main_menu": the first M is only lowered, the second also
    // gets an underscore. Two capitals in a row each get their own, so "ABTest" becomes
    // "a_b_test".
    std::string stem;
    for (size_t i = 0; i < name.size(); ++i)
    {
        // The casts to unsigned char matter because the character functions are undefined for
        // negative values, which a plain char can hold.
        const char c = name[i];
        if (i > 0 && std::isupper(static_cast<unsigned char>(c)))
            stem += '_';
        stem += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return stem;
}

// A copy of the shipped bundle in the folder, linked entry by entry, without the named
// "scenes/" files.
std::string BundleWithoutScenes(const TempFolder& folder, const std::vector<std::string>& missing)
{
    // The path is joined without a separator, so the temporary folder's path has to end in a
    // slash.
    const std::string bundle = folder.Path() + "res/";
    // "scenes" is made as a real folder, not a link, so that single files can be left out of it
    // without touching the shipped bundle.
    std::filesystem::create_directories(bundle + "scenes");
    for (const auto& entry : std::filesystem::directory_iterator(GRELL_RES_DIR))
    {
        // The name "scenes" is already taken by the folder made above, and creating a link over it
        // would throw.
        if (entry.path().filename() != "scenes")
            std::filesystem::create_symlink(entry.path(), bundle + entry.path().filename().string());
    }
    // The iteration does not descend: a subfolder such as "entities" is linked as a whole, so only
    // names directly below "scenes" can be left out. A relative bundle path would make the links
    // resolve from their own folder and lead nowhere.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GRELL_RES_DIR) + "/scenes"))
    {
        const std::string name = entry.path().filename().string();
        if (std::find(missing.begin(), missing.end(), name) == missing.end())
            std::filesystem::create_symlink(entry.path(), bundle + "scenes/" + name);
    }
    return bundle;
}

// Makes the folder the working folder while it lives: files named "res/..." that the bundle
// lacks are also looked for below the working folder, which in a checkout holds the whole bundle.
class WorkingFolder
{
public:
    // The old folder is read in the initializer, before the body changes it.
    explicit WorkingFolder(const std::string& path) : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(path);
    }
    ~WorkingFolder() { std::filesystem::current_path(previous); }

private:
    std::filesystem::path previous;
};

// The loading gate's messages among those captured.
int GateErrors(const LogCapture& log)
{
    // Counts by a part of the gate's wording, so other errors captured in the same run do not
    // disturb the tests that expect exactly one.
    int count = 0;
    for (const std::string& message : log.Messages())
    {
        if (message.find("did not appear") != std::string::npos)
            ++count;
    }
    return count;
}
} // namespace

TEST_F(StagedLoading, StepOneRunsInTheFirstFrameAndTheOthersInFrames21To31)
{
    Make();
    LogCapture log(CLog::LEVEL_INFO);
    std::vector<int> stepsDone;
    for (int frame = 1; frame <= 32; ++frame)
    {
        EXPECT_TRUE(updater->Update(Frame())) << frame;
        // Recorded after the frame, so it reads 1 once the first step has run and stays there
        // through frame 20 while the loading screen is given time to appear.
        stepsDone.push_back(updater->GetStepRunner().GetNextStep());
        if (frame < 31)
        {
            // Frame 31 runs the last step, so from then on the driver may report that it is
            // loaded.
            ASSERT_FALSE(updater->IsLoaded()) << frame;
        }
        // The bar shows the share of the steps done, from the first frame on.
        LoadingScreen* loading = dynamic_cast<LoadingScreen*>(updater->GetLoadingScreen());
        ASSERT_NE(loading, nullptr);
        ASSERT_NE(loading->GetProgressBar(), nullptr);
        // After frame 21 two of the 12 steps are done, so the bar's scale is 2 / 12; from frame 31
        // on it is 1.
        EXPECT_FLOAT_EQ(loading->GetProgressBar()->GetTransformation().scale.x,
                        static_cast<float>(stepsDone.back()) / CAppUpdater::LOAD_STEP_COUNT)
            << frame;
    }
    // 20 ones for frames 1 to 20, then 2 to 12 for frames 21 to 31, then 12 once more for frame
    // 32, which finds nothing left to run. That makes 32 entries, one for each frame of the loop.
    std::vector<int> expected(20, 1);
    for (int step = 2; step <= CAppUpdater::LOAD_STEP_COUNT; ++step)
        expected.push_back(step);
    expected.push_back(CAppUpdater::LOAD_STEP_COUNT);
    EXPECT_EQ(stepsDone, expected);
    EXPECT_TRUE(updater->IsLoaded());
    // The portrait atlas comes with the core systems, empty and at its full size.
    ASSERT_NE(updater->GetCoreSystems(), nullptr);
    DynamicAtlas* portraits = updater->GetCoreSystems()->GetPortraitAtlas();
    ASSERT_NE(portraits, nullptr);
    EXPECT_EQ(portraits->GetTexture()->GetWidth(), 1024u);
    // A single free rectangle means that nothing has been packed yet, as a placed portrait would
    // use up part of it.
    EXPECT_EQ(portraits->GetFreeRectangles().GetSize(), 1);

    // The loading screen's text was there to wait for, and the screen now fades out.
    LoadingScreen* screen = dynamic_cast<LoadingScreen*>(updater->GetLoadingScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->GetText(), nullptr);
    EXPECT_NE(screen->GetProgressBar(), nullptr);
    EXPECT_EQ(screen->GetState(), ILoadingScreen::STATE_FADING_OUT);
    // The root context sits at the centre of the game area, below the application's root.
    ASSERT_NE(updater->GetRootContext(), nullptr);
    CSceneObject* contextObject = updater->GetRootContext()->GetSceneObject();
    ASSERT_NE(contextObject, nullptr);
    EXPECT_EQ(contextObject->GetParent(), updater->GetAppRootObject());
    // Half of the 1080 x 1920 game size. The numbers happen to equal the window's size in pixels,
    // whose own centre would be (270, 480).
    EXPECT_EQ(contextObject->GetTransformation().translation, Math::CVector3f(540, 960, 0));
    EXPECT_TRUE(log.Contains("Loading done in frame 31 after"));

    // Twenty further frames, a third of a second, are enough for the fade. The screen pointer
    // taken after frame 32 is read again afterwards, so the driver has to keep the screen alive
    // once it is hidden.
    for (int frame = 33; frame <= 52; ++frame)
        updater->Update(Frame());
    EXPECT_EQ(screen->GetState(), ILoadingScreen::STATE_HIDDEN);
}

TEST_F(StagedLoading, ABundleWithoutItsFirstScreensEndsTheRunWithTheReasonInsteadOfAnEmptyScreen)
{
    // One way to lack the first screens: the files left out of the linked bundle, or no bundle at
    // all when the flag is false, and the parts that the failure text has to name.
    struct SCase
    {
        const char* name;
        std::vector<std::string> missing;
        bool bundle;
        std::vector<const char*> named;
    };
    const SCase cases[] = {
        {"no menu scene", {"menu_main.xml"}, true, {"res/scenes/menu_main.xml"}},
        {"no map scene", {"map_module.xml"}, true, {"res/scenes/map_module.xml"}},
        {"no bundle", {}, false, {"res/scenes/menu_main.xml", "res/scenes/map_module.xml", "/nonexistent/"}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        TempFolder folder;
        // Declared after the temporary folder and therefore destroyed before it, so the process
        // has left the folder by the time it goes.
        const WorkingFolder working(folder.Path());
        const std::string bundle = test.bundle ? BundleWithoutScenes(folder, test.missing) : "/nonexistent/";
        CFileFolders::SetBundleDirectory(bundle.c_str());
        Make();
        LogCapture log(CLog::LEVEL_ERROR);
        int frame = 1;
        // The frame that returns false is not counted on, so the variable ends as that frame's
        // number, or as 41 if the run never ends. At most 31 therefore means that the run ended no
        // later than the last loading step.
        while (frame <= 40 && updater->Update(Frame()))
            ++frame;
        EXPECT_LE(frame, 31);
        ASSERT_NE(updater->GetFailure(), nullptr);
        // Copied into a string, which must not be built from null; hence the assert before it.
        const std::string failure = updater->GetFailure();
        for (const char* part : test.named)
            EXPECT_NE(failure.find(part), std::string::npos) << failure;
        EXPECT_TRUE(log.Contains(failure.c_str())) << failure;
        EXPECT_EQ(updater->GetRootContext(), nullptr);
        EXPECT_FALSE(updater->IsLoaded());
        // The run stays ended.
        EXPECT_FALSE(updater->Update(Frame()));
        // Done inside the loop so that the driver and context go while the linked bundle still
        // exists, and so that the next Make leaks nothing. The null pointers keep TearDown from
        // deleting them again.
        delete updater;
        updater = nullptr;
        delete context;
        context = nullptr;
    }
}

TEST_F(StagedLoading, StepFiveMakesTheBackendClientWhichEveryLaterFrameUpdatesFirst)
{
    // Its folders are its own; the bundle stays the shipped one, with its backend configuration.
    BackendTestSystem system;
    CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
    Make(CTextureManager::TEXTURE_RESOLUTION_LOW, "en", &system);
    // Bounded: a driver that stalls fails here by name instead of at the run's time-out.
    const int maxFrames = 600;
    int frame = 0;
    for (; updater->GetStepRunner().GetNextStep() < 5 && frame < maxFrames; ++frame)
    {
        // Checked before each frame, so a client made in any step before the fifth fails here.
        ASSERT_EQ(updater->GetDerarManager(), nullptr);
        updater->Update(Frame());
    }
    ASSERT_EQ(updater->GetStepRunner().GetNextStep(), 5);
    CDerarManager* backend = updater->GetDerarManager();
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->GetRpcData().host, "127.0.0.1");
    // The backend is told the width of the game area, 1080, and not the 540 pixels of the window.
    EXPECT_EQ(backend->GetDeviceData()->screenWidth, 1080);
    EXPECT_EQ(backend->GetPlatform(), PLATFORM_LINUX);
    // The frame count goes on from the loop above, so both loops share the one limit of 600.
    for (; !updater->IsLoaded() && frame < maxFrames; ++frame)
        updater->Update(Frame());
    ASSERT_TRUE(updater->IsLoaded());
    EXPECT_EQ(updater->GetCoreSystems()->GetDerarManager(), backend);

    // Tracking is published once more than a second of the driver's own (clamped) frame time
    // has passed, so the manager runs on that timer every frame.
    EXPECT_EQ(backend->GetLastTrackingPublication(), 0u);
    // The count starts again, while the driver's timer keeps the time that loading has already
    // used. The loop stops just past one second, at steps of about 17 ms.
    for (frame = 0; updater->GetTimer().GetTime() <= 1.0 && frame < maxFrames; ++frame)
        updater->Update(Frame());
    ASSERT_GT(updater->GetTimer().GetTime(), 1.0) << "the driver's frame timer stood still for " << frame << " frames";
    // One more frame lets the client be updated with a time that is certainly past the second.
    updater->Update(Frame());
    // The value is in milliseconds. The upper bound leaves room for a few frames of overshoot, but
    // would catch a publication that comes late.
    EXPECT_GT(backend->GetLastTrackingPublication(), 1000u);
    EXPECT_LT(backend->GetLastTrackingPublication(), 1100u);
    // The client goes before the folders it writes to.
    delete updater;
    updater = nullptr;
}

// Having no system is a supported way to run: loading takes the same 32 frames at most, and both
// the driver and the core systems report a null client.
TEST_F(StagedLoading, WithoutASystemTheGameLoadsWithoutABackendClient)
{
    Make();
    for (int frame = 1; frame <= 32; ++frame)
        updater->Update(Frame());
    ASSERT_TRUE(updater->IsLoaded());
    EXPECT_EQ(updater->GetDerarManager(), nullptr);
    EXPECT_EQ(updater->GetCoreSystems()->GetDerarManager(), nullptr);
}

namespace
{
// A host asked to end the run once loading has begun the given step.
class QuittingSystem : public BackendTestSystem
{
public:
    // Answers false until the test has stored the driver, because the driver is built with this
    // system first and could ask before the pointer is set. The runner's count rises as a step
    // begins, so the answer turns true inside the step and not after it.
    bool IsQuitRequested() override { return updater != nullptr && updater->GetStepRunner().GetNextStep() >= step; }
    const CAppUpdater* updater = nullptr;
    int step = 0;
};
} // namespace

// A quit asked while a long step runs stops it between its pieces and ends the run in that frame:
// what the step makes after the quit is never made, and loading never counts as done.
TEST_F(StagedLoading, AQuitAskedInALongStepStopsItAndEndsTheRun)
{
    // The step in which the quit comes, the thing that the step must not get to make, which also
    // labels the trace, and a test for whether that thing exists.
    const struct
    {
        int step;
        const char* stopsBefore;
        std::function<bool(const CAppUpdater&)> made;
    } cases[] = {
        {1, "the loading screen, after the shaders and fonts",
         [](const CAppUpdater& loading) { return loading.GetLoadingScreen() != nullptr; }},
        {9, "the scene files",
         [](const CAppUpdater& loading) { return loading.GetAssetManager()->IsSceneReadable(CStringId("MainMenu")); }},
        {12, "loading done, after the shell's start", [](const CAppUpdater& loading) { return loading.IsLoaded(); }},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.stopsBefore);
        QuittingSystem system;
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        // The driver needs the system to be built and the system needs the driver to answer, so
        // the two are joined afterwards, before the first frame.
        Make(CTextureManager::TEXTURE_RESOLUTION_LOW, "en", &system);
        system.updater = updater;
        system.step = test.step;
        bool running = true;
        // The limit of 40 is above the 31 frames of a full load, so a driver that ignores the quit
        // fails the check below instead of looping.
        for (int frame = 1; running && frame <= 40; ++frame)
            running = updater->Update(Frame());
        EXPECT_FALSE(running);
        // The count stays at the step that was stopped. For the last case it is 12, the same as
        // after a full load, so the count alone does not prove that loading is done; IsLoaded
        // does.
        EXPECT_EQ(updater->GetStepRunner().GetNextStep(), test.step);
        EXPECT_FALSE(test.made(*updater));
        EXPECT_FALSE(updater->IsLoaded());
        EXPECT_FALSE(updater->NeedsRender());
        // The driver goes before the system it asks.
        delete updater;
        updater = nullptr;
        delete context;
        context = nullptr;
    }
}

TEST_F(StagedLoading, AScreenWhoseTextNeverAppearsHoldsLoadingTwentyFramesAtMost)
{
    // One frame makes the driver's real loading screen, which is then exchanged while the gate is
    // still waiting.
    Make();
    updater->Update(Frame());
    // A text that stays transparent.
    FixedLoadingScreen* stuck = new FixedLoadingScreen();
    stuck->state = ILoadingScreen::STATE_SHOWING;
    stuck->textAlpha = 0.0f;
    // No frame may run between this line and the next, because until the exchange the driver still
    // holds the deleted screen.
    delete updater->GetLoadingScreen();
    AppUpdaterTestAccess::GiveLoadingScreen(*updater, stuck);
    LogCapture log(CLog::LEVEL_ERROR);
    int frame = 1;
    while (updater->GetStepRunner().GetNextStep() == 1 && frame < 100)
    {
        updater->Update(Frame());
        ++frame;
    }
    // The variable holds the number of frames run. Frames 2 to 21 are the 20 that wait for the
    // text, and frame 22 gives up and starts step 2, one frame later than with a screen that
    // appears.
    EXPECT_EQ(frame, 22);
    // Without a backend the shell's start also logs that the game services stay off.
    EXPECT_EQ(GateErrors(log), 1);
    EXPECT_TRUE(log.Contains("did not appear in 20 frames"));
    while (!updater->IsLoaded() && frame < 100)
    {
        updater->Update(Frame());
        ++frame;
    }
    // Steps 2 to 12 take the 11 frames from 22 to 32, so the held gate delays loading by just one
    // frame and does not slow the steps after it.
    EXPECT_EQ(frame, 32);
    // Giving up on the text must not skip the rest: the screen is still faded out, exactly once,
    // and the gate does not complain a second time.
    EXPECT_EQ(stuck->fadeOuts, 1);
    EXPECT_EQ(GateErrors(log), 1);
}

TEST_F(StagedLoading, TheTextureResolutionChoosesTheEffectsQuality)
{
    struct SCase
    {
        CTextureManager::ETextureResolution resolution;
        const char* quality;
    };
    const SCase cases[] = {{CTextureManager::TEXTURE_RESOLUTION_FULL, "High"},
                           {CTextureManager::TEXTURE_RESOLUTION_REDUCED, "High"},
                           {CTextureManager::TEXTURE_RESOLUTION_LOW, "Low"}};
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.quality);
        // On the first pass both pointers are null and the deletes do nothing; later they free
        // what the previous pass made.
        delete updater;
        delete context;
        Make(test.resolution);
        // Frame 23 runs step 4, by which the effects have to exist.
        for (int frame = 1; frame <= 23; ++frame)
            updater->Update(Frame());
        ASSERT_NE(updater->GetEffects(), nullptr);
        EXPECT_EQ(updater->GetEffects()->GetQuality(), CStringId(test.quality));
    }
}

// A language whose entry says its texts do not fit the Latin-1 bitmap fonts prints the texts
// that name a bitmap font with the Unicode font.
TEST_F(StagedLoading, TheDeviceLanguageChoosesTheTablesAndFontsAndAnUnknownOneTheBaseOnes)
{
    struct SCase
    {
        const char* language;
        const char* text;
        bool unicode;
    };
    const SCase cases[] = {{"de", "Wird geladen...", false},
                           {"en", "Loading...", false},
                           {"xx", "Loading...", false},
                           {"", "Loading...", false},
                           {"ru", "Загрузка...", true}};
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.language);
        delete updater;
        delete context;
        Make(CTextureManager::TEXTURE_RESOLUTION_LOW, test.language);
        // A single frame is enough, as the first step already loads the texts and fonts.
        updater->Update(Frame());
        EXPECT_EQ(Text("loading_text"), test.text);
        const CFonts* fonts = updater->GetFonts();
        ASSERT_NE(fonts, nullptr);
        for (const char* name : {"American", "AmericanLarge", "Raridu"})
        {
            IFont* font = fonts->GetFont(CStringId(name));
            // The class behind the name is what counts: the same three names give bitmap fonts for
            // German and English, but Unicode fonts for Russian, so callers need not know the
            // language.
            EXPECT_EQ(dynamic_cast<CUnicodeFont*>(font) != nullptr, test.unicode) << name;
            EXPECT_EQ(dynamic_cast<CBitmapFont*>(font) != nullptr, !test.unicode) << name;
        }
        // The font named "Unicode" is a Unicode font whichever language is chosen.
        EXPECT_NE(dynamic_cast<CUnicodeFont*>(fonts->GetFont(CStringId("Unicode"))), nullptr);
    }
}

TEST_F(StagedLoading, TheRegistryIsRegisteredInStepEightAndParsedInStepNine)
{
    Make();
    // Frame 29 runs step 10, so steps 8 and 9, in frames 27 and 28, are both behind.
    for (int frame = 1; frame <= 29; ++frame)
        updater->Update(Frame());
    AssetManager* assets = updater->GetAssetManager();
    ASSERT_NE(assets, nullptr);
    EXPECT_EQ(assets->GetNumSceneFiles(), SceneRegistry::ENTRY_COUNT + TutorialRegistry::OVERLAY_COUNT);
    // An overlay has one scene file but a layout file for each suffix, hence the product here and
    // the plain sum above.
    EXPECT_EQ(assets->GetNumLayoutFiles(), SceneRegistry::SCENE_AND_LAYOUT_ENTRY_COUNT +
                                               TutorialRegistry::OVERLAY_COUNT * TutorialLayoutSuffix::COUNT);
    for (const auto& entry : SceneRegistry::SCENE_ENTRIES)
        ASSERT_NE(entry.id, nullptr);
    EXPECT_TRUE(assets->HasSceneObject(CStringId("rabbit")));
    EXPECT_TRUE(assets->HasSceneObject(CStringId("nullobject")));
    EXPECT_TRUE(assets->HasSceneObject(CStringId("multi_friend_selector_dialog_view")));
}

TEST(SceneRegistry, IdsSharingAFileCreateTheirObjectsFromIt)
{
    TempFolder folder;
    // The only scene file in this bundle. The other registered files are absent, so loading also
    // has to get past them to reach this one.
    folder.Write("scenes/entities/special_rabbit.xml",
                 "<Scene><SceneObjects><SceneObject name=\"rabbit\"/><SceneObject name=\"nullobject\"/>"
                 "</SceneObjects></Scene>");
    CFileFolders::SetBundleDirectory(folder.Path().c_str());
    CSceneLoader loader(nullptr, nullptr, nullptr, nullptr, nullptr);
    NotifierLoader runner;
    {
        // The inner scope ends the manager, and the copies before it, while the loader it was
        // built with still exists and the bundle folder is still set.
        AssetManager assets(loader);
        SceneRegistry::Register(assets);
        for (int pass = 0; pass < 2; ++pass)
        {
            runner.StartStep();
            assets.Load(runner);
        }
        for (const char* id : {"rabbit", "nullobject"})
        {
            SP<ManagedSceneObject> copy = assets.CreateSceneObject(CStringId(id));
            ASSERT_NE(copy->Get(), nullptr) << id;
            // The copy carries the id's own name, which shows that the right one of the file's two
            // objects was taken.
            EXPECT_EQ(copy->Get()->GetName(), CStringId(id));
        }
    }
    CFileFolders::SetBundleDirectory(nullptr);
}

TEST(SceneRegistry, SharedFilesAndLayoutStemsFollowTheirNames)
{
    std::vector<std::string> rabbitIds;
    std::vector<std::string> profileIds;
    for (const auto& entry : SceneRegistry::SCENE_ENTRIES)
    {
        ASSERT_NE(entry.file, nullptr);
        if (std::string(entry.file) == "res/scenes/entities/special_rabbit.xml")
            rabbitIds.push_back(entry.id);
        if (std::string(entry.file) == "res/scenes/map_objects/profile_picture_frame.xml")
            profileIds.push_back(entry.id);
    }
    // Compared as a list, so the order of the entries matters as well as their ids.
    EXPECT_EQ(rabbitIds, (std::vector<std::string>{"rabbit", "nullobject"}));
    EXPECT_EQ(profileIds.size(), 4u);

    // A stem is the name in lower case with underscores, unless it is given apart.
    const std::vector<std::string> given = {"menu_main",
                                            "map_module",
                                            "boss_prelevel_info_dialog_view",
                                            "entities/others/heroswipe",
                                            "shuffle_message",
                                            "entities/others/level_complete_banner",
                                            "growing_more_levels"};
    int apart = 0;
    for (const auto& entry : SceneRegistry::SCENE_AND_LAYOUT_ENTRIES)
    {
        ASSERT_NE(entry.stem, nullptr);
        if (StemOf(entry.id) == entry.stem)
            continue;
        // Each entry whose stem is not derived from its id has to be on the list. The count at the
        // end works the other way round: it fails when a listed stem is dropped and nothing takes
        // its place.
        ++apart;
        EXPECT_NE(std::find(given.begin(), given.end(), entry.stem), given.end()) << entry.id;
    }
    EXPECT_EQ(apart, static_cast<int>(given.size()));
}

// A registered file the bundle lacks leaves its id empty at run time: every file must be there
// and hold an object of the id's name (the name a copy is made from).
TEST(SceneRegistry, EveryRegisteredFileIsInTheBundleWithAnObjectOfItsId)
{
    // Registered names begin with "res/", so they are read from the folder above the bundle, which
    // works only while the bundle folder itself is called "res".
    const std::string root = std::string(GRELL_RES_DIR) + "/../";
    auto expectScene = [&](const char* id, const std::string& file)
    {
        // A plain text search, not a parse: the tag must be written without attributes and the
        // name attribute with double quotes and no spaces around the equals sign.
        const std::string text = ReadAll(root + file);
        EXPECT_NE(text.find("<Scene>"), std::string::npos) << id << ": " << file;
        EXPECT_NE(text.find(std::string("name=\"") + id + "\""), std::string::npos) << id << ": " << file;
    };
    for (const auto& entry : SceneRegistry::SCENE_ENTRIES)
        expectScene(entry.id, entry.file);
    for (const auto& entry : SceneRegistry::MOVIE_CLIP_ENTRIES)
        expectScene(entry.id, entry.file);
    for (const auto& entry : SceneRegistry::SCENE_AND_LAYOUT_ENTRIES)
    {
        // Such an entry stands for two files: the stem "menu_main" needs both
        // res/scenes/menu_main.xml and res/scenes/menu_main_layout.xml.
        const std::string stem = std::string("res/scenes/") + entry.stem;
        expectScene(entry.id, stem + ".xml");
        EXPECT_NE(ReadAll(root + stem + "_layout.xml").find("<Layout>"), std::string::npos) << entry.id;
    }
}

TEST(ResourceFolders, PvrtcWithoutEtc1TriesItsVariantsInEachFolderBeforeTheName)
{
    GLCallRecorder gl;
    // Set before the context is made. The two asserts then confirm PVRTC without ETC1, the pair
    // that the expected list is written for, and they come before the working folder changes, so a
    // failure leaves nothing to restore.
    gl.SetExtensions("GL_IMG_texture_compression_pvrtc");
    COglContext context(OPENGL_ES_2_0);
    ASSERT_TRUE(context.IsPVRTCSupported());
    ASSERT_FALSE(context.IsETC1Supported());

    TempFolder folder;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    // "res/" names are read from the bundle folder only.
    CFileFolders::SetBundleDirectory((folder.Path() + "res").c_str());
    CMultiPathFileLocator locator;
    CAppUpdater::ConfigureResourceLocator(locator, PLATFORM_IOS, context.IsPVRTCSupported(), context.IsETC1Supported(),
                                          CTextureManager::TEXTURE_RESOLUTION_FULL);
    std::vector<std::string> expected;
    // The endings are the outer loop: an ending is tried in all three folders before the next one,
    // so a better variant in the last folder beats a lesser one in the first. This gives 18 names,
    // and the plain name adds 3.
    for (const char* ending : {"_hd.vrz", "_hd.pvr", ".vrz", ".pvr", "_rgb_hd.jpg", "_hd.png"})
    {
        for (const char* directory : {"res-ios/", "res/", ""})
            expected.push_back(std::string(directory) + "tex/a" + ending);
    }
    for (const char* directory : {"res-ios/", "res/", ""})
        expected.push_back(std::string(directory) + "tex/a.png");
    for (const std::string& file : expected)
        folder.Write(file, "x");
    // Each answer is the best file left; taking it away shows the next.
    std::vector<std::string> answers;
    char path[IFileLocator::PATH_BUFFER_SIZE];
    // Ends when no file is left. The answers are relative to the working folder, so the prefix
    // turns each into the file just found; if nothing were removed, the same answer would come
    // back for ever.
    while (locator.Locate("tex/a.png", path))
    {
        answers.push_back(path);
        std::filesystem::remove(folder.Path() + path);
    }
    std::filesystem::current_path(previous);
    CFileFolders::SetBundleDirectory(nullptr);
    EXPECT_EQ(answers, expected);
}

TEST(ResourceFolders, LowerResolutionsAndOtherPlatformsTakeFewerVariants)
{
    struct SCase
    {
        const char* name;
        EPlatform platform;
        CTextureManager::ETextureResolution resolution;
        std::vector<std::string> files;
        const char* found;
    };
    // In the first case "tex/a.png" wins from the last folder although "res/" comes before it,
    // because at reduced resolution the plain name is tried in every folder before "_hd". In the
    // second the "_hd" file in the first folder is passed over altogether.
    const SCase cases[] = {
        {"reduced: the plain name before _hd",
         PLATFORM_LINUX,
         CTextureManager::TEXTURE_RESOLUTION_REDUCED,
         {"res/tex/a_hd.png", "tex/a.png"},
         "tex/a.png"},
        {"low: no variants",
         PLATFORM_LINUX,
         CTextureManager::TEXTURE_RESOLUTION_LOW,
         {"res-win/tex/a_hd.png", "res/tex/a.png"},
         "res/tex/a.png"},
        {"Linux reads res-win first",
         PLATFORM_LINUX,
         CTextureManager::TEXTURE_RESOLUTION_LOW,
         {"res-win/tex/a.png", "res/tex/a.png"},
         "res-win/tex/a.png"},
        {"Android favours ogg",
         PLATFORM_ANDROID,
         CTextureManager::TEXTURE_RESOLUTION_LOW,
         {"res-android/tex/a.png", "res/tex/a.png"},
         "res-android/tex/a.png"},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        TempFolder folder;
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
        CFileFolders::SetBundleDirectory((folder.Path() + "res").c_str());
        for (const std::string& file : test.files)
            folder.Write(file, "x");
        CMultiPathFileLocator locator;
        // Neither compressed texture format is offered, so the differences come from the platform
        // and the resolution alone.
        CAppUpdater::ConfigureResourceLocator(locator, test.platform, false, false, test.resolution);
        char path[IFileLocator::PATH_BUFFER_SIZE];
        EXPECT_TRUE(locator.Locate("tex/a.png", path));
        std::filesystem::current_path(previous);
        CFileFolders::SetBundleDirectory(nullptr);
        EXPECT_EQ(std::string(path), test.found);
    }
}

TEST_F(StagedLoading, TheAssetKitTagsAreRegisteredWithTheSceneLoader)
{
    Make();
    for (int frame = 1; frame <= 29; ++frame)
        updater->Update(Frame());
    ASSERT_NE(updater->GetCoreSystems(), nullptr);
    const CSceneLoader* loader = updater->GetCoreSystems()->GetSceneLoader();
    ASSERT_NE(loader, nullptr);
    for (const char* tag : {"TopBottomPanel", "LeftRightPanel", "MultiSprite", "ProgressClock", "Effect"})
    {
        bool found = false;
        // The tag alone is not enough: an entry without a loader does not count as registered.
        for (const CSceneLoader::CTagLoader& entry : loader->meshTagLoaders)
            found = found || (entry.tag == CStringId(tag) && entry.loader != nullptr);
        EXPECT_TRUE(found) << tag;
    }
    for (const char* tag : {"TutorialPieceMesh", "TutorialMeshContours"})
    {
        bool found = false;
        // These two are looked up in the list for whole objects, not in the one for meshes
        // searched above.
        for (const CSceneLoader::CTagLoader& entry : loader->objectTagLoaders)
            found = found || (entry.tag == CStringId(tag) && entry.loader != nullptr);
        EXPECT_TRUE(found) << tag;
    }
}
