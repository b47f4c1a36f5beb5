#include "shared/view/ModalLayerView.h"

#include "app/ICoreSystems.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/input/SceneObjectInputManager.h"
#include "robotlegs/ScreenSizeChangedEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/ModalViewEvent.h"
#include "shared/view/ModalView.h"
#include "shared/view/ModalViewCoordinator.h"
#include "wexmoorcommon/flash/ButtonPressedEvent.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace
{
// The screens' input layers, off while a dialog of the shell's own layer is up.
const unsigned int SCREEN_INPUT_LAYERS = 6;
} // namespace

ModalLayerView::ModalLayerView(Robotlegs::ServiceLocator& locator, ModalViewCoordinator& coordinator,
                               unsigned int layer)
    : coreSystems(locator.Resolve<ICoreSystems>())
    , coordinator(coordinator)
    , layer(layer)
    , listeners(locator.Resolve<Flash::IEventDispatcher>(), 20)
{
    listeners.AddEventListener(ModalViewEvent::CLOSED, [this](const Flash::Event& event)
                               { OnModalViewClosed(static_cast<const ModalViewEvent&>(event).view); });
    listeners.AddEventListener(GenericSwitcher::ScreenSizeChangedEvent::SCREEN_SIZE_CHANGED,
                               [this](const Flash::Event& event)
                               {
                                   const Math::CVector2i size =
                                       static_cast<const GenericSwitcher::ScreenSizeChangedEvent&>(event).GetSize();
                                   for (const ModalViewEntry& entry : stack)
                                       entry->GetView()->ScreenSizeChanged(size);
                               });
    listeners.AddEventListener(Flash::ButtonPressedEvent::BACK_BUTTON,
                               [this](const Flash::Event&)
                               {
                                   if (ModalView* top = GetTopModalView())
                                       top->BackButtonClose();
                               });
}

ModalLayerView::~ModalLayerView()
{
    listeners.RemoveAllListeners();
    for (size_t i = 0; i < stack.size(); ++i)
        coordinator.ModalViewRemoved();
    graveyard.clear();
    // The dialogs go last, top first: their mediators are removed as they go.
    while (!stack.empty())
        stack.pop_back();
}

ModalView* ModalLayerView::GetTopModalView() const { return stack.empty() ? nullptr : stack.back()->GetView(); }

bool ModalLayerView::HasModalViews() const { return !stack.empty() || !graveyard.empty(); }

void ModalLayerView::AddModalView(const ModalViewEntry& view) { AddModalViewAt(view, false); }

void ModalLayerView::AddModalViewToFront(const ModalViewEntry& view) { AddModalViewAt(view, true); }

void ModalLayerView::AddModalViewAt(const ModalViewEntry& view, bool toFront)
{
    if (!view || view->GetView() == nullptr)
        return;
    if (toFront)
        stack.push_back(view);
    else
        stack.insert(stack.begin(), view);
    coordinator.ModalViewAdded();
    view->GetView()->SetVisible(false);
    ShowOnlyTopModalView();
}

void ModalLayerView::ShowOnlyTopModalView()
{
    if (stack.empty())
        return;
    for (size_t i = 0; i + 1 < stack.size(); ++i)
        stack[i]->GetView()->SetVisible(false);
    ModalView* top = GetTopModalView();
    top->SetVisible(true);
    top->EnableInput();
    CSceneObject* object = top->GetSceneObject();
    if (object == nullptr)
        return;
    if (GenericSwitcher::SceneObjectInputManager* input =
            coreSystems != nullptr ? coreSystems->GetSceneObjectInputManager() : nullptr)
    {
        if (layer != SCREEN_LAYER)
            input->DisableLayer(SCREEN_INPUT_LAYERS);
        // Only the top dialog's subtree takes touches.
        input->PopSceneObjectHierarchyIfCurrentOrRemove(object);
        input->EnableInputForSceneObjectHierarchyOnly(object);
    }
    object->SetLayerFlags(static_cast<int>(layer));
}

void ModalLayerView::OnModalViewClosed(const ModalView& view)
{
    // A centred dialog leaves the screen at once.
    if (CSceneObject* object = view.GetSceneObject())
        object->RemoveFromParent();
    RemoveModalView(view);
}

void ModalLayerView::RemoveModalView(const ModalView& view)
{
    GenericSwitcher::SceneObjectInputManager* input =
        coreSystems != nullptr ? coreSystems->GetSceneObjectInputManager() : nullptr;
    if (input != nullptr)
    {
        if (layer != SCREEN_LAYER)
            input->EnableLayer(SCREEN_INPUT_LAYERS);
        if (view.GetSceneObject() != nullptr)
            input->PopSceneObjectHierarchyIfCurrentOrRemove(view.GetSceneObject());
    }
    std::vector<ModalViewEntry>::iterator found = stack.begin();
    while (found != stack.end() && (*found)->GetView() != &view)
        ++found;
    if (found == stack.end())
        return;
    // Held until the next frame: the handler that closed the dialog may still be inside it.
    const ModalViewEntry entry = *found;
    graveyard.push_back(entry);
    entry->GetView()->DisableInput();
    if (Robotlegs::Mediator* mediator = entry->GetMediator())
        mediator->Remove();
    stack.erase(found);
    coordinator.ModalViewRemoved();
    ShowOnlyTopModalView();
}

void ModalLayerView::Update(const CTimer& timer)
{
    // A copy: a dialog's update may close it.
    const std::vector<ModalViewEntry> shown = stack;
    for (const ModalViewEntry& entry : shown)
        entry->GetView()->Update(timer);
    graveyard.clear();
}
