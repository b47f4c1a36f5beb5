/*
 * Builds the level model from its DTO, skipping null currency entries; a null DTO gives level id 0
 * and an empty list.
 */
#include "boss/model/BossLevel.h"

#include "boss/BossStartupParameters.h"

BossLevel::BossLevel(const SP<BossLevelDTO>& level) : levelId(level ? level->GetLevelId() : 0u)
{
    if (!level)
        return;
    for (const SP<BossLevelSoftCurrencyInfoDTO>& info : level->GetSoftCurrencyInfos())
    {
        if (info)
            softCurrencyInfos.PushBack(SP<BossLevelSoftCurrencyInfo>(
                new BossLevelSoftCurrencyInfo(info->GetDifficulty(), info->GetInput(), info->GetMultiplier())));
    }
}
