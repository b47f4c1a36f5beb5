#pragma once
// The shell's communicator for the level map: while the map is current it hands the map's
// requests to the shell (a chosen level as LevelSelectedEvent, a quit as the way back to the
// main menu) and passes the shell's lives, levels, toplists, boosters, collaborations,
// collections, purchases, user id, tutorial and connection state into the map, converted to
// the map's own data.

#include "core/base/SP.h"
#include "robotlegs/Actor.h"
#include "shell/IBoosterCommunicator.h"
#include "shell/ICollaborationCommunicator.h"
#include "shell/ICollectionCommunicator.h"
#include "shell/ICommunicator.h"
#include "shell/IConnectionCommunicator.h"
#include "shell/ILevelCommunicator.h"
#include "shell/ILifeCommunicator.h"
#include "shell/IPurchaseCommunicator.h"
#include "shell/IRecentProgressionCommunicator.h"
#include "shell/IToplistCommunicator.h"
#include "shell/ITutorialCommunicator.h"
#include "shell/IUserCommunicator.h"
#include "wexmoorcommon/flash/ReassignableEventDispatcherListenerContainer.h"

class BossPowerUpProductMappingModel;
class CollectiblesDescriptionModel;
class CollectionDescriptionsModel;
class CollectionModel;
class IDerarService;
class ILevelsModel;
class MapCommunication;

namespace Flash
{
class Event;
}

class MapCommunicator : public Robotlegs::Actor,
                        public ICommunicator,
                        public IRecentProgressionCommunicator,
                        public IBoosterCommunicator,
                        public ILevelCommunicator,
                        public ILifeCommunicator,
                        public IToplistCommunicator,
                        public ICollaborationCommunicator,
                        public IConnectionCommunicator,
                        public ICollectionCommunicator,
                        public IPurchaseCommunicator,
                        public IUserCommunicator,
                        public ITutorialCommunicator
{
public:
    // The shell's locator.
    explicit MapCommunicator(Robotlegs::ServiceLocator& locator);
    ~MapCommunicator() override;

    bool WantsToListenTo(const SP<Communication>& communication) const override;
    void ListenTo(const SP<Communication>& communication) override;
    bool IsListening() override { return !communication.IsNull(); }
    void StopListening() override;

    void UpdateLives(unsigned int lives) override;
    void UpdateLevels(const CVector<SP<Level>>& levels) override;
    void UpdateLevel(const Level& level) override;
    void UpdateRecentProgression(const SP<RecentProgression>& recentProgression) override;
    void UpdateCollaborations(const CVector<SP<Collaboration>>& collaborations) override;
    void UpdateBoosters(CVector<SP<Booster>>& boosters) override;
    // The map uses no booster itself.
    void UseBooster(unsigned int boosterId) override;
    void UpdateToplist(unsigned int levelId, const SP<Derar::AppToplistDto>& toplist) override;
    void UpdateConnectionState(GenericSwitcher::ConnectionState state) override;
    void UpdateCollections() override;
    void NotifyBuyComplete(Vedozorari::ProductPackageType productPackageType) override;
    // A failed purchase changes nothing on the map.
    void NotifyBuyFailed(Vedozorari::ProductPackageType productPackageType) override;
    void CoreIdUserRefresh(unsigned int coreUserId) override;
    void TutorialDeactivated() override;

private:
    void AddListeners();
    void Forward(const CStringId& type);
    // A new event of the same class and type, without payload.
    template <typename TEvent>
    void Rebuild(const CStringId& type);

    const IDerarService* derar;
    const CollectiblesDescriptionModel* collectibles;
    const CollectionDescriptionsModel* collections;
    const CollectionModel* collectionModel;
    const ILevelsModel* levels;
    const BossPowerUpProductMappingModel* powerUps;
    SP<MapCommunication> communication;
    FlashUtil::ReassignableEventDispatcherListenerContainer listeners;
};
