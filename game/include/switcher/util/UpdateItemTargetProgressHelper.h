#pragma once
// Counts a collected board object towards the item targets of its kind.

#include "core/base/SP.h"

namespace GenericSwitcher
{
class BoardObjectFacet;
class IItemTargetProgressModel;
class ISwitcherLevel;
} // namespace GenericSwitcher

class UpdateItemTargetProgressHelper
{
public:
    // Both borrowed.
    UpdateItemTargetProgressHelper(GenericSwitcher::ISwitcherLevel& level,
                                   GenericSwitcher::IItemTargetProgressModel& itemTargetProgressModel);

    // Once per target of the object's kind, by its item value (1 for a piece without one).
    void IncreaseProgressWithBoardObject(const SP<GenericSwitcher::BoardObjectFacet>& boardObject);
    // Whether a target of the object's kind exists, so that counting it would change progress.
    bool CountsTowardsATarget(const SP<GenericSwitcher::BoardObjectFacet>& boardObject) const;

private:
    GenericSwitcher::ISwitcherLevel& level;
    GenericSwitcher::IItemTargetProgressModel& itemTargetProgressModel;
};
