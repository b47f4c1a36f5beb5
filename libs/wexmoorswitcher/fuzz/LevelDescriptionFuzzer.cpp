// Any bytes as a level description and as a list of saved game states: no crash, hang or leak;
// a level read whole is written and read back whole and the same.
#include "core/base/CLog.h"
#include "genericswitcher/model/GameStatesModel.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/ItemTarget.h"
#include "genericswitcher/model/ItemTargetProgressModel.h"
#include "genericswitcher/model/PlayerMovesModel.h"
#include "genericswitcher/model/RandomNumbersModel.h"
#include "genericswitcher/model/ScoreModel.h"
#include "genericswitcher/model/SwitcherLevel.h"
#include "genericswitcher/model/SwitcherLevelDTO.h"
#include "genericswitcher/model/SwitcherStartupParameters.h"
#include "genericswitcher/util/SwitcherLevelJson.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace GenericSwitcher;

namespace
{
void PlayLevel(const SP<SwitcherLevelDTO>& data, const Json::CJsonNode* states)
{
    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    SwitcherLevel level(locator, *data);
    SwitcherStartupParameters parameters(data);
    locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
    locator.RegisterUnmanagedSingleton<ISwitcherLevel, SwitcherLevel>(&level);
    locator.RegisterUnmanagedSingleton<SwitcherStartupParameters, SwitcherStartupParameters>(&parameters);
    locator.RegisterSingleton<RandomNumbersModel, RandomNumbersModel>();
    locator.RegisterSingleton<ScoreModel, ScoreModel>();
    locator.RegisterSingleton<IItemTargetProgressModel, ItemTargetProgressModel>();
    locator.RegisterSingleton<PlayerMovesModel, PlayerMovesModel>();
    locator.RegisterSingleton<GameStatesModel, GameStatesModel>();

    IItemTargetProgressModel* progress = locator.Resolve<IItemTargetProgressModel>();
    PlayerMovesModel* moves = locator.Resolve<PlayerMovesModel>();
    progress->Reset();
    moves->Reset();
    for (const SP<ItemTarget>& target : level.GetItemTargets())
        progress->IncreaseItemTargetProgress(static_cast<unsigned int>(target->GetTypeId()),
                                             static_cast<int>(target->GetAmount()));
    progress->HasAllItemTargetsBeenHit();
    moves->DecreaseNumberOfMovesLeft();

    if (states == nullptr)
        return;
    CVector<IModel*> models;
    models.PushBack(locator.Resolve<RandomNumbersModel>());
    models.PushBack(locator.Resolve<ScoreModel>());
    models.PushBack(progress);
    models.PushBack(moves);
    GameStatesModel* gameStates = locator.Resolve<GameStatesModel>();
    gameStates->RegisterModelClasses(models);
    gameStates->FromJsonObject(*states);
    gameStates->RecoverSeed();
    Json::CJsonNode saved(Json::CJsonNode::JSON_OBJECT);
    gameStates->ToJsonObject(saved);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (CLog::SetLevel(CLog::LEVEL_NONE), true);
    (void)quiet;
    if (size > (1u << 20))
        return 0;

    const SwitcherLevelJson reader;
    SP<SwitcherLevelDTO> level;
    const bool complete = reader.ReadText(reinterpret_cast<const char*>(data), static_cast<int>(size), 7, 1,
                                          CVector<unsigned int>(), "fuzz", level);
    if (!level)
        return 0;

    Json::CJsonParser parser;
    Json::CJsonReader::Read(parser, data, static_cast<int>(size));
    PlayLevel(level, parser.GetRoot());

    Json::CJsonNode written(Json::CJsonNode::JSON_OBJECT);
    SwitcherLevelJson::Write(*level, written);
    const std::string text = Json::CJsonEncoder::Encode(written);
    SP<SwitcherLevelDTO> again;
    const bool completeAgain =
        reader.ReadText(text.data(), static_cast<int>(text.size()), 7, 1, CVector<unsigned int>(), "fuzz", again);
    if (complete && (!completeAgain || again->GetNumberOfTurns() != level->GetNumberOfTurns() ||
                     again->GetItemTargets().GetSize() != level->GetItemTargets().GetSize() ||
                     again->GetSpawnableItems().GetSize() != level->GetSpawnableItems().GetSize() ||
                     again->GetBoardState().GetSize() != level->GetBoardState().GetSize() ||
                     again->GetGameMode() != level->GetGameMode()))
        std::abort();
    return 0;
}
