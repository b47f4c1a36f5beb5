#pragma once
// Opens the quit swipe at once without holding the queue, and completes when the swipe has
// slid in (at once when its scene has no slide-in).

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

class ShowPlayerQuitSwipePlaybackStep : public SwitcherPlaybackStep
{
public:
    ShowPlayerQuitSwipePlaybackStep(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap,
                                    SwitcherView& view);
    ~ShowPlayerQuitSwipePlaybackStep() override;

    void Start() override;
    void StartAnimation();
    const SP<Robotlegs::MediatedView<ModalView>>& GetMediatedView() const { return mediatedView; }

private:
    void OnSlideInAnimationComplete();

    Robotlegs::ServiceLocator& locator;
    Robotlegs::MediatorMap& mediatorMap;
    std::shared_ptr<AnimationCompleteListener> listener;
    CSceneObjectAnimation* slideInTrack;
    SP<Robotlegs::MediatedView<ModalView>> mediatedView;
};
