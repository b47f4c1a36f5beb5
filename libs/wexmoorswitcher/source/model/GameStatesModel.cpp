/*
 * Restores the registered models from saved JSON states and writes the kept states out again.
 * RegisterModelClasses must come before a recovery, since only the models in that list are
 * restored. FromJsonObject appends the saved states, takes the newest off the list and recovers
 * from it; that state stays in lastState, from which RecoverSeed can later restore the random
 * numbers. Events report a recovery and each change in whether an earlier state can be recovered.
 */
#include "genericswitcher/model/GameStatesModel.h"

#include "core/base/CLog.h"
#include "genericswitcher/event/GameStatesModelEvent.h"
#include "genericswitcher/model/RandomNumbersModel.h"
#include "genericswitcher/model/SwitcherLevelDTO.h"
#include "genericswitcher/model/SwitcherStartupParameters.h"
#include "genericswitcher/util/JsonValueUtil.h"
#include "json/CJsonNode.h"
#include "robotlegs/ServiceLocator.h"

#include <cstring>

namespace GenericSwitcher
{
GameStatesModel::GameStatesModel(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , randomNumbers(locator.Resolve<RandomNumbersModel>())
    , startupParameters(locator.Resolve<SwitcherStartupParameters>())
    , restored(false)
    , recoverAvailable(false)
{
}

GameStatesModel::~GameStatesModel() {}

void GameStatesModel::RegisterModelClasses(const CVector<IModel*>& list) { models = list; }

// Hands each model the part of the state stored under its model id. The random numbers model is
// left out, so its seed changes only when RecoverSeed is called.
void GameStatesModel::RecoverGameStateApartFromSeed(const SP<Json::CJsonNode>& state)
{
    lastState = state;
    restored = true;
    // The fallback id keeps the seed out of this recovery even when no random numbers model was
    // resolved.
    const char* randomNumbersId = randomNumbers != nullptr ? randomNumbers->GetModelId() : "RandomNumbersModel";
    for (IModel* model : models)
    {
        if (model == nullptr || !model->HasGameState() || std::strcmp(model->GetModelId(), randomNumbersId) == 0)
            continue;
        // A null state is allowed: each model then counts as missing, gets a warning and keeps
        // what it has.
        const Json::CJsonNode* member = state ? state->GetObjectValue(model->GetModelId()) : nullptr;
        if (member == nullptr)
        {
            CLog::Warning("GameStatesModel: saved state has no \"%s\"; that model keeps its state",
                          model->GetModelId());
            continue;
        }
        model->FromJsonObject(*member);
    }
    Dispatch(GameStatesModelEvent(GameStatesModelEvent::STATE_RECOVERED));
}

// Works only after a recovery has set lastState; before that it warns and changes nothing.
void GameStatesModel::RecoverSeed()
{
    if (randomNumbers == nullptr)
    {
        CLog::Error("GameStatesModel: no random numbers model to put the seed back into");
        return;
    }
    const Json::CJsonNode* member = lastState ? lastState->GetObjectValue(randomNumbers->GetModelId()) : nullptr;
    if (member == nullptr)
    {
        CLog::Warning("GameStatesModel: no saved seed to put back");
        return;
    }
    randomNumbers->FromJsonObject(*member);
}

void GameStatesModel::NotifyRecoverAvailability()
{
    // One state alone does not count as recoverable. Loading three states leaves two once the
    // newest is taken off, so recovery is available; loading two leaves one, and it is not.
    const bool available = states.GetSize() > 1;
    // Listeners hear only of changes, so this can be called after every change to states.
    if (available == recoverAvailable)
        return;
    recoverAvailable = available;
    Dispatch(GameStatesModelEvent(available ? GameStatesModelEvent::RECOVER_AVAILABLE
                                            : GameStatesModelEvent::RECOVER_UNAVAILABLE));
}

void GameStatesModel::FromJsonObject(const Json::CJsonNode& node)
{
    // States without a level id are accepted, as are all states while no level is known. An id
    // that is not an integer or names another level rejects the whole load before anything is
    // changed.
    const Json::CJsonNode* levelId = node.GetObjectValue("levelId");
    if (levelId != nullptr && startupParameters != nullptr && startupParameters->GetLevel())
    {
        const unsigned int current = startupParameters->GetLevel()->GetId();
        if (levelId->GetType() != Json::CJsonNode::JSON_INTEGER ||
            levelId->GetInteger() != static_cast<long long>(current))
        {
            CLog::Error("GameStatesModel: saved states are not those of level %u; nothing put back", current);
            return;
        }
    }
    const Json::CJsonNode* list = node.GetObjectValue("gameStates");
    if (list == nullptr || list->GetType() != Json::CJsonNode::JSON_ARRAY || list->GetArray()->GetSize() == 0)
    {
        CLog::Warning("GameStatesModel: no \"gameStates\" to put back");
        return;
    }
    for (const Json::CJsonNode* element : *list->GetArray())
    {
        // Copied because states keeps its elements beyond this call, while the tree belongs to the
        // caller.
        SP<Json::CJsonNode> state = JsonValueUtil::CopyTree(*element);
        if (!state || state->GetType() != Json::CJsonNode::JSON_OBJECT)
        {
            CLog::Warning("GameStatesModel: a saved state that is not an object was skipped");
            continue;
        }
        states.PushBack(state);
    }
    // Reached with an empty list when every element was skipped; there is then no newest state to
    // take.
    if (states.GetSize() == 0)
        return;
    const SP<Json::CJsonNode> newest = states[states.GetSize() - 1];
    // A fresh slot: the removed element would otherwise stay referenced past the end.
    states[states.GetSize() - 1] = SP<Json::CJsonNode>();
    states.RemoveElement(states.GetSize() - 1);
    // The newest state is already off the list here, so listeners to the recovery event see the
    // shortened list.
    RecoverGameStateApartFromSeed(newest);
    NotifyRecoverAvailability();
}

void GameStatesModel::ToJsonObject(Json::CJsonNode& node) const
{
    unsigned int levelId = 0;
    if (startupParameters != nullptr && startupParameters->GetLevel())
        levelId = startupParameters->GetLevel()->GetId();
    else
        CLog::Error("GameStatesModel: no start-up parameters; the states are written for level 0");
    node.AddObjectValue("levelId", static_cast<long long>(levelId));
    Json::CJsonNode* list = node.AddObjectValue("gameStates", Json::CJsonNode::JSON_ARRAY);
    // Each state is copied into a new object node, so the written tree shares no nodes with
    // states.
    for (const SP<Json::CJsonNode>& state : states)
        JsonValueUtil::AppendCopiesOfChildren(*state, *list->AddArrayValue(Json::CJsonNode::JSON_OBJECT));
}
} // namespace GenericSwitcher
