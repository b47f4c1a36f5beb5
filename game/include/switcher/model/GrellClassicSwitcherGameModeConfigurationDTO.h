#pragma once
// What a classic level pays per star this time: amount i for reaching star i + 1, 0 for a star
// already paid.

#include "core/containers/CVector.h"
#include "genericswitcher/model/ISwitcherGameModeConfiguration.h"

class GrellClassicSwitcherGameModeConfigurationDTO : public GenericSwitcher::ISwitcherGameModeConfiguration
{
public:
    explicit GrellClassicSwitcherGameModeConfigurationDTO(const CVector<unsigned int>& outputAmounts)
        : outputAmounts(outputAmounts)
    {
    }
    const CVector<unsigned int>& GetOutputAmounts() const { return outputAmounts; }

private:
    CVector<unsigned int> outputAmounts;
};
