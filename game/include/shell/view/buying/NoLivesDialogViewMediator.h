#pragma once
// The out-of-lives dialog's mediator: buying the life package keeps the dialog open until the
// purchase completes with lives, then the level is chosen again (boss levels excepted).

#include "robotlegs/Mediator.h"
#include "shell/view/buying/ButtonListener.h"
#include "vedozorari-common/items/ProductPackageType.h"

class IDerarService;
class ILevelsModel;
class ILifeModel;
class NoLivesDialogView;
class ProductModel;

class NoLivesDialogViewMediator : public Robotlegs::Mediator
{
public:
    static const Vedozorari::ProductPackageType LIFE_PACKAGE = 5200;

    explicit NoLivesDialogViewMediator(Robotlegs::ServiceLocator& locator);

    void OnRegister() override;
    // Once; a second call does nothing.
    void OnRemove() override;
    // The layer has closed the dialog for this press; it counts as the exit button.
    void OnBackButtonPressed(const Flash::Event& event) override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    void OnCloseButtonClicked(const Flash::Event& event);
    void OnBuyButtonClicked(const Flash::Event& event);
    void OnAskButtonClicked(const Flash::Event& event);
    void OnNoPriceContinueButtonClicked(const Flash::Event& event);
    void OnProductPackageBuyComplete(const Flash::Event& event);
    void OnProductPackageBuyFailed(const Flash::Event& event);
    void OnMultiFriendSelectorSent(const Flash::Event& event);
    void CloseDialog();

private:
    IDerarService* derar;
    ILevelsModel* levels;
    ILifeModel* lives;
    ProductModel* products;
    NoLivesDialogView* dialog;
    ButtonListener ask;
    ButtonListener buy;
    ButtonListener exit;
    ButtonListener offline;
    bool removed;
    // Whether the buy button has taken the outcome dialog's flag and not given it back yet.
    bool holdsOutcomeFlag;
    bool closeHandled;
};
