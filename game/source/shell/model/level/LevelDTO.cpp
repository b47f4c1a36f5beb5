#include "shell/model/level/LevelDTO.h"

#include "boss/model/BossDifficultySelectionEnum.h"
#include "json/CJsonNode.h"
#include "switcher/model/GrellGameModeEnum.h"

#include <cstring>

namespace
{
// An integer as it stands, a real truncated toward zero; false for anything else.
bool ReadNumber(const Json::CJsonNode* node, long long& out)
{
    if (node == nullptr)
        return false;
    if (node->GetType() == Json::CJsonNode::JSON_INTEGER)
    {
        out = node->GetInteger();
        return true;
    }
    if (node->GetType() == Json::CJsonNode::JSON_DOUBLE)
    {
        const double value = node->GetDouble();
        // Out-of-range reals would be undefined as integers.
        out = value > -9.0e18 && value < 9.0e18 ? static_cast<long long>(value) : 0;
        return true;
    }
    return false;
}

bool ReadMember(const Json::CJsonNode& object, const char* key, long long& out)
{
    return ReadNumber(object.GetObjectValue(key), out);
}

const Json::CJsonNode* Array(const Json::CJsonNode& object, const char* key)
{
    const Json::CJsonNode* node = object.GetObjectValue(key);
    return node != nullptr && node->GetType() == Json::CJsonNode::JSON_ARRAY ? node : nullptr;
}

const char* Text(const Json::CJsonNode& object, const char* key)
{
    const Json::CJsonNode* node = object.GetObjectValue(key);
    return node != nullptr && node->GetType() == Json::CJsonNode::JSON_STRING && node->GetString() != nullptr
               ? node->GetString()
               : nullptr;
}

bool ReadNumbers(const Json::CJsonNode& object, const char* key, CVector<unsigned int>& out)
{
    const Json::CJsonNode* list = Array(object, key);
    if (list == nullptr)
        return true;
    for (const Json::CJsonNode* element : *list->GetArray())
    {
        long long value = 0;
        if (!ReadNumber(element, value))
            return false;
        out.PushBack(static_cast<unsigned int>(value));
    }
    return true;
}

SP<SpawnableItemDTO> MakeSpawnableItemFromJSON(const Json::CJsonNode* node)
{
    long long type = 0;
    if (node != nullptr && node->GetType() != Json::CJsonNode::JSON_OBJECT)
    {
        if (!ReadNumber(node, type))
            return SP<SpawnableItemDTO>();
        return SP<SpawnableItemDTO>(new SpawnableItemDTO(static_cast<unsigned int>(type), 100, 0, 0));
    }
    long long weight = 0;
    long long minimum = 0;
    long long maximum = 0;
    if (node == nullptr || !ReadMember(*node, "type", type) || !ReadMember(*node, "weight", weight))
        return SP<SpawnableItemDTO>();
    ReadMember(*node, "minOnBoard", minimum);
    ReadMember(*node, "maxOnBoard", maximum);
    return SP<SpawnableItemDTO>(new SpawnableItemDTO(static_cast<unsigned int>(type), static_cast<unsigned int>(weight),
                                                     static_cast<int>(minimum), static_cast<int>(maximum)));
}

SP<ItemTargetDTO> MakeItemTargetFromJSON(const Json::CJsonNode* node)
{
    long long type = 0;
    long long amount = 0;
    if (node == nullptr || node->GetType() != Json::CJsonNode::JSON_OBJECT || !ReadMember(*node, "type", type) ||
        !ReadMember(*node, "amount", amount))
        return SP<ItemTargetDTO>();
    return SP<ItemTargetDTO>(new ItemTargetDTO(static_cast<unsigned int>(amount), static_cast<unsigned int>(type)));
}
} // namespace

bool ClassicGameModeConfigurationDTO::FromJsonObject(const Json::CJsonNode& node)
{
    return ReadNumbers(node, "outputs", outputAmounts);
}

bool CollectionGameModeConfigurationDTO::FromJsonObject(const Json::CJsonNode& node)
{
    return ReadNumbers(node, "collectibleRewardIds", collectibleRewardIds);
}

bool BossGameModeConfigurationDTO::FromJsonObject(const Json::CJsonNode& node)
{
    const Json::CJsonNode* list = Array(node, "levelSoftCurrencyInfos");
    if (list == nullptr)
        return true;
    for (const Json::CJsonNode* element : *list->GetArray())
    {
        long long multiplier = 0;
        long long input = 0;
        const char* id =
            element != nullptr && element->GetType() == Json::CJsonNode::JSON_OBJECT ? Text(*element, "id") : nullptr;
        if (id == nullptr || !ReadMember(*element, "multiplier", multiplier) || !ReadMember(*element, "input", input))
            return false;
        infos.PushBack(SP<BossLevelSoftCurrencyInfoDTO>(
            new BossLevelSoftCurrencyInfoDTO(BossDifficultySelectionEnum::GetGameModeById(id),
                                             static_cast<unsigned int>(input), static_cast<unsigned int>(multiplier))));
    }
    return true;
}

