#pragma once
// Blocking: a T or L match that raises the crops of its row and column. The matched pieces
// flash and pulse; at 0.45 s fronts of leaves run from the crossing tile to the board's edges
// (none towards an edge the tile lies on), and each target's badge rises once, when a front
// first reaches it. Ends when the flash, the pulses and every front are over.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/math/CVector2f.h"
#include "switcher/view/playback/step/BoardPlaybackStep.h"

class BoardView;
class CSceneObject;
class IAssetManager;
class ManagedSceneObject;
class TileEffectFlashHelper;

namespace Flash
{
class TimerManager;
}

class AddBonusQuantityToHorizontalAndVerticalMatchPlaybackStep : public BoardPlaybackStep
{
public:
    enum ESplatDirection
    {
        SPLAT_LEFT = 0,
        SPLAT_RIGHT = 1,
        SPLAT_UP = 2,
        SPLAT_DOWN = 3,
    };
    static constexpr float FLASH_SECONDS = 0.3f;
    static constexpr float PULSE_FACTOR = 1.45f;
    static constexpr float PULSE_SECONDS = 0.5f;
    static constexpr float SPLATS_DELAY_SECONDS = 0.45f;
    static constexpr float SPLAT_SECONDS_PER_PIXEL = 0.0009f;
    // The fronts start this far from the crossing tile's centre.
    static constexpr float SPLAT_START_OFFSET = 6.0f;

    AddBonusQuantityToHorizontalAndVerticalMatchPlaybackStep(GenericSwitcher::TimelineManager& timelines,
                                                             Flash::TimerManager& timers, IAssetManager& assets,
                                                             BoardView& boardView,
                                                             const CVector<unsigned int>& matchedIds,
                                                             unsigned int column, unsigned int row, unsigned int typeId,
                                                             const CVector<unsigned int>& targetIds,
                                                             const CVector<unsigned int>& quantities, bool badgeFlag);
    ~AddBonusQuantityToHorizontalAndVerticalMatchPlaybackStep() override;
    void Start() override;

    // The directions whose fronts were started, in starting order.
    const CVector<int>& GetStartedSplats() const { return startedSplats; }

private:
    void CheckForComplete();
    void CreateSplatMovieClips();
    void CreateSplatMovieClip(ESplatDirection direction, const Math::CVector2f& from, const Math::CVector2f& to);
    void OnSplatUpdate(const CSceneObject& splat, const Math::CVector2f& to);

    SP<TileEffectFlashHelper> flash;
    SP<ManagedSceneObject> effect;
    Flash::TimerManager& timers;
    IAssetManager& assets;
    CVector<unsigned int> matchedIds;
    unsigned int column;
    unsigned int row;
    CVector<unsigned int> targetIds;
    CVector<unsigned int> quantities;
    BoardView& board;
    bool badgeFlag;
    Math::CVector2f centre;
    CVector<unsigned int> raisedIds;
    int pulsesPending;
    bool tileFlashDone;
    int splatsInFlight;
    bool splatsCreated;
    bool finished;
    // The fronts: empty objects whose positions decide which targets are reached; the
    // effect scene's children show them.
    SP<ManagedSceneObject> splats[4];
    CVector<int> startedSplats;
};
