/*
 * Shows a collaboration lock on the map and the dialog in which the player asks friends for help
 * or buys the lock open. The block and the dialog each keep a copy of the collaboration and redraw
 * from it on Update, sharing one routine for the friend slots. The mediator connects the dialog to
 * the rest of the game: button releases become events, and an update of the collaborations comes
 * back to refresh the dialog or, once the lock is complete, to close it. The bottom bar is hidden
 * while the dialog is registered and shown again on closing.
 */
#include "map/view/CollaborationViews.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/base/CLog.h"
#include "core/localization/CLocalizationParameter.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/particles/CEffects.h"
#include "core/platform/CReachability.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/text/CSceneObjectText.h"
#include "core/text/CSceneObjectTextUtil.h"
#include "genericswitcher/event/ConnectEvent.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "map/MapCommunication.h"
#include "map/event/CollaborationViewEvent.h"
#include "map/event/CollaborationsUpdatedEvent.h"
#include "map/model/MapLevelsModel.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BottomBarEvent.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shared/event/CollaborationEvent.h"
#include "shared/event/ConnectionViewEvent.h"
#include "shared/event/RequestFacebookDialogEvent.h"
#include "shared/event/ShowMultiFriendSelectorEvent.h"
#include "shared/model/IConnectionStatusModel.h"
#include "shared/model/ProductPlacement.h"
#include "shared/util/SceneObjectUtil.h"
#include "shared/view/DialogButtonFactory.h"
#include "shared/view/GuardedListeners.h"
#include "shell/service/IProductAndItemTypeHandler.h"
#include "shell/view/collaboration/CollaborationEntryViewController.h"
#include "vedozorari-common/money/Money.h"

#include <cstdio>
#include <cstring>

// Names both the scene that CreateDialogScene loads and the layouts the dialog's constructor
// fetches, so the assets must agree on it.
const CStringId CollaborationDialogView::DIALOG_NAME("CollaborationDialogView");
const char* const CollaborationDialogView::DESCRIPTION_KEY = "collaboration.dialog.description";
const char* const CollaborationDialogView::DESCRIPTION_WITHOUT_PRICE_KEY = "collaboration.dialog.descriptionNoPrice";

namespace
{
const CStringId BLOCK_SCENE("CollaborationBlock");
const CStringId SMOKE_EFFECT("skulver_smoke");

void Show(CSceneObject* object, bool shown)
{
    // A shown object inherits its visibility, so it still stays hidden under a hidden parent.
    if (object != nullptr)
        object->SetVisibility(shown ? CSceneObject::VISIBILITY_INHERIT : CSceneObject::VISIBILITY_NEVER);
}

void Show(GenericSwitcher::ButtonViewController* button, bool shown)
{
    if (button != nullptr)
        Show(button->GetSceneObject(), shown);
}

// A free function, because its result is an argument to the DialogView base and is needed before
// the dialog's own members exist.
SP<ManagedSceneObject> CreateDialogScene(Robotlegs::ServiceLocator& locator)
{
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    return assets != nullptr ? assets->CreateSceneObject(CollaborationDialogView::DIALOG_NAME)
                             : SP<ManagedSceneObject>();
}
} // namespace

void RefreshCollaborationSlots(const MapCollaboration& collaboration,
                               const CVector<SP<CollaborationEntryViewController>>& slots)
{
    const CVector<SP<CString>>& urls = collaboration.GetFriendPictureUrls();
    const CVector<long long>& ids = collaboration.GetFriendUserIds();
    // Stops at the shorter of the slots and the required friends. Slots beyond the required number
    // are left untouched.
    for (int a = 0; a < slots.GetSize() && a < static_cast<int>(collaboration.GetRequiredFriends()); ++a)
    {
        // With three friends required and two pictures, the second of them blank, the slots become
        // a friend, a bought place and an empty place.
        if (a >= urls.GetSize())
        {
            slots[a]->MarkAsEmpty();
            continue;
        }
        const char* url = urls[a] ? urls[a]->Get() : nullptr;
        // An entry without a usable picture, whether missing, blank or the placeholder address,
        // still fills its slot, but as a bought one.
        const bool known = url != nullptr && url[0] != '\0' &&
                           std::strcmp(url, CollaborationEntryViewController::NULL_PROFILE_PIC_URL) != 0;
        // A picture without a matching id is shown all the same, with 0 as its user id.
        if (known)
            slots[a]->SetProfilePictureUrl(a < ids.GetSize() ? ids[a] : 0, "", url);
        else
            slots[a]->MarkAsBought();
    }
}

