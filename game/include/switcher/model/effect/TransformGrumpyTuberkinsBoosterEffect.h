#pragma once
// Turns every grumpy crop back into the crop its transformation names first.

#include "core/containers/CVector.h"
#include "genericswitcher/effect/IInstantBoosterEffect.h"
#include "robotlegs/Actor.h"
#include "switcher/util/BoardObjectCreationHelper.h"

namespace GenericSwitcher
{
class IBoardModel;
class RandomNumbersModel;
} // namespace GenericSwitcher

class TransformGrumpyTuberkinsBoosterEffect : public Robotlegs::Actor, public GenericSwitcher::IInstantBoosterEffect
{
public:
    explicit TransformGrumpyTuberkinsBoosterEffect(Robotlegs::ServiceLocator& locator);

    // Announces nothing when there is no grumpy crop.
    void Apply(unsigned int boosterId) override;

private:
    CVector<unsigned int> grumpyKinds;
    GenericSwitcher::IBoardModel* board;
    BoardObjectCreationHelper creator;
    // Held, not drawn from.
    GenericSwitcher::RandomNumbersModel* random;
};
