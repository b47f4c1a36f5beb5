#include "core/base/Sanitizers.h"
#include "core/gl/qgl.h"
#include "coretest/ReadAll.h"
#include "coretest/TempFolder.h"
#include "platform/CLoadedLibraries.h"
#include "platform/CSdlGLWindow.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace
{
// Whether a window can open. scripts/test gives the tests a virtual display (Xvfb) when there is
// none and then says so: a skip would hide a fault.
bool WindowTestsHaveADisplay()
{
    if (CSdlGLWindow::IsDisplayAvailable())
        return true;
    if (std::getenv("GRELL_REQUIRE_DISPLAY") != nullptr)
        ADD_FAILURE() << "no display although one was started for the tests";
    return false;
}

void OpenClearAndClose()
{
    CSdlGLWindow window;
    ASSERT_TRUE(window.Init("test", 64, 48));
    qglClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    qglClear(GL_COLOR_BUFFER_BIT);
    window.Present();
    window.Deinit();
}

// The shared objects loaded now, by path.
std::set<std::string> LoadedObjects()
{
    const std::vector<std::string> names = CLoadedLibraries::Names();
    return std::set<std::string>(names.begin(), names.end());
}

// The test library that keeps a once-only allocation in its globals, loaded and made to allocate;
// null when it cannot be.
void* LoadOnceAllocatingLibrary()
{
    void* library = dlopen(GRELL_ONCE_MODULE, RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(library, nullptr) << dlerror();
    const auto allocate =
        library != nullptr ? reinterpret_cast<void (*)()>(dlsym(library, "GrellOnceAllocate")) : nullptr;
    EXPECT_NE(allocate, nullptr);
    if (allocate != nullptr)
        allocate();
    return library;
}

int* volatile leakedOnPurpose = nullptr;

__attribute__((noinline)) void LeakAnArrayOnPurpose()
{
    leakedOnPurpose = new int[25];
    leakedOnPurpose = nullptr;
}

// What one test of this executable, run alone in a process of its own, printed, and its status.
struct SChildRun
{
    explicit SChildRun(const char* test)
    {
        const std::string path = folder.Path() + "output.txt";
        // With the leak checker's own settings, whatever the environment asks of the runner's
        // (reports to files, leaks not checked).
        const std::string command = "env -u ASAN_OPTIONS -u LSAN_OPTIONS /proc/" + std::to_string(getpid()) +
                                    "/exe --gtest_filter=" + test + " --gtest_also_run_disabled_tests > " + path +
                                    " 2>&1";
        status = std::system(command.c_str());
        output = ReadAll(path);
    }

    TempFolder folder;
    int status = -1;
    std::string output;
};
} // namespace

TEST(SdlGLWindow, OpensClearsAndPresents)
{
    if (!WindowTestsHaveADisplay())
        GTEST_SKIP() << "no display";
    CSdlGLWindow window;
    ASSERT_TRUE(window.Init("test", 64, 48));
    int width = 0;
    int height = 0;
    window.GetDrawableSize(width, height);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    qglClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    qglClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {0, 0, 0, 0};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[1], 255);
    window.Present();
    window.Deinit();
    window.Deinit();
    EXPECT_FALSE(window.IsInitialised());
}

