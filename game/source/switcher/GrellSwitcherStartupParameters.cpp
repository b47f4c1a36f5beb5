/*
 * Bundles what a level needs at start: level, toplist, service locator parameters and audio
 * handler. The base gets the level as its generic type, while grellLevel keeps the same object
 * under its own type.
 */
#include "switcher/GrellSwitcherStartupParameters.h"

#include "switcher/model/GrellSwitcherLevelDTO.h"
#include "switcher/model/GrellSwitcherToplistDTO.h"

GrellSwitcherStartupParameters::GrellSwitcherStartupParameters(
    const SP<GrellSwitcherLevelDTO>& level, const SP<GrellSwitcherToplistDTO>& toplist,
    const GrellSwitcherContextServiceLocatorParameters& serviceLocatorParameters, IAudioHandler* audioHandler)
    : GenericSwitcher::SwitcherStartupParameters(SP<GenericSwitcher::SwitcherLevelDTO>(level))
    , grellLevel(level)
    , toplist(toplist)
    , serviceLocatorParameters(serviceLocatorParameters)
    , audioHandler(audioHandler)
{
}

// The audio handler is held as a raw pointer and is not deleted here.
GrellSwitcherStartupParameters::~GrellSwitcherStartupParameters() {}
