#pragma once
// The shell's levels, in the order they were loaded, one unlock flag per episode and the last
// level played.

#include "core/base/SP.h"
#include "core/containers/CVector.h"

class Level;

class ILevelsModel
{
public:
    virtual ~ILevelsModel() {}

    virtual void AddLevel(const SP<Level>& level) = 0;
    virtual const CVector<SP<Level>>& GetLevels() const = 0;
    virtual SP<Level> GetLevelById(unsigned int id) const = 0;
    // The id of the level before it in load order; 0 when it is first or absent.
    virtual unsigned int GetLevelIdBeforeId(unsigned int id) const = 0;
    // The largest unlocked id; 0 when none.
    virtual unsigned int GetLastUnlockedLevelId() const = 0;
    virtual const CVector<bool>& GetIsEpisodeUnlocked() const = 0;
    virtual void SetIsEpisodeUnlocked(const CVector<bool>& flags) = 0;
    virtual unsigned int GetLastPlayedLevelId() const = 0;
    virtual void SetLastPlayedLevelId(unsigned int id) = 0;
    virtual unsigned int GetTotalNumberOfLevels() const = 0;
};