CollaborationViewController::CollaborationViewController(CSceneResources& resources, CSceneObject& block,
                                                         ICoreSystems* coreSystems, IAssetManager* assetManager,
                                                         const MapCollaboration& collaboration)
    : GenericSwitcher::ButtonViewController(block, false, DialogButtonFactory::APPEAR_TRACK,
                                            DialogButtonFactory::IDLE_TRACK, DialogButtonFactory::PRESS_TRACK,
                                            DialogButtonFactory::RELEASE_TRACK, DialogButtonFactory::DISABLE_TRACK,
                                            DEFAULT_BUTTON_CLICK_SOUND)
    , collaboration(collaboration)
    , effects(coreSystems != nullptr ? coreSystems->GetEffects() : nullptr)
    , state(BLOCK_AHEAD)
{
    CSceneObject* holder = block.Find(CStringId("cement_mixer_model"));
    // Without the holder or the asset the block stays without a model, and PlayModel and PlaySmoke
    // then do nothing.
    if (holder != nullptr && assetManager != nullptr && assetManager->HasSceneObject(BLOCK_SCENE))
    {
        model = assetManager->CreateSceneObject(BLOCK_SCENE);
        if (model && model->Get() != nullptr)
            holder->AddSceneObject(model->Get(), -1);
    }
    CSceneObject* pictures = block.Find(CStringId("collaboration_profiles_pics"));
    // The slots hang one level deeper than the named object: they are the children of its first
    // child.
    CSceneObject* root = pictures != nullptr && pictures->GetNumChildren() > 0 ? pictures->GetChild(0) : nullptr;
    if (root != nullptr && coreSystems != nullptr)
    {
        // The child's position becomes the slot's number, so the order in the scene decides which
        // friend appears where.
        for (int i = 0; i < root->GetNumChildren() && i < CollaborationEntryViewController::SLOT_COUNT; ++i)
            portraits.PushBack(SP<CollaborationEntryViewController>(new CollaborationEntryViewController(
                resources, *root->GetChild(i), *coreSystems, static_cast<unsigned int>(i))));
    }
    // Comes last because it fills the portraits and animates the model created above.
    Refresh();
}

CollaborationViewController::~CollaborationViewController()
{
    // The smoke hangs on the model, so it is ended before the model is taken off the block.
    smoke.Kill();
    portraits = CVector<SP<CollaborationEntryViewController>>();
    if (model && model->Get() != nullptr)
        model->Get()->RemoveFromParent();
}

bool CollaborationViewController::IsEnabled() const
{
    return input != nullptr && input->GetTouchButton().state != CButtonLogic::STATE_DISABLED;
}

void CollaborationViewController::PlayModel(const char* name)
{
    if (model && model->Get() != nullptr)
        CSceneObjectAnimations::PlayForChildren(model->Get(), CStringId(name), 0.0f);
}

void CollaborationViewController::Refresh()
{
    RefreshCollaborationSlots(collaboration, portraits);
    // Completion is tested first, so a complete lock shows as open whether or not the player has
    // reached it.
    if (collaboration.IsComplete())
    {
        state = BLOCK_OPEN;
        SetEnabled(false);
        // Shows the finished pose for a lock that is already open; the opening itself is played by
        // Open.
        PlayModel("already_open");
        smoke.Kill();
    }
    else if (collaboration.IsReached())
    {
        state = BLOCK_WAITING;
        // This is the one state in which the block can be pressed: reached but not yet complete.
        SetEnabled(true);
        PlayModel("closed");
        PlaySmoke();
    }
    else
    {
        // No model animation is started here, so the model keeps the pose it has.
        state = BLOCK_AHEAD;
        SetEnabled(false);
        PlaySmoke();
    }
}

