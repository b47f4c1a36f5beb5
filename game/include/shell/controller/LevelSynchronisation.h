#pragma once
// The level lookup and the copies of the level synchronisation commands.

#include "core/base/SP.h"

class IDerarService;
class ILevelsModel;
class Level;

class LevelSynchronisation
{
public:
    // The level an update names. Ids run from 1 to the number of levels, so the highest level is
    // found too; a larger id or a missing level gives an empty pointer.
    static SP<Level> FindUpdatedLevel(const ILevelsModel& levels, unsigned int levelId);
    // Lock, score, stars and toplist; the unlock time only when the backend has one.
    static void CopyLevel(IDerarService& derar, Level& level);
    // One flag per episode definition, in definition order.
    static void CopyEpisodeFlags(IDerarService& derar, ILevelsModel& levels);
};
