#include "platform/AppDelegate.h"

#include "core/platform/IApp.h"
#include "platform/CQGLHeadlessContext.h"
#include "platform/CQGLWindowContext.h"
#include "platform/EAGLView.h"
#include "platform/GameViewController.h"

AppDelegate::AppDelegate(const CHostOptions& options) : options(options), gameViewController(nullptr) {}

AppDelegate::~AppDelegate() { OnShutDown(); }

IQGLContextIOS* AppDelegate::CreateContext()
{
    if (options.headless)
        return new CQGLHeadlessContext();
    return new CQGLWindowContext();
}

CIosApp::FCreateApp AppDelegate::GetCreateApp() { return &IApp::Create; }

bool AppDelegate::DidFinishLaunching()
{
    // The surface is opened by the game's setup, at the size the game asks for.
    gameViewController = new GameViewController();
    if (!gameViewController->Initialize(CreateContext(), options, GetCreateApp()))
        return false;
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
    if (gameViewController != nullptr)
        gameViewController->GetView()->ApplicationWillTerminate();
    OnShutDown();
}

void AppDelegate::OnShutDown()
{
    delete gameViewController;
    gameViewController = nullptr;
}