void CollaborationViewController::Update(const MapCollaboration& updated)
{
    collaboration = updated;
    Refresh();
}

void CollaborationViewController::Open()
{
    // The stored collaboration is not changed, so a later Refresh decides the state from it again.
    // Update has to bring the completed one for the block to remain open.
    state = BLOCK_OPEN;
    PlayModel("open");
    SetEnabled(false);
    smoke.Kill();
}

void CollaborationViewController::PlaySmoke()
{
    // Refresh may run many times; the check for a living effect keeps a second smoke from being
    // laid over the first.
    if (effects == nullptr || smoke.IsAlive() || !model || model->Get() == nullptr)
        return;
    // A model without its own smoke point carries the effect at its root.
    CSceneObject* anchor = model->Get()->Find(CStringId("Smoke"));
    smoke = effects->CreateEffect(SMOKE_EFFECT, Math::CVector2f(0, 0), -1, anchor != nullptr ? anchor : model->Get(),
                                  0.0f, false);
}

CollaborationDialogView::CollaborationDialogView(Robotlegs::ServiceLocator& locator, CSceneObject& parent,
                                                 const MapCollaboration& collaboration, long long price)
    : DialogView(locator, CreateDialogScene(locator), &parent, true, true, LOCATION_CENTRE)
    , collaboration(collaboration)
    , descriptionText(nullptr)
    , priceText{}
{
    CSceneObject* root = GetSceneObject();
    askButton = DialogButtonFactory::Create(root, "AskButton");
    buyButton = DialogButtonFactory::Create(root, "BuyButton");
    closeButton = DialogButtonFactory::Create(root, "CloseButton");
    offlineButton = DialogButtonFactory::Create(root, "buy_button_offline");
    descriptionText = root != nullptr ? root->Find(CStringId("description_text")) : nullptr;
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    layouts = assets != nullptr ? assets->GetSceneObjectLayouts(DIALOG_NAME) : nullptr;
    if (coreSystems != nullptr)
        ScreenSizeChanged(coreSystems->GetScreenSize());
    // The slots must exist before the Refresh at the end, which fills them.
    if (root != nullptr && coreSystems != nullptr)
        CollaborationEntryViewController::CreateEntries(resources, *root, *coreSystems, slots);
    SetHardCurrencyView(price);
    SetDescriptionTextParameter(price);
    Refresh();
}

CollaborationDialogView::~CollaborationDialogView()
{
    // The slots and buttons work on objects of the scene given to the DialogView base, so they go
    // while the base is still whole.
    slots = CVector<SP<CollaborationEntryViewController>>();
    offlineButton.reset();
    closeButton.reset();
    buyButton.reset();
    askButton.reset();
}

void CollaborationDialogView::SetHardCurrencyView(long long price)
{
    // Exactly one of the two buttons is shown. A price of 9 shows the buy button with "9"; 0 or -1
    // shows the offline button.
    const bool priced = price >= 1;
    Show(buyButton.get(), priced);
    Show(offlineButton.get(), !priced);
    if (!priced)
    {
        priceText[0] = '\0';
        return;
    }
    std::snprintf(priceText, sizeof(priceText), "%d", static_cast<int>(price));
    CSceneObject* root = GetSceneObject();
    CSceneObject* amount = root != nullptr ? root->Find(CStringId("HardCurrencyAmount")) : nullptr;
    if (amount != nullptr && coreSystems != nullptr)
        SceneObjectUtil::SetText(*amount, "%s", static_cast<const char*>(priceText), *coreSystems);
}

// Without a price the description only asks for help: it names no number of gold bars.
void CollaborationDialogView::SetDescriptionTextParameter(long long price)
{
    descriptionKey = price >= 1 ? DESCRIPTION_KEY : DESCRIPTION_WITHOUT_PRICE_KEY;
    CSceneObjectText* text = descriptionText != nullptr ? descriptionText->GetComponent<CSceneObjectText>() : nullptr;
    if (text == nullptr || coreSystems == nullptr)
        return;
    text->SetKey(descriptionKey);
    char amount[32];
    std::snprintf(amount, sizeof(amount), "%d", static_cast<int>(price));
    // The price fills the placeholder named 0. It is passed only under the same condition that
    // picked the key with a price, so text and parameters match.
    const CLocalizationParameter parameter(CStringId("0"), amount);
    CSceneObjectTextUtil::Print(coreSystems->GetFonts(), coreSystems->GetLocalizationSystem(), descriptionText,
                                price >= 1 ? CLocalizationParameters(parameter) : CLocalizationParameters());
}

