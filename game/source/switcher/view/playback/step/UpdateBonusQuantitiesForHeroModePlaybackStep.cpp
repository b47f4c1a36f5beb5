/*
 * Sends one flying helper per board object to deliver its new bonus quantity, and completes when
 * the last helper has reported back. Start either completes at once, for an empty or unusable
 * request, or hands over to FlyTootlets, which creates, records and starts the helpers. Each
 * helper's complete event leads to OnHelperComplete, which detaches the listener and counts. The
 * birds list keeps the helpers and their listener handles, and a handle of 0 means already
 * detached.
 */
#include "switcher/view/playback/step/UpdateBonusQuantitiesForHeroModePlaybackStep.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/base/CLog.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BoardView.h"
#include "switcher/view/playback/FlyingTootletHelper.h"

UpdateBonusQuantitiesForHeroModePlaybackStep::UpdateBonusQuantitiesForHeroModePlaybackStep(
    Robotlegs::ServiceLocator& locator, GenericSwitcher::TimelineManager& timelines, SwitcherView& view,
    BoardView& board, const CVector<unsigned int>& objectIds, const CVector<unsigned int>& bonusQuantities)
    : SwitcherPlaybackStep(view, true)
    , coreSystems(locator.Resolve<ICoreSystems>())
    , board(board)
    , objectIds(objectIds)
    , bonusQuantities(bonusQuantities)
    , completedBirds(0)
    , assets(locator.Resolve<IAssetManager>())
    , timelines(timelines)
{
}

UpdateBonusQuantitiesForHeroModePlaybackStep::~UpdateBonusQuantitiesForHeroModePlaybackStep()
{
    // The listeners capture this, so those still attached must go before the step does; helpers
    // that have finished carry 0 and are skipped.
    for (EventDetail& detail : birds)
    {
        if (detail.listener != 0)
            detail.bird->RemoveEventListener(FlyingTootletHelper::CompleteEvent::COMPLETE, detail.listener);
    }
}

void UpdateBonusQuantitiesForHeroModePlaybackStep::Start()
{
    // With no helper to report back, the count would never be reached, so an empty list completes
    // here.
    if (objectIds.GetSize() == 0)
    {
        DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
        return;
    }
    if (coreSystems == nullptr || assets == nullptr || bonusQuantities.GetSize() != objectIds.GetSize())
    {
        // Without a screen the quantities are only in the model.
        CLog::Error("UpdateBonusQuantitiesForHeroModePlaybackStep: no screen or mismatched lists; no birds fly");
        DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
        return;
    }
    FlyTootlets();
}

void UpdateBonusQuantitiesForHeroModePlaybackStep::FlyTootlets()
{
    float delay = 0.0f;
    for (int i = 0; i < objectIds.GetSize(); ++i)
    {
        // Delays grow by one interval per bird: the first starts with 0, the third with twice
        // BIRD_INTERVAL.
        SP<FlyingTootletHelper> bird(
            new FlyingTootletHelper(*coreSystems, *assets, timelines, board, objectIds[i], bonusQuantities[i], delay));
        EventDetail detail;
        detail.bird = bird;
        detail.target = board.GetBoardObjectViewById(objectIds[i]);
        detail.listener = bird->AddEventListener(FlyingTootletHelper::CompleteEvent::COMPLETE,
                                                 [this](const Flash::Event& event) { OnHelperComplete(event); });
        // The entry must be in the list before Start, or a helper that completes at once would not
        // be found by OnHelperComplete.
        birds.PushBack(detail);
        bird->Start();
        delay += BIRD_INTERVAL;
    }
}

void UpdateBonusQuantitiesForHeroModePlaybackStep::OnHelperComplete(const Flash::Event& event)
{
    const FlyingTootletHelper& sender = static_cast<const FlyingTootletHelper::CompleteEvent&>(event).helper;
    for (EventDetail& detail : birds)
    {
        // The sender is matched by address, since the event carries only a reference to its
        // helper.
        if (detail.bird.Get() == &sender && detail.listener != 0)
        {
            detail.bird->RemoveEventListener(FlyingTootletHelper::CompleteEvent::COMPLETE, detail.listener);
            detail.listener = 0;
        }
    }
    ++completedBirds;
    // The count is compared with the number of objects, which equals the number of helpers. The
    // dispatch is the last act, so nothing of the step is used after it.
    if (completedBirds == objectIds.GetSize())
        DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
