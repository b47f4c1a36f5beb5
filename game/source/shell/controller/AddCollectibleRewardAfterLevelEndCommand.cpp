/*
 * Grants the collectibles a finished collection level pays out and announces each collection that
 * this grant completes. Execute checks the level, its game mode and the star count, then hands the
 * level's reward ids to GiveRewards. GiveRewards drops the ids already owned and compares the
 * completion flags from CollectionStates, taken before and after the service call, to find what
 * changed.
 */
#include "shell/controller/AddCollectibleRewardAfterLevelEndCommand.h"

#include "core/base/CLog.h"
#include "genericswitcher/event/SwitcherEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/model/ProductPlacement.h"
#include "shell/event/CollectionCompletedEvent.h"
#include "shell/model/CollectionDescription.h"
#include "shell/model/CollectionDescriptionsModel.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"
#include "shell/model/level/GameModeConfigurations.h"
#include "shell/service/IDerarService.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

// The cast is unchecked, so this command may only be run for a SwitcherEvent.
AddCollectibleRewardAfterLevelEndCommand::AddCollectibleRewardAfterLevelEndCommand(Robotlegs::ServiceLocator& locator,
                                                                                   const Flash::Event& event)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , levels(locator.Resolve<ILevelsModel>())
    , collections(locator.Resolve<CollectionDescriptionsModel>())
    , event(static_cast<const GenericSwitcher::SwitcherEvent&>(event))
{
}

// Maps each collection id to whether the service counts it complete. Null descriptions are
// skipped, and without a model the map is empty, which leaves GiveRewards with nothing to
// announce.
std::map<unsigned int, bool>
AddCollectibleRewardAfterLevelEndCommand::CollectionStates(const IDerarService& derar,
                                                           const CollectionDescriptionsModel* collections)
{
    std::map<unsigned int, bool> states;
    if (collections == nullptr)
        return states;
    for (const SP<CollectionDescription>& description : collections->GetDescriptions())
    {
        if (description)
            states[description->GetId()] = derar.IsCollectionComplete(*description);
    }
    return states;
}

void AddCollectibleRewardAfterLevelEndCommand::Execute()
{
    if (derar == nullptr || levels == nullptr)
        return;
    const SP<Level> level = levels->GetLevelById(event.levelId);
    if (!level)
    {
        CLog::Error("AddCollectibleRewardAfterLevelEndCommand: there is no level %u; nothing is added", event.levelId);
        return;
    }
    // Modes are compared by address, so the level must hold the shared GRELL_COLLECTION instance
    // itself, not a copy.
    if (level->GetGameMode() != &GrellGameModeEnum::GRELL_COLLECTION)
        return;
    const SP<IGameModeConfiguration> configuration = level->GetGameModeConfiguration();
    const CollectionGameModeConfiguration* collection =
        dynamic_cast<const CollectionGameModeConfiguration*>(configuration.Get());
    if (collection == nullptr)
    {
        CLog::Error("AddCollectibleRewardAfterLevelEndCommand: collection level %u has no rewards; nothing is added",
                    event.levelId);
        return;
    }
    const CVector<unsigned int>& rewards = collection->GetCollectibleRewardIds();
    // A won level has a star; one reward per star must be there to read.
    if (event.numberOfStars == 0 || event.numberOfStars > static_cast<unsigned int>(rewards.GetSize()))
    {
        CLog::Error("AddCollectibleRewardAfterLevelEndCommand: level %u won with %u stars of %d rewards; nothing is "
                    "added",
                    event.levelId, event.numberOfStars, rewards.GetSize());
        return;
    }
    // The last argument makes GiveRewards call the service even when the player already owns each
    // of these rewards and the earned list is empty.
    GiveRewards(*derar, collections, dispatcher, event.levelId, rewards, event.numberOfStars, true);
}

CVector<long long> AddCollectibleRewardAfterLevelEndCommand::GiveRewards(
    IDerarService& derar, const CollectionDescriptionsModel* collections, Flash::IEventDispatcher* dispatcher,
    unsigned int levelId, const CVector<unsigned int>& rewards, unsigned int stars, bool always)
{
    CVector<long long> earned;
    // One reward per star, from the front of the list: with rewards 11, 12, 13, two stars and 11
    // already owned, only 12 is earned.
    for (int i = 0; static_cast<unsigned int>(i) < stars && i < rewards.GetSize(); ++i)
    {
        if (!derar.OwnsCollectible(rewards[i]))
            earned.PushBack(rewards[i]);
    }
    if (earned.GetSize() == 0 && !always)
        return earned;

    // This snapshot must precede AddCollectibles; taken later it would equal the second one and no
    // completion would be noticed.
    const std::map<unsigned int, bool> before = CollectionStates(derar, collections);
    const ProductPlacement placement(ProductPlacement::POST, static_cast<int>(levelId));
    derar.AddCollectibles(earned, levelId, placement.GetText());
    const std::map<unsigned int, bool> after = CollectionStates(derar, collections);
    for (const std::pair<const unsigned int, bool>& state : after)
    {
        // Only a change from incomplete to complete is announced; a collection absent from the
        // first snapshot counts as incomplete.
        const std::map<unsigned int, bool>::const_iterator was = before.find(state.first);
        if (dispatcher != nullptr && state.second && (was == before.end() || !was->second))
            dispatcher->DispatchEvent(CollectionCompletedEvent(CollectionCompletedEvent::COMPLETED, state.first));
    }
    return earned;
}
