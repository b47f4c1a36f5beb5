#pragma once
// The base of the steps that open a swipe on the level screen's modal layer: the swipe takes
// touches once it has slid in, and the step completes then.

#include "robotlegs/MediatedView.h"
#include "robotlegs/MediatedViewUtil.h"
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

class ShowSwipePlaybackStep : public SwitcherPlaybackStep
{
public:
    ~ShowSwipePlaybackStep() override;

    const SP<Robotlegs::MediatedView<ModalView>>& GetMediatedView() const { return mediatedView; }

protected:
    ShowSwipePlaybackStep(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap, SwitcherView& view,
                          bool blocking);

    // Being put on stage starts the swipe's slide-in; until it ends the swipe takes no touches.
    template <typename T>
    void Open(T* swipe)
    {
        PutOnStage(
            Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView, T>(locator, mediatorMap, swipe));
        swipe->DisableInput();
    }
    // Completes the step when the slide-in ends; at once, with an error naming the step, when
    // the swipe has no slide-in.
    void WaitForSlideIn(const char* stepName);
    // The swipe is in place: it takes touches.
    virtual void OnSwipeInPlace();

    Robotlegs::ServiceLocator& locator;
    Robotlegs::MediatorMap& mediatorMap;

private:
    void PutOnStage(const SP<Robotlegs::MediatedView<ModalView>>& swipe);
    void OnSlideInAnimationComplete();

    std::shared_ptr<AnimationCompleteListener> listener;
    CSceneObjectAnimation* slideInTrack = nullptr;
    SP<Robotlegs::MediatedView<ModalView>> mediatedView;
};
