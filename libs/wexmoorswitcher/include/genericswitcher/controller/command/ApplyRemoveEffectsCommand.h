#pragma once
// Runs the remove effects of the objects that left the board, each of its names in order.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "robotlegs/Command.h"

namespace Flash
{
class Event;
}

namespace GenericSwitcher
{
class BoardObjectFacet;

class ApplyRemoveEffectsCommand : public Robotlegs::Command
{
public:
    ApplyRemoveEffectsCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    const CVector<SP<BoardObjectFacet>>& removed;
};
} // namespace GenericSwitcher
