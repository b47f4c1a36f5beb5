#pragma once
// The panel that replaces the boosters panel while a booster that acts on chosen cells is
// selected: the booster's name and picture, a description to unfold, accept and cancel.

#include "core/base/CAutoPointer.h"
#include "core/base/SP.h"
#include "core/strings/CStringId.h"
#include "robotlegs/View.h"

#include <functional>
#include <memory>

class AnimationCompleteListener;
class CSceneObjectAnimation;
class CSceneResources;
class ICoreSystems;

namespace GenericSwitcher
{
class ButtonViewController;
}

namespace Robotlegs
{
class MediatorMap;
class ServiceLocator;
} // namespace Robotlegs

class BoosterSelectConfirmView : public Robotlegs::View
{
public:
    static const CStringId SCENE;

    BoosterSelectConfirmView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap);
    ~BoosterSelectConfirmView() override;

    // The texts of "booster.<id>.name" and "booster.<id>.description", the picture
    // "tex/booster_<name>.png".
    void SetBooster(unsigned int boosterId, const char* boosterName);
    void SlideIn();
    void SlideOut();
    void ToggleDescriptionPanel();

    bool IsSlidIn() const { return slidIn; }
    // Its slide out of sight plays and has not ended.
    bool IsSlidingOut() const { return slideOutTrack != nullptr; }
    // Called each time a slide out of sight has played to its end.
    void SetSlidOutListener(std::function<void()> listener) { slidOutListener = std::move(listener); }
    bool IsDescriptionShown() const { return descriptionShown; }
    const char* GetPicture() const { return picture; }
    GenericSwitcher::ButtonViewController* GetAcceptButton() const { return acceptButton.get(); }
    GenericSwitcher::ButtonViewController* GetCancelButton() const { return cancelButton.get(); }
    GenericSwitcher::ButtonViewController* GetShowButton() const { return showButton.get(); }

private:
    static SP<ManagedSceneObject> CreateScene(Robotlegs::ServiceLocator& locator);
    void ListenForSlideOut();
    void DetachSlideOut();

    ICoreSystems* coreSystems;
    CAutoPointer<CSceneResources> resources;
    CSceneObject* slideTarget;
    CSceneObject* descriptionPanel;
    CSceneObject* nameText;
    CSceneObject* descriptionText;
    bool descriptionShown;
    bool slidIn;
    char picture[128];
    std::unique_ptr<GenericSwitcher::ButtonViewController> acceptButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> cancelButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> showButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> bottomLayer;
    std::function<void()> slidOutListener;
    std::unique_ptr<AnimationCompleteListener> slideOutDone;
    CSceneObjectAnimation* slideOutTrack;
};
