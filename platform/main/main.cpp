// grell: the game in a window, or headless for tests and machines without a display.
#include "core/base/CLog.h"
#include "core/platform/CFileFolders.h"
#include "core/platform/CHeap.h"
#include "core/platform/CLinuxNetworkState.h"
#include "core/platform/CReachability.h"
#include "platform/BrixelAppDelegate.h"
#include "platform/CApplication.h"
#include "platform/CHostOptions.h"
#include "platform/CSdlGLWindow.h"
#include "platform/CSoundManager.h"
#include "shell/FirstLevelSettings.h"
#include "switcher/model/GrellSwitcherLevelDTO.h"
#include "switcher/util/GrellSwitcherLevelFile.h"
#include "vedozorari/web/CPageOpener.h"

#include <SDL.h>
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
void OnQuitSignal(int /*signal*/) { CApplication::RequestQuit(); }

// SIGINT and SIGTERM end the run as closing the window does, in a window as headless, from the
// first moment on. A launcher may hand them over blocked; one sent before then arrives here.
void TakeQuitSignals(int /*argc*/, char** /*argv*/, char** /*environment*/)
{
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

// Before the program's own initialisation, which takes a good part of a second in a sanitized
// build on a busy machine: only system calls and a flag are touched.
__attribute__((section(".preinit_array"), used)) void (*const takeQuitSignalsFirst)(int, char**,
                                                                                    char**) = &TakeQuitSignals;

void SetFolders(const CHostOptions& options)
{
    if (!options.res.empty())
        CFileFolders::SetBundleDirectory(options.res.c_str());
    if (!options.data.empty())
    {
        CFileFolders::SetDocumentsDirectory(options.data.c_str());
        CFileFolders::SetCacheDirectory((options.data + "/cache").c_str());
    }
}

const char* DisplayName()
{
    if (const char* display = std::getenv("WAYLAND_DISPLAY"))
        return display;
    return std::getenv("DISPLAY");
}
} // namespace

int main(int argc, char** argv)
{
    // The signals are the host's: SDL is to leave them as they are.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    CHeap::KeepFreedMemory();

    CHostOptions options;
    std::string error;
    if (!CHostOptions::Parse(argc, argv, options, error))
    {
        std::fprintf(stderr, "grell: %s\n%s", error.c_str(), CHostOptions::GetUsage());
        return 2;
    }
    if (options.help)
    {
        std::fputs(CHostOptions::GetUsage(), stdout);
        return 0;
    }
    if (!options.headless && !CSdlGLWindow::IsDisplayAvailable())
    {
        if (CApplication::IsQuitSignalled())
            return 0;
        const char* display = DisplayName();
        if (display != nullptr)
            std::fprintf(stderr, "grell: cannot open the display \"%s\"; run with --headless to play without one\n",
                         display);
        else
            std::fprintf(stderr, "grell: no display (DISPLAY and WAYLAND_DISPLAY are unset); run with --headless "
                                 "to play without one\n");
        return 1;
    }
    // A quit asked while the display was looked for ends the run as it would have later.
    if (CApplication::IsQuitSignalled())
        return 0;
    SetFolders(options);
    CSoundManager::PrepareOutput(options.headless);
    // --offline holds whatever the network does; otherwise the answer follows the machine's network.
    Network::SetReachabilitySetting(!options.offline);
    Network::CLinuxNetworkState networkState;
    Network::SetNetworkState(&networkState);
    CPageOpener::SSettings pages;
    pages.bundleDirectory = CFileFolders::GetBundleDirectory();
    // Without a display there is no browser to show a page in.
    pages.headless = options.headless;
    CPageOpener::Configure(pages);

    // A level file that holds no level ends the run here, before any window opens.
    if (!options.level.empty())
    {
        SP<GrellSwitcherLevelDTO> level;
        if (!GrellSwitcherLevelFile::Read(options.level.c_str(),
                                          GrellSwitcherLevelFile::LevelIdFromFileName(options.level.c_str()),
                                          CVector<unsigned int>(), level) ||
            level.IsNull())
        {
            std::fprintf(stderr, "grell: %s holds no level\n", options.level.c_str());
            return 1;
        }
    }
    FirstLevelSettings::Enable(options.level, options.hasSeed, options.seed);

    BrixelAppDelegate delegate(options);
    CApplication application(delegate, options.headless);
    const int status = application.Run();
    Network::SetNetworkState(nullptr);
    return status;
}
