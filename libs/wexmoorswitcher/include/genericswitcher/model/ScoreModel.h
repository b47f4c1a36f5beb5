#pragma once
// The level's score and the multiplier that the matches of one move raise.

#include "genericswitcher/model/IModel.h"
#include "robotlegs/Actor.h"

namespace GenericSwitcher
{
class IScoreBalancing;

class ScoreModel : public Robotlegs::Actor, public IModel
{
public:
    // The multiplier starts at the game's initial value (1 when the game registered no
    // balancing).
    explicit ScoreModel(Robotlegs::ServiceLocator& locator);
    ~ScoreModel() override;

    // Back to 0 without an announcement; the multiplier stays.
    void Reset();
    unsigned int GetScore() const { return score; }
    // Announces the new score when it differs.
    void SetScore(unsigned int value);
    void AddScore(unsigned int amount);
    float GetCurrentScoreMultiplier() const { return currentScoreMultiplier; }
    // Announces nothing.
    void SetCurrentScoreMultiplier(float value) { currentScoreMultiplier = value; }

    bool HasGameState() const override { return true; }
    // "scoreMultiplier" and "score"; missing or of the wrong kind they read as 0.
    void FromJsonObject(const Json::CJsonNode& node) override;
    void ToJsonObject(Json::CJsonNode& node) const override;
    const char* GetModelId() const override { return "ScoreModel"; }

private:
    IScoreBalancing* scoreBalancing;
    float currentScoreMultiplier;
    unsigned int score;
};
} // namespace GenericSwitcher
