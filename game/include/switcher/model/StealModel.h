#pragma once
// Counts the valid swaps until the next steal creature may come. Not part of the saved game.

#include "genericswitcher/model/IModel.h"

class StealModel : private GenericSwitcher::IModel
{
public:
    StealModel();
    ~StealModel() override;

    void SetNumberOfTurnsLeftUntilNextSteal(unsigned int turns) { turnsLeft = turns; }
    // Never below 0.
    void DecrementNumberOfTurnsLeftUntilNextSteal();
    bool IsTimeForNextSteal() const { return turnsLeft == 0; }
    unsigned int GetNumberOfTurnsLeftUntilNextSteal() const { return turnsLeft; }

    const char* GetModelId() const override { return "StealModel"; }
    bool HasGameState() const override { return false; }
    void FromJsonObject(const Json::CJsonNode&) override {}
    void ToJsonObject(Json::CJsonNode&) const override {}

private:
    unsigned int turnsLeft;
};
