/*
 * Sets up the bottom bar of the shell from its scene and layouts, with a settings and a messages
 * button. The services come from the locator, and the small helpers turn a missing one into an
 * empty scene, no layouts or a zero size, so the base class can still be constructed.
 */
#include "shell/view/bars/BottomBarView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/DialogButtonFactory.h"

namespace
{
const CStringId SCENE("BottomBarView");
// The same name is written out again in the constructor; both must change together, or the
// visibility switch would act on another object than the button.
const CStringId MESSAGES_BUTTON("ShowMessagesButton");

SP<ManagedSceneObject> CreateScene(IAssetManager* assets)
{
    return assets != nullptr ? assets->CreateSceneObject(SCENE) : SP<ManagedSceneObject>();
}

CSceneObjectLayouts* Layouts(IAssetManager* assets)
{
    return assets != nullptr ? assets->GetSceneObjectLayouts(SCENE) : nullptr;
}

Math::CVector2i ScreenSize(ICoreSystems* coreSystems)
{
    return coreSystems != nullptr ? coreSystems->GetScreenSize() : Math::CVector2i(0, 0);
}
} // namespace

BottomBarView::BottomBarView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap&)
    : Robotlegs::View(CreateScene(locator.Resolve<IAssetManager>()), Layouts(locator.Resolve<IAssetManager>()),
                      ScreenSize(locator.Resolve<ICoreSystems>()))
    , slide(GetSceneObject())
{
    if (CSceneObject* root = GetSceneObject())
    {
        settingsButton = DialogButtonFactory::Create(root, "ShowSettingsButton");
        messagesButton = DialogButtonFactory::Create(root, "ShowMessagesButton");
    }
}

BottomBarView::~BottomBarView() {}

CSceneObject* BottomBarView::GetMessagesButtonObject() const
{
    return GetSceneObject() != nullptr ? GetSceneObject()->Find(MESSAGES_BUTTON) : nullptr;
}

void BottomBarView::SetMessagesButtonVisible(bool visible)
{
    // Does nothing when the scene or the button is missing. Showing restores inherited visibility,
    // so the button still follows a hidden bar.
    if (CSceneObject* button = GetMessagesButtonObject())
        button->SetVisibility(visible ? CSceneObject::VISIBILITY_INHERIT : CSceneObject::VISIBILITY_NEVER);
}
