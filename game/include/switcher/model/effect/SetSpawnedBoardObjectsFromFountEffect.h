#pragma once
// A fount that leaves the board sprays water crops over up to four random pieces and leaves a
// spent fount in its cell.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/effect/IRemovableEffect.h"
#include "robotlegs/Actor.h"
#include "switcher/util/BoardObjectCreationHelper.h"

class IPassModel;

namespace GenericSwitcher
{
class BoardObjectFacet;
class IBoardModel;
class RandomNumbersModel;
} // namespace GenericSwitcher

class SetSpawnedBoardObjectsFromFountEffect : public Robotlegs::Actor, public GenericSwitcher::IRemovableEffect
{
public:
    static const unsigned int MAX_REPLACED = 4;
    static const unsigned int WATER_CROP = 6;
    static const unsigned int SPENT_FOUNT = 710;

    explicit SetSpawnedBoardObjectsFromFountEffect(Robotlegs::ServiceLocator& locator);

    void Apply(const GenericSwitcher::RemovableFacet& fount) override;

    // Up to four of the board's objects in the level's random order.
    CVector<SP<GenericSwitcher::BoardObjectFacet>> GetBoardObjectsToReplace();
    // A piece of its own cell that nothing else holds on to: not matched in this pass, no
    // effects of its own, no modifier, no tile share, unlocked, no water already, no fixed
    // obstacle or spawner.
    bool IsItemValidToReplace(const SP<GenericSwitcher::BoardObjectFacet>& object);

private:
    bool IsPartOfMatchThisPass(const GenericSwitcher::BoardObjectFacet& object);

    GenericSwitcher::IBoardModel* board;
    IPassModel* passModel;
    GenericSwitcher::RandomNumbersModel* random;
    BoardObjectCreationHelper creator;
};
