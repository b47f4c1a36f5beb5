#pragma once
// The corner spinner of the shell's synchronisation with the backend: it pops in with the
// syncing mark, then shows success or the failure mark and pops out; the failure mark stays
// tappable to retry. The root view keeps it in place on screen while the cameras move.

#include "robotlegs/View.h"

#include <memory>

class AnimationCompleteListener;
class CSceneObject;
class CSceneObjectAnimation;
class CStringId;

namespace Robotlegs
{
class MediatorMap;
class ServiceLocator;
} // namespace Robotlegs

namespace GenericSwitcher
{
class ButtonViewController;
}

class SpinnerView : public Robotlegs::View
{
public:
    SpinnerView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap);
    ~SpinnerView() override;

    void ShowSync();
    void ShowSuccess();
    void ShowFailureAndHide();
    // Pops in when hidden; while popping out it stays instead.
    void Show();
    // Pops out, and is hidden when the track has played.
    void Hide();
    void OnSlideOutComplete(const CSceneObject* object, const CStringId& animation);
    void ScreenSizeChanged(const Math::CVector2i& size) override;

    GenericSwitcher::ButtonViewController* GetFailureButton() const { return failureButton.get(); }
    CSceneObject* GetFailureMark() const { return failureMark; }
    CSceneObject* GetSuccessMark() const { return successMark; }
    CSceneObject* GetSyncingMark() const { return syncingMark; }

private:
    void HideMarks();
    CSceneObjectAnimation* SlideOutTrack() const;
    void DetachSlideOutListener();

    std::unique_ptr<GenericSwitcher::ButtonViewController> failureButton;
    CSceneObject* failureMark;
    CSceneObject* successMark;
    CSceneObject* syncingMark;
    CSceneObjectLayouts* spinnerLayouts;
    std::unique_ptr<AnimationCompleteListener> slideOutListener;
    CSceneObjectAnimation* listenedTrack;
};
