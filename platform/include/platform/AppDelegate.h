#pragma once
// The application delegate: it launches the game (surface, view controller, view, first
// rotation, frame clock), hands the life-cycle notifications of the run loop to the view and
// receives the URLs the application is asked to open, keeping the latest until the game's
// open-URL system registers for them.

#include "core/platform/IOpenUrlDelegate.h"
#include "platform/CHostOptions.h"
#include "platform/CIosApp.h"

#include <string>

class GameViewController;
class IQGLContextIOS;

class AppDelegate : public IOpenUrlDelegate
{
public:
    explicit AppDelegate(const CHostOptions& options);
    ~AppDelegate() override;
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // False (logged) when the game cannot start; the caller then ends the run.
    bool DidFinishLaunching();

    void ApplicationWillResignActive();
    void ApplicationDidBecomeActive();
    void ApplicationDidEnterBackground();
    void ApplicationWillEnterForeground();
    // The view stops its clock and tells the game, then everything is released.
    void ApplicationWillTerminate();
    void OnShutDown();

    // The two ways the system opens a URL; both end in HandleUrl.
    virtual bool OpenUrl(const char* url);
    virtual bool HandleOpenUrl(const char* url);
    // To the registered callback, or kept (the latest only) until one registers.
    bool HandleUrl(const char* url);
    void SetOpenUrlCallback(IOpenUrlSystemPlatformCallback* callback) override;

    GameViewController* GetViewController() const { return gameViewController; }
    const CHostOptions& GetOptions() const { return options; }

protected:
    // The window's surface, or the headless one with --headless.
    virtual IQGLContextIOS* CreateContext();
    virtual CIosApp::FCreateApp GetCreateApp();

private:
    CHostOptions options;
    GameViewController* gameViewController;
    IOpenUrlSystemPlatformCallback* openUrlCallback;
    std::string lastUrl;
    bool hasLastUrl;
};
