/*
 * Copies level and episode state from the service into the shell's models, and finds the level an
 * update refers to.
 */
#include "shell/controller/LevelSynchronisation.h"

#include "episodeManager/EpisodeManager.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"
#include "shell/service/IDerarService.h"

SP<Level> LevelSynchronisation::FindUpdatedLevel(const ILevelsModel& levels, unsigned int levelId)
{
    // With 100 levels, id 101 gives an empty pointer while 100 is looked up; callers must test the
    // result.
    if (levelId > static_cast<unsigned int>(levels.GetTotalNumberOfLevels()))
        return SP<Level>();
    return levels.GetLevelById(levelId);
}

void LevelSynchronisation::CopyLevel(IDerarService& derar, Level& level)
{
    const Derar::CStarLevel state = derar.GetLevel(level.GetId());
    level.SetIsLocked(state.locked);
    level.SetScore(static_cast<unsigned int>(state.score));
    level.SetNumberOfStars(static_cast<unsigned int>(state.stars));
    level.SetToplist(derar.GetLevelTopList(level.GetId()));
    // An unlock time of 0 or less is not copied, so the level keeps the time it had.
    if (state.unlockTime > 0)
        level.SetUnlockTime(state.unlockTime);
}

void LevelSynchronisation::CopyEpisodeFlags(IDerarService& derar, ILevelsModel& levels)
{
    CVector<bool> flags;
    // Flags follow the order of the episode definitions, so an index is a position in that list
    // and not an episode id.
    for (const SP<EpisodeDefinition>& episode : derar.GetEpisodeDefinitions())
        flags.PushBack(derar.IsEpisodeUnlocked(CString(episode->GetId())));
    levels.SetIsEpisodeUnlocked(flags);
}
