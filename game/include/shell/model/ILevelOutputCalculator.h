#pragma once
// The soft currency a classic level pays for each star the first time it is reached.

#include "core/containers/CVector.h"

class ILevelOutputCalculator
{
public:
    virtual void StoreNumberOfStarsForAllLevels() = 0;
    // Three values, one per star; a star already held at the last snapshot pays 0.
    virtual CVector<unsigned int> CalculateOutputs(unsigned int levelId) = 0;
    virtual ~ILevelOutputCalculator() {}
};
