/*
 * Keeps at most one tutorial overlay on screen, driven by the show and hide events of the shared
 * dispatcher. A show event carries the view; the host takes down the former overlay, wraps the new
 * view together with its mediator in current, and hangs its scene object under parent. A hide
 * event and the destructor both end in the same removal.
 */
#include "shell/view/TutorialOverlayHost.h"

#include "core/scene/CSceneObject.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/TutorialEvent.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

TutorialOverlayHost::TutorialOverlayHost(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap,
                                         CSceneObject& parent)
    : locator(locator)
    , mediatorMap(mediatorMap)
    , parent(parent)
    , listeners(locator.Resolve<Flash::IEventDispatcher>(), 2)
{
    listeners.AddEventListener(TutorialEvent::SHOW_TUTORIAL_OVERLAY,
                               [this](const Flash::Event& event) { OnShowTutorialOverlay(event); });
    listeners.AddEventListener(TutorialEvent::HIDE_TUTORIAL_OVERLAY,
                               [this](const Flash::Event& event) { OnHideTutorialOverlay(event); });
}

TutorialOverlayHost::~TutorialOverlayHost()
{
    // The listeners capture this, so they go before anything else is taken down.
    listeners.RemoveAllListeners();
    RemoveCurrentOverlay();
}

TutorialOverlayView* TutorialOverlayHost::GetCurrentOverlayView() const
{
    return current.IsNull() ? nullptr : current->GetView();
}

void TutorialOverlayHost::OnShowTutorialOverlay(const Flash::Event& event)
{
    const TutorialEvent* shown = dynamic_cast<const TutorialEvent*>(&event);
    TutorialOverlayView* view = shown != nullptr ? shown->overlayView : nullptr;
    // An event of another type, one without a view, or one for the view already shown changes
    // nothing, so a repeated show does not rebuild the overlay.
    if (view == nullptr || view == GetCurrentOverlayView())
        return;
    RemoveCurrentOverlay();
    current = new Robotlegs::MediatedView<TutorialOverlayView>(locator, mediatorMap, view);
    if (CSceneObject* object = view->GetSceneObject())
        parent.AddSceneObject(object, -1);
}

void TutorialOverlayHost::OnHideTutorialOverlay(const Flash::Event&) { RemoveCurrentOverlay(); }

void TutorialOverlayHost::RemoveCurrentOverlay()
{
    // Makes removal harmless to repeat, as when a hide event comes with nothing shown. The scene
    // object is reached through current, so it is detached before current is cleared.
    if (current.IsNull())
        return;
    // The tutorial keeps the scene object until its next start; it must not stay on screen.
    if (CSceneObject* object = current->GetView()->GetSceneObject())
        object->RemoveFromParent();
    current = nullptr;
}
