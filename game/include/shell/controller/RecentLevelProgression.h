#pragma once
// The comparisons of the recent-progression commands: the shell's level state (what the player
// last saw) against the backend's fresh state.

class BoostersModel;
class IDerarService;
class ILevelsModel;
class Level;
class RecentProgressionModel;

class RecentLevelProgression
{
public:
    // The booster whose use unlocks a level at once.
    static constexpr unsigned int LEVEL_UNLOCK_BOOSTER_ID = 9;

    // An unlock, a first completion that closes the level's episode, more stars.
    static void RecordLevel(IDerarService& derar, RecentProgressionModel& progression, const Level& level);
    // Episodes unlocked since; with several, the last in definition order is kept.
    static void RecordEpisodes(IDerarService& derar, const ILevelsModel& levels, RecentProgressionModel& progression);
    // Clears all of the level-unlock booster the player owns when the level became unlocked.
    static void ClearLevelUnlockBooster(IDerarService& derar, const BoostersModel& boosters, const Level& level);
};
