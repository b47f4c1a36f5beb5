/*
 * Owns the EAGLView and passes orientation changes and memory warnings to the app in
 * CIosAppContainer. Initialize comes first, as the view's Setup creates that app; without one the
 * other calls do nothing.
 */
#include "platform/GameViewController.h"

#include "core/platform/EScreenRotation.h"
#include "platform/CIosAppContainer.h"
#include "platform/EAGLView.h"

GameViewController::GameViewController() : mainView(nullptr) {}

GameViewController::~GameViewController() { delete mainView; }

bool GameViewController::Initialize(IQGLContextIOS* context, const CHostOptions& options, CIosApp::FCreateApp createApp)
{
    mainView = new EAGLView();
    // When Setup fails the view stays in mainView until the destructor deletes it.
    return mainView->Setup(context, options, createApp);
}

void GameViewController::ViewDidLoad()
{
    CIosApp* app = CIosAppContainer::GetInstance();
    if (app == nullptr)
        return;
    const int rotations[] = {SCREEN_ROTATION_0, SCREEN_ROTATION_90, SCREEN_ROTATION_180, SCREEN_ROTATION_270};
    // The first supported rotation wins: with only 90 and 270 supported, 90 is set. With none, the
    // orientation is left alone.
    for (int rotation : rotations)
    {
        if (app->IsOrientationSupported(rotation))
        {
            app->SetOrientation(rotation);
            return;
        }
    }
}

void GameViewController::OrientationChanged(int rotation)
{
    if (CIosApp* app = CIosAppContainer::GetInstance())
        app->SetOrientation(rotation);
}

void GameViewController::DidReceiveMemoryWarning()
{
    if (CIosApp* app = CIosAppContainer::GetInstance())
        app->OnSystemEvent(SYSTEM_EVENT_MEMORY_WARNING);
}
