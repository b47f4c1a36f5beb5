/*
 * Reads a Grell level from JSON and works out level and booster ids from names. Read loads the
 * file and hands its bytes to ReadText, which lets the generic SwitcherLevelJson read the common
 * part, with callbacks for the game modes and their configuration. The result is then copied into
 * a GrellSwitcherLevelDTO, and the booster and steal settings are added from the same JSON root.
 * On failure both calls return false and leave the level null.
 */
#include "switcher/util/GrellSwitcherLevelFile.h"

#include "boss/model/BossDifficultySelectionEnum.h"
#include "core/base/CLog.h"
#include "core/io/CFileData.h"
#include "core/strings/qvString.h"
#include "genericswitcher/model/ISwitcherGameModeConfiguration.h"
#include "genericswitcher/model/SwitcherLevelDTO.h"
#include "genericswitcher/util/SwitcherLevelJson.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "switcher/model/GrellBossSwitcherGameModeConfigurationDTO.h"
#include "switcher/model/GrellCollectionSwitcherGameModeConfigurationDTO.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "switcher/model/GrellSwitcherCollectibleDescriptionDTO.h"
#include "switcher/model/GrellSwitcherLevelDTO.h"
#include "vedozorari-common/items/ItemType.h"

#include <cctype>

namespace
{
const unsigned int DEFAULT_SUGGESTED_BOOSTER = 3;
const unsigned int RABBIT_STEAL_TYPE = 716;

// Null stands for an absent member as well as for one of another type. BoosterIdFromName takes
// that null and answers with its fallback.
const char* StringMember(const Json::CJsonNode& description, const char* name)
{
    const Json::CJsonNode* member = description.GetObjectValue(name);
    if (member == nullptr || member->GetType() != Json::CJsonNode::JSON_STRING)
        return nullptr;
    return member->GetString();
}

// Accepts whole and fractional numbers, cutting the fraction off: 2.9 gives 2. Negative numbers,
// other types and a null node all give 0.
unsigned int NumberOf(const Json::CJsonNode* node)
{
    if (node == nullptr)
        return 0;
    if (node->GetType() == Json::CJsonNode::JSON_INTEGER)
        return node->GetInteger() > 0 ? static_cast<unsigned int>(node->GetInteger()) : 0u;
    if (node->GetType() == Json::CJsonNode::JSON_DOUBLE)
        return node->GetDouble() > 0.0 ? static_cast<unsigned int>(node->GetDouble()) : 0u;
    return 0;
}

// A collection level's rewards by their item ids, named as the shell names them; a level played
// from a file owns none of them yet.
SP<const GenericSwitcher::ISwitcherGameModeConfiguration> ReadCollection(const Json::CJsonNode& configuration)
{
    CVector<SP<GrellSwitcherCollectibleDescriptionDTO>> descriptions;
    const Json::CJsonNode* ids = configuration.GetObjectValue("collectibleRewardIds");
    if (ids != nullptr && ids->GetType() == Json::CJsonNode::JSON_ARRAY)
    {
        for (const Json::CJsonNode* id : *ids->GetArray())
        {
            // An entry that is no number becomes 0 and goes through the same name test as the
            // others.
            const unsigned int collectible = NumberOf(id);
            const char* name = Vedozorari::getNameFromItemType(static_cast<Vedozorari::ItemType>(collectible));
            if (name[0] == '\0')
            {
                CLog::Error("GrellSwitcherLevelFile: collectible %u has no name; it is left out", collectible);
                continue;
            }
            descriptions.PushBack(SP<GrellSwitcherCollectibleDescriptionDTO>(
                new GrellSwitcherCollectibleDescriptionDTO(collectible, name)));
        }
    }
    return SP<const GenericSwitcher::ISwitcherGameModeConfiguration>(
        new GrellCollectionSwitcherGameModeConfigurationDTO(descriptions, CVector<unsigned int>()));
}

// A boss level is played at the free difficulty, whose power-up costs nothing: its multiplier
// is the match bonus, and its input amount is 0.
SP<const GenericSwitcher::ISwitcherGameModeConfiguration> ReadConfiguration(const GenericSwitcher::GameModeEnum& mode,
                                                                            const Json::CJsonNode* configuration)
{
    // Modes are compared by address, so this works only with the enum's own objects, as
    // GetGameModeById is expected to hand out.
    if (configuration != nullptr && &mode == &GrellGameModeEnum::GRELL_COLLECTION)
        return ReadCollection(*configuration);
    // Other modes, and a boss level without a configuration, get a null configuration.
    if (&mode != &GrellGameModeEnum::GRELL_BOSS || configuration == nullptr)
        return SP<const GenericSwitcher::ISwitcherGameModeConfiguration>();
    // Stays 0 when no entry has the free difficulty; if several have it, the last one counts.
    unsigned int matchBonus = 0;
    CVector<unsigned int> inputAmounts;
    const Json::CJsonNode* infos = configuration->GetObjectValue("levelSoftCurrencyInfos");
    if (infos != nullptr && infos->GetType() == Json::CJsonNode::JSON_ARRAY)
    {
        for (const Json::CJsonNode* info : *infos->GetArray())
        {
            // The list ends at the first entry that is no object; the amounts gathered before it
            // are kept.
            if (info == nullptr || info->GetType() != Json::CJsonNode::JSON_OBJECT)
                break;
            const char* id = StringMember(*info, "id");
            const BossDifficultySelectionEnum* difficulty = BossDifficultySelectionEnum::GetGameModeById(id);
            const bool free = difficulty == &BossDifficultySelectionEnum::HARD;
            // The free difficulty still adds an entry, so that the amounts keep the order and
            // positions of the infos. Inputs of 10 and 20 followed by the free one give 10, 20, 0.
            inputAmounts.PushBack(free ? 0u : NumberOf(info->GetObjectValue("input")));
            if (free)
                matchBonus = NumberOf(info->GetObjectValue("multiplier"));
        }
    }
    return SP<const GenericSwitcher::ISwitcherGameModeConfiguration>(
        new GrellBossSwitcherGameModeConfigurationDTO(matchBonus, inputAmounts));
}
} // namespace

