#pragma once
// The boss level as the boss screen keeps it: its id and its difficulties, in the level's order.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "shell/model/level/GameModeConfigurations.h"

class BossLevelDTO;

class BossLevel
{
public:
    // An empty SP gives level 0 without difficulties.
    explicit BossLevel(const SP<BossLevelDTO>& level);

    unsigned int GetLevelId() const { return levelId; }
    const CVector<SP<BossLevelSoftCurrencyInfo>>& GetSoftCurrencyInfos() const { return softCurrencyInfos; }

private:
    unsigned int levelId;
    CVector<SP<BossLevelSoftCurrencyInfo>> softCurrencyInfos;
};
