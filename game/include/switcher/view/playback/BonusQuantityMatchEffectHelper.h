#pragma once
// What the bonus-match effect steps share: their effect scenes placed in front of the pieces,
// and raising a target's badge with its sound.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/math/CVector3f.h"

#include <functional>

class BoardView;
class IAssetManager;
class ManagedSceneObject;

namespace GenericSwitcher
{
class TimelineBasedPlaybackStep;
}

namespace BonusQuantityMatchEffectHelper
{
constexpr float EFFECT_Z = 25.0f;

// A copy of the scene on the board objects layer at (x, y, 25), scaled to the board when
// asked. A missing scene is logged and gives an empty handle.
SP<ManagedSceneObject> PlaceScene(IAssetManager& assets, BoardView& board, const char* name, float x, float y,
                                  bool scaled);
// Takes a placed scene off the board (nothing for an empty handle) and lets it go.
void Remove(SP<ManagedSceneObject>& scene);
// Where the object stands, at the effects' depth; false when it has no view.
bool PositionOf(const BoardView& board, unsigned int id, Math::CVector3f& at);
// Shows the new bonus on the object's badge; false (and no sound) when it has no view.
bool RaiseTarget(const BoardView& board, unsigned int id, unsigned int quantity, bool badgeFlag);
// Logs once, naming the step, when none of the matched pieces is on the board: the effect then
// shows nothing of the match and goes on with its targets.
void LogIfNoneOnBoard(const BoardView& board, const char* step, const CVector<unsigned int>& matchedIds);
// Runs an action after some seconds, for as long as the step lives.
typedef std::function<void(float, const std::function<void()>&)> Scheduler;
constexpr float TARGET_POLL_SECONDS = 0.02f;
// A target still busy after this long is flown to anyway (logged): a leaf never waits for ever.
constexpr float TARGET_WAIT_LIMIT_SECONDS = 5.0f;
// Flies the leaf from start to where the target then stands, once the target's own queued
// tweens are over (looked at every 0.02 s). The leaf gets a timeline of its own: the
// target's would move the target instead of the leaf. A target gone by then takes the leaf to
// where it started.
void FlyLeafAfterTarget(GenericSwitcher::TimelineBasedPlaybackStep& step, const BoardView& board, unsigned int targetId,
                        const SP<ManagedSceneObject>& leaf, const Math::CVector3f& start,
                        const std::function<void()>& arrived, const Scheduler& schedule, float waited = 0.0f);
} // namespace BonusQuantityMatchEffectHelper
