#pragma once
// Each game mode's extra settings: the description's part (the DTO, read from JSON) and the
// level's copy (the configuration, found by run-time type). Classic levels pay soft currency per
// star, boss levels per difficulty, collection levels award collectibles.

#include "core/base/SP.h"
#include "core/containers/CVector.h"

class BossDifficultySelectionEnum;

namespace Json
{
class CJsonNode;
}

class IGameModeConfiguration
{
public:
    virtual ~IGameModeConfiguration() {}
};

class IGameModeConfigurationDTO
{
public:
    // False when a list element is not what it should be; what was read before stays.
    virtual bool FromJsonObject(const Json::CJsonNode& node) = 0;
    virtual ~IGameModeConfigurationDTO() {}
};

class ClassicGameModeConfigurationDTO : public IGameModeConfigurationDTO
{
public:
    bool FromJsonObject(const Json::CJsonNode& node) override;
    const CVector<unsigned int>& GetOutputAmounts() const { return outputAmounts; }

private:
    CVector<unsigned int> outputAmounts;
};

class ClassicGameModeConfiguration : public IGameModeConfiguration
{
public:
    explicit ClassicGameModeConfiguration(const ClassicGameModeConfigurationDTO& dto)
        : outputAmounts(dto.GetOutputAmounts())
    {
    }
    const CVector<unsigned int>& GetOutputAmounts() const { return outputAmounts; }

private:
    CVector<unsigned int> outputAmounts;
};

class CollectionGameModeConfigurationDTO : public IGameModeConfigurationDTO
{
public:
    bool FromJsonObject(const Json::CJsonNode& node) override;
    const CVector<unsigned int>& GetCollectibleRewardIds() const { return collectibleRewardIds; }

private:
    CVector<unsigned int> collectibleRewardIds;
};

class CollectionGameModeConfiguration : public IGameModeConfiguration
{
public:
    explicit CollectionGameModeConfiguration(const CollectionGameModeConfigurationDTO& dto)
        : collectibleRewardIds(dto.GetCollectibleRewardIds())
    {
    }
    const CVector<unsigned int>& GetCollectibleRewardIds() const { return collectibleRewardIds; }

private:
    CVector<unsigned int> collectibleRewardIds;
};

// One boss difficulty's pay: the difficulty (null for an unknown id), its input and multiplier.
class BossLevelSoftCurrencyInfoDTO
{
public:
    BossLevelSoftCurrencyInfoDTO(const BossDifficultySelectionEnum* difficulty, unsigned int input,
                                 unsigned int multiplier)
        : difficulty(difficulty), input(input), multiplier(multiplier)
    {
    }
    const BossDifficultySelectionEnum* GetDifficulty() const { return difficulty; }
    unsigned int GetInput() const { return input; }
    unsigned int GetMultiplier() const { return multiplier; }

private:
    const BossDifficultySelectionEnum* difficulty;
    unsigned int input;
    unsigned int multiplier;
};

typedef BossLevelSoftCurrencyInfoDTO BossLevelSoftCurrencyInfo;

class BossGameModeConfigurationDTO : public IGameModeConfigurationDTO
{
public:
    bool FromJsonObject(const Json::CJsonNode& node) override;
    const CVector<SP<BossLevelSoftCurrencyInfoDTO>>& GetInfos() const { return infos; }

private:
    CVector<SP<BossLevelSoftCurrencyInfoDTO>> infos;
};

class BossGameModeConfiguration : public IGameModeConfiguration
{
public:
    explicit BossGameModeConfiguration(const BossGameModeConfigurationDTO& dto);
    const CVector<SP<BossLevelSoftCurrencyInfo>>& GetInfos() const { return infos; }

private:
    CVector<SP<BossLevelSoftCurrencyInfo>> infos;
};
