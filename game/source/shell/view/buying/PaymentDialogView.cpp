/*
 * Builds the currency shop as a row of offer boxes, each made from its own scene instance with its
 * own entry controller. A click on a box's buy button is raised again by the entry on that button,
 * caught here and sent on from the dialog, so outside listeners need to watch only the dialog.
 * Three vectors hold the controllers, their listener ids and their scene objects, and the same
 * index means the same box in all three. Teardown goes from listeners to controllers to scene
 * objects.
 */
#include "shell/view/buying/PaymentDialogView.h"

#include "app/IAssetManager.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "shared/model/ProductPlacement.h"
#include "shell/view/buying/PaymentDialogViewEvent.h"
#include "shell/view/buying/PaymentEntryViewController.h"
#include "store/GrellCurrencyUtil.h"

const CStringId PaymentDialogView::ENTRY_SCENE("currency_box_view_template");

PaymentDialogView::PaymentDialogView(Robotlegs::ServiceLocator& locator, CSceneObject& parent,
                                     const CVector<SP<PaymentInfo>>& offers, const CStringId& currency,
                                     const SP<ProductPlacement>& placement)
    : BuyDialogViewBase(locator, &parent, BUY_CURRENCY_SCENE), placement(placement)
{
    closeButton = Button("button_close");
    // The box in the scene serves only as a position marker: its x is where the row starts, and it
    // is hidden once the row has been built.
    CSceneObject* firstBox = Child("currency_box_0");
    const float x0 = firstBox != nullptr ? firstBox->GetTransformation().translation.x : 0.0f;
    CSceneObject* root = GetSceneObject();
    for (int i = 0; i < MAX_ENTRIES && i < offers.GetSize(); ++i)
    {
        // Stops rather than skips, so the row has no gaps: if the second of three offers is null,
        // only the first box appears. Both early exits come before anything is stored, which keeps
        // the three vectors the same length.
        if (assetManager == nullptr || root == nullptr || !offers[i])
            break;
        SP<ManagedSceneObject> object = assetManager->CreateSceneObject(ENTRY_SCENE);
        if (!object || object->Get() == nullptr)
            break;
        CSceneObject* entryObject = object->Get();
        // Box i stands i spacings to the right of the marker, so the third one is at x0 + 2 *
        // ENTRY_SPACING. The changed flag has to accompany a direct write to the transformation.
        entryObject->GetTransformation().translation.x = x0 + ENTRY_SPACING * static_cast<float>(i);
        entryObject->GetTransformation().changed = true;
        SP<PaymentEntryViewController> entry(new PaymentEntryViewController(
            locator, *entryObject, static_cast<unsigned int>(i + 1), *offers[i], placement));
        // Stored as 0 for an entry without a buy button, so the ids stay aligned with the entries.
        // The destructor tests the button before it uses the id.
        unsigned long listener = 0;
        if (entry->GetBuyButton() != nullptr)
            listener = entry->GetBuyButton()->AddEventListener(PaymentDialogViewEvent::BUY_BUTTON_CLICKED,
                                                               [this](const Flash::Event& event)
                                                               { OnBuyButtonClicked(event); });
        entries.PushBack(entry);
        entryListeners.PushBack(listener);
        entryObjects.PushBack(object);
        root->AddSceneObject(entryObject, -1);
    }
    Hide(firstBox);
    // Any currency other than the soft one gets the hard currency title.
    Localize("title_text",
             currency == GrellCurrencyUtil::SOFT_CURRENCY_ID ? "payment.buy.softCurrency" : "payment.buy.hardCurrency");
    FinishConstruction();
}

// The entries go before their objects, which leave the dialog's scene before they are let go.
PaymentDialogView::~PaymentDialogView()
{
    for (int i = 0; i < entries.GetSize(); ++i)
    {
        // The listeners capture this dialog, so they come off first, while the entries and their
        // buttons are still reachable.
        if (entries[i]->GetBuyButton() != nullptr)
            entries[i]->GetBuyButton()->RemoveEventListener(PaymentDialogViewEvent::BUY_BUTTON_CLICKED,
                                                            entryListeners[i]);
    }
    // Clear keeps the elements' storage alive; a fresh vector lets the entries go now.
    entries = CVector<SP<PaymentEntryViewController>>();
    for (SP<ManagedSceneObject>& object : entryObjects)
    {
        if (object->Get() != nullptr)
            object->Get()->RemoveFromParent();
    }
    entryObjects = CVector<SP<ManagedSceneObject>>();
}

// Passes the entry's event on unchanged, with the offer and placement it carries.
void PaymentDialogView::OnBuyButtonClicked(const Flash::Event& event) { DispatchEvent(event); }