void CollaborationDialogView::Refresh() { RefreshCollaborationSlots(collaboration, slots); }

void CollaborationDialogView::Update(const MapCollaboration& updated, long long price)
{
    collaboration = updated;
    // Bought or filled, the lock shows its title and full slots only, while it closes: no offer
    // naming a price, no button to buy or ask with.
    if (collaboration.IsComplete())
    {
        Show(buyButton.get(), false);
        Show(offlineButton.get(), false);
        Show(askButton.get(), false);
        Show(descriptionText, false);
        Refresh();
        return;
    }
    SetHardCurrencyView(price);
    SetDescriptionTextParameter(price);
    // Only an incomplete collaboration gets this far, so a price brings both buttons back. Without
    // one the ask button keeps its present visibility.
    if (price > 0)
    {
        Show(askButton.get(), !collaboration.IsComplete());
        Show(buyButton.get(), !collaboration.IsComplete());
    }
    Refresh();
}

// The lifetime token's value means nothing. It is handed to the button listeners along with their
// callbacks, which capture this mediator, and is given up in the destructor.
CollaborationDialogViewMediator::CollaborationDialogViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator, false)
    , dialog(nullptr)
    , communication(locator.Resolve<MapCommunication>())
    , products(locator.Resolve<IProductAndItemTypeHandler>())
    , levels(locator.Resolve<MapLevelsModel>())
    , connection(locator.Resolve<IConnectionStatusModel>())
    , lifetime(std::make_shared<int>(0))
{
}

CollaborationDialogViewMediator::~CollaborationDialogViewMediator() { lifetime.reset(); }

void CollaborationDialogViewMediator::OnSetDerivedView(Robotlegs::View* view)
{
    // A view of another type gives null here, and OnRegister then connects nothing.
    dialog = dynamic_cast<CollaborationDialogView*>(view);
}

long long CollaborationDialogViewMediator::GetPrice(const IProductAndItemTypeHandler* products,
                                                    unsigned int collaborationId)
{
    // -1 means that no price is known, which OnCollaborationsUpdated tells apart from a price of
    // 0.
    if (products == nullptr)
        return -1;
    const SP<Vedozorari::Money> price =
        products->GetPriceToUseForPackage(products->GetProductPackageIdForCollaboration(collaborationId));
    // Whole units only, as the division drops the rest: 900 cents give 9, and 950 give 9 too.
    return price ? price->GetCents() / 100 : -1;
}

void CollaborationDialogViewMediator::OnRegister()
{
    if (dialog == nullptr)
        return;
    GuardedListeners::OnRelease(dialog->GetAskButton(), lifetime, [this]() { OnCollaborationAskButtonClicked(); });
    GuardedListeners::OnRelease(dialog->GetBuyButton(), lifetime, [this]() { OnCollaborationBuyButtonClicked(); });
    GuardedListeners::OnRelease(dialog->GetCloseButton(), lifetime, [this]() { OnCollaborationCloseButtonClicked(); });
    GuardedListeners::OnRelease(dialog->GetOfflineButton(), lifetime, [this]() { OnNoPriceContinueButtonClicked(); });
    AddContextListener(CollaborationsUpdatedEvent::COLLABORATIONS_UPDATED,
                       [this](const Flash::Event& event) { OnCollaborationsUpdated(event); });
    // Each path that closes the dialog from this mediator must send SHOW_BOTTOM_BAR to undo this.
    Dispatch(BottomBarEvent(BottomBarEvent::HIDE_BOTTOM_BAR));
}

