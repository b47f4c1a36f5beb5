/*
 * Decides whether a level can be played by starting it without a screen under several seeds and
 * looking at the board each start makes. Check first looks up the level's encoded text in the
 * playable set, which TrustFile fills from a file and Check extends with each level that passes;
 * only a level not found there is started. A level whose encoded text changes is therefore checked
 * anew. One host serves all checks.
 */
#include "switcher/host/LevelStartCheck.h"

#include "core/base/CLog.h"
#include "core/io/CAppFileUtil.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "genericswitcher/model/IGameFailureResults.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "shell/model/level/LevelDTO.h"
#include "shell/util/ConvertUtils.h"
#include "switcher/host/HeadlessLevelHost.h"
#include "switcher/model/GrellBossSwitcherGameModeConfigurationDTO.h"
#include "switcher/model/GrellClassicSwitcherGameModeConfigurationDTO.h"
#include "switcher/model/GrellCollectionSwitcherGameModeConfigurationDTO.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "switcher/model/GrellSwitcherCollectibleDescriptionDTO.h"
#include "switcher/model/GrellSwitcherLevelDTO.h"

namespace
{
// The level as the board receives it; nothing of what it pays or shows changes how its board
// is made.
SP<GrellSwitcherLevelDTO> MakeLevel(const LevelDTO& dto)
{
    CVector<SP<const GenericSwitcher::SwitcherSpawnableItemDTO>> spawnable;
    ConvertUtils::ConvertSpawnableItemDTOsToSwitcherSpawnableItemDTOs(dto.GetSpawnableItems(), spawnable);
    CVector<SP<const GenericSwitcher::SwitcherItemTargetDTO>> targets;
    ConvertUtils::ConvertItemTargetDTOsToSwitcherItemTargetDTOs(dto.GetItemTargets(), targets);
    // Modes are told apart by address. Whatever is neither boss nor collection, a null mode
    // included, gets the classic configuration below.
    const GenericSwitcher::GameModeEnum* mode = GrellGameModeEnum::GetGameModeById(dto.GetGameMode());
    SP<const GenericSwitcher::ISwitcherGameModeConfiguration> configuration;
    if (mode == &GrellGameModeEnum::GRELL_BOSS)
        configuration = SP<const GenericSwitcher::ISwitcherGameModeConfiguration>(
            new GrellBossSwitcherGameModeConfigurationDTO(0, CVector<unsigned int>()));
    else if (mode == &GrellGameModeEnum::GRELL_COLLECTION)
        configuration = SP<const GenericSwitcher::ISwitcherGameModeConfiguration>(
            new GrellCollectionSwitcherGameModeConfigurationDTO(CVector<SP<GrellSwitcherCollectibleDescriptionDTO>>(),
                                                                CVector<unsigned int>()));
    else
        configuration = SP<const GenericSwitcher::ISwitcherGameModeConfiguration>(
            new GrellClassicSwitcherGameModeConfigurationDTO(CVector<unsigned int>()));
    CVector<unsigned int> scoreTargets;
    scoreTargets.PushBack(1);
    SP<GrellSwitcherLevelDTO> level(new GrellSwitcherLevelDTO(1, 1, dto.GetNumberOfTurns(), spawnable, scoreTargets,
                                                              targets, dto.GetBoardState(), mode, configuration,
                                                              CVector<CVector<GenericSwitcher::TileCoordinates>>()));
    // Carried over because PerformStealsCommand skips the steal phase when this id is 0.
    level->SetStealTypeId(dto.GetStealTypeId());
    return level;
}

bool BoardFailed(HeadlessLevelHost& host)
{
    const GenericSwitcher::IGameFailureResults* failures =
        host.LevelLocator().Resolve<GenericSwitcher::IGameFailureResults>();
    // Without the list of failures the outcome cannot be read, so it counts as failed.
    if (failures == nullptr)
        return true;
    for (const SP<GenericSwitcher::GameResultEnum>& failure : failures->GetGameFailureResults())
    {
        // Other failure reasons are passed over, as only the making of the board is asked about
        // here.
        if (failure == GenericSwitcher::GameResultEnum::FINISHED_FAILURE_REASON_BOARD_CREATION_FAILED)
            return true;
    }
    return false;
}
} // namespace

