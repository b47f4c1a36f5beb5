#pragma once
// The copies of the level synchronisation commands.

class IDerarService;
class ILevelsModel;
class Level;

class LevelSynchronisation
{
public:
    // Lock, score, stars and toplist; the unlock time only when the backend has one.
    static void CopyLevel(IDerarService& derar, Level& level);
    // One flag per episode definition, in definition order.
    static void CopyEpisodeFlags(IDerarService& derar, ILevelsModel& levels);
};
