#include "shared/view/ModalLayerView.h"

#include "app/GorvaneCameras.h"
#include "app/ICoreSystems.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/animation/CTween.h"
#include "core/animation/CTweenFunctions.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/input/SceneObjectInputManager.h"
#include "robotlegs/ScreenSizeChangedEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/ModalViewEvent.h"
#include "shared/event/ScreenTouchEvent.h"
#include "shared/view/ModalView.h"
#include "shared/view/ModalViewCoordinator.h"
#include "shell/model/OnScreen.h"
#include "shell/model/ScreenLife.h"
#include "wexmoorcommon/flash/ButtonPressedEvent.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

#include <algorithm>

namespace
{
// The screens' input layers, off while a dialog of the shell's own layer is up.
const unsigned int SCREEN_INPUT_LAYERS = 6;
const CStringId MODAL_SIZE("modal_size");
// The screens are authored as a portrait column of these proportions, fitted whole into the
// window and centred in it: a landscape window shows empty bands beside the column.
const float COLUMN_WIDTH_PER_HEIGHT = 1080.0f / 1920.0f;

CAABB3D ZeroBox() { return CAABB3D(Math::CVector3f(0.0f, 0.0f, 0.0f), Math::CVector3f(0.0f, 0.0f, 0.0f)); }

// The portrait column the screens are drawn in: the window's width, or less in landscape.
float ColumnWidth(const Math::CVector2i& screen)
{
    const float width = static_cast<float>(screen.x);
    const float height = static_cast<float>(screen.y);
    return height > 0.0f ? std::min(width, height * COLUMN_WIDTH_PER_HEIGHT) : width;
}

// Where the open panel's outer edge stands: the panel and the column it pushes stand side by
// side, centred in the window when both fit (a landscape window), else from the window's edge.
float PanelAndColumnLeft(const Math::CVector2i& screen, float panelWidth)
{
    return std::max(0.0f, (static_cast<float>(screen.x) - panelWidth - ColumnWidth(screen)) * 0.5f);
}

// How far the cameras push the screen for the panel: its whole width when the column fills the
// window (pushed past the other edge), half of it when both fit side by side.
float ScreenShift(const Math::CVector2i& screen, float panelWidth)
{
    const float columnLeft = std::max(0.0f, (static_cast<float>(screen.x) - ColumnWidth(screen)) * 0.5f);
    return panelWidth - std::min(columnLeft, panelWidth * 0.5f);
}
} // namespace

ModalLayerView::ModalLayerView(Robotlegs::ServiceLocator& locator, ModalViewCoordinator& coordinator,
                               unsigned int layer)
    : coreSystems(locator.Resolve<ICoreSystems>())
    , cameras(locator.Resolve<GorvaneCameras>())
    , coordinator(coordinator)
    , layer(layer)
    , slideDirection(0.0f)
    , slideStart(0.0f)
    , slideTime(SLIDE_SECONDS)
    , dialogBox(ZeroBox())
    , onScreen(locator.Resolve<OnScreen>())
    , screenLife(ScreenLife::Of(locator))
    , defaultKind(ELessonPanel::SHELL_DIALOG)
    , listeners(locator.Resolve<Flash::IEventDispatcher>(), 20)
{
    listeners.AddEventListener(ModalViewEvent::CLOSED, [this](const Flash::Event& event)
                               { OnModalViewClosed(static_cast<const ModalViewEvent&>(event).view); });
    listeners.AddEventListener(
        GenericSwitcher::ScreenSizeChangedEvent::SCREEN_SIZE_CHANGED, [this](const Flash::Event& event)
        { OnScreenSizeChanged(static_cast<const GenericSwitcher::ScreenSizeChangedEvent&>(event).GetSize()); });
    listeners.AddEventListener(ScreenTouchEvent::TOUCH, [this](const Flash::Event& event)
                               { OnTouchDown(static_cast<const ScreenTouchEvent&>(event).position.x); });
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
    closingViews.clear();
    // The dialogs go last, top first: their mediators are removed as they go.
    while (!stack.empty())
        stack.pop_back();
}

