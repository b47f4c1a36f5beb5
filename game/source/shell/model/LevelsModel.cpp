/*
 * Searches the levels by id, by place in the list and by lock state. The level before another is
 * its neighbour in the list, whereas the last unlocked one is that with the highest id, wherever
 * it stands.
 */
#include "shell/model/LevelsModel.h"

#include "shell/model/Level.h"

SP<Level> LevelsModel::GetLevelById(unsigned int id) const
{
    for (const SP<Level>& level : levels)
    {
        if (level->GetId() == id)
            return level;
    }
    return SP<Level>();
}

unsigned int LevelsModel::GetLevelIdBeforeId(unsigned int id) const
{
    const SP<Level> found = GetLevelById(id);
    // Starts at 1, as the first level has none before it and gives 0.
    for (int i = 1; found && i < levels.GetSize(); ++i)
    {
        if (levels[i].Get() == found.Get())
            return levels[i - 1]->GetId();
    }
    return 0;
}

unsigned int LevelsModel::GetLastUnlockedLevelId() const
{
    unsigned int last = 0;
    for (const SP<Level>& level : levels)
    {
        if (!level->IsLocked() && level->GetId() > last)
            last = level->GetId();
    }
    return last;
}
