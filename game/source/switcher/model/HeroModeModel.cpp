/*
 * Switches hero mode on and announces it once; while the flag is set, further calls do nothing.
 */
#include "switcher/model/HeroModeModel.h"

#include "switcher/event/HeroModeEvent.h"

HeroModeModel::HeroModeModel(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator), inHeroMode(false), heroBonusGiven(false)
{
}

void HeroModeModel::SetInHeroMode()
{
    if (inHeroMode)
        return;
    // Set before the dispatch, so a listener that calls back in returns early.
    inHeroMode = true;
    Dispatch(HeroModeEvent(HeroModeEvent::HERO_MODE_STARTED));
}
