/*
 * Carries the application from launch to shutdown and routes opened URLs to the game. Launching
 * builds the view controller on a new surface and starts its frame clock; life-cycle events then
 * go to its view for as long as the controller exists. A URL goes straight to the registered
 * callback, or is held until one is set.
 */
#include "platform/AppDelegate.h"

#include "core/platform/COpenUrlSystemPlatform.h"
#include "core/platform/IApp.h"
#include "core/platform/IOpenUrlSystemPlatformCallback.h"
#include "platform/CQGLHeadlessContext.h"
#include "platform/CQGLWindowContext.h"
#include "platform/EAGLView.h"
#include "platform/GameViewController.h"

AppDelegate::AppDelegate(const CHostOptions& options)
    : options(options), gameViewController(nullptr), openUrlCallback(nullptr), hasLastUrl(false)
{
    COpenUrlSystemPlatform::SetDelegate(this);
}

AppDelegate::~AppDelegate()
{
    // The game goes first, while URL requests still have this delegate to reach.
    OnShutDown();
    // A delegate registered since then is left in place.
    if (COpenUrlSystemPlatform::GetDelegate() == this)
        COpenUrlSystemPlatform::SetDelegate(nullptr);
}

bool AppDelegate::OpenUrl(const char* url) { return HandleUrl(url); }

bool AppDelegate::HandleOpenUrl(const char* url) { return HandleUrl(url); }

bool AppDelegate::HandleUrl(const char* url)
{
    if (url == nullptr)
        return true;
    if (openUrlCallback != nullptr)
    {
        openUrlCallback->OnOpenUrl(url);
        return true;
    }
    // Only the latest URL is held: with two arriving before a callback is set, the first is lost.
    lastUrl = url;
    // A separate flag, so that an empty URL still counts as held.
    hasLastUrl = true;
    return true;
}

void AppDelegate::SetOpenUrlCallback(IOpenUrlSystemPlatformCallback* callback)
{
    openUrlCallback = callback;
    if (callback == nullptr || !hasLastUrl)
        return;
    // Cleared first: the callback may open another URL.
    const std::string url = lastUrl;
    lastUrl.clear();
    hasLastUrl = false;
    callback->OnOpenUrl(url.c_str());
}

IQGLContextIOS* AppDelegate::CreateContext()
{
    if (options.headless)
        return new CQGLHeadlessContext();
    return new CQGLWindowContext();
}

CIosApp::FCreateApp AppDelegate::GetCreateApp() { return &IApp::Create; }

bool AppDelegate::DidFinishLaunching()
{
    // As a URL that launched the application: kept until the game can take it.
    if (!options.openUrl.empty())
        OpenUrl(options.openUrl.c_str());
    // The surface is opened by the game's setup, at the size the game asks for.
    gameViewController = new GameViewController();
    // On failure the controller stays allocated until OnShutDown deletes it.
    if (!gameViewController->Initialize(CreateContext(), options, GetCreateApp()))
        return false;
    // The rotation is set before the first tick of the frame clock.
    gameViewController->ViewDidLoad();
    gameViewController->GetView()->StartAnimation();
    return true;
}

void AppDelegate::ApplicationWillResignActive()
{
    if (gameViewController != nullptr)
        gameViewController->GetView()->ApplicationWillResignActive();
}

void AppDelegate::ApplicationDidBecomeActive()
{
    if (gameViewController != nullptr)
        gameViewController->GetView()->ApplicationDidBecomeActive();
}

void AppDelegate::ApplicationDidEnterBackground()
{
    if (gameViewController != nullptr)
        gameViewController->GetView()->ApplicationDidEnterBackground();
}

void AppDelegate::ApplicationWillEnterForeground()
{
    if (gameViewController != nullptr)
        gameViewController->GetView()->ApplicationWillEnterForeground();
}

void AppDelegate::ApplicationWillTerminate()
{
    // The view must hear of the end before OnShutDown deletes it.
    if (gameViewController != nullptr)
        gameViewController->GetView()->ApplicationWillTerminate();
    OnShutDown();
}

void AppDelegate::OnShutDown()
{
    // Runs again from the destructor after a termination; the null pointer makes that second
    // delete harmless and stops later events from being forwarded.
    delete gameViewController;
    gameViewController = nullptr;
}
