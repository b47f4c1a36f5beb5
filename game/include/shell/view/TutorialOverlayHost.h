#pragma once
// The root view's place for tutorial overlays: it shows one overlay at a time above the screens,
// with its mediator. Showing another removes the one before; any request to hide removes the
// one shown, whichever tutorial built it.

#include "core/base/CAutoPointer.h"
#include "robotlegs/MediatedView.h"
#include "shell/view/TutorialOverlayView.h"
#include "wexmoorcommon/flash/AtomicEventDispatcherListenerContainer.h"

class CSceneObject;

namespace Robotlegs
{
class MediatorMap;
class ServiceLocator;
} // namespace Robotlegs

class TutorialOverlayHost
{
public:
    // Listens on the locator's root dispatcher; the parent is borrowed and outlives the host.
    TutorialOverlayHost(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap, CSceneObject& parent);
    ~TutorialOverlayHost();
    TutorialOverlayHost(const TutorialOverlayHost&) = delete;
    TutorialOverlayHost& operator=(const TutorialOverlayHost&) = delete;

    // Null while no overlay is shown.
    TutorialOverlayView* GetCurrentOverlayView() const;

private:
    void OnShowTutorialOverlay(const Flash::Event& event);
    void OnHideTutorialOverlay(const Flash::Event& event);
    void RemoveCurrentOverlay();

    Robotlegs::ServiceLocator& locator;
    Robotlegs::MediatorMap& mediatorMap;
    CSceneObject& parent;
    CAutoPointer<Robotlegs::MediatedView<TutorialOverlayView>> current;
    FlashUtil::AtomicEventDispatcherListenerContainer listeners;
};
