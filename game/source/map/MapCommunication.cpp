/*
 * Receives map data from outside and passes it on within the map. Where a method keeps data, it
 * writes the model first and dispatches the event afterwards, so that listeners reading the model
 * find the new values. The others only wrap their arguments in an event. Models come from the
 * locator on demand.
 */
#include "map/MapCommunication.h"

#include "core/base/CLog.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "map/event/CollaborationsUpdatedEvent.h"
#include "map/event/LevelsUpdatedEvent.h"
#include "map/event/MapBoostersChangedEvent.h"
#include "map/event/RecentProgressionEvent.h"
#include "map/event/SingleLevelUpdatedEvent.h"
#include "map/event/ToplistUpdatedEvent.h"
#include "map/model/MapBoostersModel.h"
#include "map/model/MapCollaboration.h"
#include "map/model/MapCollectionsModel.h"
#include "map/model/MapLevelsModel.h"
#include "map/model/dto/MapCollectionDescriptionDTO.h"
#include "map/model/dto/MapLevelDTO.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shared/event/CoreUserIdRefreshEvent.h"
#include "shared/event/HandleShowBossLevelSelectIfFullLivesBoughtEvent.h"
#include "shared/event/TutorialEvent.h"
#include "shared/model/ProductPlacement.h"
#include "shared/model/RecentProgression.h"
#include "shell/event/LivesChangedEvent.h"

// The models are not resolved here because MapModule makes this object before MapContext registers
// them.
MapCommunication::MapCommunication(Robotlegs::ServiceLocator& locator)
    : Communication(locator), locator(locator), levelsModel(nullptr), boostersModel(nullptr)
{
}

MapCommunication::~MapCommunication() {}

MapLevelsModel* MapCommunication::GetLevelsModel()
{
    // Only a found model is remembered. A call made too early returns null, and the next one looks
    // again.
    if (levelsModel == nullptr)
        levelsModel = locator.Resolve<MapLevelsModel>();
    return levelsModel;
}

MapBoostersModel* MapCommunication::GetBoostersModel()
{
    if (boostersModel == nullptr)
        boostersModel = locator.Resolve<MapBoostersModel>();
    return boostersModel;
}

void MapCommunication::UpdateToplist(unsigned int levelId, const SP<MapToplistDTO>& toplist)
{
    MapLevelsModel* levels = GetLevelsModel();
    SP<MapLevel> level = levels != nullptr ? levels->GetLevel(levelId) : SP<MapLevel>();
    // Covers both an unknown level and a missing model. No event is sent, so listeners never hear
    // of a dropped toplist.
    if (!level)
    {
        CLog::Error("Map: a toplist for level %u, which the map does not hold, is dropped", levelId);
        return;
    }
    // The level and the event are given the same object, so listeners see the toplist the level
    // holds.
    SP<MapToplist> mapToplist(new MapToplist(toplist));
    level->SetToplist(mapToplist);
    Dispatch(ToplistUpdatedEvent(levelId, mapToplist));
}

void MapCommunication::UpdateLives(unsigned int lives)
{
    Dispatch(LivesChangedEvent(LivesChangedEvent::LIVES_UPDATED, lives));
}

// Only the full lives package is announced; for other types this does nothing.
void MapCommunication::NotifyBuyComplete(Vedozorari::ProductPackageType type)
{
    if (type == FULL_LIVES_PACKAGE)
        Dispatch(HandleShowBossLevelSelectIfFullLivesBoughtEvent(
            HandleShowBossLevelSelectIfFullLivesBoughtEvent::PURCHASE_COMPLETE));
}

void MapCommunication::NotifyBuyFailed(Vedozorari::ProductPackageType type)
{
    // The placement is passed empty, since this call is told only the package type.
    Dispatch(BuyProductPackageEvent(BuyProductPackageEvent::FAILED, type, SP<ProductPlacement>()));
}

// A full replacement, not a merge: a model holding levels 1, 2 and 3 that is given 1 and 2 ends
// with just those two, and an empty list leaves it empty. The event goes out even when there is no
// model.
void MapCommunication::UpdateLevels(const CVector<MapLevelDTO>& levels)
{
    MapLevelsModel* model = GetLevelsModel();
    if (model != nullptr)
    {
        model->Clear();
        for (const MapLevelDTO& level : levels)
            model->Add(SP<MapLevel>(new MapLevel(level)));
    }
    Dispatch(LevelsUpdatedEvent(LevelsUpdatedEvent::LEVELS_UPDATED));
}

// The event carries only the id, so a listener wanting the level has to read it from the model;
// that is why Replace runs first.
void MapCommunication::UpdateLevel(const MapLevelDTO& level)
{
    MapLevelsModel* model = GetLevelsModel();
    if (model != nullptr)
        model->Replace(SP<MapLevel>(new MapLevel(level)));
    Dispatch(SingleLevelUpdatedEvent(SingleLevelUpdatedEvent::SINGLE_LEVEL_UPDATED, level.id));
}

// Nothing is stored here; the event itself carries the list.
void MapCommunication::UpdateCollaborations(const CVector<SP<MapCollaboration>>& collaborations)
{
    Dispatch(CollaborationsUpdatedEvent(collaborations));
}

void MapCommunication::UpdateRecentProgression(const SP<RecentProgression>& recentProgression)
{
    Dispatch(RecentProgressionEvent(recentProgression));
}

void MapCommunication::TutorialDeactivated()
{
    Dispatch(TutorialEvent(TutorialEvent::TUTORIAL_DEACTIVATED, nullptr, nullptr));
}

void MapCommunication::UpdateBoosters(const CVector<SP<MapBoosterDTO>>& boosters)
{
    MapBoostersModel* model = GetBoostersModel();
    if (model != nullptr)
    {
        model->Clear();
        for (const SP<MapBoosterDTO>& booster : boosters)
        {
            // Null entries are skipped, so three boosters with one null among them add two to the
            // model.
            if (booster)
                model->Add(*booster);
        }
    }
    Dispatch(MapBoostersChangedEvent(MapBoostersChangedEvent::CHANGED));
}

// Unlike the other model updates, this one sends no event, and it returns early when the model is
// missing. Null entries are skipped as for the boosters.
void MapCommunication::UpdateCollections(const CVector<SP<MapCollectionDescriptionDTO>>& collections)
{
    MapCollectionsModel* model = locator.Resolve<MapCollectionsModel>();
    if (model == nullptr)
        return;
    model->Clear();
    for (const SP<MapCollectionDescriptionDTO>& collection : collections)
    {
        if (collection)
            model->Add(SP<MapCollectionDescription>(new MapCollectionDescription(*collection)));
    }
}

// The connection model is not written here: MapContext maps this event to
// UpdateConnectionStatusModelCommand.
void MapCommunication::UpdateConnectionState(GenericSwitcher::ConnectionState state)
{
    Dispatch(ConnectionStateChangedEvent(ConnectionStateChangedEvent::CHANGED, state));
}

void MapCommunication::UpdateCoreUserId(unsigned int coreUserId) { Dispatch(CoreUserIdRefreshEvent(coreUserId)); }
