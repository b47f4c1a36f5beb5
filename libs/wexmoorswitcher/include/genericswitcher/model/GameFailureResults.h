#pragma once
// The level's failure reasons; nothing takes one back during a level.

#include "genericswitcher/model/IGameFailureResults.h"

namespace GenericSwitcher
{
class GameFailureResults : public IGameFailureResults
{
public:
    GameFailureResults();
    ~GameFailureResults() override;

    CVector<SP<GameResultEnum>> GetGameFailureResults() const override;
    void AppendGameFailureResult(const SP<GameResultEnum>& result) override;

private:
    CVector<SP<GameResultEnum>> results;
};
} // namespace GenericSwitcher
