#pragma once
// What the shell hands the level module: the level with the game's ids, its toplist, the
// player's boosters and the shell services the level borrows.

#include "core/base/SP.h"
#include "genericswitcher/model/SwitcherStartupParameters.h"
#include "switcher/GrellSwitcherContextServiceLocatorParameters.h"

class GrellSwitcherLevelDTO;
class GrellSwitcherToplistDTO;
class IAudioHandler;

class GrellSwitcherStartupParameters : public GenericSwitcher::SwitcherStartupParameters
{
public:
    GrellSwitcherStartupParameters(const SP<GrellSwitcherLevelDTO>& level, const SP<GrellSwitcherToplistDTO>& toplist,
                                   const GrellSwitcherContextServiceLocatorParameters& serviceLocatorParameters,
                                   IAudioHandler* audioHandler);
    ~GrellSwitcherStartupParameters() override;

    // The level with the game's ids; the base holds the same object.
    const SP<GrellSwitcherLevelDTO>& GetGrellLevel() const { return grellLevel; }
    // Empty when the shell has no toplist for the level.
    const SP<GrellSwitcherToplistDTO>& GetToplist() const { return toplist; }
    const GrellSwitcherContextServiceLocatorParameters& GetServiceLocatorParameters() const
    {
        return serviceLocatorParameters;
    }
    IAudioHandler* GetAudioHandler() const { return audioHandler; }

private:
    SP<GrellSwitcherLevelDTO> grellLevel;
    SP<GrellSwitcherToplistDTO> toplist;
    GrellSwitcherContextServiceLocatorParameters serviceLocatorParameters;
    IAudioHandler* audioHandler;
};
