#pragma once
// The root view's mediator: hears the shell's events and decides which shell dialog opens with
// what data: the currency shop with its offers and price texts, the buy-lives, buy-booster and
// no-lives dialogs, a purchase's outcome; and it attaches each new module's screen.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "robotlegs/Mediator.h"
#include "shell/model/Tutorial/LessonPanel.h"
#include "vedozorari-common/items/ProductPackageType.h"

#include <vector>

class BoosterDescriptionsModel;
class BoosterIdToNameMapping;
class CurrencyModel;
class DerarServiceProductPackageEvent;
class GrellView;
class IAssetManager;
class ICollaborationModel;
class ICoreSystems;
class IDerarService;
class ILifeModel;
class ModalView;
class IMultiFriendSelectorSettings;
class ProductModel;
struct PaymentInfo;

namespace Vedozorari
{
class Money;
}

class GrellViewMediator : public Robotlegs::Mediator
{
public:
    static const Vedozorari::ProductPackageType LIFE_PACKAGE = 5200;
    // The no-lives dialog offers the lives missing to this many.
    static const unsigned int NO_LIVES_DIALOG_LIVES = 5;
    // A price text is cut to 15 characters.
    static const int PRICE_TEXT_BUFFER_SIZE = 16;

    explicit GrellViewMediator(Robotlegs::ServiceLocator& locator);

    // The shell's dialogs opening and all closing again reach the lessons as tutorial hooks.
    void OnRegister() override;
    void OnRemove() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    // The offers of the shop for the packages, in list order: while a purchase waits for
    // currency, the smaller packages before the first that covers it are left out and that one
    // wears the you-need sticker; the last package is the best value. Nothing for no packages.
    void CreatePaymentInfos(const CVector<Vedozorari::ProductPackageType>& packages,
                            CVector<SP<PaymentInfo>>& out) const;
    // Empty when the package has no price.
    SP<PaymentInfo> CreatePaymentInfoForProductPackage(Vedozorari::ProductPackageType package) const;
    // The price of the purchase waiting for currency; empty when none waits.
    SP<Vedozorari::Money> GetRequiredPrice() const;
    // Whether what the package delivers together with the balance held pays the required price.
    bool IsDeliveredPriceEnoughForRequiredPrice(const SP<Vedozorari::Money>& delivered,
                                                const SP<Vedozorari::Money>& required) const;
    // Game currencies in whole units ("2" for 250 cents); real money with its symbol or code
    // ("$19.99", "EUR19.99"). An empty money leaves out unchanged.
    void CreatePriceString(const SP<Vedozorari::Money>& money, CString& out) const;

    void ShowBuyProgressDialog(const DerarServiceProductPackageEvent& event, bool success);
    // Hides the top bar and puts the friend selector on top at once.
    void ShowMultiFriendsSelectorDialog(const SP<IMultiFriendSelectorSettings>& settings);

    bool IsTutorialOverlayShown() const { return tutorialOverlayShown; }
    bool IsSocialNetworkConnected() const { return socialNetworkConnected; }

    void OnStartupComplete(const Flash::Event& event);
    void OnShowSettingsView(const Flash::Event& event);
    void OnShowMessagesView(const Flash::Event& event);
    void OnShowMultiFriendsSelectorCollaborationEvent(const Flash::Event& event);
    // Inviting friends is not offered: nothing opens.
    void OnShowMultiFriendSelectorInviteFriendsDialog(const Flash::Event& event);
    // Thanks the last helper, queued behind the open dialogs; nothing for a lock passed, unknown
    // or without a helper.
    void OnCollaborationUpdated(const Flash::Event& event);
    void OnShowMultiFriendSelectorAskFriendsDialog(const Flash::Event& event);
    void OnShowNoNetworkView(const Flash::Event& event);
    void OnShowNoStoreConnectionView(const Flash::Event& event);
    void OnSetModule(const Flash::Event& event);
    void OnStartWaitForServerResponse(const Flash::Event& event);
    void OnShowPaymentView(const Flash::Event& event);
    void OnProductPackageBuyComplete(const Flash::Event& event);
    void OnProductPackageBuyFailed(const Flash::Event& event);
    void OnShowBuyLivesView(const Flash::Event& event);
    void OnShowBuyBoosterView(const Flash::Event& event);
    void OnNotEnoughLives(const Flash::Event& event);
    void OnShowTutorialOverlay(const Flash::Event& event);
    void OnHideTutorialOverlay(const Flash::Event& event);
    void OnConnectionStateChanged(const Flash::Event& event);

private:
    // The internet and the server are both needed to sell anything.
    bool IsOnline() const;
    GrellView* view;
    Robotlegs::ServiceLocator& locator;
    ICollaborationModel* collaborations;
    BoosterDescriptionsModel* boosterDescriptions;
    IDerarService* derar;
    IAssetManager* assets;
    ILifeModel* lives;
    CurrencyModel* currencies;
    BoosterIdToNameMapping* boosterNames;
    ICoreSystems* coreSystems;
    ProductModel* products;
    bool tutorialOverlayShown;
    bool socialNetworkConnected;
};