// The fallback is returned for a null name and for a name that is not in the table, so a caller
// cannot tell the two apart.
unsigned int GrellSwitcherLevelFile::BoosterIdFromName(const char* name, unsigned int fallback)
{
    if (name == nullptr)
        return fallback;
    const struct
    {
        const char* name;
        unsigned int id;
    } boosters[] = {{"PlusOne", 2}, {"Hunter", 3}, {"Tractor", 4}, {"Shovel", 5}, {"CleanGrumpy", 7}};
    for (const auto& booster : boosters)
    {
        if (qvStrCmp(name, booster.name) == 0)
            return booster.id;
    }
    return fallback;
}

// Takes the first run of digits in the last path part: "levels34/level12b.json" gives 12. A null
// name, or a last part without digits, gives 0.
unsigned int GrellSwitcherLevelFile::LevelIdFromFileName(const char* fileName)
{
    if (fileName == nullptr)
        return 0;
    // Only the last part of a path names the level: "levels34/level1.json" is level 1.
    const char* digits = fileName;
    for (const char* at = fileName; *at != '\0'; ++at)
    {
        if (*at == '/')
            digits = at + 1;
    }
    // The cast is needed because isdigit is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    while (*digits != '\0' && !std::isdigit(static_cast<unsigned char>(*digits)))
        ++digits;
    unsigned int id = 0;
    // The bound is tested before each digit is added, so the id never exceeds 999999999 and cannot
    // overflow. Further digits are ignored: "1234567890" gives 123456789.
    for (; std::isdigit(static_cast<unsigned char>(*digits)) && id < 100000000u; ++digits)
        id = id * 10 + static_cast<unsigned int>(*digits - '0');
    return id;
}

bool GrellSwitcherLevelFile::Read(const char* path, unsigned int levelId, const CVector<unsigned int>& scoreTargets,
                                  SP<GrellSwitcherLevelDTO>& level)
{
    // Cleared first, so that a file that cannot be read does not leave the caller with the level
    // of an earlier call.
    level = SP<GrellSwitcherLevelDTO>();
    CFileData file(path, false);
    if (!file.IsLoaded())
    {
        CLog::Error("GrellSwitcherLevelFile: %s cannot be read", path);
        return false;
    }
    return ReadText(reinterpret_cast<const char*>(file.GetData()), file.GetSize(), path, levelId, scoreTargets, level);
}

bool GrellSwitcherLevelFile::ReadText(const char* text, int length, const char* name, unsigned int levelId,
                                      const CVector<unsigned int>& scoreTargets, SP<GrellSwitcherLevelDTO>& level)
{
    level = SP<GrellSwitcherLevelDTO>();
    Json::CJsonParser parser;
    // The tests run from left to right: the root may be looked at only after the text has been
    // parsed and found valid.
    if (text == nullptr || length <= 0 ||
        !Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text), length) || !parser.IsValid() ||
        parser.GetRoot() == nullptr || parser.GetRoot()->GetType() != Json::CJsonNode::JSON_OBJECT)
    {
        CLog::Error("GrellSwitcherLevelFile: %s is not a JSON object", name);
        return false;
    }
    const Json::CJsonNode& description = *parser.GetRoot();
    // The generic reader knows nothing of the Grell modes; these two functions look up the mode
    // and build its configuration for it.
    const GenericSwitcher::SwitcherLevelJson reader(&GrellGameModeEnum::GetGameModeById, &ReadConfiguration);
    SP<GenericSwitcher::SwitcherLevelDTO> read;
    reader.Read(description, levelId, 1, scoreTargets, name, read);
    if (!read)
        return false;
    // The reader yields the generic level type, so its values are carried over one by one into the
    // Grell type, which has the setters used below.
    level = SP<GrellSwitcherLevelDTO>(new GrellSwitcherLevelDTO(
        read->GetId(), read->GetEpisodeId(), read->GetNumberOfTurns(), read->GetSpawnableItems(),
        read->GetScoreTargets(), read->GetItemTargets(), read->GetBoardState(), read->GetGameMode(),
        read->GetGameModeConfiguration(), read->GetTunnels()));
    // The two booster settings differ in their fallback: an absent or unknown suggested booster
    // becomes 3, the id of "Hunter", while the contextual one becomes 0.
    level->SetSuggestedBoosterId(
        BoosterIdFromName(StringMember(description, "suggestedBooster"), DEFAULT_SUGGESTED_BOOSTER));
    const char* stealType = StringMember(description, "stealType");
    // Only the exact word "rabbit" gives a steal type. Any other text, or none, gives 0, the value
    // with which StealHelper does nothing.
    level->SetStealTypeId(stealType != nullptr && qvStrCmp(stealType, "rabbit") == 0 ? RABBIT_STEAL_TYPE : 0u);
    level->SetContextualBoosterId(BoosterIdFromName(StringMember(description, "contextualBooster"), 0));
    return true;
}
