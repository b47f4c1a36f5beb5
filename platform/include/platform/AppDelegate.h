#pragma once
// The application delegate: it launches the game (surface, view controller, view, first
// rotation, frame clock) and hands the life-cycle notifications of the run loop to the view.

#include "platform/CHostOptions.h"
#include "platform/CIosApp.h"

class GameViewController;
class IQGLContextIOS;

class AppDelegate
{
public:
    explicit AppDelegate(const CHostOptions& options);
    virtual ~AppDelegate();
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

    GameViewController* GetViewController() const { return gameViewController; }
    const CHostOptions& GetOptions() const { return options; }

protected:
    // The window's surface, or the headless one with --headless.
    virtual IQGLContextIOS* CreateContext();
    virtual CIosApp::FCreateApp GetCreateApp();

private:
    CHostOptions options;
    GameViewController* gameViewController;
};
