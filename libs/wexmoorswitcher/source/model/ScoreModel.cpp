/*
 * Holds the score and its multiplier, announces score changes as events and stores both values as
 * JSON. AddScore and FromJsonObject go through SetScore, the one place that dispatches.
 */
#include "genericswitcher/model/ScoreModel.h"

#include "core/base/CLog.h"
#include "genericswitcher/event/ScoreUpdatedEvent.h"
#include "genericswitcher/model/IScoreBalancing.h"
#include "genericswitcher/util/JsonValueUtil.h"
#include "json/CJsonNode.h"
#include "robotlegs/ServiceLocator.h"

namespace GenericSwitcher
{
ScoreModel::ScoreModel(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , scoreBalancing(locator.Resolve<IScoreBalancing>())
    , currentScoreMultiplier(1.0f)
    , score(0)
{
    if (scoreBalancing != nullptr)
        currentScoreMultiplier = scoreBalancing->GetInitialScoreMultiplierScoreMultiplier();
    else
        CLog::Error("ScoreModel: no score balancing registered; the multiplier starts at 1");
}

ScoreModel::~ScoreModel() {}

// Dispatches nothing: listeners are not told that the score went back to 0.
void ScoreModel::Reset() { score = 0; }

void ScoreModel::SetScore(unsigned int value)
{
    // An unchanged score sends no event, so AddScore(0) or loading the current score is silent.
    if (value == score)
        return;
    score = value;
    Dispatch(ScoreUpdatedEvent(ScoreUpdatedEvent::UPDATED, static_cast<int>(score)));
}

void ScoreModel::AddScore(unsigned int amount) { SetScore(score + amount); }

void ScoreModel::FromJsonObject(const Json::CJsonNode& node)
{
    // Set before SetScore, so the loaded multiplier is in place when the score event goes out.
    currentScoreMultiplier = static_cast<float>(JsonValueUtil::GetNumberOrZero(node, "scoreMultiplier"));
    SetScore(static_cast<unsigned int>(JsonValueUtil::GetIntegerOrZero(node, "score")));
}

void ScoreModel::ToJsonObject(Json::CJsonNode& node) const
{
    node.AddObjectValue("scoreMultiplier", static_cast<double>(currentScoreMultiplier));
    node.AddObjectValue("score", static_cast<long long>(score));
}
} // namespace GenericSwitcher
