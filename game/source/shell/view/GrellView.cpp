/*
 * Holds the shell's bars, the running module's scene object, the tutorial overlay and the layer of
 * modal dialogs. The dialog methods build a mediated view and hand it to the modal layer; the
 * handlers for the first dialog added and the last one removed switch the screen's input off and
 * on. Update runs the layer, frees hidden overlays and moves the spinner with the camera. Dialogs
 * are given this view's scene object, and several methods do nothing without one.
 */
#include "shell/view/GrellView.h"

#include "app/GorvaneCameras.h"
#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/animation/CSceneObjectAnimations.h"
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
#include "shell/view/TutorialOverlayView.h"
#include "shell/view/buying/BuyBoosterDialogView.h"
#include "shell/view/buying/BuyLivesDialogView.h"
#include "shell/view/buying/BuyProgressDialogView.h"
#include "shell/view/buying/NoLivesDialogView.h"
#include "shell/view/buying/PaymentDialogView.h"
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
    , topBar(locator, mediatorMap)
    , spinner(locator, mediatorMap)
    , bottomBar(locator, mediatorMap)
    , cameras(locator.Resolve<GorvaneCameras>())
    , spinnerHomeX(0.0f)
{
    // LessonPanelOf tells the layer the kind of each dialog; SHELL_DIALOG is also its answer for
    // dialogs it does not recognise.
    GetModalLayerView().SetPanelKinds(ELessonPanel::SHELL_DIALOG, &GrellView::LessonPanelOf);
    AddChild(*topBar.GetView());
    AddChild(*spinner.GetView());
    AddChild(*bottomBar.GetView());
    if (CSceneObject* object = spinner->GetSceneObject())
    {
        object->GetTransformation().changed = true;
        // Has to be read before the first PlaceSpinner, which overwrites the translation; read
        // later, it could already contain a camera offset.
        spinnerHomeX = object->GetTransformation().translation.x;
    }
}

// The dialogs go before the module and the scene object they hang below; the bars leave the
// tree before their scenes go.
GrellView::~GrellView()
{
    HideTutorialOverlay();
    settings = ModalLayerView::ModalViewEntry();
    modalLayer = nullptr;
    module = SP<IModule>();
    for (Robotlegs::View* bar :
         {static_cast<Robotlegs::View*>(bottomBar.GetView()), static_cast<Robotlegs::View*>(spinner.GetView()),
          static_cast<Robotlegs::View*>(topBar.GetView())})
    {
        if (bar->GetSceneObject() != nullptr)
            bar->GetSceneObject()->RemoveFromParent();
    }
}

void GrellView::Update(const CTimer& timer)
{
    modalLayer->Update(timer);
    // Hidden overlays are destroyed here, not in the call that hid them, so an overlay can be
    // hidden from its own code.
    leavingOverlays.clear();
    PlaceSpinner();
}

// Moves the spinner with the base camera. x is worked out afresh from the fixed home position, so
// offsets do not add up: home 40 and camera 300 give 340, and camera 0 gives 40 again. Without
// cameras the spinner stays at home.
void GrellView::PlaceSpinner()
{
    CSceneObject* object = spinner->GetSceneObject();
    if (object == nullptr)
        return;
    const float x = spinnerHomeX + (cameras != nullptr ? cameras->mBaseCamera.transformation.translation.x : 0.0f);
    object->GetTransformation().translation.x = x;
    object->GetTransformation().changed = true;
    // The spinner's pop resets it to its base pose every frame: the base moves with it.
    if (CSceneObjectAnimations* animations = object->GetComponent<CSceneObjectAnimations>())
        animations->GetBaseTransformation().translation.x = x;
}

// Swaps the module on screen. The old scene object has to leave the tree while module still refers
// to it. An empty newModule just takes the old one away.
void GrellView::SetModule(const SP<IModule>& newModule)
{
    if (module && module->GetSceneObject() != nullptr)
        module->GetSceneObject()->RemoveFromParent();
    module = newModule;
    if (module && module->GetSceneObject() != nullptr && GetSceneObject() != nullptr)
        GetSceneObject()->AddSceneObject(module->GetSceneObject(), -1);
}

// Without an asset manager the view is still built, with an empty scene and no layouts, and added
// to the front all the same.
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

void GrellView::ShowTutorialOverlay(TutorialOverlayView* overlay)
{
    // Without the second test, showing the current overlay again would hide it and wrap it in a
    // second MediatedView.
    if (overlay == nullptr || overlay == GetTutorialOverlay())
        return;
    HideTutorialOverlay();
    tutorialOverlay = std::make_unique<Robotlegs::MediatedView<TutorialOverlayView>>(locator, mediatorMap, overlay);
    if (CSceneObject* object = overlay->GetSceneObject(); object != nullptr && GetSceneObject() != nullptr)
        GetSceneObject()->AddSceneObject(object, -1);
}

void GrellView::HideTutorialOverlay()
{
    if (!tutorialOverlay)
        return;
    // The tutorial keeps the scene object until its next start; it must not stay on screen.
    if (CSceneObject* object = tutorialOverlay->GetView()->GetSceneObject())
        object->RemoveFromParent();
    // Deaf and blind at once; the object goes at the next frame.
    if (Robotlegs::Mediator* mediator = tutorialOverlay->GetMediator())
    {
        mediator->Remove();
        mediator->SetView(nullptr);
    }
    // The move leaves tutorialOverlay empty, so GetTutorialOverlay gives nullptr from here on and
    // a second hide does nothing.
    leavingOverlays.push_back(std::move(tutorialOverlay));
}