BossGameModeConfiguration::BossGameModeConfiguration(const BossGameModeConfigurationDTO& dto)
{
    for (const SP<BossLevelSoftCurrencyInfoDTO>& info : dto.GetInfos())
        infos.PushBack(SP<BossLevelSoftCurrencyInfo>(new BossLevelSoftCurrencyInfo(*info)));
}

unsigned int LevelDTO::BoosterIdFromName(const char* name, unsigned int fallback)
{
    struct SName
    {
        const char* name;
        unsigned int id;
    };
    static const SName names[] = {{"PlusOne", 2}, {"Hunter", 3}, {"Tractor", 4}, {"Shovel", 5}, {"CleanGrumpy", 7}};
    if (name == nullptr)
        return fallback;
    for (const SName& entry : names)
    {
        if (std::strcmp(entry.name, name) == 0)
            return entry.id;
    }
    return fallback;
}

bool LevelDTO::FromJsonObject(const Json::CJsonNode& node)
{
    long long turns = 0;
    if (node.GetType() != Json::CJsonNode::JSON_OBJECT || !ReadMember(node, "numberOfTurns", turns))
        return false;
    numberOfTurns = static_cast<unsigned int>(turns);
    if (!PopulateSpawnableItems(node) || !PopulateItemTargets(node) || !PopulateBoardState(node) ||
        !PopulateGameMode(node) || !PopulateGameModeConfiguration(node))
        return false;
    PopulateSuggestedBoosterId(node);
    PopulateStealTypeId(node);
    PopulateContextualBoosterId(node);
    return true;
}

bool LevelDTO::PopulateSpawnableItems(const Json::CJsonNode& node)
{
    const Json::CJsonNode* list = Array(node, "spawnableItems");
    if (list == nullptr)
        return false;
    for (const Json::CJsonNode* element : *list->GetArray())
    {
        const SP<SpawnableItemDTO> item = MakeSpawnableItemFromJSON(element);
        if (!item)
            return false;
        spawnableItems.PushBack(item);
    }
    return true;
}

bool LevelDTO::PopulateItemTargets(const Json::CJsonNode& node)
{
    const Json::CJsonNode* list = Array(node, "itemTargets");
    if (list == nullptr)
        return false;
    for (const Json::CJsonNode* element : *list->GetArray())
    {
        const SP<ItemTargetDTO> target = MakeItemTargetFromJSON(element);
        if (!target)
            return false;
        if (target->GetAmount() != 0)
            itemTargets.PushBack(target);
    }
    return true;
}

bool LevelDTO::PopulateBoardState(const Json::CJsonNode& node)
{
    const Json::CJsonNode* rows = Array(node, "boardState");
    if (rows == nullptr)
        return false;
    for (const Json::CJsonNode* row : *rows->GetArray())
    {
        boardState.PushBack(CVector<unsigned int>());
        if (row == nullptr || row->GetType() != Json::CJsonNode::JSON_ARRAY)
            continue;
        for (const Json::CJsonNode* cell : *row->GetArray())
        {
            long long value = 0;
            if (!ReadNumber(cell, value))
                return false;
            boardState[boardState.GetSize() - 1].PushBack(static_cast<unsigned int>(value));
        }
    }
    return true;
}

bool LevelDTO::PopulateGameMode(const Json::CJsonNode& node)
{
    const char* mode = Text(node, "gameMode");
    if (mode == nullptr)
        return false;
    gameMode.Set(mode);
    return true;
}

bool LevelDTO::PopulateGameModeConfiguration(const Json::CJsonNode& node)
{
    const char* mode = GetGameMode();
    if (std::strcmp(mode, GrellGameModeEnum::GRELL_CLASSIC.GetName()) == 0)
        gameModeConfiguration = SP<IGameModeConfigurationDTO>(new ClassicGameModeConfigurationDTO());
    else if (std::strcmp(mode, GrellGameModeEnum::GRELL_BOSS.GetName()) == 0)
        gameModeConfiguration = SP<IGameModeConfigurationDTO>(new BossGameModeConfigurationDTO());
    else if (std::strcmp(mode, GrellGameModeEnum::GRELL_COLLECTION.GetName()) == 0)
        gameModeConfiguration = SP<IGameModeConfigurationDTO>(new CollectionGameModeConfigurationDTO());
    else
        return false;
    const Json::CJsonNode* configuration = node.GetObjectValue("gameModeConfiguration");
    if (configuration != nullptr && configuration->GetType() == Json::CJsonNode::JSON_OBJECT)
        gameModeConfiguration->FromJsonObject(*configuration);
    return true;
}

bool LevelDTO::PopulateSuggestedBoosterId(const Json::CJsonNode& node)
{
    suggestedBoosterId = BoosterIdFromName(Text(node, "suggestedBooster"), DEFAULT_SUGGESTED_BOOSTER_ID);
    return true;
}

bool LevelDTO::PopulateStealTypeId(const Json::CJsonNode& node)
{
    const char* steal = Text(node, "stealType");
    stealTypeId = steal != nullptr && std::strcmp(steal, "rabbit") == 0 ? RABBIT_STEAL_TYPE_ID : 0;
    return true;
}

bool LevelDTO::PopulateContextualBoosterId(const Json::CJsonNode& node)
{
    contextualBoosterId = BoosterIdFromName(Text(node, "contextualBooster"), 0);
    return true;
}
