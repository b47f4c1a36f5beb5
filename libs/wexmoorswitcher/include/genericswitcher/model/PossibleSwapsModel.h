#pragma once
// The swaps that would make a match this turn, and the one shown to an idle player as a hint.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/model/IModel.h"
#include "robotlegs/Actor.h"

namespace GenericSwitcher
{
class PossibleSwap;
class RandomNumbersModel;

class PossibleSwapsModel : public Robotlegs::Actor, public IModel
{
public:
    // Takes the level's random numbers from the locator.
    explicit PossibleSwapsModel(Robotlegs::ServiceLocator& locator);
    ~PossibleSwapsModel() override;

    // Also picks the hint.
    void SetPossibleSwaps(const CVector<SP<PossibleSwap>>& swaps);
    // Before the board lists again: swaps held by nobody else, the hint aside, are the board's to
    // reuse, so one listing's swaps are filled again instead of those of the listing before.
    void LetGoOfPossibleSwaps();
    // Draws one number from the level's random sequence when there is a swap to choose.
    void AssignHint();
    // Empty when the turn has no possible swap.
    const SP<PossibleSwap>& GetHint() const { return hint; }
    const CVector<SP<PossibleSwap>>& GetPossibleSwaps() const { return possibleSwaps; }

    // Nothing of it is saved.
    bool HasGameState() const override { return false; }
    void FromJsonObject(const Json::CJsonNode&) override {}
    void ToJsonObject(Json::CJsonNode&) const override {}
    const char* GetModelId() const override { return "PossibleSwapsModel"; }

private:
    CVector<SP<PossibleSwap>> possibleSwaps;
    SP<PossibleSwap> hint;
    RandomNumbersModel* randomNumbers;
};
} // namespace GenericSwitcher
