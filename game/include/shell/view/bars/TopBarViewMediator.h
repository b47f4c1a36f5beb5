#pragma once
// Keeps the top bar in step with the lives and currency models, slides it on the bar events,
// and turns taps on lives and balances into requests for the shops, placed where the player is.

#include "core/base/SP.h"
#include "robotlegs/Mediator.h"

class CurrencyModel;
class GameStateTrackingModel;
class ICoreSystems;
class ILevelsModel;
class ILifeModel;
class ProductPlacement;
class TopBarView;

class TopBarViewMediator : public Robotlegs::Mediator
{
public:
    explicit TopBarViewMediator(Robotlegs::ServiceLocator& locator);

    void OnRegister() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    // In a level the shops are opened from the game, elsewhere from the map.
    SP<ProductPlacement> GetPlacementFromState() const;

private:
    void OnTimerTick();
    void OnLivesClicked();
    void OnSoftCurrencyClicked();
    void OnHardCurrencyClicked();

    TopBarView* topBarView;
    ILifeModel* lifeModel;
    ICoreSystems* coreSystems;
    CurrencyModel* currencyModel;
    ILevelsModel* levelsModel;
    GameStateTrackingModel* gameStateModel;
};
