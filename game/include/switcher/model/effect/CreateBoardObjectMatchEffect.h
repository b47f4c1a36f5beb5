#pragma once
// A craftable piece that triggers a match leaves what it holds in its cell; what counts for
// an item target is collected at once.

#include "genericswitcher/effect/IMatchEffect.h"
#include "robotlegs/Actor.h"
#include "switcher/util/BoardObjectCreationHelper.h"

namespace GenericSwitcher
{
class IBoardModel;
class IItemTargetProgressModel;
} // namespace GenericSwitcher

class CreateBoardObjectMatchEffect : public Robotlegs::Actor, public GenericSwitcher::IMatchEffect
{
public:
    explicit CreateBoardObjectMatchEffect(Robotlegs::ServiceLocator& locator);

    void Apply(const GenericSwitcher::Match& match) override;

private:
    BoardObjectCreationHelper creator;
    GenericSwitcher::IBoardModel* board;
    GenericSwitcher::IItemTargetProgressModel* itemTargetProgress;
};
