/*
 * Builds the level's path from its id and passes it to the level file reader with three ascending
 * thresholds, returning whatever the reader leaves in the pointer.
 */
#include "ShippedLevel.h"

#include "switcher/util/GrellSwitcherLevelFile.h"

#include <string>

SP<GrellSwitcherLevelDTO> ReadShippedLevel(unsigned int levelId)
{
    CVector<unsigned int> thresholds;
    thresholds.PushBack(50);
    thresholds.PushBack(75);
    thresholds.PushBack(100);
    SP<GrellSwitcherLevelDTO> level;
    const std::string path = "res/levels/level" + std::to_string(levelId) + ".json";
    GrellSwitcherLevelFile::Read(path.c_str(), levelId, thresholds, level);
    return level;
}
