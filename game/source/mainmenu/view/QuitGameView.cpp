#include "mainmenu/view/QuitGameView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/DialogButtonFactory.h"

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
    : DialogView(locator, CreateScene(locator), parent, true, true, LOCATION_CENTRE)
{
    continueButton = DialogButtonFactory::Create(GetSceneObject(), "continue_button");
    quitButton = DialogButtonFactory::Create(GetSceneObject(), "quit_button");
    if (IAssetManager* assets = locator.Resolve<IAssetManager>())
        layouts = assets->GetSceneObjectLayouts(SCENE);
    if (coreSystems != nullptr)
        ScreenSizeChanged(coreSystems->GetScreenSize());
    // The layer shows it.
    if (CSceneObject* object = GetSceneObject())
        object->SetVisibility(CSceneObject::VISIBILITY_NEVER);
}

QuitGameView::~QuitGameView() {}

void QuitGameView::Close()
{
    if (GetHasSlidIn())
        DialogView::Close();
}
