#pragma once
// Classifies matches by pattern, most valuable pattern first, and scores them.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/model/IModel.h"
#include "robotlegs/Actor.h"

namespace GenericSwitcher
{
class Match;
class MatchPatternEnum;

class MatchPatternsModel : public Robotlegs::Actor, public IModel
{
public:
    explicit MatchPatternsModel(Robotlegs::ServiceLocator& locator);
    ~MatchPatternsModel() override;

    // The first pattern the match fits; never null, as the last pattern fits every match.
    MatchPatternEnum* GetMatchingPattern(const Match& match) const;
    unsigned int GetScoreForMatch(const Match& match) const;
    const CVector<SP<MatchPatternEnum>>& GetPatterns() const { return patterns; }

    bool HasGameState() const override { return false; }
    void FromJsonObject(const Json::CJsonNode&) override {}
    void ToJsonObject(Json::CJsonNode&) const override {}
    const char* GetModelId() const override { return "MatchPatternsModel"; }

private:
    CVector<SP<MatchPatternEnum>> patterns;
};
} // namespace GenericSwitcher
