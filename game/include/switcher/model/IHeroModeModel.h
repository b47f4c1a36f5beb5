#pragma once
// Whether the level is in hero mode (every target reached with moves left) and whether hero
// mode has given its bonus to a booster move yet. Neither flag is ever cleared.

class IHeroModeModel
{
public:
    virtual ~IHeroModeModel() {}

    virtual bool IsInHeroMode() const = 0;
    virtual bool HasHeroBonusEverBeenGiven() const = 0;
    virtual void SetInHeroMode() = 0;
    virtual void SetHeroModeBonusGiven() = 0;
};
