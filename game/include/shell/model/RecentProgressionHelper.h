#pragma once
// Packs the facts noted in the recent progression model into one progression for the map and
// clears exactly what it packed, so that each fact is played back once.

#include "core/base/SP.h"
#include "robotlegs/Actor.h"

class ILevelsModel;
class RecentProgression;
class RecentProgressionModel;

class RecentProgressionHelper : public Robotlegs::Actor
{
public:
    explicit RecentProgressionHelper(Robotlegs::ServiceLocator& locator);

    SP<RecentProgression> CreateRecentProgressionAndResetProgressionModel();

private:
    // The id of the level listed just before the level with the id; 0 when that level is first
    // or unknown (or there are no levels).
    unsigned int GetLevelIdBeforeId(unsigned int id) const;

    ILevelsModel* levels;
    RecentProgressionModel* model;
};
