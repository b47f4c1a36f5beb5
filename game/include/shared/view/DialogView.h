#pragma once
// A modal view that slides: "SlideIn" when it first comes on stage, "SlideOut" when it closes;
// it counts as closed only once the slide-out has played.

#include "core/strings/CStringId.h"
#include "shared/view/ModalView.h"

#include <memory>

class AnimationCompleteListener;
class CSceneObjectAnimation;

namespace Flash
{
class Timer;
class TimerManager;
} // namespace Flash

class DialogView : public ModalView
{
public:
    static const CStringId SLIDE_IN;
    static const CStringId SLIDE_OUT;
    // A dialog whose slide-out never ends is closed after this long all the same.
    static constexpr float SLIDE_OUT_TIMEOUT_SECONDS = 5.0f;

    DialogView(Robotlegs::ServiceLocator& locator, const SP<ManagedSceneObject>& scene, CSceneObject* parent,
               bool dimsBackground, bool slidesIn, ViewLocation location);
    ~DialogView() override;

    // Input off, then the slide-out; the modal close follows when it has played.
    void Close() override;
    void OnAddedToStage() override;

    bool GetHasSlidIn() const { return hasSlidIn; }
    bool IsClosing() const { return closing; }
    void SlideIn();
    void SlideOut();

    // The timers of the screen the dialog stands on, which end with it.
    Flash::TimerManager& timers;

private:
    // Listens for the track's end; false when the scene has no such track.
    bool Listen(const CStringId& name, std::shared_ptr<AnimationCompleteListener>& listener,
                CSceneObjectAnimation*& track);
    void Detach(std::shared_ptr<AnimationCompleteListener>& listener, CSceneObjectAnimation*& track);
    void OnSlideInAnimationComplete(const CStringId& name);
    void OnSlideOutAnimationComplete(const CStringId& name);

    bool slidesIn;
    bool shown;
    bool hasSlidIn;
    bool closing;
    std::shared_ptr<AnimationCompleteListener> slideInListener;
    std::shared_ptr<AnimationCompleteListener> slideOutListener;
    CSceneObjectAnimation* slideInTrack;
    CSceneObjectAnimation* slideOutTrack;
    SP<Flash::Timer> slideOutTimeout;
};
