#pragma once
// Drops up to three chameleons onto the board in place of random pieces: never an egg or a
// hatchling, never a locked piece.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/effect/IInstantBoosterEffect.h"
#include "robotlegs/Actor.h"
#include "switcher/util/BoardObjectCreationHelper.h"

namespace GenericSwitcher
{
class IBoardModel;
class RandomNumbersModel;
class SwappableFacet;
} // namespace GenericSwitcher

class AddChameleonBoosterEffect : public Robotlegs::Actor, public GenericSwitcher::IInstantBoosterEffect
{
public:
    static const unsigned int CHAMELEON = 718;
    static const int CHAMELEONS_ADDED = 3;

    explicit AddChameleonBoosterEffect(Robotlegs::ServiceLocator& locator);

    void Apply(unsigned int boosterId) override;

private:
    bool MayBeReplaced(const GenericSwitcher::SwappableFacet& piece);

    GenericSwitcher::IBoardModel* board;
    GenericSwitcher::RandomNumbersModel* random;
    BoardObjectCreationHelper creator;
};
