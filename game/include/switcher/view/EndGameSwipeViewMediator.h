#pragma once
// Turns the end-game swipe's buttons into the level's events: extra moves with a booster the
// player owns (or an attempt to buy them), the offline notice, or giving up, which ends the
// game once.

#include "robotlegs/Mediator.h"

#include <vector>

class EndGameSwipeView;
class GrellSwitcherCommunication;
class GrowthRateModel;
class IProductAndItemTypeHandler;

namespace GenericSwitcher
{
class IItemTargetProgressModel;
class ISwitcherLevel;
class SwitcherBoostersModel;
} // namespace GenericSwitcher

class EndGameSwipeViewMediator : public Robotlegs::Mediator
{
public:
    // The extra-moves booster and the bundle that sells extra moves.
    static const unsigned int EXTRA_MOVES_BOOSTER_ID = 1;
    static const int EXTRA_MOVES_BUNDLE_PACKAGE = 5100;

    explicit EndGameSwipeViewMediator(Robotlegs::ServiceLocator& locator);
    ~EndGameSwipeViewMediator() override;

    void OnRegister() override;
    void OnRemove() override;
    void OnBackButtonPressed(const Flash::Event& event) override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    // The swipe has slid in: the back button may end the game now.
    void EnableCanCloseView() { canClose = true; }
    bool CanCloseView() const { return canClose; }
    // The extra-moves bundle's price in whole units of its currency; -1 without a price or offline.
    static long long GetBundlePrice(const IProductAndItemTypeHandler* products);

private:
    struct SButtonListener
    {
        Flash::IEventDispatcher* button;
        unsigned long id;
    };

    void Listen(Flash::IEventDispatcher* button, void (EndGameSwipeViewMediator::*handler)());
    void OnContinueButtonClicked();
    void OnNoPriceContinueButtonClicked();
    void OnEndGameClicked();
    void OnHideEndGameSwipe();
    void EndGame();

    EndGameSwipeView* swipe;
    GenericSwitcher::SwitcherBoostersModel* boosters;
    GenericSwitcher::ISwitcherLevel* level;
    GrellSwitcherCommunication* communication;
    GenericSwitcher::IItemTargetProgressModel* progress;
    GrowthRateModel* growthRate;
    IProductAndItemTypeHandler* products;
    bool canClose;
    bool ended;
    // The offer told the lessons of its opening and not yet of its close.
    std::vector<SButtonListener> buttonListeners;
};
