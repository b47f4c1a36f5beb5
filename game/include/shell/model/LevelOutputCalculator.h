#pragma once
// Keeps a snapshot of every level's stars, so that a level end pays only for stars new since it.

#include "core/containers/CHashMap.h"
#include "robotlegs/Actor.h"
#include "shell/model/ILevelOutputCalculator.h"

class ILevelsModel;

class LevelOutputCalculator : public ILevelOutputCalculator, public Robotlegs::Actor
{
public:
    explicit LevelOutputCalculator(Robotlegs::ServiceLocator& locator);

    void StoreNumberOfStarsForAllLevels() override;
    // Zeros for a level that is not classic or unknown; a missing output amount counts as 0.
    CVector<unsigned int> CalculateOutputs(unsigned int levelId) override;

    static constexpr int NUMBER_OF_STARS = 3;

private:
    ILevelsModel* levels;
    CHashMap<unsigned int, unsigned int> storedStars;
};
