/*
 * Holds the levels in a list whose order matters, since the level before another is defined by
 * load order, next to episode flags and a last-played id that are set independently of it.
 */
#pragma once
// The shell's levels as loaded; levels are never removed, and their progress changes in place.

#include "shell/model/ILevelsModel.h"

namespace Robotlegs
{
class ServiceLocator;
}

class LevelsModel : public ILevelsModel
{
public:
    LevelsModel() = default;
    // The locator is ignored, so both constructors give the same empty model.
    explicit LevelsModel(Robotlegs::ServiceLocator&) {}

    void AddLevel(const SP<Level>& level) override { levels.PushBack(level); }
    const CVector<SP<Level>>& GetLevels() const override { return levels; }
    SP<Level> GetLevelById(unsigned int id) const override;
    unsigned int GetLevelIdBeforeId(unsigned int id) const override;
    unsigned int GetLastUnlockedLevelId() const override;
    const CVector<bool>& GetIsEpisodeUnlocked() const override { return episodeUnlocked; }
    // Replaces the whole list, so a caller changing one episode must pass the flags of the others
    // too.
    void SetIsEpisodeUnlocked(const CVector<bool>& flags) override { episodeUnlocked = flags; }
    unsigned int GetLastPlayedLevelId() const override { return lastPlayedLevelId; }
    void SetLastPlayedLevelId(unsigned int id) override { lastPlayedLevelId = id; }
    // Counts list entries, so a level added twice counts twice.
    unsigned int GetTotalNumberOfLevels() const override { return static_cast<unsigned int>(levels.GetSize()); }

private:
    CVector<SP<Level>> levels;
    CVector<bool> episodeUnlocked;
    unsigned int lastPlayedLevelId = 0;
};
