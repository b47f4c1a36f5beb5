/*
 * Runs a LoseHealthHelper and ends the step when the helper reports COMPLETE.
 */
#include "switcher/view/playback/step/LoseHealthPlaybackStep.h"

#include "genericswitcher/event/PlaybackStepEvent.h"

LoseHealthPlaybackStep::LoseHealthPlaybackStep(GenericSwitcher::TimelineManager& timelines, IBoardView& boardView,
                                               const CVector<unsigned int>& ids, const CVector<CString>& names)
    : BoardPlaybackStep(timelines, boardView, true)
    , ids(ids)
    , names(names)
    , helper(boardView, ids, names)
    , listenerId(0)
    , listening(false)
{
}

LoseHealthPlaybackStep::~LoseHealthPlaybackStep()
{
    // listenerId alone can't tell whether a listener is registered, so the flag decides.
    if (listening)
        helper.RemoveEventListener(LoseHealthHelper::CompleteEvent::COMPLETE, listenerId);
}

void LoseHealthPlaybackStep::Start()
{
    listenerId =
        helper.AddEventListener(LoseHealthHelper::CompleteEvent::COMPLETE,
                                [this](const Flash::Event&)
                                {
                                    // Unregistered before the dispatch, because that event may
                                    // destroy the step and the helper with it.
                                    helper.RemoveEventListener(LoseHealthHelper::CompleteEvent::COMPLETE, listenerId);
                                    listening = false;
                                    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
                                });
    // Set before the helper starts: if it completed at once, setting the flag afterwards would
    // undo the callback's false.
    listening = true;
    helper.Start();
}