TutorialOverlayView* GrellView::GetTutorialOverlay() const
{
    return tutorialOverlay ? tutorialOverlay->GetView() : nullptr;
}

// Sorts a dialog by its class. dynamic_cast also matches derived classes, so the first test that
// fits decides; a new dialog class without a test counts as SHELL_DIALOG.
ELessonPanel GrellView::LessonPanelOf(const ModalView& dialog)
{
    if (dynamic_cast<const PaymentDialogView*>(&dialog) != nullptr)
        return ELessonPanel::SHOP;
    if (dynamic_cast<const FacebookConnexionView*>(&dialog) != nullptr)
        return ELessonPanel::NO_NETWORK;
    if (dynamic_cast<const BuyLivesDialogView*>(&dialog) != nullptr ||
        dynamic_cast<const BuyBoosterDialogView*>(&dialog) != nullptr ||
        dynamic_cast<const NoLivesDialogView*>(&dialog) != nullptr)
        return ELessonPanel::BUY_DIALOG;
    if (dynamic_cast<const BuyProgressDialogView*>(&dialog) != nullptr ||
        dynamic_cast<const ShowWaitingForServerResponseView*>(&dialog) != nullptr)
        return ELessonPanel::PURCHASE_OUTCOME;
    return ELessonPanel::SHELL_DIALOG;
}

// MessagesView takes the scene object as a pointer, so there is no check here; the buying dialogs
// below take a reference and return early without one.
void GrellView::ShowMessageDialog()
{
    AddModalView(Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(
        locator, mediatorMap, new MessagesView(locator, mediatorMap, GetSceneObject())));
}

// Goes through AddModalViewToFront, as the payment, waiting and connection dialogs do; the other
// dialogs use AddModalView.
void GrellView::ShowBuyProgressDialog(const BuyProgressDialogViewData& data)
{
    if (GetSceneObject() == nullptr)
        return;
    AddModalViewToFront(Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(
        locator, mediatorMap, new BuyProgressDialogView(locator, *GetSceneObject(), data)));
}

void GrellView::ShowPaymentDialog(const CStringId& currency, const CVector<SP<PaymentInfo>>& entries,
                                  const SP<ProductPlacement>& placement)
{
    if (GetSceneObject() == nullptr)
        return;
    AddModalViewToFront(Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(
        locator, mediatorMap, new PaymentDialogView(locator, *GetSceneObject(), entries, currency, placement)));
}

void GrellView::ShowBuyLivesDialog(const BuyLivesDialogViewData& data, const SP<ProductPlacement>& placement)
{
    if (GetSceneObject() == nullptr)
        return;
    AddModalView(Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(
        locator, mediatorMap, new BuyLivesDialogView(locator, *GetSceneObject(), data, placement)));
}

void GrellView::ShowBuyBoosterDialog(const BuyBoosterDialogViewData& data, const SP<ProductPlacement>& placement)
{
    if (GetSceneObject() == nullptr)
        return;
    AddModalView(Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(
        locator, mediatorMap, new BuyBoosterDialogView(locator, *GetSceneObject(), data, placement)));
}

void GrellView::ShowNoLivesDialog(unsigned int levelId, unsigned int livesToBuy, unsigned int price)
{
    if (GetSceneObject() == nullptr)
        return;
    AddModalView(Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(
        locator, mediatorMap, new NoLivesDialogView(locator, *GetSceneObject(), levelId, livesToBuy, price)));
}

// Quits the module only when no dialog is open in this layer. The event goes to the dispatcher of
// the module's own context; without a context the button does nothing.
void GrellView::BackButtonPressed(const Flash::Event&)
{
    if (modalLayer->HasModalViews() || !module)
        return;
    Robotlegs::Context* context = module->GetContext();
    if (context != nullptr && context->GetEventDispatcher() != nullptr)
        context->GetEventDispatcher()->DispatchEvent(QuitModuleEvent(QuitModuleEvent::QUIT));
}

// Pairs with OnAllModalViewsRemoved: both have to name the same input layer, or the screen would
// stay without input after the last dialog closes.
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
    // Kept in settings as well as given to the layer, so the destructor has to clear it too.
    settings = Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(
        locator, mediatorMap, new MapSettingsView(locator, GetSceneObject(), callback));
    AddModalView(settings);
}

void GrellView::ShowNoNetworkDialog()
{
    FacebookConnexionView* dialog = new FacebookConnexionView(locator, mediatorMap, GetSceneObject());
    const ModalLayerView::ModalViewEntry entry =
        Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(locator, mediatorMap, dialog);
    // The message is chosen after the view is wrapped and before it is added, so the dialog has
    // its content when the layer gets it.
    dialog->ShowNoNetwork();
    AddModalViewToFront(entry);
}

// Same class and steps as ShowNoNetworkDialog with another message; LessonPanelOf gives NO_NETWORK
// for both.
void GrellView::ShowNoStoreConnectionDialog()
{
    FacebookConnexionView* dialog = new FacebookConnexionView(locator, mediatorMap, GetSceneObject());
    const ModalLayerView::ModalViewEntry entry =
        Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(locator, mediatorMap, dialog);
    dialog->ShowNoStoreConnection();
    AddModalViewToFront(entry);
}
