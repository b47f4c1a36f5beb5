#pragma once
// The level's hero-mode flags; entering hero mode is announced once.

#include "robotlegs/Actor.h"
#include "switcher/model/IHeroModeModel.h"

class HeroModeModel : public Robotlegs::Actor, public IHeroModeModel
{
public:
    explicit HeroModeModel(Robotlegs::ServiceLocator& locator);

    bool IsInHeroMode() const override { return inHeroMode; }
    bool HasHeroBonusEverBeenGiven() const override { return heroBonusGiven; }
    // Announces HERO_MODE_STARTED the first time only.
    void SetInHeroMode() override;
    void SetHeroModeBonusGiven() override { heroBonusGiven = true; }

private:
    bool inHeroMode;
    bool heroBonusGiven;
};
