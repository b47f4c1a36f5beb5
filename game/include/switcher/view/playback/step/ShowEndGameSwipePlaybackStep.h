#pragma once
// Opens the end-game swipe two seconds after the moves ran out, once the board has finished
// what it was showing; the steps behind it wait until the swipe has slid in.

#include "robotlegs/MediatedView.h"
#include "switcher/view/playback/step/SwitcherPlaybackStep.h"

#include <memory>

class AnimationCompleteListener;
class CSceneObjectAnimation;
class ModalView;

namespace Robotlegs
{
class MediatorMap;
class ServiceLocator;
} // namespace Robotlegs

class ShowEndGameSwipePlaybackStep : public SwitcherPlaybackStep
{
public:
    static constexpr float DELAY_SECONDS = 2.0f;

    ShowEndGameSwipePlaybackStep(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap,
                                 SwitcherView& view, bool boss, unsigned int number);
    ~ShowEndGameSwipePlaybackStep() override;

    void Start() override;
    void StartAnimation();

    const SP<Robotlegs::MediatedView<ModalView>>& GetMediatedView() const { return mediatedView; }

private:
    void OnSlideInAnimationComplete();

    Robotlegs::ServiceLocator& locator;
    Robotlegs::MediatorMap& mediatorMap;
    bool boss;
    unsigned int number;
    std::shared_ptr<AnimationCompleteListener> listener;
    CSceneObjectAnimation* slideInTrack;
    SP<Robotlegs::MediatedView<ModalView>> mediatedView;
};
