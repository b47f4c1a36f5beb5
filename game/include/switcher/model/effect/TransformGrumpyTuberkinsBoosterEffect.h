#pragma once
// Turns every grumpy crop back into the crop its transformation names first.

#include "core/containers/CVector.h"
#include "genericswitcher/effect/IInstantBoosterEffect.h"
#include "robotlegs/Actor.h"
#include "switcher/util/BoardObjectCreationHelper.h"

namespace GenericSwitcher
{
class BoardObjectFacet;
class IBoardModel;
class RandomNumbersModel;
} // namespace GenericSwitcher

class TransformGrumpyTuberkinsBoosterEffect : public Robotlegs::Actor, public GenericSwitcher::IInstantBoosterEffect
{
public:
    explicit TransformGrumpyTuberkinsBoosterEffect(Robotlegs::ServiceLocator& locator);

    // Announces nothing when there is no grumpy crop.
    void Apply(unsigned int boosterId) override;
    // No grumpy crop on the board: the booster is refused and kept.
    bool HasSomethingToActOn() const override;

private:
    // The crop a grumpy crop turns into; 0 for any other piece.
    unsigned int CropOf(const SP<GenericSwitcher::BoardObjectFacet>& object) const;

    CVector<unsigned int> grumpyKinds;
    GenericSwitcher::IBoardModel* board;
    BoardObjectCreationHelper creator;
    // Held, not drawn from.
    GenericSwitcher::RandomNumbersModel* random;
};
