/*
 * Counts bonus quantities up on screen in timed passes, from the amounts before to the amounts
 * after. The constructor keeps matched entries only, and Start works out all the amounts in
 * advance and schedules one callback per object and pass. Each callback goes through
 * OnUpdateBonusQuantity, which updates the view if it still exists; the last one schedules
 * completion. The counter updatesDone is shared by the callbacks and tells which one is last.
 */
#include "switcher/view/playback/step/UpdateBonusQuantityDueToChameleonBoosterEffectEventPlaybackStep.h"

#include "app/GorvaneSounds.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/IBoardView.h"
#include "wexmoorcommon/sound/SoundService.h"

#include <algorithm>

using GenericSwitcher::PlaybackStepEvent;

UpdateBonusQuantityDueToChameleonBoosterEffectEventPlaybackStep::
    UpdateBonusQuantityDueToChameleonBoosterEffectEventPlaybackStep(GenericSwitcher::TimelineManager& timelines,
                                                                    IBoardView& boardView,
                                                                    const CVector<unsigned int>& ids,
                                                                    const CVector<unsigned int>& itemValues,
                                                                    const CVector<unsigned int>& before,
                                                                    const CVector<unsigned int>& after)
    : BoardPlaybackStep(timelines, boardView, true), itemValues(itemValues), updatesDone(0)
{
    // Whole entries only: a crop without both quantities is not counted.
    const int count = std::min(ids.GetSize(), std::min(before.GetSize(), after.GetSize()));
    // With 3 ids, 3 amounts before and 2 after, two entries are kept. The three lists therefore
    // have equal length, which the indexing in Start relies on.
    for (int i = 0; i < count; ++i)
    {
        this->ids.PushBack(ids[i]);
        shown.PushBack(before[i]);
        finals.PushBack(after[i]);
    }
}

void UpdateBonusQuantityDueToChameleonBoosterEffectEventPlaybackStep::Start()
{
    updatesDone = 0;
    const int n = ids.GetSize();
    // Without objects no callback would run to end the step, so completion is scheduled directly,
    // after one pass length.
    if (n == 0)
    {
        CreateDelayedExecution(PASS_SECONDS, [this]() { DispatchStepEvent(PlaybackStepEvent::COMPLETE_AND_DESTROY); });
        return;
    }
    for (int pass = 0; pass < PASSES; ++pass)
    {
        for (int i = 0; i < n; ++i)
        {
            // The amount rises by one per pass and stops at its final value: from 2 to 4, the
            // passes give 3, then 4, then 4 again for as long as passes remain.
            shown[i] = std::min(shown[i] + 1, finals[i]);
            const unsigned int id = ids[i];
            // The callback gets its own copy, because shown[i] already holds the last pass's
            // amount by the time delayed callbacks run.
            const unsigned int quantity = shown[i];
            // Pass 0 has no delay, and all objects of one pass share the same delay.
            CreateDelayedExecution(PASS_SECONDS * static_cast<float>(pass),
                                   [this, id, quantity, n]()
                                   {
                                       // The total is passes times objects, so 2 objects need
                                       // twice PASSES callbacks before the step may end.
                                       ++updatesDone;
                                       OnUpdateBonusQuantity(id, quantity, updatesDone, PASSES * n);
                                   });
        }
    }
    if (WexmoorCommon::SoundService::mInstance != nullptr)
        WexmoorCommon::SoundService::mInstance->PlaySoundIfNoOtherOfThisTypeIsPlaying(GorvaneSounds::Plus_One);
}

void UpdateBonusQuantityDueToChameleonBoosterEffectEventPlaybackStep::OnUpdateBonusQuantity(unsigned int id,
                                                                                            unsigned int quantity,
                                                                                            int done, int total)
{
    const SP<BoardObjectView> view = GetBoardView().GetBoardObjectViewById(id);
    // A view that is gone is passed over, but its callback still counts; otherwise the total would
    // not be reached.
    if (!view.IsNull())
        view->UpdateBonusQuantity(quantity, false, false);
    // One more pass length goes by, so the last amounts stay visible before the step completes.
    if (done == total)
        CreateDelayedExecution(PASS_SECONDS, [this]() { DispatchStepEvent(PlaybackStepEvent::COMPLETE_AND_DESTROY); });
}
