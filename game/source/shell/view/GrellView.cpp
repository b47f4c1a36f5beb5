#include "shell/view/GrellView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "genericswitcher/input/SceneObjectInputManager.h"
#include "robotlegs/Context.h"
#include "robotlegs/MediatedViewUtil.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/QuitModuleEvent.h"
#include "shared/view/FacebookConnexionView.h"
#include "shared/view/MapSettingsView.h"
#include "shared/view/ModalViewCoordinator.h"
#include "shell/IModule.h"
#include "shell/view/ShowWaitingForServerResponseView.h"
#include "shell/view/messages/MessagesView.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

const CStringId GrellView::WAITING_SCENE("purchasing_view");

GrellView::GrellView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap,
                     ModalViewCoordinator& coordinator)
    : Robotlegs::View(SP<ManagedSceneObject>(new EmptyManagedSceneObject()), nullptr, Math::CVector2i(100, 100))
    , IModalLayerView(locator, coordinator, SHELL_LAYER)
    , locator(locator)
    , mediatorMap(mediatorMap)
    , coreSystems(locator.Resolve<ICoreSystems>())
{
}

// The dialogs go before the module and the scene object they hang below.
GrellView::~GrellView()
{
    settings = ModalLayerView::ModalViewEntry();
    modalLayer = nullptr;
    module = SP<IModule>();
}

void GrellView::Update(const CTimer& timer) { modalLayer->Update(timer); }

void GrellView::SetModule(const SP<IModule>& newModule)
{
    if (module && module->GetSceneObject() != nullptr)
        module->GetSceneObject()->RemoveFromParent();
    module = newModule;
    if (module && module->GetSceneObject() != nullptr && GetSceneObject() != nullptr)
        GetSceneObject()->AddSceneObject(module->GetSceneObject(), -1);
}

void GrellView::AddWaitingForServerResponseScreen(bool showText)
{
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    SP<ManagedSceneObject> scene;
    CSceneObjectLayouts* layouts = nullptr;
    if (assets != nullptr)
    {
        scene = assets->CreateSceneObject(WAITING_SCENE);
        layouts = assets->GetSceneObjectLayouts(WAITING_SCENE);
    }
    AddModalViewToFront(Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(
        locator, mediatorMap,
        new ShowWaitingForServerResponseView(locator, scene, GetSceneObject(), layouts, showText)));
}

void GrellView::ShowMessageDialog()
{
    AddModalView(Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(
        locator, mediatorMap, new MessagesView(locator, mediatorMap, GetSceneObject())));
}

void GrellView::BackButtonPressed(const Flash::Event&)
{
    if (modalLayer->HasModalViews() || !module)
        return;
    Robotlegs::Context* context = module->GetContext();
    if (context != nullptr && context->GetEventDispatcher() != nullptr)
        context->GetEventDispatcher()->DispatchEvent(QuitModuleEvent(QuitModuleEvent::QUIT));
}

void GrellView::OnFirstModalViewAdded(const Flash::Event&)
{
    if (GenericSwitcher::SceneObjectInputManager* input =
            coreSystems != nullptr ? coreSystems->GetSceneObjectInputManager() : nullptr)
        input->DisableLayer(SCREEN_INPUT_LAYER);
}

void GrellView::OnAllModalViewsRemoved(const Flash::Event&)
{
    if (GenericSwitcher::SceneObjectInputManager* input =
            coreSystems != nullptr ? coreSystems->GetSceneObjectInputManager() : nullptr)
        input->EnableLayer(SCREEN_INPUT_LAYER);
}

void GrellView::ShowSettingsDialog(const std::function<void()>& callback)
{
    // A dialog of the current screen counts too: the panel would slide the screen under it.
    const ModalViewCoordinator* coordinator = locator.Resolve<ModalViewCoordinator>();
    if (modalLayer->HasModalViews() || (coordinator != nullptr && coordinator->HasModalViews()))
        return;
    settings = Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(
        locator, mediatorMap, new MapSettingsView(locator, GetSceneObject(), callback));
    AddModalView(settings);
}

void GrellView::ShowNoNetworkDialog()
{
    FacebookConnexionView* dialog = new FacebookConnexionView(locator, mediatorMap, GetSceneObject());
    const ModalLayerView::ModalViewEntry entry =
        Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(locator, mediatorMap, dialog);
    dialog->ShowNoNetwork();
    AddModalViewToFront(entry);
}

void GrellView::ShowNoStoreConnectionDialog()
{
    FacebookConnexionView* dialog = new FacebookConnexionView(locator, mediatorMap, GetSceneObject());
    const ModalLayerView::ModalViewEntry entry =
        Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(locator, mediatorMap, dialog);
    dialog->ShowNoStoreConnection();
    AddModalViewToFront(entry);
}
