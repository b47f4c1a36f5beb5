/*
 * Detects progress by comparing the levels model, which holds the old state, with the Derar
 * service, which holds the new one. These functions must therefore run before the model is brought
 * up to date; afterwards both sides agree and nothing is recorded.
 */
#include "shell/controller/RecentLevelProgression.h"

#include "episodeManager/EpisodeManager.h"
#include "shell/model/Booster.h"
#include "shell/model/BoosterDescription.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"
#include "shell/model/RecentProgressionModel.h"
#include "shell/service/IDerarService.h"

void RecentLevelProgression::RecordLevel(IDerarService& derar, RecentProgressionModel& progression, const Level& level)
{
    const Derar::CStarLevel fresh = derar.GetLevel(level.GetId());
    if (level.IsLocked() && !fresh.locked)
        progression.SetRecentlyUnlockedLevelId(level.GetId());
    // A score going from 0 to at least 1 marks a first completion, so replaying the last level
    // does not report the episode again.
    if (level.GetScore() == 0 && fresh.score >= 1 && derar.IsLastLevelInEpisode(level.GetId()))
        progression.SetRecentlyCompletedAllLevelsInEpisodeId(derar.GetEpisodeIdForLevel(level.GetId()));
    // Only a gain counts: from 1 star to 3 is recorded, from 3 to 2 is not.
    if (static_cast<unsigned int>(fresh.stars) > level.GetNumberOfStars())
        progression.SetIncreasedNumberOfStarsOnLevelId(level.GetId());
}

void RecentLevelProgression::RecordEpisodes(IDerarService& derar, const ILevelsModel& levels,
                                            RecentProgressionModel& progression)
{
    const CVector<SP<EpisodeDefinition>> episodes = derar.GetEpisodeDefinitions();
    const CVector<bool>& unlocked = levels.GetIsEpisodeUnlocked();
    // Definitions and flags are matched by index, so both lists must use the same episode order.
    // Entries beyond the shorter list are ignored.
    for (int i = 0; i < episodes.GetSize() && i < unlocked.GetSize(); ++i)
    {
        const CString id(episodes[i]->GetId());
        if (!unlocked[i] && derar.IsEpisodeUnlocked(id))
            progression.SetRecentlyUnlockedEpisodeId(id);
    }
}

void RecentLevelProgression::ClearLevelUnlockBooster(IDerarService& derar, const BoostersModel& boosters,
                                                     const Level& level)
{
    // Continues only when the level was locked in the model and is now unlocked in the service.
    if (!level.IsLocked() || derar.GetLevel(level.GetId()).locked)
        return;
    const SP<Booster> booster = boosters.GetBooster(LEVEL_UNLOCK_BOOSTER_ID);
    if (!booster || !booster->GetDescription())
        return;
    // Clears the whole amount held in the model, not a single booster.
    derar.ClearBoosters(static_cast<Vedozorari::ItemType>(booster->GetDescription()->GetItemTypeId()),
                        static_cast<unsigned long long>(booster->GetAmount()));
}
