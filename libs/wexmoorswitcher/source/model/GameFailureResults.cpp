/*
 * Gathers failure results in the order they are appended, duplicates included, and hands them out
 * by value, so callers cannot alter the list held here.
 */
#include "genericswitcher/model/GameFailureResults.h"

#include "genericswitcher/model/GameResultEnum.h"

namespace GenericSwitcher
{
GameFailureResults::GameFailureResults() {}

GameFailureResults::~GameFailureResults() {}

CVector<SP<GameResultEnum>> GameFailureResults::GetGameFailureResults() const { return results; }

void GameFailureResults::AppendGameFailureResult(const SP<GameResultEnum>& result) { results.PushBack(result); }
} // namespace GenericSwitcher
