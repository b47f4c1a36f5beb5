/*
 * Works out a level's output amounts for the stars it did not yet have when a snapshot was taken.
 * StoreNumberOfStarsForAllLevels takes that snapshot, and CalculateOutputs compares with it rather
 * than with the level's present stars. It must therefore be called before the stars change.
 */
#include "shell/model/LevelOutputCalculator.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"
#include "shell/model/level/GameModeConfigurations.h"
#include "switcher/model/GrellGameModeEnum.h"

namespace
{
unsigned long HashLevelId(unsigned int id) { return id; }
} // namespace

LevelOutputCalculator::LevelOutputCalculator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator), levels(locator.Resolve<ILevelsModel>()), storedStars(&HashLevelId, 20, true)
{
}

void LevelOutputCalculator::StoreNumberOfStarsForAllLevels()
{
    if (levels == nullptr)
        return;
    for (const SP<Level>& level : levels->GetLevels())
        storedStars.Set(level->GetId(), level->GetNumberOfStars());
}

CVector<unsigned int> LevelOutputCalculator::CalculateOutputs(unsigned int levelId)
{
    CVector<unsigned int> outputs;
    // Filled up front so that every return below gives NUMBER_OF_STARS entries, zero where there
    // is no output.
    for (int i = 0; i < NUMBER_OF_STARS; ++i)
        outputs.PushBack(0);
    const SP<Level> level = levels != nullptr ? levels->GetLevelById(levelId) : SP<Level>();
    if (!level || level->GetGameMode() == nullptr ||
        level->GetGameMode()->GetId() != GrellGameModeEnum::GRELL_CLASSIC.GetId())
        return outputs;
    const unsigned int stars = storedStars[levelId];
    const SP<IGameModeConfiguration> configuration = level->GetGameModeConfiguration();
    const ClassicGameModeConfiguration* classic =
        dynamic_cast<const ClassicGameModeConfiguration*>(configuration.Get());
    // The mode id alone does not prove the configuration's class, so another or a null one gives
    // zeros.
    if (classic == nullptr)
        return outputs;
    const CVector<unsigned int>& amounts = classic->GetOutputAmounts();
    for (int i = 0; i < NUMBER_OF_STARS && i < amounts.GetSize(); ++i)
    {
        // Entry i belongs to star i + 1: with 1 stored star and amounts {10, 20}, the outputs
        // begin with 0 and 20.
        if (static_cast<unsigned int>(i + 1) > stars)
            outputs[i] = amounts[i];
    }
    return outputs;
}
