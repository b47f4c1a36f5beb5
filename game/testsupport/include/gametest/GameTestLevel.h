/*
 * Gives rule tests a level they fill in by hand and a context that wires it to the real models.
 * The level answers the level interface straight from public fields, so a test shapes it by
 * assigning fields or appending to its lists. The context registers that level and an event
 * dispatcher with a service locator, and its accessors resolve the progress, moves and growth
 * models from there. Fill the level first, then resolve the models, then drive them and read the
 * results.
 */
#pragma once
// A level's locator for the game's model and rule tests: the dispatcher, a level whose targets,
// thresholds and mode the test sets, the item-target progress, the moves and the growth rate.

#include "genericswitcher/entity/TileCoordinates.h"
#include "genericswitcher/model/GameModeEnum.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/ISwitcherGameModeConfiguration.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/ItemTarget.h"
#include "genericswitcher/model/ItemTargetProgressModel.h"
#include "genericswitcher/model/PlayerMovesModel.h"
#include "genericswitcher/model/SpawnableBoardObject.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/model/GrowthRateModel.h"
#include "wexmoorcommon/flash/Event.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <vector>

class GameTestLevel : public GenericSwitcher::ISwitcherLevel
{
public:
    // Compares type ids only, so a target with amount 0 still counts as present.
    bool HasItemTargetWithTypeId(unsigned int typeId) const override
    {
        for (const SP<GenericSwitcher::ItemTarget>& target : itemTargets)
        {
            if (static_cast<unsigned int>(target->GetTypeId()) == typeId)
                return true;
        }
        return false;
    }
    unsigned int GetId() const override { return id; }
    // Fixed, unlike the id and the turns, which a test can change through their fields.
    unsigned int GetEpisodeId() const override { return 1; }
    unsigned int GetNumberOfTurns() const override { return turns; }
    // Like the other list getters, this hands out a reference to the field itself, so a caller
    // that keeps the reference sees later additions.
    const CVector<unsigned int>& GetScoreTargets() const override { return scoreTargets; }
    const CVector<SP<GenericSwitcher::ItemTarget>>& GetItemTargets() const override { return itemTargets; }
    const CVector<CVector<unsigned int>>& GetBoardState() const override { return boardState; }
    const CVector<SP<const GenericSwitcher::SpawnableBoardObject>>& GetSpawnableBoardObjects() const override
    {
        return spawnables;
    }
    const GenericSwitcher::GameModeEnum* GetGameMode() const override { return gameMode; }
    const SP<const GenericSwitcher::ISwitcherGameModeConfiguration>& GetGameModeConfiguration() const override
    {
        return configuration;
    }
    const CVector<CVector<GenericSwitcher::TileCoordinates>>& GetTunnels() const override { return tunnels; }

    // Appends without looking for an existing target of the type; adding the same type twice
    // leaves two entries.
    void AddItemTarget(int typeId, unsigned int amount)
    {
        itemTargets.PushBack(SP<GenericSwitcher::ItemTarget>(new GenericSwitcher::ItemTarget(typeId, amount)));
    }
    void AddSpawnable(unsigned int typeId)
    {
        spawnables.PushBack(SP<const GenericSwitcher::SpawnableBoardObject>(
            new GenericSwitcher::SpawnableBoardObject(typeId, 100, 0, 0)));
    }

    unsigned int id = 7;
    unsigned int turns = 20;
    // Null until a test sets it. The level does not own the mode, so the object must outlive its
    // use here.
    const GenericSwitcher::GameModeEnum* gameMode = nullptr;
    CVector<unsigned int> scoreTargets;
    CVector<SP<GenericSwitcher::ItemTarget>> itemTargets;
    CVector<CVector<unsigned int>> boardState;
    CVector<SP<const GenericSwitcher::SpawnableBoardObject>> spawnables;
    SP<const GenericSwitcher::ISwitcherGameModeConfiguration> configuration;
    CVector<CVector<GenericSwitcher::TileCoordinates>> tunnels;
};

class GameTestContext
{
public:
    // The level is set up by the test before the models are first resolved.
    GameTestContext()
    {
        // The dispatcher and the level are registered by address, so the context must stay in
        // place while its locator is in use.
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<GenericSwitcher::ISwitcherLevel, GameTestLevel>(&level);
        locator
            .RegisterSingleton<GenericSwitcher::IItemTargetProgressModel, GenericSwitcher::ItemTargetProgressModel>();
        locator.RegisterSingleton<GenericSwitcher::PlayerMovesModel, GenericSwitcher::PlayerMovesModel>();
        locator.RegisterSingleton<GrowthRateModel, GrowthRateModel>();
    }

    // Does not reset the model, unlike the accessor of the same name in GameBoard; SetTargets does
    // that here.
    GenericSwitcher::IItemTargetProgressModel& Progress()
    {
        return *locator.Resolve<GenericSwitcher::IItemTargetProgressModel>();
    }
    GenericSwitcher::PlayerMovesModel& Moves() { return *locator.Resolve<GenericSwitcher::PlayerMovesModel>(); }
    GrowthRateModel& Growth() { return *locator.Resolve<GrowthRateModel>(); }

    // Targets of type 1, 2, ... with these amounts, each progressed as given, and the growth
    // rate brought up to date.
    void SetTargets(const std::vector<unsigned int>& amounts, const std::vector<int>& progress)
    {
        // Index 0 becomes type 1: amounts {5, 3} with progress {2} ask for 5 of type 1, progressed
        // by 2, and 3 of type 2, not progressed. Targets are appended, so a second call keeps the
        // earlier ones and numbers from 1 again.
        for (unsigned int i = 0; i < amounts.size(); ++i)
            level.AddItemTarget(static_cast<int>(i + 1), amounts[i]);
        // Runs once all targets are in the level and before any progress is added, so that the
        // amounts below count from a fresh start.
        Progress().Reset();
        for (unsigned int i = 0; i < progress.size(); ++i)
            Progress().IncreaseItemTargetProgress(i + 1, progress[i]);
        // Comes last so that the update happens with all the progress in place.
        Growth().UpdateGrowthRate();
    }

    // Appends in the order given, without sorting or clearing, and refreshes no model.
    void SetThresholds(const std::vector<unsigned int>& thresholds)
    {
        for (unsigned int threshold : thresholds)
            level.scoreTargets.PushBack(threshold);
    }

    // Counts the events of the type.
    void Count(const CStringId& type, int& count)
    {
        // The listener keeps a reference to the caller's counter, which must live as long as
        // events of the type can be dispatched. Counting goes on from the counter's current value,
        // so the caller sets it to 0 first.
        dispatcher.AddEventListener(type, [&count](const Flash::Event&) { ++count; });
    }

    // Declared first: the locator's models may still refer to it while they go.
    Flash::EventDispatcher dispatcher;
    GameTestLevel level;
    Robotlegs::ServiceLocator locator;
};
