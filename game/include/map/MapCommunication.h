#pragma once
// The map's half of the bridge to the shell. The shell's calls update the map's models and
// become events inside the map; the map's events for the shell go out on the dispatcher of this
// object, where the shell's communicator listens.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/model/ConnectionState.h"
#include "shell/Communication.h"
#include "vedozorari-common/items/ProductPackageType.h"

class MapBoosterDTO;
class MapBoostersModel;
class MapCollaboration;
class MapCollectionDescriptionDTO;
class MapLevelDTO;
class MapLevelsModel;
class MapToplistDTO;
class RecentProgression;

class MapCommunication : public Communication
{
public:
    // A full set of lives; buying it lets a boss level offer its difficulties.
    static const int FULL_LIVES_PACKAGE = 5200;

    explicit MapCommunication(Robotlegs::ServiceLocator& locator);
    ~MapCommunication() override;

    // Stores the toplist on the level and announces ToplistUpdatedEvent; an unknown level id is
    // logged and dropped.
    void UpdateToplist(unsigned int levelId, const SP<MapToplistDTO>& toplist);
    void UpdateLives(unsigned int lives);
    void NotifyBuyComplete(Vedozorari::ProductPackageType type);
    // Announces BuyProductPackageEvent::FAILED: a dialog waiting for the purchase answers again.
    void NotifyBuyFailed(Vedozorari::ProductPackageType type);
    // Replaces every level and announces LevelsUpdatedEvent.
    void UpdateLevels(const CVector<MapLevelDTO>& levels);
    // Replaces the entry of that level (or appends a new level) and announces
    // SingleLevelUpdatedEvent.
    void UpdateLevel(const MapLevelDTO& level);
    void UpdateCollaborations(const CVector<SP<MapCollaboration>>& collaborations);
    void UpdateRecentProgression(const SP<RecentProgression>& recentProgression);
    void TutorialDeactivated();
    void UpdateBoosters(const CVector<SP<MapBoosterDTO>>& boosters);
    // Replaces the collections silently; views read them when they next need them.
    void UpdateCollections(const CVector<SP<MapCollectionDescriptionDTO>>& collections);
    void UpdateConnectionState(GenericSwitcher::ConnectionState state);
    void UpdateCoreUserId(unsigned int coreUserId);

private:
    MapLevelsModel* GetLevelsModel();
    MapBoostersModel* GetBoostersModel();

    Robotlegs::ServiceLocator& locator;
    MapLevelsModel* levelsModel;
    MapBoostersModel* boostersModel;
};
