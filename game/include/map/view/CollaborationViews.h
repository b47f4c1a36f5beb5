#pragma once
// The collaboration locks: the block on the map (a mixer with smoke and the helpers' portraits)
// and the dialog that asks friends for help or buys the lock open, with its mediator.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/particles/CEffectHandle.h"
#include "core/scene/CSceneResources.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "map/model/MapCollaboration.h"
#include "robotlegs/Mediator.h"
#include "shared/view/DialogView.h"

#include <memory>

class CEffects;
class CollaborationEntryViewController;
class IAssetManager;
class ICoreSystems;
class IConnectionStatusModel;
class IProductAndItemTypeHandler;
class ManagedSceneObject;
class MapCommunication;
class MapLevelsModel;

namespace Flash
{
class Event;
}

// The helpers in a lock's three slots: a known friend's portrait, a bought mark, or nothing.
void RefreshCollaborationSlots(const MapCollaboration& collaboration,
                               const CVector<SP<CollaborationEntryViewController>>& slots);

class CollaborationViewController : public GenericSwitcher::ButtonViewController
{
public:
    enum BlockState
    {
        BLOCK_OPEN = 0,
        BLOCK_WAITING = 1,
        BLOCK_AHEAD = 2,
    };

    CollaborationViewController(CSceneResources& resources, CSceneObject& block, ICoreSystems* coreSystems,
                                IAssetManager* assetManager, const MapCollaboration& collaboration);
    ~CollaborationViewController() override;

    void Refresh();
    void Update(const MapCollaboration& collaboration);
    // The lock opens before the player's eyes.
    void Open();
    void PlaySmoke();

    const MapCollaboration& GetCollaboration() const { return collaboration; }
    BlockState GetState() const { return state; }
    bool IsEnabled() const;

private:
    void PlayModel(const char* name);

    MapCollaboration collaboration;
    CVector<SP<CollaborationEntryViewController>> portraits;
    SP<ManagedSceneObject> model;
    CEffects* effects;
    CEffectHandle smoke;
    BlockState state;
};

class CollaborationDialogView : public DialogView
{
public:
    static const CStringId DIALOG_NAME;
    // The description's texts, with the price as parameter "0" and without a known price.
    static const char* const DESCRIPTION_KEY;
    static const char* const DESCRIPTION_WITHOUT_PRICE_KEY;

    // price: whole gold bars, -1 when the lock's package has no price.
    CollaborationDialogView(Robotlegs::ServiceLocator& locator, CSceneObject& parent,
                            const MapCollaboration& collaboration, long long price);
    ~CollaborationDialogView() override;

    void Update(const MapCollaboration& collaboration, long long price);
    void Refresh();

    const MapCollaboration& GetCollaboration() const { return collaboration; }
    GenericSwitcher::ButtonViewController* GetAskButton() const { return askButton.get(); }
    GenericSwitcher::ButtonViewController* GetBuyButton() const { return buyButton.get(); }
    GenericSwitcher::ButtonViewController* GetCloseButton() const { return closeButton.get(); }
    GenericSwitcher::ButtonViewController* GetOfflineButton() const { return offlineButton.get(); }
    const CVector<SP<CollaborationEntryViewController>>& GetSlots() const { return slots; }
    // What "HardCurrencyAmount" shows; empty while the price is unknown.
    const char* GetPriceText() const { return priceText; }
    const char* GetDescriptionKey() const { return descriptionKey; }
    CSceneObject* GetDescriptionText() const { return descriptionText; }

private:
    void SetHardCurrencyView(long long price);
    void SetDescriptionTextParameter(long long price);

    CSceneResources resources;
    MapCollaboration collaboration;
    std::unique_ptr<GenericSwitcher::ButtonViewController> askButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> buyButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> closeButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> offlineButton;
    CSceneObject* descriptionText;
    CVector<SP<CollaborationEntryViewController>> slots;
    char priceText[32];
    const char* descriptionKey = DESCRIPTION_WITHOUT_PRICE_KEY;
};

class CollaborationDialogViewMediator : public Robotlegs::Mediator
{
public:
    explicit CollaborationDialogViewMediator(Robotlegs::ServiceLocator& locator);
    ~CollaborationDialogViewMediator() override;
    void OnRegister() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    // The lock's price in whole gold bars, -1 without one.
    static long long GetPrice(const IProductAndItemTypeHandler* products, unsigned int collaborationId);

private:
    void OnCollaborationAskButtonClicked();
    void OnCollaborationBuyButtonClicked();
    void OnCollaborationCloseButtonClicked();
    void OnNoPriceContinueButtonClicked();
    void OnCollaborationsUpdated(const Flash::Event& event);

    CollaborationDialogView* dialog;
    MapCommunication* communication;
    IProductAndItemTypeHandler* products;
    MapLevelsModel* levels;
    IConnectionStatusModel* connection;
    std::shared_ptr<int> lifetime;
};
