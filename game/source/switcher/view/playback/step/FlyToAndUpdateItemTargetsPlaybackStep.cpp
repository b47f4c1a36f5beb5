/*
 * Sends a copy of each collected item flying to its item target, one helper per item, with starts
 * staggered by index. Start() creates and starts the helpers and then dispatches COMPLETE, so the
 * board need not wait for the flights. Each helper's callback lowers the flying count, and
 * CheckForDestruction() dispatches DESTROY when none is left.
 */
#include "switcher/view/playback/step/FlyToAndUpdateItemTargetsPlaybackStep.h"

#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/model/facet/ViewFacet.h"
#include "switcher/view/playback/FlyToAndUpdateItemTargetHelper.h"

FlyToAndUpdateItemTargetsPlaybackStep::FlyToAndUpdateItemTargetsPlaybackStep(
    SwitcherView& view, GenericSwitcher::TimelineManager& timelines, IAssetManager& assets,
    const CVector<unsigned int>& itemTypeIds, const CVector<SP<GenericSwitcher::ViewFacet>>& views,
    const CVector<CString>& animations, const CVector<unsigned int>& amounts, const CVector<unsigned int>& growthRates,
    const CVector<Math::CVector2f>& starts)
    : SwitcherPlaybackStep(view, false)
    , timelines(timelines)
    , assets(assets)
    , itemTypeIds(itemTypeIds)
    , views(views)
    , animations(animations)
    , amounts(amounts)
    , growthRates(growthRates)
    , starts(starts)
    , flying(0)
    , completed(false)
    , destroyed(false)
{
}

// The helpers are let go here, while the other members their callbacks use still exist.
FlyToAndUpdateItemTargetsPlaybackStep::~FlyToAndUpdateItemTargetsPlaybackStep()
{
    helpers = CVector<SP<FlyToAndUpdateItemTargetHelper>>();
}

void FlyToAndUpdateItemTargetsPlaybackStep::Start()
{
    const int count = itemTypeIds.GetSize();
    // Set to the full number before any helper starts. Counting up in the loop could reach zero
    // too early if the first helper finished during its own Start().
    flying = count;
    for (int i = 0; i < count; ++i)
    {
        // Both times grow with the index: item 0 has no delay and the minimum duration, item 2
        // waits two staggers and has two staggers added to its duration.
        const float delay = static_cast<float>(i) * STAGGER_SECONDS;
        const float duration = FlyToAndUpdateItemTargetHelper::MIN_FLY_LENGTH + static_cast<float>(i) * STAGGER_SECONDS;
        // A missing, null or empty name becomes a null id, so the helper is not given the id of an
        // empty string.
        const CStringId animation =
            i < animations.GetSize() && animations[i].Get() != nullptr && animations[i].Get()[0] != '\0'
                ? CStringId(animations[i].Get())
                : CStringId();
        // itemTypeIds sets the number of flights and the other lists may be shorter. A missing
        // entry falls back to a null facet, start (0, 0), amount 1 or growth rate 0.
        SP<FlyToAndUpdateItemTargetHelper> helper(new FlyToAndUpdateItemTargetHelper(
            timelines, assets, GetSwitcherView(), i < views.GetSize() ? views[i] : SP<GenericSwitcher::ViewFacet>(),
            animation, i < starts.GetSize() ? starts[i] : Math::CVector2f(0.0f, 0.0f), itemTypeIds[i],
            i < amounts.GetSize() ? amounts[i] : 1u, i < growthRates.GetSize() ? growthRates[i] : 0u, delay, duration,
            [this](FlyToAndUpdateItemTargetHelper*)
            {
                --flying;
                CheckForDestruction();
            }));
        helpers.PushBack(helper);
        helper->Start();
    }
    // The board's animations behind this step go on while the copies fly.
    completed = true;
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE);
    if (count > 0)
        CheckForDestruction();
}

// Before COMPLETE this does nothing, so flights that end during Start() cannot put DESTROY ahead
// of it. The destroyed flag covers the case where both the last callback and Start() get here.
void FlyToAndUpdateItemTargetsPlaybackStep::CheckForDestruction()
{
    if (!completed || destroyed || flying >= 1)
        return;
    destroyed = true;
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::DESTROY);
}
