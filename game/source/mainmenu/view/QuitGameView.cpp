/*
 * Builds the quit dialog from its own scene on top of the continue-or-quit view. It is fitted to
 * the screen at once but left hidden until the modal layer shows it.
 */
#include "mainmenu/view/QuitGameView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "robotlegs/ServiceLocator.h"

const CStringId QuitGameView::SCENE("quit_game_view");

namespace
{
SP<ManagedSceneObject> CreateScene(Robotlegs::ServiceLocator& locator)
{
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    return assets != nullptr ? assets->CreateSceneObject(QuitGameView::SCENE) : SP<ManagedSceneObject>();
}
} // namespace

QuitGameView::QuitGameView(Robotlegs::ServiceLocator& locator, CSceneObject* parent)
    : ContinueOrQuitDialogView(locator, CreateScene(locator), parent, true)
{
    // Fetched before ScreenSizeChanged is called below, so the layouts are in place when the size
    // is applied.
    if (IAssetManager* assets = locator.Resolve<IAssetManager>())
        layouts = assets->GetSceneObjectLayouts(SCENE);
    if (coreSystems != nullptr)
        ScreenSizeChanged(coreSystems->GetScreenSize());
    // The layer shows it.
    if (CSceneObject* object = GetSceneObject())
        object->SetVisibility(CSceneObject::VISIBILITY_NEVER);
}

QuitGameView::~QuitGameView() {}