void CollaborationDialogViewMediator::OnCollaborationAskButtonClicked()
{
    // The network is checked first, because connecting to Facebook needs it. The dialog stays open
    // behind the notice.
    if (!Network::CReachability::IsInternetReachable())
    {
        Dispatch(ConnectionViewEvent(ConnectionViewEvent::NO_NETWORK));
        return;
    }
    // A missing status model is treated as not connected, which leads to the connect attempt.
    if (connection == nullptr || !connection->IsFacebookConnected())
    {
        // The connect's progress and its end (a failure too) show in their own dialog, in front.
        dialog->Close();
        Dispatch(BottomBarEvent(BottomBarEvent::SHOW_BOTTOM_BAR));
        Dispatch(RequestFacebookDialogEvent(RequestFacebookDialogEvent::REQUEST));
        Dispatch(GenericSwitcher::ConnectEvent(GenericSwitcher::ConnectEvent::TRY_CONNECT, true));
        return;
    }
    Dispatch(CollaborationViewEvent(CollaborationViewEvent::ASK_BUTTON_CLICKED, dialog->GetCollaboration()));
    if (communication != nullptr)
    {
        // ASK names the collaboration by its id before the friend selector is requested, since the
        // selector's event tells only its kind.
        communication->DispatchEvent(CollaborationEvent(CollaborationEvent::ASK, dialog->GetCollaboration().GetId()));
        communication->DispatchEvent(ShowMultiFriendSelectorEvent(ShowMultiFriendSelectorEvent::COLLABORATION));
    }
}

void CollaborationDialogViewMediator::OnCollaborationBuyButtonClicked()
{
    if (communication == nullptr || products == nullptr)
        return;
    const unsigned int id = dialog->GetCollaboration().GetId();
    const SP<MapLevel> last = levels != nullptr ? levels->GetLastUnlockedLevel() : SP<MapLevel>();
    // Records where the player stood when buying: the id of the last unlocked level, or 0 if there
    // is none.
    const SP<ProductPlacement> placement(
        new ProductPlacement(ProductPlacement::COLLUNLCK, last ? static_cast<int>(last->GetId()) : 0));
    // The dialog is not closed here. That happens in OnCollaborationsUpdated, once the lock is
    // reported complete.
    communication->DispatchEvent(BuyProductPackageEvent(BuyProductPackageEvent::TRY_BUY,
                                                        products->GetProductPackageIdForCollaboration(id), placement));
    communication->DispatchEvent(CollaborationEvent(CollaborationEvent::BUY, id));
}

void CollaborationDialogViewMediator::OnCollaborationCloseButtonClicked()
{
    dialog->Close();
    Dispatch(BottomBarEvent(BottomBarEvent::SHOW_BOTTOM_BAR));
}

void CollaborationDialogViewMediator::OnNoPriceContinueButtonClicked()
{
    // Answers the offline button, which stands in for the buy button while there is no price. The
    // dialog stays open.
    Dispatch(ConnectionViewEvent(ConnectionViewEvent::NO_NETWORK));
}

void CollaborationDialogViewMediator::OnCollaborationsUpdated(const Flash::Event& event)
{
    // After closing, late updates are ignored, so the bottom bar is not called back a second time.
    if (dialog == nullptr || dialog->IsClosed())
        return;
    for (const SP<MapCollaboration>& collaboration :
         static_cast<const CollaborationsUpdatedEvent&>(event).GetCollaborations())
    {
        if (!collaboration || collaboration->GetId() != dialog->GetCollaboration().GetId())
            continue;
        // No price is looked up for a complete lock: Update hides the offer and returns before it
        // uses the 0.
        if (collaboration->IsComplete())
            dialog->Update(*collaboration, 0);
        else
        {
            const long long price = GetPrice(products, collaboration->GetId());
            // With an unknown price the whole update is skipped, and the dialog keeps its previous
            // slots and offer. A price of 0 passes and brings the offline button.
            if (price >= 0)
                dialog->Update(*collaboration, price);
        }
    }
    // Tested on the dialog's own copy after the loop, so the full slots are already drawn when
    // closing begins.
    if (dialog->GetCollaboration().IsComplete())
    {
        dialog->Close();
        Dispatch(BottomBarEvent(BottomBarEvent::SHOW_BOTTOM_BAR));
    }
}