ModalView* ModalLayerView::GetTopModalView() const { return stack.empty() ? nullptr : stack.back()->GetView(); }

bool ModalLayerView::HasModalViews() const { return !stack.empty() || !closingViews.empty() || !graveyard.empty(); }

float ModalLayerView::GetCameraTranslation() const
{
    return cameras != nullptr ? cameras->mBaseCamera.transformation.translation.x : 0.0f;
}

float ModalLayerView::GetScreenWidth() const
{
    return coreSystems != nullptr ? static_cast<float>(coreSystems->GetScreenSize().x) : 0.0f;
}

void ModalLayerView::SetPanelKinds(ELessonPanel kind, const std::function<ELessonPanel(const ModalView&)>& of)
{
    defaultKind = kind;
    kindOf = of;
}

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
    const ELessonPanel kind = kindOf ? kindOf(*view->GetView()) : defaultKind;
    view->GetView()->HoldPanel(onScreen, kind != ELessonPanel::NONE ? kind : defaultKind,
                               screenLife != nullptr ? screenLife->Number() : OnScreen::SHELL);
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
    SetupForViewLocation(*top);
}

void ModalLayerView::SetupForViewLocation(ModalView& view)
{
    switch (view.GetLocation())
    {
    case ModalView::LOCATION_RIGHT:
        slideDirection = 1.0f;
        break;
    case ModalView::LOCATION_LEFT:
        slideDirection = -1.0f;
        break;
    default:
        slideDirection = 0.0f;
        break;
    }
    SetModalTranslation(view);
    // From where the cameras are: a panel shown after another closed must not make them jump.
    slideStart = GetCameraTranslation();
    slideTime = 0.0f;
}

void ModalLayerView::SetModalTranslation(ModalView& view)
{
    dialogBox = ZeroBox();
    CSceneObject* object = view.GetSceneObject();
    if (slideDirection == 0.0f || object == nullptr)
        return;
    // The layouts scale the panel through its animations' resting place, which reaches the
    // object only at the next animation update: measured before, the panel is as wide as drawn
    // unscaled.
    if (CSceneObjectAnimations* animations = object->GetComponent<CSceneObjectAnimations>())
    {
        object->GetTransformation().scale = animations->GetBaseTransformation().scale;
        object->GetTransformation().changed = true;
    }
    object->Update(true);
    if (CSceneObject* size = object->Find(MODAL_SIZE))
    {
        const CAABB3D& box = size->GetWorldBoundingBox();
        // A size object without bounds counts as none.
        if (box.minX <= box.maxX)
            dialogBox = box;
    }
    // From the window's middle to where the panel stands once the cameras have moved.
    const Math::CVector2i screen = coreSystems != nullptr ? coreSystems->GetScreenSize() : Math::CVector2i(0, 0);
    const float width = GetDialogBoxWidth();
    const float x = slideDirection * (GetScreenWidth() * 0.5f - PanelAndColumnLeft(screen, width) - width * 0.5f +
                                      ScreenShift(screen, width));
    object->GetTransformation().translation.x = x;
    object->GetTransformation().changed = true;
    // The dialog's own animations play around the new place.
    if (CSceneObjectAnimations* animations = object->GetComponent<CSceneObjectAnimations>())
    {
        animations->GetBaseTransformation().translation.x = x;
        animations->GetBaseTransformation().changed = true;
    }
}

void ModalLayerView::SetCameraTranslation()
{
    if (cameras == nullptr)
        return;
    const float e = CTween::Tween(slideTime / SLIDE_SECONDS, CTweenFunctions::Cubic, CTween::EASE_MODE_IN_OUT);
    const Math::CVector2i screen = coreSystems != nullptr ? coreSystems->GetScreenSize() : Math::CVector2i(0, 0);
    const float x = slideDirection * ScreenShift(screen, GetDialogBoxWidth()) * e + slideStart * (1.0f - e);
    // The screen-space camera stays put.
    for (CSceneCamera* camera : {&cameras->mBaseCamera, &cameras->mClippedCamera, &cameras->mInterleavedCamera})
    {
        camera->transformation.translation.x = x;
        camera->transformation.changed = true;
        camera->UpdateFrustum();
    }
}

