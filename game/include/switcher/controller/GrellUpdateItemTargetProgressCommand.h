/*
 * Built from one collection event, the command holds what Execute needs: the collected objects,
 * the level and the progress model.
 */
#pragma once
// Counts the collected board objects towards the item targets of their kinds.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "robotlegs/Command.h"

namespace GenericSwitcher
{
class BoardObjectFacet;
class BoardObjectsCollectedEvent;
class IItemTargetProgressModel;
class ISwitcherLevel;
} // namespace GenericSwitcher

class GrellUpdateItemTargetProgressCommand : public Robotlegs::Command
{
public:
    GrellUpdateItemTargetProgressCommand(Robotlegs::ServiceLocator& locator,
                                         const GenericSwitcher::BoardObjectsCollectedEvent& event);

    void Execute() override;

private:
    // A reference, not a copy: the list it is bound to must outlive this command, so Execute has
    // to run while that list exists.
    const CVector<SP<GenericSwitcher::BoardObjectFacet>>& boardObjects;
    GenericSwitcher::ISwitcherLevel* level;
    GenericSwitcher::IItemTargetProgressModel* itemTargetProgressModel;
};