TEST(SdlGLWindow, DeinitWithoutInitIsHarmless)
{
    CSdlGLWindow window;
    window.Deinit();
    EXPECT_FALSE(window.IsInitialised());
    int width = -1;
    int height = -1;
    window.GetDrawableSize(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

// Run only by the test below, each in a process of its own. A library that keeps a once-only
// allocation is loaded before a window opens, as the GL driver is by the window's context, and
// closed after the window; beside it, a leak of ours.
TEST(SdlGLWindow, DISABLED_LeaksBesideAWindow)
{
    void* library = LoadOnceAllocatingLibrary();
    OpenClearAndClose();
    if (library != nullptr)
        dlclose(library);
    LeakAnArrayOnPurpose();
}

// The same library closed with no window: unloaded, it takes the last reference to its allocation.
TEST(SdlGLWindow, DISABLED_ClosesALibraryWithoutAWindow)
{
    void* library = LoadOnceAllocatingLibrary();
    if (library != nullptr)
        dlclose(library);
}

// Run only by the test below, in a process of its own, so that no earlier test has loaded the GL
// driver: what the window's start loaded (its context's driver and what that needs) is still
// loaded after the window's end.
TEST(SdlGLWindow, DISABLED_KeepsWhatItsStartLoaded)
{
    const std::set<std::string> before = LoadedObjects();
    CSdlGLWindow window;
    ASSERT_TRUE(window.Init("test", 64, 48));
    const std::set<std::string> open = LoadedObjects();
    qglClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    qglClear(GL_COLOR_BUFFER_BIT);
    window.Present();
    window.Deinit();
    const std::set<std::string> after = LoadedObjects();
    int loaded = 0;
    for (const std::string& name : open)
    {
        if (before.count(name) != 0)
            continue;
        ++loaded;
        EXPECT_EQ(after.count(name), 1u) << name << " was loaded by the window's start and went with its end";
    }
    EXPECT_GT(loaded, 0) << "the window's start loaded no shared object: nothing was checked";
    std::printf("objects loaded by the window's start: %d\n", loaded);
}

// A closed window keeps the libraries its start loaded (its context's GL driver), so that their
// once-only allocations stay reachable instead of being reported from an unnamed module, and a
// driver loaded again for a new window does not allocate them again.
TEST(SdlGLWindow, AClosedWindowKeepsEveryObjectItsStartLoaded)
{
    if (!WindowTestsHaveADisplay())
        GTEST_SKIP() << "no display";
    const SChildRun child("SdlGLWindow.DISABLED_KeepsWhatItsStartLoaded");
    ASSERT_TRUE(WIFEXITED(child.status)) << child.output;
    EXPECT_NE(child.output.find("[  PASSED  ] 1 test"), std::string::npos) << child.output;
}

// A closed window keeps the libraries loaded that were loaded while it opened, so that their
// once-only allocations stay reachable instead of being reported from an unnamed module; the leak
// checker still reports our own leaks, and only those.
TEST(SdlGLWindow, AClosedWindowLeavesTheLeakCheckerOnlyOurLeaks)
{
    if (!GRELL_ADDRESS_SANITIZER)
        GTEST_SKIP() << "no leak checker in this build";
    if (!WindowTestsHaveADisplay())
        GTEST_SKIP() << "no display";
    const SChildRun withWindow("SdlGLWindow.DISABLED_LeaksBesideAWindow");
    ASSERT_TRUE(WIFEXITED(withWindow.status)) << withWindow.output;
    EXPECT_NE(WEXITSTATUS(withWindow.status), 0) << withWindow.output;
    EXPECT_NE(withWindow.output.find("[  PASSED  ] 1 test"), std::string::npos) << withWindow.output;
    EXPECT_NE(withWindow.output.find("LeakAnArrayOnPurpose"), std::string::npos) << withWindow.output;
    EXPECT_NE(withWindow.output.find("SUMMARY: AddressSanitizer: 100 byte(s) leaked in 1 allocation(s)."),
              std::string::npos)
        << withWindow.output;
    EXPECT_EQ(withWindow.output.find("unknown module"), std::string::npos) << withWindow.output;

    // Without the window the library goes, and the checker sees what the window's case avoids.
    const SChildRun without("SdlGLWindow.DISABLED_ClosesALibraryWithoutAWindow");
    ASSERT_TRUE(WIFEXITED(without.status)) << without.output;
    EXPECT_NE(WEXITSTATUS(without.status), 0) << without.output;
    EXPECT_NE(without.output.find("unknown module"), std::string::npos) << without.output;
    EXPECT_NE(without.output.find("SUMMARY: AddressSanitizer: 128 byte(s) leaked in 1 allocation(s)."),
              std::string::npos)
        << without.output;
}
