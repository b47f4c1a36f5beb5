#include "genericswitcher/model/PossibleSwapsModel.h"

#include "core/base/CLog.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/RandomNumbersModel.h"
#include "robotlegs/ServiceLocator.h"

namespace GenericSwitcher
{
PossibleSwapsModel::PossibleSwapsModel(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator), randomNumbers(locator.Resolve<RandomNumbersModel>())
{
}

PossibleSwapsModel::~PossibleSwapsModel() {}

void PossibleSwapsModel::LetGoOfPossibleSwaps()
{
    // Cleared slots would keep their swaps.
    for (SP<PossibleSwap>& swap : possibleSwaps)
        swap = SP<PossibleSwap>();
    possibleSwaps.Clear();
}

void PossibleSwapsModel::SetPossibleSwaps(const CVector<SP<PossibleSwap>>& swaps)
{
    // Copied into the storage already there.
    LetGoOfPossibleSwaps();
    for (const SP<PossibleSwap>& swap : swaps)
        possibleSwaps.PushBack(swap);
    AssignHint();
}

void PossibleSwapsModel::AssignHint()
{
    const int count = possibleSwaps.GetSize();
    if (count == 0)
    {
        hint = SP<PossibleSwap>();
        return;
    }
    unsigned int index = 0;
    if (randomNumbers != nullptr)
        index = randomNumbers->NextInt(static_cast<unsigned int>(count));
    else
        CLog::Error("PossibleSwapsModel: no random numbers model; the first swap is the hint");
    hint = possibleSwaps[static_cast<int>(index)];
    // The hint is shown later, with the pieces of the board it was found on.
    hint->GetMatch();
}
} // namespace GenericSwitcher
