// Any bytes as a level description and as a list of saved game states: no crash, hang or leak;
// a level read whole is written and read back whole and the same, and the level's state saved
// after any of that reads back equal.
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
// A level's models with a game state, as a game keeps them between saves.
class LevelWorld
{
public:
    // Members are initialised in declaration order, so the locator already exists when the level
    // is built from it. The level and the parameters are made from the same data.
    explicit LevelWorld(const SP<SwitcherLevelDTO>& data) : level(locator, *data), parameters(data)
    {
        // These three objects are members of this class and are registered as unmanaged. The
        // models below are registered by type alone, and the locator supplies them.
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<ISwitcherLevel, SwitcherLevel>(&level);
        locator.RegisterUnmanagedSingleton<SwitcherStartupParameters, SwitcherStartupParameters>(&parameters);
        locator.RegisterSingleton<RandomNumbersModel, RandomNumbersModel>();
        locator.RegisterSingleton<ScoreModel, ScoreModel>();
        locator.RegisterSingleton<IItemTargetProgressModel, ItemTargetProgressModel>();
        locator.RegisterSingleton<PlayerMovesModel, PlayerMovesModel>();
        locator.RegisterSingleton<GameStatesModel, GameStatesModel>();
        // Resolving starts only after every registration above, so a model that looks up another
        // one while being made can find it.
        models.PushBack(locator.Resolve<RandomNumbersModel>());
        models.PushBack(locator.Resolve<ScoreModel>());
        models.PushBack(Progress());
        models.PushBack(Moves());
        // The container gets the same list, in the same order, that Save walks.
        States()->RegisterModelClasses(models);
        Progress()->Reset();
        Moves()->Reset();
    }

    const SwitcherLevel& Level() const { return level; }
    IItemTargetProgressModel* Progress() { return locator.Resolve<IItemTargetProgressModel>(); }
    PlayerMovesModel* Moves() { return locator.Resolve<PlayerMovesModel>(); }
    GameStatesModel* States() { return locator.Resolve<GameStatesModel>(); }

    // Puts the newest of the saved states back, the seed with it.
    void Restore(const Json::CJsonNode& saved)
    {
        States()->FromJsonObject(saved);
        States()->RecoverSeed();
    }

    // The level's state now, one member per model, as a saved state holds it.
    void Save(Json::CJsonNode& state) const
    {
        for (IModel* model : models)
        {
            // A model without a game state leaves no member at all, rather than an empty one.
            if (model->HasGameState())
                model->ToJsonObject(*state.AddObjectValue(model->GetModelId(), Json::CJsonNode::JSON_OBJECT));
        }
    }

    // Encoding the state as text lets two worlds be compared with one string comparison that
    // covers every saved model.
    std::string SaveText() const
    {
        Json::CJsonNode state(Json::CJsonNode::JSON_OBJECT);
        Save(state);
        return Json::CJsonEncoder::Encode(state);
    }

private:
    // Destruction runs from the bottom up: the list of borrowed model pointers goes first, and the
    // locator goes before the dispatcher registered with it.
    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    SwitcherLevel level;
    SwitcherStartupParameters parameters;
    CVector<IModel*> models;
};

// Moves a level away from its starting state, lays the input's saved states over it if there are
// any, then checks that the result survives a save and a restore.
void PlayLevel(const SP<SwitcherLevelDTO>& data, const Json::CJsonNode* states)
{
    LevelWorld world(data);
    // Each target is advanced by its full amount, so a target of 12 gets 12 in one step.
    for (const SP<ItemTarget>& target : world.Level().GetItemTargets())
        world.Progress()->IncreaseItemTargetProgress(static_cast<unsigned int>(target->GetTypeId()),
                                                     static_cast<int>(target->GetAmount()));
    // The answer is not used; the call is made only to run the check on whatever targets the input
    // gave.
    world.Progress()->HasAllItemTargetsBeenHit();
    world.Moves()->DecreaseNumberOfMovesLeft();
    if (states != nullptr)
    {
        world.Restore(*states);
        // The written history is dropped; this only exercises writing back states that came from
        // the input.
        Json::CJsonNode history(Json::CJsonNode::JSON_OBJECT);
        world.States()->ToJsonObject(history);
    }

    // The state saved now reads back the same into a fresh start of the level.
    Json::CJsonNode saved(Json::CJsonNode::JSON_OBJECT);
    // Builds a history with a single entry by hand: the level's id, and a gameStates array whose
    // one object holds a member per model.
    saved.AddObjectValue("levelId", static_cast<long long>(data->GetId()));
    world.Save(
        *saved.AddObjectValue("gameStates", Json::CJsonNode::JSON_ARRAY)->AddArrayValue(Json::CJsonNode::JSON_OBJECT));
    // The second world has made no progress and no move, so whatever differs from a new level's
    // state must have come through the saved JSON.
    LevelWorld fresh(data);
    fresh.Restore(saved);
    if (fresh.SaveText() != world.SaveText())
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A static initialiser runs once per process, so logging is switched off on the first input
    // only.
    static const bool quiet = (CLog::SetLevel(CLog::LEVEL_NONE), true);
    (void)quiet;
    // Inputs above 1048576 bytes are skipped, which also keeps the casts of size to int in range.
    if (size > (1u << 20))
        return 0;

    const SwitcherLevelJson reader;
    SP<SwitcherLevelDTO> level;
    // An incomplete read may still yield a level. That level is played and written too; only a
    // null level ends the input here.
    const bool complete = reader.ReadText(reinterpret_cast<const char*>(data), static_cast<int>(size), 7, 1,
                                          CVector<unsigned int>(), "fuzz", level);
    if (!level)
        return 0;

    Json::CJsonParser parser;
    // The same bytes are parsed again as plain JSON, so one input can hold both the level and its
    // saved states. PlayLevel accepts a null root and then skips the restore.
    Json::CJsonReader::Read(parser, data, static_cast<int>(size));
    PlayLevel(level, parser.GetRoot());

    Json::CJsonNode written(Json::CJsonNode::JSON_OBJECT);
    SwitcherLevelJson::Write(*level, written);
    const std::string text = Json::CJsonEncoder::Encode(written);
    SP<SwitcherLevelDTO> again;
    // Every argument but the text matches the first read, so a difference can only come from
    // writing and reading back.
    const bool completeAgain =
        reader.ReadText(text.data(), static_cast<int>(text.size()), 7, 1, CVector<unsigned int>(), "fuzz", again);
    // Only a level first read whole has to match. The test of completeAgain comes before any use
    // of again, and short-circuiting keeps a failed second read from being dereferenced. Turns and
    // game mode are compared by value, the three lists by size.
    if (complete && (!completeAgain || again->GetNumberOfTurns() != level->GetNumberOfTurns() ||
                     again->GetItemTargets().GetSize() != level->GetItemTargets().GetSize() ||
                     again->GetSpawnableItems().GetSize() != level->GetSpawnableItems().GetSize() ||
                     again->GetBoardState().GetSize() != level->GetBoardState().GetSize() ||
                     again->GetGameMode() != level->GetGameMode()))
        std::abort();
    return 0;
}
