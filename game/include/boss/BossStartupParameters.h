/*
 * Level data is set once through constructors and then only read: a BossLevelDTO is built first,
 * wrapped in BossStartupParameters, and reached again through GetLevel. Neither class checks what
 * it is given.
 */
#pragma once
// The boss level the shell hands its boss screen: the level, its episode and what each
// difficulty costs and pays.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "shell/model/level/GameModeConfigurations.h"

class BossLevelDTO
{
public:
    BossLevelDTO(unsigned int levelId, const CString& episodeId,
                 const CVector<SP<BossLevelSoftCurrencyInfoDTO>>& softCurrencyInfos)
        : levelId(levelId), episodeId(episodeId), softCurrencyInfos(softCurrencyInfos)
    {
    }

    unsigned int GetLevelId() const { return levelId; }
    const CString& GetEpisodeId() const { return episodeId; }
    // The reference points into this DTO, so it must not outlive it.
    const CVector<SP<BossLevelSoftCurrencyInfoDTO>>& GetSoftCurrencyInfos() const { return softCurrencyInfos; }

private:
    unsigned int levelId;
    CString episodeId;
    CVector<SP<BossLevelSoftCurrencyInfoDTO>> softCurrencyInfos;
};

class BossStartupParameters
{
public:
    explicit BossStartupParameters(const SP<BossLevelDTO>& level) : level(level) {}

    // The SP comes back as it was passed in, possibly empty, so test it before reading the level.
    const SP<BossLevelDTO>& GetLevel() const { return level; }

private:
    SP<BossLevelDTO> level;
};
