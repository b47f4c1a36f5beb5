#pragma once
// A boss level's settings as the shell converts them for the board: the progress a match of a
// target kind adds besides its pieces, and the input amounts of the boss's power-ups.

#include "core/containers/CVector.h"
#include "genericswitcher/model/ISwitcherGameModeConfiguration.h"

class GrellBossSwitcherGameModeConfigurationDTO : public GenericSwitcher::ISwitcherGameModeConfiguration
{
public:
    GrellBossSwitcherGameModeConfigurationDTO(unsigned int matchBonus, const CVector<unsigned int>& inputAmounts)
        : matchBonus(matchBonus), inputAmounts(inputAmounts)
    {
    }

    // 0: no bonus.
    unsigned int GetMatchBonus() const { return matchBonus; }
    const CVector<unsigned int>& GetInputAmounts() const { return inputAmounts; }

private:
    unsigned int matchBonus;
    CVector<unsigned int> inputAmounts;
};
