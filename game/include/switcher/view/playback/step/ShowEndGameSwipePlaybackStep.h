#pragma once
// Opens the end-game swipe two seconds after the moves ran out, once the board has finished
// what it was showing; the steps behind it wait until the swipe has slid in.

#include "switcher/view/playback/step/ShowSwipePlaybackStep.h"

class ShowEndGameSwipePlaybackStep : public ShowSwipePlaybackStep
{
public:
    static constexpr float DELAY_SECONDS = 2.0f;

    ShowEndGameSwipePlaybackStep(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap,
                                 SwitcherView& view, bool boss, unsigned int number);

    void Start() override;
    void StartAnimation();

private:
    void OnSwipeInPlace() override;

    bool boss;
    unsigned int number;
};
