#pragma once
// A won collection level gives one of its reward collectibles per star, in list order; the
// collections that this completes are announced, lowest id first.

#include "core/containers/CVector.h"
#include "robotlegs/Command.h"

#include <map>

class CollectionDescriptionsModel;
class IDerarService;
class ILevelsModel;

namespace Flash
{
class Event;
class IEventDispatcher;
} // namespace Flash

namespace GenericSwitcher
{
class SwitcherEvent;
}

class AddCollectibleRewardAfterLevelEndCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    AddCollectibleRewardAfterLevelEndCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

    // Adds the rewards of the level's first stars that are not owned yet (an empty addition only
    // when always) and announces the collections this completes. The ids added.
    static CVector<long long> GiveRewards(IDerarService& derar, const CollectionDescriptionsModel* collections,
                                          Flash::IEventDispatcher* dispatcher, unsigned int levelId,
                                          const CVector<unsigned int>& rewards, unsigned int stars, bool always);

private:
    // Collection id to whether it is complete, by id.
    static std::map<unsigned int, bool> CollectionStates(const IDerarService& derar,
                                                         const CollectionDescriptionsModel* collections);

    IDerarService* derar;
    ILevelsModel* levels;
    CollectionDescriptionsModel* collections;
    const GenericSwitcher::SwitcherEvent& event;
};