void ModalLayerView::OnModalViewClosed(const ModalView& view)
{
    const float translation = GetCameraTranslation();
    slideStart = translation;
    slideDirection = 0.0f;
    slideTime = 0.0f;
    std::vector<ModalViewEntry>::iterator found = stack.begin();
    while (found != stack.end() && (*found)->GetView() != &view)
        ++found;
    // A dialog of another layer of the same context is not ours to take off the screen.
    if (found != stack.end())
    {
        ModalView* closed = (*found)->GetView();
        if (translation != 0.0f)
            closingViews.push_back(*found);
        else
        {
            if (CSceneObject* object = closed->GetSceneObject())
                object->RemoveFromParent();
            // A panel that never moved the cameras still leaves.
            if (closed->GetLocation() != ModalView::LOCATION_CENTRE)
                closed->Remove();
        }
    }
    RemoveModalView(view);
}

void ModalLayerView::OnTouchDown(float x)
{
    ModalView* top = GetTopModalView();
    if (top == nullptr || top->GetSceneObject() == nullptr)
        return;
    const float p = top->GetSceneObject()->GetTransformation().translation.x;
    const float w = GetScreenWidth();
    const float b = GetDialogBoxWidth();
    const float t = x + GetCameraTranslation();
    if (top->GetLocation() == ModalView::LOCATION_RIGHT && t < p + w * 0.5f - b * 0.5f)
        top->Close();
    else if (top->GetLocation() == ModalView::LOCATION_LEFT && t > p + w * 0.5f + b * 0.5f)
        top->Close();
}

void ModalLayerView::OnScreenSizeChanged(const Math::CVector2i& size)
{
    for (const ModalViewEntry& entry : stack)
        entry->GetView()->ScreenSizeChanged(size);
    if (ModalView* top = GetTopModalView())
    {
        SetModalTranslation(*top);
        SetCameraTranslation();
    }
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

void ModalLayerView::EndWithScreen()
{
    listeners.RemoveAllListeners();
    // Each goes as a closed dialog goes, but at once: the screen will not be updated again.
    const std::vector<ModalViewEntry> open = stack;
    for (const ModalViewEntry& entry : open)
        RemoveModalView(*entry->GetView());
    // Those sliding out are kept with the freed ones until the layer goes.
    graveyard.insert(graveyard.end(), closingViews.begin(), closingViews.end());
    closingViews.clear();
    for (const ModalViewEntry& entry : graveyard)
        entry->GetView()->ReleasePanel();
}

void ModalLayerView::Update(const CTimer& timer)
{
    // A copy: a dialog's update may close it. Its room stays, so a frame allocates nothing.
    updating.assign(stack.begin(), stack.end());
    for (const ModalViewEntry& entry : updating)
        entry->GetView()->Update(timer);
    updating.clear();
    UpdateScrolling(timer);
    // Freed, a dialog no longer stands on screen; one still sliding out does until it has.
    for (const ModalViewEntry& entry : graveyard)
    {
        bool sliding = false;
        for (const ModalViewEntry& closing : closingViews)
            sliding = sliding || closing == entry;
        if (!sliding && entry->GetView() != nullptr)
            entry->GetView()->ReleasePanel();
    }
    graveyard.clear();
}

void ModalLayerView::UpdateScrolling(const CTimer& timer)
{
    if (slideTime >= SLIDE_SECONDS)
    {
        // The cameras hold the open panel's offset.
        if (!stack.empty())
            SetCameraTranslation();
        return;
    }
    slideTime = std::min(std::max(slideTime + timer.GetFrameTime(), 0.0f), SLIDE_SECONDS);
    SetCameraTranslation();
    if (slideTime < SLIDE_SECONDS)
        return;
    // Taken first: a panel's Remove may open another dialog.
    std::vector<ModalViewEntry> leaving;
    leaving.swap(closingViews);
    for (const ModalViewEntry& entry : leaving)
    {
        entry->GetView()->Remove();
        entry->GetView()->ReleasePanel();
    }
    if (stack.empty() && cameras != nullptr)
        cameras->mScrollingCamera.GetArea().Enable();
}
