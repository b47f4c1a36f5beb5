#pragma once
// How often the player has failed the level, and how many tries the current life has had;
// the level screen and the extra-moves offer read them.

#include "genericswitcher/model/IModel.h"

class SwitcherAttemptsModel : public GenericSwitcher::IModel
{
public:
    SwitcherAttemptsModel();

    unsigned int GetNumberOfFailedAttempts() const { return numberOfFailedAttempts; }
    void SetNumberOfFailedAttempts(unsigned int value) { numberOfFailedAttempts = value; }
    unsigned int GetAttemptsOnSameLife() const { return attemptsOnSameLife; }
    void SetAttemptsOnSameLife(unsigned int value) { attemptsOnSameLife = value; }
    void IncreaseAttemptsOnSameLife() { ++attemptsOnSameLife; }

    bool HasGameState() const override { return false; }
    void FromJsonObject(const Json::CJsonNode&) override {}
    void ToJsonObject(Json::CJsonNode&) const override {}
    const char* GetModelId() const override { return "SwitcherAttemptsModel"; }

private:
    unsigned int numberOfFailedAttempts;
    unsigned int attemptsOnSameLife;
};
