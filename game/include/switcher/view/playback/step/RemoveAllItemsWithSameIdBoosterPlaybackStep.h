#pragma once
// The hunter booster: a hunter runs along the lower half of the board and back along the upper
// half in 2.42 s, and every object of the chosen kind goes as it passes, the lower half at the
// end of its second stage and the upper half at the end of its fifth. An object that counts for
// an item target flies to its counter (later the further it stands from the left and from the
// middle row), any other pulses and shrinks away. COMPLETE when the hunter has left, DESTROY
// when every removal has ended.

#include "core/containers/CVector.h"
#include "core/math/CVector3f.h"
#include "core/strings/CStringId.h"
#include "switcher/view/playback/ItemTargetFlight.h"
#include "switcher/view/playback/step/BoardPlaybackStep.h"

#include <deque>
#include <memory>

class BoardView;
class IAssetManager;
class ManagedSceneObject;

namespace GenericSwitcher
{
class ITweenTransformationAnimation;
class ViewFacet;
} // namespace GenericSwitcher

// One object a remove-all effect takes away.
struct RemoveAllItemsWithSameIdBoosterPlaybackStepBoardObjectData
{
    unsigned int typeId = 0;
    unsigned int instanceId = 0;
    SP<GenericSwitcher::ViewFacet> viewFacet;
    // The bone animation its flying copy plays.
    CStringId animationName;
    unsigned int itemValue = 0;
    // The level's growth rate (percent) once it has landed.
    unsigned int growthRate = 0;
    bool countsForTarget = false;
};

class RemoveAllItemsWithSameIdBoosterPlaybackStep : public BoardPlaybackStep
{
public:
    typedef RemoveAllItemsWithSameIdBoosterPlaybackStepBoardObjectData BoardObjectData;

    static constexpr float SHRINK_SECONDS = 0.3f;
    static constexpr float SHRINK_PULSE = 1.2f;
    static constexpr float MIN_FLY_LENGTH = 0.4f;
    static constexpr float OFF_BOARD = 500.0f;

    struct AnimationStep
    {
        Math::CVector3f from;
        Math::CVector3f to;
        Math::CVector3f fromScale;
        Math::CVector3f toScale;
        int easeMode;
        float (*tweenFunction)(float);
        float duration;
        void (RemoveAllItemsWithSameIdBoosterPlaybackStep::*endAction)();
    };

    // The records lower half first; lowerCount of them are in the lower half.
    RemoveAllItemsWithSameIdBoosterPlaybackStep(GenericSwitcher::TimelineManager& timelines, BoardView& boardView,
                                                IAssetManager& assets, const CVector<BoardObjectData>& records,
                                                unsigned int lowerCount, const ItemTargetFlightStarter& flights);
    ~RemoveAllItemsWithSameIdBoosterPlaybackStep() override;
    void Start() override;

    // Seconds before a collected object at that board position leaves for its counter: 0.8 s
    // across the board from left to right, plus 0.8 s from the middle row to the top (0.32 s
    // to the bottom).
    static float GetRemovalDelayTime(const BoardView& boardView, const Math::CVector3f& position);
    // Takes one object away: a flight for an object that counts for a target, else a pulse and
    // shrink through add (which queues the tween on the object's timeline). done runs once at
    // its end; false when there was nothing to take away.
    typedef std::function<void(unsigned int, const SP<GenericSwitcher::ITweenTransformationAnimation>&)> TweenAdder;
    static bool RemoveObject(BoardView& boardView, const BoardObjectData& record,
                             const ItemTargetFlightStarter& flights, const TweenAdder& add,
                             const std::function<void()>& done);

    CSceneObject* GetHunter() const;
    int GetRemovalsRunning() const { return removalsRunning; }
    const CVector<BoardObjectData>& GetRecords() const { return records; }
    int GetLowerCount() const { return lowerCount; }

private:
    void CreateHunterMovieClip();
    bool ExecuteHunterAnimation();
    void OnHunterAnimationCompleted();
    void RemoveLowerItems();
    void RemoveUpperItems();
    void RemoveBoardItemWithIndex(int index);
    void CheckForDestroy();

    BoardView& board;
    IAssetManager& assets;
    CVector<BoardObjectData> records;
    int lowerCount;
    ItemTargetFlightStarter flights;
    SP<ManagedSceneObject> hunter;
    bool hunterGone;
    int removalsRunning;
    std::deque<AnimationStep> stages;
    bool destroyed;
    std::shared_ptr<int> alive;
};