LevelStartCheck::LevelStartCheck() = default;

LevelStartCheck::~LevelStartCheck() = default;

bool LevelStartCheck::TrustFile(const char* path)
{
    unsigned int size = 0;
    unsigned char* data = path != nullptr ? CAppFileUtil::LoadFileData(path, size) : nullptr;
    Json::CJsonParser parser;
    const bool read = data != nullptr && Json::CJsonReader::Read(parser, data, static_cast<int>(size)) &&
                      parser.IsValid() && parser.GetRoot() != nullptr;
    // The buffer belongs to this function and is released whether or not the parse worked;
    // deleting null does nothing.
    delete[] data;
    // A null path, an unreadable file, bad JSON and a missing list all end in the same error
    // below.
    const Json::CJsonNode* list = read ? parser.GetRoot()->GetObjectValue("levels") : nullptr;
    if (list == nullptr || list->GetType() != Json::CJsonNode::JSON_ARRAY)
    {
        CLog::Error("Level start check: %s holds no level list; every level is started to be checked",
                    path != nullptr ? path : "");
        return false;
    }
    for (const Json::CJsonNode* element : *list->GetArray())
    {
        // Only the inner level node is encoded, since that is the form Check compares with.
        // Entries without one are skipped, and the file still counts as read.
        const Json::CJsonNode* level = element != nullptr ? element->GetObjectValue("level") : nullptr;
        if (level != nullptr)
            playable.insert(Json::CJsonEncoder::Encode(*level));
    }
    return true;
}

bool LevelStartCheck::Check(const Json::CJsonNode& node, std::string& why)
{
    const std::string text = Json::CJsonEncoder::Encode(node);
    // An empty text could not tell one level from another, so it is neither looked up nor stored.
    if (!text.empty() && playable.count(text) > 0)
    {
        why.clear();
        return true;
    }
    LevelDTO dto;
    dto.FromJsonObject(node);
    // The level's own data is tested first, which spares the starts when it already rules the
    // level out.
    if (!dto.IsPlayable(why))
        return false;
    if (!host)
    {
        // Making a host loads the entity descriptions, so it waits until a level really has to be
        // started and is then kept.
        host.reset(new HeadlessLevelHost());
        // Only the board's making is looked at.
        host->SetRecording(false);
    }
    const SP<GrellSwitcherLevelDTO> level = MakeLevel(dto);
    // Seeds run from 1 up to and including the constant, and the first failure ends the check. If
    // seeds 1 and 2 pass and 3 fails, the reason names seed 3 and starts has grown by 3.
    for (unsigned int seed = 1; seed <= NUMBER_OF_SEEDS; ++seed)
    {
        // No frame is run afterwards: the board is judged as startup leaves it.
        host->Start(level, seed);
        ++starts;
        bool met = true;
        if (BoardFailed(*host))
        {
            why = "its board cannot be made (first seed " + std::to_string(seed) + ")";
            met = false;
        }
        else
        {
            CVector<unsigned int> kinds;
            // One entry for each piece, so a kind appears as often as it lies on the board.
            for (const SP<GenericSwitcher::BoardObjectFacet>& piece :
                 host->Resolve<GenericSwitcher::IBoardModel>().GetBoardObjects())
                kinds.PushBack(piece->GetTypeId());
            met = dto.AreTargetsReachableOn(kinds, why);
            if (!met)
                why += " (first seed " + std::to_string(seed) + ")";
        }
        // Stopped before the return, so the host holds no level whether the seed passed or failed.
        host->Stop();
        if (!met)
            return false;
    }
    // A pass leaves the reason empty, just as the early return for a known level does.
    why.clear();
    if (!text.empty())
        playable.insert(text);
    return true;
}
